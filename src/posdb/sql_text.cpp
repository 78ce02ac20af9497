#include "posdb/sql_text.h"

namespace tillsetup {

std::string joinLines(const SqlLines& lines) {
    std::string text;
    for (const auto& line : lines) {
        text += line;
        text += "\r\n";
    }
    return text;
}

}  // namespace tillsetup
