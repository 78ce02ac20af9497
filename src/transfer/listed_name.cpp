#include "transfer/listed_name.h"

#include <stdexcept>

#include "platform/file_names.h"

namespace tillsetup {

void checkListedName(const std::string& name) {
    if (!platform::isPlainFileName(name)) {
        throw std::runtime_error("FTP: refused listed name \"" + platform::printableName(name) +
                                 "\": it is not a plain file name");
    }
}

}  // namespace tillsetup
