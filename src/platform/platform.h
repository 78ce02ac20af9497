#pragma once

#include <filesystem>
#include <memory>

#include "platform/folders.h"
#include "platform/paths.h"
#include "platform/printers.h"
#include "platform/processes.h"
#include "platform/profile.h"
#include "platform/registry.h"
#include "platform/services.h"
#include "platform/shell_links.h"
#include "platform/system_info.h"

namespace tillsetup::platform {

// The OS layer as the rest of the program sees it: one object per concern.
// Created once in main() (or by a test) and passed on by reference.
class Platform {
public:
    virtual ~Platform() = default;

    virtual Paths& paths() = 0;
    virtual Folders& folders() = 0;
    virtual Processes& processes() = 0;
    virtual Registry& registry() = 0;
    virtual Services& services() = 0;
    virtual SystemInfo& systemInfo() = 0;
    virtual Profile& profile() = 0;
    virtual ShellLinks& shellLinks() = 0;
    virtual Printers& printers() = 0;
};

// The posix backend: a station image folder standing for the station's Windows machine.
std::unique_ptr<Platform> openStationImage(const std::filesystem::path& imageRoot);

}  // namespace tillsetup::platform
