/*
 * Builds the shop's FTP tree by running the fixture scripts on the host. The client library found
 * by hostFirebirdClient() goes into make_package.sh, and the package that makes goes into
 * make_tree.sh, so the order is fixed. A script that fails ends the build with an exception.
 */
#include "support/shop_fixtures.h"

#include <cstdlib>
#include <stdexcept>

#include "support/host_command.h"
#include "support/temp_image.h"

namespace tillsetup::testing {
namespace {

void runFixtureScript(const std::vector<std::string>& argv) {
    const int rc = runHostCommand(argv);
    if (rc != 0) {
        // argv[0] is the shell, so argv[1] names the script; callers have to pass both.
        throw std::runtime_error(argv[1] + " failed (exit " + std::to_string(rc) + ")");
    }
}

}  // namespace

std::filesystem::path hostFirebirdClient() {
    if (const char* configured = std::getenv("TILLSETUP_FB_CLIENT");
        configured != nullptr && *configured != '\0') {
        return configured;
    }
    for (const char* candidate :
         {"/usr/lib/x86_64-linux-gnu/libfbclient.so.2",
          "/usr/lib/aarch64-linux-gnu/libfbclient.so.2", "/usr/lib/libfbclient.so.2"}) {
        // With an error_code a missing candidate gives false instead of throwing, and the search
        // goes on. Links are followed, so a link to the library counts.
        std::error_code ec;
        if (std::filesystem::is_regular_file(candidate, ec)) {
            return candidate;
        }
    }
    throw std::runtime_error(
        "No Firebird client library: install libfbclient2 or set TILLSETUP_FB_CLIENT");
}

void buildShopFtpTree(const std::filesystem::path& out) {
    const TempDir package;
    runFixtureScript({"/bin/bash", sourcePath("tests/fixtures/firebird25/make_package.sh"),
                      package.path().string(), TILLSETUP_IMAGE_TOOL,
                      hostFirebirdClient().string()});
    runFixtureScript({"/bin/bash", sourcePath("tests/fixtures/ftp/make_tree.sh"), out.string(),
                      "--firebird-package", package.path().string()});
}

}  // namespace tillsetup::testing
