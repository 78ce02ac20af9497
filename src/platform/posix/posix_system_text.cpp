/*
 * Switches character handling to UTF-8 if the locale uses another encoding; other categories stay.
 */
#include <langinfo.h>

#include <clocale>
#include <cstring>

#include "platform/system_text.h"

namespace tillsetup::platform {

void useUtf8SystemText() {
    if (std::strcmp(::nl_langinfo(CODESET), "UTF-8") != 0) {
        std::setlocale(LC_CTYPE, "C.UTF-8");
    }
}

}  // namespace tillsetup::platform
