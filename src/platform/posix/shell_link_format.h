#pragma once

#include <string>

#include "platform/shell_links.h"

namespace tillsetup::platform::posix {

// The shell-link binary file format (.lnk) as Windows' shell writes it: the header, the link
// information with the target as a local path (in code page 1252 and in UTF-16), and the
// working folder as a UTF-16 string.
[[nodiscard]] std::string encodeShellLink(const ShellLink& link);

// Reads the target and working folder of a .lnk file's bytes; throws ShellLinkError when the
// bytes are not a shell link. Links that name their target only by an item list give an
// empty target.
[[nodiscard]] ShellLink decodeShellLink(const std::string& bytes);

}  // namespace tillsetup::platform::posix
