/*
 * Implements the station on a temporary image directory, for running the contract tests on a POSIX
 * host. One object serves as both Station and ImageControl, so image() simply returns itself.
 * Windows paths go through the image's OS layer to host paths, while services and station facts
 * are changed directly in the image. The free functions answer for the test process itself.
 */
#include <unistd.h>

#include <stdexcept>

#include "contract/station.h"
#include "platform/posix/image_services.h"
#include "platform/posix/station_image.h"
#include "support/host_command.h"
#include "support/temp_image.h"

namespace tillsetup::contract {
namespace {

class ImageStation final : public Station, public ImageControl {
public:
    // Calling host() here relies on image_ and scratch_, which are already initialised when the
    // body runs.
    ImageStation() { std::filesystem::create_directories(host(scratch_)); }

    Backend backend() const override { return Backend::Image; }
    platform::Platform& os() override { return image_.os(); }
    const std::string& scratch() const override { return scratch_; }
    ImageControl* image() override { return this; }

    void addService(const std::string& name, const std::string& displayName,
                    const std::string& command) override {
        // Both helper objects are gone on return, so the service has to live on in the image under
        // root().
        const platform::posix::StationImage station(image_.root());
        platform::posix::ImageServices(station).add(name, displayName, platform::kServiceStopped,
                                                    command);
    }

    void hide(const std::string& windowsPath) override {
        // A logic_error, because calling this on the image is a mistake in the test and not a
        // condition of the machine.
        throw std::logic_error("The station image has no hidden attribute to give " + windowsPath +
                               "; a name starting with \".\" is hidden");
    }

    void link(const std::string& windowsPath, const std::string& target, bool folder) override {
        if (folder) {
            // The standard functions take the target first and the new link second, the reverse of
            // this method's parameters.
            std::filesystem::create_directory_symlink(host(target), host(windowsPath));
        } else {
            std::filesystem::create_symlink(host(target), host(windowsPath));
        }
    }

    const std::filesystem::path& root() const override { return image_.root(); }

    void setStationValue(const std::string& key, const std::string& value) override {
        image_.setStation(key, value);
    }

    std::string hostOutput(const std::vector<std::string>& argv) override {
        std::string line;
        for (const auto& argument : argv) {
            // Quotes keep a path with spaces in one piece, as in 'lnkinfo' '/tmp/My Links/a.lnk'.
            line += "'" + argument + "' ";  // the tests' arguments hold no quote
        }
        return testing::runCommand(line).output;
    }

private:
    testing::TempImage image_;
    std::string scratch_ = "C:\\Contract\\";
};

}  // namespace

std::unique_ptr<Station> openStation() {
    return std::make_unique<ImageStation>();
}

std::filesystem::path currentProgram() {
    // The kernel's link names the real executable whatever argv[0] or the current directory says.
    return std::filesystem::read_symlink("/proc/self/exe");
}

std::vector<std::string> programArguments(int argc, char** argv) {
    return {argv, argv + argc};
}

std::uint32_t currentProcessId() {
    return static_cast<std::uint32_t>(::getpid());
}

bool runningUnderWine() {
    return false;
}

}  // namespace tillsetup::contract
