#pragma once

#include <string>

#include "platform/paths.h"

namespace tillsetup {

// Copies the files and sub-folders of `FromDir` into `ToDir` (Windows folders, blanks around
// them ignored), creating the destination folders and replacing files of the same name. False
// when the source folder is missing or something could not be copied; what could be copied is.
bool CopyDir(const platform::Paths& paths, const std::string& FromDir, const std::string& ToDir);

}  // namespace tillsetup
