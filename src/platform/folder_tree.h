#pragma once

#include <string>

#include "platform/paths.h"

namespace tillsetup::platform {

// Work on a whole tree of folders, named by Windows paths. A link (symbolic link, junction, other
// reparse point) anywhere in the tree, its root included, is an entry of its own: never entered,
// never written through.

// What became of a tree's work: the first entry it failed on, and why.
struct TreeOutcome {
    std::string failedPath;  // Windows path; empty when nothing failed
    std::string error;       // the OS's words where it gave any
    explicit operator bool() const { return failedPath.empty(); }
    // "<failedPath>: <error>", for the technician.
    [[nodiscard]] std::string why() const;
};

// Copies the files and sub-folders of the folder `from` into the folder `to`, creating `to` and
// the folders below it and replacing files of the same name (names meet existing ones without
// regard to case). Links are neither copied nor followed; a link in the way at the destination
// is not written through. Goes on after a failure, as the rest may still be copied, and names
// the first one.
[[nodiscard]] TreeOutcome copyTree(const Paths& paths, const std::string& from,
                                   const std::string& to);

// Removes every file and link below the folder `folder` (folders stay); a link goes as a link.
// An entry that cannot be removed is skipped and the first one named. Nothing happens when the
// folder does not exist; nothing is removed when it is itself a link or is reached through one.
[[nodiscard]] TreeOutcome removeFilesBelow(const Paths& paths, const std::string& folder);

// Removes the folder `folder` with everything below it, whatever the names there; a link goes as
// a link. Nothing happens when the folder does not exist; nothing is removed when it is itself a
// link or is reached through one. Names the first entry that could not be removed.
[[nodiscard]] TreeOutcome removeTree(const Paths& paths, const std::string& folder);

}  // namespace tillsetup::platform
