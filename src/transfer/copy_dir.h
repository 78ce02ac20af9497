#pragma once

#include <string>

#include "platform/paths.h"

namespace tillsetup {

// What became of a copy: the first thing that could not be copied, and why.
struct CopyOutcome {
    bool copied = false;
    std::string failedPath;  // Windows path; empty when everything was copied
    std::string error;       // the OS's words where it gave any
    explicit operator bool() const { return copied; }
    // "<failedPath>: <error>", for the technician.
    [[nodiscard]] std::string why() const;
};

// Copies the files and sub-folders of `FromDir` into `ToDir` (Windows folders, blanks around
// them ignored), creating the destination folders and replacing files of the same name. Not
// copied when the source folder is missing or something could not be copied; what could be
// copied is, and the first failure is named.
CopyOutcome CopyDir(const platform::Paths& paths, const std::string& FromDir,
                    const std::string& ToDir);

}  // namespace tillsetup
