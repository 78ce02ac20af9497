/*
 * Builds the services of a station on top of one image folder and hands them out as a Platform.
 * The parts are constructed from the same image, the folders from the registry as well, and once
 * they all exist the constructor registers the image's built-in programs. The accessors return
 * references to members, so these are valid only as long as the Platform object lives.
 */
#include "platform/platform.h"
#include "platform/posix/image_builtins.h"
#include "platform/posix/image_folders.h"
#include "platform/posix/image_printers.h"
#include "platform/posix/image_profile.h"
#include "platform/posix/image_registry.h"
#include "platform/posix/image_services.h"
#include "platform/posix/image_shell_links.h"
#include "platform/posix/image_system_info.h"
#include "platform/posix/posix_processes.h"
#include "platform/posix/station_image.h"

namespace tillsetup::platform {
namespace {

class PosixPlatform final : public Platform {
public:
    explicit PosixPlatform(const std::filesystem::path& root)
        : image_(root),
          registry_(image_),
          folders_(image_, registry_),
          processes_(image_),
          services_(image_),
          systemInfo_(image_),
          profile_(image_),
          shellLinks_(image_),
          printers_(image_) {
        posix::registerImageBuiltins(processes_, services_, registry_, image_);
    }

    Paths& paths() override { return image_; }
    Folders& folders() override { return folders_; }
    Processes& processes() override { return processes_; }
    Registry& registry() override { return registry_; }
    Services& services() override { return services_; }
    SystemInfo& systemInfo() override { return systemInfo_; }
    Profile& profile() override { return profile_; }
    ShellLinks& shellLinks() override { return shellLinks_; }
    Printers& printers() override { return printers_; }

private:
    // Members are constructed in the order declared here: image_ must stay first and registry_
    // must precede folders_. Destruction runs in reverse, so processes_ and systemInfo_, which
    // keep a reference to the image, go before it.
    posix::StationImage image_;
    posix::ImageRegistry registry_;
    posix::ImageFolders folders_;
    posix::PosixProcesses processes_;
    posix::ImageServices services_;
    posix::ImageSystemInfo systemInfo_;
    posix::ImageProfile profile_;
    posix::ImageShellLinks shellLinks_;
    posix::ImagePrinters printers_;
};

}  // namespace

std::unique_ptr<Platform> openStationImage(const std::filesystem::path& imageRoot) {
    return std::make_unique<PosixPlatform>(imageRoot);
}

}  // namespace tillsetup::platform
