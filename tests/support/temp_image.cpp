#include "support/temp_image.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "platform/file_io.h"
#include "platform/posix/image_setup.h"

namespace tillsetup::testing {

TempDir::TempDir() {
    const char* base = std::getenv("TMPDIR");
    std::string pattern = std::string(base != nullptr ? base : "/tmp") + "/tillsetup-test-XXXXXX";
    if (::mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("cannot create a temporary folder");
    }
    path_ = pattern;
}

TempDir::~TempDir() {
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

void writeFile(const std::filesystem::path& file, const std::string& content, bool executable) {
    std::filesystem::create_directories(file.parent_path());
    {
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

#include <signal.h>

#include <chrono>
#include <thread>

namespace tillsetup::testing {

void killProcessFromPidFile(const std::filesystem::path& pidFile) {
    for (int attempt = 0; attempt < 100 && !std::filesystem::exists(pidFile); ++attempt) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    const std::string text = readFile(pidFile);
    if (!text.empty()) {
        ::kill(static_cast<pid_t>(std::stol(text)), SIGKILL);
    }
}

}  // namespace tillsetup::testing

#include <sys/wait.h>

#include <cstdio>

namespace tillsetup::testing {

CommandResult runCommand(const std::string& commandLine) {
    CommandResult result;
    FILE* pipe = ::popen((commandLine + " 2>&1").c_str(), "r");
    if (pipe == nullptr) {
        return result;
    }
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) {
        result.output += buffer;
    }
    const int status = ::pclose(pipe);
    result.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

}  // namespace tillsetup::testing
