#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace tillsetup::testing {

// One entry of a zip archive: its name as stored, its content, or with `link` a symbolic link
// whose target is the content.
struct ZipEntry {
    std::string name;
    std::string content;
    bool link = false;
};

// Builds a zip with Python's zipfile, which keeps backslashes in names as they are, as archives
// made on Windows carry them. Fails the test when it cannot.
void makeZip(const std::filesystem::path& zip, const std::vector<ZipEntry>& entries);

}  // namespace tillsetup::testing
