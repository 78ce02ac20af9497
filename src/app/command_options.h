#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "shell/progress_printer.h"
#include "shell/unattended_install.h"

namespace tillsetup {

// The program's command line, read without an application object so that the unattended mode
// never needs a display.
struct CommandOptions {
    enum class Action { Wizard, Unattended, Help, Version, Error };

    Action action = Action::Wizard;
    std::string error;  // Action::Error: what was wrong
    std::string help;   // Action::Help: the text to print
    std::filesystem::path settingsFile;
    std::string key;
    RequestedInstall kind = RequestedInstall::Default;
    ProgressPrinter::Format progress = ProgressPrinter::Format::Text;
    std::filesystem::path logFile;
};

// `arguments`: the program's name and its arguments, in UTF-8.
[[nodiscard]] CommandOptions parseCommandLine(const std::vector<std::string>& arguments);

}  // namespace tillsetup
