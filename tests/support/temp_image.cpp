/*
 * Makes the temporary folders and station images that tests work in, and reads and writes whole
 * files for them. A TempImage sets up an image in its own TempDir and then opens it; being
 * declared first, the folder is there before the platform object and goes away after it.
 */
#include "support/temp_image.h"

#include <cstdlib>
#include <fstream>
#include <stdexcept>

#include "platform/file_io.h"
#include "platform/ini_file.h"
#include "platform/posix/image_setup.h"

namespace tillsetup::testing {

TempDir::TempDir() {
    const char* base = std::getenv("TMPDIR");
    std::string pattern = std::string(base != nullptr ? base : "/tmp") + "/tillsetup-test-XXXXXX";
    // mkdtemp replaces the X characters in place, so the pattern must be a writable string;
    // afterwards it holds the real path.
    if (::mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("cannot create a temporary folder");
    }
    path_ = pattern;
}

TempDir::~TempDir() {
    // With an error code a failed removal is dropped instead of thrown out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

TempImage::TempImage() {
    platform::posix::initStationImage(dir_.path(), {});
    os_ = platform::openStationImage(dir_.path());
}

std::filesystem::path TempImage::host(const std::string& windowsPath) const {
    return os_->paths().toHost(windowsPath);
}

void TempImage::setStation(const std::string& key, const std::string& value) const {
    const auto file = dir_.path() / "station.ini";
    auto ini = platform::IniFile::load(file);
    ini.set("Station", key, value);
    ini.save(file);
}

void writeFile(const std::filesystem::path& file, const std::string& content, bool executable) {
    std::filesystem::create_directories(file.parent_path());
    {
        // The block closes the stream, and so flushes the content, before anyone runs or reads the
        // file.
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out << content;
    }
    if (executable) {
        std::filesystem::permissions(file,
                                     std::filesystem::perms::owner_exec |
                                         std::filesystem::perms::group_exec |
                                         std::filesystem::perms::others_exec,
                                     std::filesystem::perm_options::add);
    }
}

std::string readFile(const std::filesystem::path& file) {
    return platform::readWholeFile(file).value_or(std::string());
}

}  // namespace tillsetup::testing
