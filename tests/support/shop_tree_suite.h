#pragma once

#include <memory>
#include <string>
#include <vector>

#include "support/ftp_server.h"
#include "support/host_command.h"
#include "support/shop_fixtures.h"
#include "support/suite_tree.h"
#include "transfer/sha256.h"

namespace tillsetup::testing {

// A suite that installs from the fixture shop's FTP tree. Header-only: the suites that use it
// link the transfer module, the support library does not.
class ShopTreeSuite : public SuiteTree<buildShopFtpTree> {
protected:
    // The project's FTP server on the tree, for these "name:password" accounts.
    [[nodiscard]] static std::unique_ptr<FtpServer> serveShopTree(std::vector<std::string> users) {
        FtpServerOptions options;
        options.root = tree();
        options.users = std::move(users);
        return std::make_unique<FtpServer>(options);
    }

    // The digests of the programs an installation from the tree runs: 7za.exe, the Firebird
    // package and its console, then its setup program (last, so that a test can drop it).
    [[nodiscard]] static std::vector<std::string> trustedProgramDigests() {
        return {*sha256File(tree() / "zip" / "7za.exe"),
                *sha256File(tree() / "firebird25" / "FireBird25.zip"),
                *sha256File(sourcePath("tests/fixtures/firebird25/package/ibconsole.exe")),
                *sha256File(sourcePath("tests/fixtures/firebird25/package/setup.exe"))};
    }

    // What a whole installation from the tree also trusts: the POS program's runtime library.
    [[nodiscard]] static std::vector<std::string> installDigests() {
        auto digests = trustedProgramDigests();
        digests.push_back(
            *sha256File(sourcePath("tests/fixtures/ftp/content/pos/tillora/midas.dll")));
        return digests;
    }
};

}  // namespace tillsetup::testing
