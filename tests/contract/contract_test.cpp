/*
 * Gives the cases file access, program lookup and waiting on top of their station. The file
 * helpers have the station turn a Windows path into a host path before they touch the disk, while
 * the program helpers take a fresh process snapshot and compare names by their last component.
 * Both waits poll and report a timeout through their return value.
 */
#include "contract/contract_test.h"

#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

#include "platform/text_case.h"

namespace tillsetup::contract {
namespace {

// 5 s in all.
constexpr auto kPollInterval = std::chrono::milliseconds(50);
constexpr int kPolls = 100;

}  // namespace

void ContractTest::write(const std::string& windowsPath, const std::string& bytes) {
    const std::filesystem::path file = station->host(windowsPath);
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

// A file that cannot be opened reads as an empty string, just as an empty file does; exists()
// tells the two apart.
std::string ContractTest::read(const std::string& windowsPath) {
    std::ifstream in(station->host(windowsPath), std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

bool ContractTest::exists(const std::string& windowsPath) {
    std::error_code ec;
    return std::filesystem::exists(station->host(windowsPath), ec);
}

std::vector<platform::ProcessEntry> ContractTest::programsNamed(const std::string& name) {
    std::vector<platform::ProcessEntry> found;
    for (const auto& entry : os().processes().snapshot()) {
        if (platform::equalsNoCase(baseName(entry.exeFile), name)) {
            found.push_back(entry);
        }
    }
    return found;
}

std::optional<platform::ProcessEntry> ContractTest::waitForProgram(const std::string& name) {
    // The first look comes before any pause, so a program that already runs is returned at once.
    for (int poll = 0; poll < kPolls; ++poll) {
        if (const auto found = programsNamed(name); !found.empty()) {
            return found.front();
        }
        std::this_thread::sleep_for(kPollInterval);
    }
    return std::nullopt;
}

void ContractTest::endPrograms(const std::string& name) {
    for (const auto& entry : programsNamed(name)) {
        os().processes().terminate(entry.pid, 1);
    }
}

bool ContractTest::waitForFile(const std::string& windowsPath) {
    for (int poll = 0; poll < kPolls; ++poll) {
        if (exists(windowsPath)) {
            return true;
        }
        std::this_thread::sleep_for(kPollInterval);
    }
    return false;
}

// Both kinds of slash count: "C:\Till/pos.exe" gives "pos.exe", a bare name comes back whole, and
// a trailing slash gives an empty string.
std::string baseName(const std::string& windowsPath) {
    const auto slash = windowsPath.find_last_of("\\/");
    return slash == std::string::npos ? windowsPath : windowsPath.substr(slash + 1);
}

}  // namespace tillsetup::contract
