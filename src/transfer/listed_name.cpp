#include "transfer/listed_name.h"

#include <stdexcept>

namespace tillsetup {

void checkListedName(const std::string& name) {
    bool refused = name.empty() || name == "." || name == "..";
    for (const char c : name) {
        const auto u = static_cast<unsigned char>(c);
        if (c == '/' || c == '\\' || c == ':' || u < 0x20 || u == 0x7f) {
            refused = true;
        }
    }
    if (refused) {
        std::string shown;
        for (const char c : name) {
            const auto u = static_cast<unsigned char>(c);
            shown += (u < 0x20 || u == 0x7f) ? '?' : c;
        }
        throw std::runtime_error("FTP: refused listed name \"" + shown +
                                 "\": it is not a plain file name");
    }
}

}  // namespace tillsetup
