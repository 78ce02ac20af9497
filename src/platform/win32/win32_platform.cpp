/*
 * Bundles the Windows implementations of the platform interfaces into one object and hands it out
 * as a Platform. The caller of openWindows owns that object and reaches each service through an
 * accessor. The services are members of the object, so a reference taken from an accessor must not
 * outlive it.
 */
#include "platform/win32/win32_platform.h"

#include "platform/win32/win32_folders.h"
#include "platform/win32/win32_paths.h"
#include "platform/win32/win32_printers.h"
#include "platform/win32/win32_processes.h"
#include "platform/win32/win32_profile.h"
#include "platform/win32/win32_registry.h"
#include "platform/win32/win32_services.h"
#include "platform/win32/win32_shell_links.h"
#include "platform/win32/win32_system_info.h"

namespace tillsetup::platform {
namespace {

class Win32Platform final : public Platform {
public:
    Paths& paths() override { return paths_; }
    Folders& folders() override { return folders_; }
    Processes& processes() override { return processes_; }
    Registry& registry() override { return registry_; }
    Services& services() override { return services_; }
    SystemInfo& systemInfo() override { return systemInfo_; }
    Profile& profile() override { return profile_; }
    ShellLinks& shellLinks() override { return shellLinks_; }
    Printers& printers() override { return printers_; }

private:
    // Held by value, one of each: repeated calls of an accessor return the same object. Builtins
    // registered through processes() are therefore still there for a later runAndWait.
    win32::Win32Paths paths_;
    win32::Win32Folders folders_;
    win32::Win32Processes processes_;
    win32::Win32Registry registry_;
    win32::Win32Services services_;
    win32::Win32SystemInfo systemInfo_;
    win32::Win32Profile profile_;
    win32::Win32ShellLinks shellLinks_;
    win32::Win32Printers printers_;
};

}  // namespace

std::unique_ptr<Platform> openWindows() {
    return std::make_unique<Win32Platform>();
}

}  // namespace tillsetup::platform
