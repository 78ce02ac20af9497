#pragma once

namespace tillsetup::platform {

// Makes the text encoding the C library takes for file names and system texts UTF-8, the
// program's own, where it is not already: a library that converts a UTF-8 file name to the
// system's encoding (the Firebird client does) then loses no character. POSIX: the process's
// LC_CTYPE becomes C.UTF-8 when its codeset is not UTF-8. Windows: nothing to do (the system's
// texts are UTF-16).
void useUtf8SystemText();

}  // namespace tillsetup::platform
