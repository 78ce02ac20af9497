#pragma once

#include <string>
#include <string_view>

#include "platform/paths.h"

namespace tillsetup::platform {

// The first link (symbolic link, junction or other reparse point) on the way from the drive's
// root to the Windows path, the path itself included, as a Windows path; empty when there is
// none. Windows' own junctions (such as "C:\Documents and Settings") count as any other: a
// folder the program writes into is named by its real path. A path that cannot be placed has
// no link on its way; the walk stops at the first component that does not exist.
[[nodiscard]] std::string linkOnTheWay(const Paths& paths, std::string_view windowsPath);

// Why nothing is written into a folder that `link` lies on the way to, for the technician.
[[nodiscard]] std::string reachedThroughLink(const std::string& link);

}  // namespace tillsetup::platform
