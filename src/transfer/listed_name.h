#pragma once

#include <string>

namespace tillsetup {

// A name from a server's listing becomes a local file name. It may not leave the local folder
// or name a device or stream: no separator, no ':' (drive or stream), no control character,
// not "." or "..", not empty. Throws std::runtime_error naming the refused entry.
void checkListedName(const std::string& name);

}  // namespace tillsetup
