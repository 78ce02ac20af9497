#pragma once

#include <string>

#include "platform/platform.h"

namespace tillsetup {

// What the installation links to: the POS program in the POS folder, under this name.
inline constexpr const char* kPosProgram = "orvacaisse.exe";
inline constexpr const char* kShortcutName = "Tillora";

// The folder part of a file path, with its final backslash ("C:\a\b.exe" gives "C:\a\").
[[nodiscard]] std::string folderOf(const std::string& file);

// Creates the links `name`.lnk to `target` (working folder: the target's folder) on the
// desktop, in the Start Menu and in Quick Launch, each replacing a link of the same name.
// A link whose folder is missing is left out; the result is true all the same.
bool createShortcuts(platform::Platform& os, const std::string& target, const std::string& name);

}  // namespace tillsetup
