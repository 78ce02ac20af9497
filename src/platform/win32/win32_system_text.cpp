/*
 * Gives useUtf8SystemText a body that does nothing on Windows.
 */
#include "platform/system_text.h"

namespace tillsetup::platform {

void useUtf8SystemText() {}

}  // namespace tillsetup::platform
