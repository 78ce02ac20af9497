#pragma once

// Private to the database layer: values in Firebird's message buffers.
#include <cstdint>
#include <string>
#include <vector>

#include "db/fb_api.h"
#include "db/value.h"

namespace tillsetup::db::detail {

// One field of a message as its metadata describes it.
struct Field {
    std::string name;
    unsigned type = 0;  // SQL_... without the nullable bit
    int subType = 0;
    unsigned length = 0;
    int scale = 0;
    unsigned charSet = 0;
    unsigned offset = 0;
    unsigned nullOffset = 0;
};

[[nodiscard]] std::vector<Field> describe(Firebird::IMessageMetadata* metadata,
                                          Firebird::ThrowStatusWrapper* status);

// Firebird's date (days since 1858-11-17) and time (1/10000 s since midnight).
[[nodiscard]] DateTime fromFirebird(ISC_DATE date, ISC_TIME time);
void toFirebird(const DateTime& value, ISC_DATE& date, ISC_TIME& time);

// Reads and writes blobs of a transaction.
struct BlobAccess {
    Firebird::IAttachment* attachment;
    Firebird::ITransaction* transaction;
    Firebird::ThrowStatusWrapper* status;
};

// The value of `field` in `message`.
[[nodiscard]] Value decode(const Field& field, const unsigned char* message,
                           const BlobAccess& blobs);

// A message buffer aligned for every field type.
class MessageBuffer {
public:
    void resize(unsigned length) { words_.assign((length + 7) / 8, 0); }
    unsigned char* data() { return reinterpret_cast<unsigned char*>(words_.data()); }

private:
    std::vector<std::uint64_t> words_;
};

// The kind of message field a parameter value is sent as; NULL keeps the statement's own type.
struct ParamShape {
    unsigned type = 0;  // 0: the statement's own type
    unsigned length = 0;
    friend bool operator==(const ParamShape&, const ParamShape&) = default;
};

[[nodiscard]] ParamShape shapeOf(const Value& value, const Field& native);
// Writes `value` (or NULL) into `message` at `field` (of the shaped metadata).
void encode(const Value& value, const Field& field, unsigned char* message,
            const BlobAccess& blobs);

}  // namespace tillsetup::db::detail
