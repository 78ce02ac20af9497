// Code page 1252 and UTF-16 conversions keep every text they can hold: any bytes read as code
// page 1252 come back byte for byte, and a UTF-8 text that survived one trip to UTF-16 survives
// the next unchanged.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/text_encoding.h"

namespace te = tillsetup::platform;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    if (te::utf8ToWin1252(te::win1252ToUtf8(bytes)) != bytes) {
        std::abort();
    }
    const std::string once = te::utf16leToUtf8(te::utf8ToUtf16le(bytes));
    if (te::utf16leToUtf8(te::utf8ToUtf16le(once)) != once) {
        std::abort();
    }
    (void)te::utf8ToWin1252(bytes, te::InvalidUtf8::KeepByte);
    return 0;
}
