#pragma once

#include <string>

#include "platform/folder_tree.h"
#include "platform/paths.h"

namespace tillsetup {

// What became of a copy: the first thing that could not be copied, and why.
using CopyOutcome = platform::TreeOutcome;

// Copies the files and sub-folders of `fromFolder` into `toFolder` (Windows folders, blanks around
// them ignored), creating the destination folders and replacing files of the same name. Not
// copied when the source folder is missing or something could not be copied; what could be
// copied is, and the first failure is named. Links are never copied nor followed (see
// platform::copyTree).
CopyOutcome copyFolder(const platform::Paths& paths, const std::string& fromFolder,
                       const std::string& toFolder);

}  // namespace tillsetup
