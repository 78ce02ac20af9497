#include "shell/message_texts.h"

#include "transfer/helpers.h"

namespace tillsetup {

std::string MessageTexts::get_message(const std::string& code, const std::string& MsgDef) const {
    for (const auto& row : MemMessages) {
        if (row.MSG_CODE == code) {
            return row.MSG_NAME;
        }
    }
    return MsgDef;
}

std::string MessageTexts::getstatus(const std::string& code, const std::string& Value) const {
    const int wanted = intOr(code, 0);
    for (const auto& row : MemStatus) {
        if (row.PS_CODE != wanted) {
            continue;
        }
        if (Value == "PS_NAME") {
            return row.PS_NAME;
        }
        if (Value == "PSL_NAME") {
            return row.PSL_NAME;
        }
        if (Value == "PSL_INFO") {
            return row.PSL_INFO;
        }
        if (Value == "PS_CODE") {
            return std::to_string(row.PS_CODE);
        }
        return {};
    }
    return {};
}

}  // namespace tillsetup
