#include "db/charset.h"

#include "platform/text_encoding.h"

namespace tillsetup::db {

std::string utf8ToWin1252(std::string_view utf8) {
    return platform::utf8ToWin1252(utf8, platform::InvalidUtf8::KeepByte);
}

std::string win1252ToUtf8(std::string_view win1252) {
    return platform::win1252ToUtf8(win1252);
}

}  // namespace tillsetup::db
