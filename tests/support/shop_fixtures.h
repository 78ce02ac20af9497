#pragma once

#include <filesystem>
#include <string>

namespace tillsetup::testing {

// The host's Firebird client library, which the fixture Firebird setup places on the image:
// $TILLSETUP_FB_CLIENT, else Debian's libfbclient. Throws std::runtime_error when there is none.
[[nodiscard]] std::filesystem::path hostFirebirdClient();

// The FTP tree of the fixtures (tests/fixtures/ftp/make_tree.sh) with the fixture Firebird
// package (tests/fixtures/firebird25) as firebird25/FireBird25.zip, built into `out`.
void buildShopFtpTree(const std::filesystem::path& out);

}  // namespace tillsetup::testing
