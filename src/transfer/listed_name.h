#pragma once

#include <string>

namespace tillsetup {

// A name from a server's listing becomes a local file name on a Windows station. It may not
// leave the local folder or name a device or stream, nor be one Windows refuses or renames (see
// platform::whyNotPlainFileName). Throws std::runtime_error naming the refused entry and why.
void checkListedName(const std::string& name);

}  // namespace tillsetup
