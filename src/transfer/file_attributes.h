#pragma once

#include <string>

#include "platform/file_attributes.h"

namespace tillsetup {

// The attribute bits as the file utilities name them; the OS layer reads them
// (platform::fileAttributes).
using platform::faArchive;
using platform::faDirectory;
using platform::faHidden;
using platform::faReadOnly;
using platform::faSysFile;
using platform::faVolumeID;

// Windows wildcard match ('*' any run, '?' one character), without regard to case. A pattern
// ending in ".*" also matches names without an extension, as "*.*" matches every name.
[[nodiscard]] bool matchesFilter(const std::string& pattern, const std::string& name);

}  // namespace tillsetup
