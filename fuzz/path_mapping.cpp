// A Windows path either is refused or lands inside the image's drives: no text escapes the
// image except a host path the program writes with a leading "/".
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/errors.h"
#include "platform/posix/station_image.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string path(reinterpret_cast<const char*>(data), size);
    static const tillsetup::platform::posix::StationImage image("/nonexistent/tillsetup-fuzz");
    try {
        const auto host = image.toHost(path).lexically_normal();
        if (!path.empty() && path[0] == '/') {
            return 0;
        }
        const auto relative = host.lexically_relative(image.root() / "drives");
        if (relative.empty() || *relative.begin() == ".." || *relative.begin() == ".") {
            std::abort();
        }
    } catch (const tillsetup::platform::PathError&) {
    }
    return 0;
}
