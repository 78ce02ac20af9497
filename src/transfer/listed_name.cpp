/*
 * Throws when a name from a server's listing is not a plain file name, quoting its printable form
 * and the reason.
 */
#include "transfer/listed_name.h"

#include <stdexcept>

#include "platform/file_names.h"

namespace tillsetup {

void checkListedName(const std::string& name) {
    if (const std::string why = platform::whyNotPlainFileName(name); !why.empty()) {
        throw std::runtime_error("FTP: refused listed name \"" + platform::printableName(name) +
                                 "\": " + why);
    }
}

}  // namespace tillsetup
