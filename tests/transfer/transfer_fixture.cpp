/*
 * Builds the FTP fixture tree by running its shell script, and lists host folders as sets of names
 * that tests can compare whole with what they expect.
 */
#include "transfer_fixture.h"

#include <stdexcept>

#include "support/host_command.h"

namespace tillsetup::testing {

void buildFtpTree(const std::filesystem::path& out) {
    const int rc =
        runHostCommand({"/bin/bash", sourcePath("tests/fixtures/ftp/make_tree.sh"), out.string()});
    if (rc != 0) {
        throw std::runtime_error("tests/fixtures/ftp/make_tree.sh failed (exit " +
                                 std::to_string(rc) + ")");
    }
}

std::set<std::string> namesIn(const std::filesystem::path& folder) {
    std::set<std::string> names;
    std::error_code ec;
    // With the error_code overload a folder that cannot be opened gives an end iterator, so a
    // missing folder yields an empty set instead of an exception.
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        names.insert(entry.path().filename().string());
    }
    return names;
}

std::set<std::string> filesBelow(const std::filesystem::path& folder) {
    std::set<std::string> files;
    std::error_code ec;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder, ec)) {
        // Folders are walked but not listed, so an empty subfolder leaves no trace.
        if (entry.is_regular_file()) {
            files.insert(entry.path().lexically_relative(folder).generic_string());
        }
    }
    return files;
}

}  // namespace tillsetup::testing
