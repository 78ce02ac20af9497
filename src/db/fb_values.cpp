/*
 * Translates between Firebird's raw message buffers and the layer's Value. Both directions rest on
 * the Fields that describe() collects: the type of each column or parameter and the offsets of its
 * data and null indicator. decode() reads a value out; for a parameter, shapeOf() picks the type
 * and length to send, and encode() writes a value into a field of such a type. Dates pass through
 * day numbers, and a blob's slot holds only an id, its content being moved through the attachment
 * and transaction in BlobAccess.
 */
#include "db/fb_values.h"

#include <cmath>
#include <cstring>

#include "db/charset.h"

namespace tillsetup::db::detail {
namespace {

constexpr unsigned kCharSetOctets = 1;
constexpr unsigned kTimeUnitsPerSecond = 10000;

// Days since 1970-01-01 of a civil date (proleptic Gregorian).
std::int64_t daysFromCivil(std::int64_t y, unsigned m, unsigned d) {
    // Years are counted from March, which puts the leap day at the end: January and February
    // belong to the year before.
    y -= m <= 2 ? 1 : 0;
    // Eras are blocks of 400 years or 146097 days. Division truncates toward zero, so negative
    // years are shifted first: -1 gives era -1 and year 399 within it.
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const auto yoe = static_cast<unsigned>(y - era * 400);
    // Day within the March-based year. For 1858-11-17 the month index is 8, so this is 245 + 17 -
    // 1 = 261; with era 4 and year 258 the function returns -40587.
    const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

// The inverse of daysFromCivil(). -40587 becomes 678881 after the shift: era 4, day 94493 in it,
// year 258, day 261 of that year, month index 8, and so 1858-11-17 again.
void civilFromDays(std::int64_t z, int& year, int& month, int& day) {
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const auto doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t y = static_cast<std::int64_t>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    year = static_cast<int>(y + (month <= 2 ? 1 : 0));
}

// Firebird counts its dates from this day, so the constant (-40587) converts between its day
// numbers and those from 1970.
const std::int64_t kFirebirdEpoch = daysFromCivil(1858, 11, 17);

// Copies bytes instead of casting the pointer, so a value may lie at any offset in the buffer
// without breaking alignment or aliasing rules.
template <class T>
T load(const unsigned char* where) {
    T value;
    std::memcpy(&value, where, sizeof value);
    return value;
}

template <class T>
void store(unsigned char* where, T value) {
    std::memcpy(where, &value, sizeof value);
}

// Text in the OCTETS set is binary and passes byte for byte; a conversion would change bytes from
// 0x80 up.
std::string textOf(const char* bytes, std::size_t length, unsigned charSet) {
    if (charSet == kCharSetOctets) {
        return std::string(bytes, length);
    }
    return win1252ToUtf8(std::string_view(bytes, length));
}

// Firebird stores NUMERIC as an integer with a negative decimal scale: raw 1999 at scale -2 gives
// the double 19.99. At scale 0 the value stays an exact integer.
Value scaled(std::int64_t raw, int scale) {
    if (scale >= 0) {
        return raw;
    }
    return static_cast<double>(raw) / std::pow(10.0, -scale);
}

std::string readBlob(const ISC_QUAD& id, const BlobAccess& blobs) {
    auto* blob = blobs.attachment->openBlob(blobs.status, blobs.transaction,
                                            const_cast<ISC_QUAD*>(&id), 0, nullptr);
    std::string content;
    try {
        char chunk[32768];
        for (;;) {
            unsigned got = 0;
            const int result = blob->getSegment(blobs.status, sizeof chunk, chunk, &got);
            // Only the end of the blob stops the loop. A segment longer than the chunk arrives in
            // parts, each appended with the length actually received.
            if (result == Firebird::IStatus::RESULT_NO_DATA) {
                break;
            }
            content.append(chunk, got);
        }
        blob->close(blobs.status);
    } catch (...) {
        // close() gives up the interface when it succeeds; on a failure the reference is still
        // held and is released here.
        blob->release();
        throw;
    }
    return content;
}

ISC_QUAD writeBlob(const std::string& content, const BlobAccess& blobs) {
    ISC_QUAD id{};
    auto* blob = blobs.attachment->createBlob(blobs.status, blobs.transaction, &id, 0, nullptr);
    try {
        constexpr std::size_t kSegment = 32768;
        // 70000 bytes go as segments of 32768, 32768 and 4464. Empty content skips the loop and
        // yields an empty blob, not NULL.
        for (std::size_t pos = 0; pos < content.size(); pos += kSegment) {
            const std::size_t part = std::min(kSegment, content.size() - pos);
            blob->putSegment(blobs.status, static_cast<unsigned>(part), content.data() + pos);
        }
        blob->close(blobs.status);
    } catch (...) {
        blob->release();
        throw;
    }
    return id;
}

}  // namespace

std::vector<Field> describe(Firebird::IMessageMetadata* metadata,
                            Firebird::ThrowStatusWrapper* status) {
    const unsigned count = metadata->getCount(status);
    std::vector<Field> fields(count);
    for (unsigned i = 0; i < count; ++i) {
        Field& field = fields[i];
        const char* alias = metadata->getAlias(status, i);
        field.name = (alias != nullptr && *alias != '\0') ? alias : metadata->getField(status, i);
        // Firebird marks a nullable column in the lowest bit of the type (SQL_VARYING is 448, or
        // 449 when nullable). Clearing it lets the switches compare with the plain constants.
        field.type = metadata->getType(status, i) & ~1u;
        field.subType = metadata->getSubType(status, i);
        field.length = metadata->getLength(status, i);
        field.scale = metadata->getScale(status, i);
        field.charSet = metadata->getCharSet(status, i);
        field.offset = metadata->getOffset(status, i);
        field.nullOffset = metadata->getNullOffset(status, i);
    }
    return fields;
}

DateTime fromFirebird(ISC_DATE date, ISC_TIME time) {
    DateTime value;
    civilFromDays(kFirebirdEpoch + date, value.year, value.month, value.day);
    // Firebird's time counts ten-thousandths of a second since midnight: 495305000 is 49530
    // seconds and 5000 units, so 13:45:30.5.
    const unsigned seconds = time / kTimeUnitsPerSecond;
    value.hour = static_cast<int>(seconds / 3600);
    value.minute = static_cast<int>(seconds / 60 % 60);
    value.second = static_cast<int>(seconds % 60);
    value.tenThousandths = static_cast<int>(time % kTimeUnitsPerSecond);
    return value;
}

void toFirebird(const DateTime& value, ISC_DATE& date, ISC_TIME& time) {
    date = static_cast<ISC_DATE>(daysFromCivil(value.year, static_cast<unsigned>(value.month),
                                               static_cast<unsigned>(value.day)) -
                                 kFirebirdEpoch);
    // The last time of a day, 23:59:59.9999, gives 863999999, which fits the int arithmetic.
    time = static_cast<ISC_TIME>(((value.hour * 60 + value.minute) * 60 + value.second) *
                                     static_cast<int>(kTimeUnitsPerSecond) +
                                 value.tenThousandths);
}

Value decode(const Field& field, const unsigned char* message, const BlobAccess& blobs) {
    // The indicator is checked first because the data bytes of a NULL carry no value.
    if (load<short>(message + field.nullOffset) != 0) {
        return Value{};
    }
    const unsigned char* data = message + field.offset;
    switch (field.type) {
        case SQL_TEXT:
            // A CHAR has no length of its own in the buffer, so the whole field is taken, padding
            // blanks included.
            return textOf(reinterpret_cast<const char*>(data), field.length, field.charSet);
        case SQL_VARYING: {
            const auto length = load<unsigned short>(data);
            // The characters start behind the two-byte length.
            return textOf(reinterpret_cast<const char*>(data + 2), length, field.charSet);
        }
        case SQL_SHORT:
            return scaled(load<std::int16_t>(data), field.scale);
        case SQL_LONG:
            return scaled(load<std::int32_t>(data), field.scale);
        case SQL_INT64:
            return scaled(load<std::int64_t>(data), field.scale);
        case SQL_FLOAT:
            return static_cast<double>(load<float>(data));
        case SQL_DOUBLE:
        case SQL_D_FLOAT:
            return load<double>(data);
        case SQL_BOOLEAN:
            return static_cast<std::int64_t>(load<unsigned char>(data) != 0 ? 1 : 0);
        case SQL_TIMESTAMP:
            return fromFirebird(load<ISC_DATE>(data), load<ISC_TIME>(data + sizeof(ISC_DATE)));
        case SQL_TYPE_DATE:
            return fromFirebird(load<ISC_DATE>(data), 0);
        case SQL_TYPE_TIME: {
            DateTime value = fromFirebird(0, load<ISC_TIME>(data));
            // Day 0 would show as 1858-11-17; a time without a date carries 1899-12-30 instead.
            value.year = 1899;
            value.month = 12;
            value.day = 30;
            return value;
        }
        case SQL_BLOB: {
            const std::string content = readBlob(load<ISC_QUAD>(data), blobs);
            // Subtype 1 is text and gets converted; the content of other blobs is returned byte
            // for byte.
            return field.subType == 1 ? textOf(content.data(), content.size(), field.charSet)
                                      : content;
        }
        case SQL_NULL:
            return Value{};
        default:
            throw Error("Column " + field.name + " has a type the program cannot read (" +
                        std::to_string(field.type) + ")");
    }
}

// Chooses the type and length a parameter is sent with. NULL writes only its indicator and a blob
// only its id, so neither asks for a shape. encode() has a case for each type returned here, and a
// new one needs its case there too.
ParamShape shapeOf(const Value& value, const Field& native) {
    if (isNull(value) || native.type == SQL_BLOB) {
        return {};
    }
    if (const auto* text = std::get_if<std::string>(&value)) {
        // A text that fits the parameter goes at its length; a longer one in steps (the server
        // then refuses it as too long). Either way a loop of similar texts keeps one layout.
        const auto bytes = static_cast<unsigned>(text->size());
        // `bytes` counts UTF-8, which is never shorter than the same text in WIN1252, so the
        // length chosen holds the converted text.
        const bool textual = native.type == SQL_VARYING || native.type == SQL_TEXT;
        if (textual && bytes <= native.length) {
            return {SQL_VARYING, std::max(native.length, 1u)};
        }
        // Rounds up to a multiple of 256: 300 bytes give 512. An empty text would give 0, hence
        // the minimum of 1.
        return {SQL_VARYING, std::max((bytes + 255u) / 256u * 256u, 1u)};
    }
    if (std::holds_alternative<std::int64_t>(value)) {
        // Firebird converts no number to a boolean.
        if (native.type == SQL_BOOLEAN) {
            return {SQL_BOOLEAN, 1};
        }
        return {SQL_INT64, 8};
    }
    if (std::holds_alternative<double>(value)) {
        return {SQL_DOUBLE, 8};
    }
    return {SQL_TIMESTAMP, 8};
}

void encode(const Value& value, const Field& field, unsigned char* message,
            const BlobAccess& blobs) {
    unsigned char* data = message + field.offset;
    if (isNull(value)) {
        store<short>(message + field.nullOffset, -1);
        return;
    }
    store<short>(message + field.nullOffset, 0);
    if (field.type == SQL_BLOB) {
        // Only text blobs are converted; a binary one gets its bytes unchanged.
        const std::string content = field.subType == 1 && field.charSet != kCharSetOctets
                                        ? utf8ToWin1252(toText(value))
                                        : toText(value);
        store(data, writeBlob(content, blobs));
        return;
    }
    switch (field.type) {
        case SQL_VARYING: {
            // Converts straight into the buffer behind the two-byte length, which is stored once
            // the result is known to fit.
            const std::size_t length = utf8ToWin1252(
                std::get<std::string>(value), reinterpret_cast<char*>(data + 2), field.length);
            if (length > field.length) {
                throw Error("Text too long for parameter " + field.name);
            }
            store(data, static_cast<unsigned short>(length));
            return;
        }
        case SQL_INT64:
            store(data, std::get<std::int64_t>(value));
            return;
        case SQL_BOOLEAN:
            store(data, static_cast<unsigned char>(std::get<std::int64_t>(value) != 0 ? 1 : 0));
            return;
        case SQL_DOUBLE:
            store(data, std::get<double>(value));
            return;
        case SQL_TIMESTAMP: {
            ISC_DATE date = 0;
            ISC_TIME time = 0;
            toFirebird(std::get<DateTime>(value), date, time);
            store(data, date);
            // The time follows the four-byte date directly, together the 8 bytes shapeOf() gives a
            // timestamp.
            store(data + sizeof date, time);
            return;
        }
        default:
            throw Error("Parameter " + field.name + " cannot take this value");
    }
}

}  // namespace tillsetup::db::detail
