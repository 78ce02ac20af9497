// Any argument quoted for a Windows command line is read back by the Windows split as that one
// argument, whole.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/command_line.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string argument(reinterpret_cast<const char*>(data), size);
    const auto split = tillsetup::platform::splitWindowsCommandLine(
        "program " + tillsetup::platform::windowsArgument(argument) + " next");
    if (split.size() != 3 || split[1] != argument || split[2] != "next") {
        std::abort();
    }
    const auto quoted = tillsetup::platform::splitWindowsCommandLine(
        "\"" + tillsetup::platform::quotedArgumentBody(argument) + "\"");
    if (quoted.size() != 1 || quoted[0] != argument) {
        std::abort();
    }
    (void)tillsetup::platform::findDrivePath(argument);
    return 0;
}
