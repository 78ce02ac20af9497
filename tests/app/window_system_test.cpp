// The real wizard under an X server: what the window system shows, and SIGTERM.
#include <gtest/gtest.h>

#include <filesystem>

#include "core/settings.h"
#include "support/host_command.h"
#include "support/temp_image.h"

namespace tillsetup {
namespace {

TEST(WindowSystem, ShowsTheCaptionAsGivenAndSigtermClosesTheWizard) {
    for (const char* tool : {"/usr/bin/xvfb-run", "/usr/bin/xwininfo"}) {
        if (!std::filesystem::exists(tool)) {
            GTEST_SKIP() << tool << " is not installed";
        }
    }
    testing::TempDir dir;
    Settings settings;
    settings.StationImage = dir.path() / "image";
    saveSettings(settings, dir.path() / "tillsetup.ini");
    // Waits (bounded) for the window, lists the window names, then asks the program to end.
    testing::writeFile(dir.path() / "run.sh",
                       "env -u QT_QPA_PLATFORM \"$1\" --settings \"$2\" & pid=$!\n"
                       "for i in $(seq 200); do\n"
                       "  xwininfo -root -tree | grep -q 'TillSetup V6.4' && break; sleep 0.1\n"
                       "done\n"
                       "xwininfo -root -tree | grep 'TillSetup'\n"
                       "kill -TERM $pid; wait $pid; echo \"exit=$?\"\n");
    const auto result = testing::runCommand("xvfb-run -a sh '" + (dir.path() / "run.sh").string() +
                                            "' " + TILLSETUP_BINARY + " '" +
                                            (dir.path() / "tillsetup.ini").string() + "'");
    EXPECT_NE(result.output.find("\"TillSetup V6.4\":"), std::string::npos) << result.output;
    EXPECT_NE(result.output.find("exit=0"), std::string::npos) << result.output;
}

}  // namespace
}  // namespace tillsetup
