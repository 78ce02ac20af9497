/*
 * Implements the station on real Windows or Wine, using the Win32 API for what the OS layer does
 * not offer. Each station makes its own folder below the temporary directory and remembers the
 * services it creates. Its destructor deletes those services and then the folder, so a test leaves
 * the machine as it was as far as deletion succeeds. Failed set-up steps throw with the system's
 * error text, while clean-up passes over failures.
 */
#include <windows.h>
// after windows.h, which it needs
#include <shellapi.h>

#include <vector>

#include "contract/station.h"
#include "platform/win32/handles.h"
#include "platform/win32/wide_text.h"
#include "platform/win32/win32_platform.h"

namespace tillsetup::contract {
namespace {

using platform::win32::narrow;
using platform::win32::UniqueServiceHandle;
using platform::win32::widen;

// A folder of its own below the temporary folder, removed with its content at the end.
std::string newScratchFolder(platform::Platform& os) {
    static int counter = 0;
    const std::string folder = os.folders().tempDir() + "tillsetup-contract-" +
                               std::to_string(GetCurrentProcessId()) + "-" +
                               std::to_string(++counter) + "\\";
    std::filesystem::create_directories(os.paths().toHost(folder));
    return folder;
}

class WindowsStation final : public Station {
public:
    // scratch_ is built with *os_, so os_ must stay declared before it: members are initialised in
    // the order of declaration, not in the order written here.
    WindowsStation() : os_(platform::openWindows()), scratch_(newScratchFolder(*os_)) {}
    ~WindowsStation() override {
        // Services go before the folder, as their commands may point to programs inside it.
        for (const auto& name : services_) {
            deleteService(name);
        }
        std::error_code ec;
        // With an error_code, a file that is still in use is left behind instead of an exception
        // leaving the destructor.
        std::filesystem::remove_all(host(scratch_), ec);
    }
    // A copy would delete the same services and folder a second time.
    WindowsStation(const WindowsStation&) = delete;
    WindowsStation& operator=(const WindowsStation&) = delete;

    Backend backend() const override { return Backend::Windows; }
    platform::Platform& os() override { return *os_; }
    const std::string& scratch() const override { return scratch_; }
    ImageControl* image() override { return nullptr; }

    void addService(const std::string& name, const std::string& displayName,
                    const std::string& command) override {
        const UniqueServiceHandle manager(OpenSCManagerW(nullptr, nullptr, SC_MANAGER_ALL_ACCESS));
        // The test program's path is quoted in case it has spaces; a given command is taken as it
        // stands, since it may carry its own quotes and parameters.
        const std::wstring program =
            command.empty() ? L"\"" + currentProgram().native() + L"\"" : widen(command);
        // Demand start keeps the new service stopped until something starts it, which is the state
        // the tests expect.
        const UniqueServiceHandle service(CreateServiceW(
            manager.get(), widen(name).c_str(), widen(displayName).c_str(), SERVICE_ALL_ACCESS,
            SERVICE_WIN32_OWN_PROCESS, SERVICE_DEMAND_START, SERVICE_ERROR_IGNORE, program.c_str(),
            nullptr, nullptr, nullptr, nullptr, nullptr));
        if (!service) {
            throw std::runtime_error("Cannot create the service " + name + ": " +
                                     platform::win32::errorText(GetLastError()));
        }
        // Noted only after success, so a service that already existed under this name, which makes
        // CreateServiceW fail, is not deleted by the destructor.
        services_.push_back(name);
    }

    void hide(const std::string& windowsPath) override {
        const std::wstring file = widen(windowsPath);
        // Read first so that the other attributes stay: an archive file with 0x20 becomes 0x22.
        const DWORD attributes = GetFileAttributesW(file.c_str());
        if (attributes == INVALID_FILE_ATTRIBUTES ||
            !SetFileAttributesW(file.c_str(), attributes | FILE_ATTRIBUTE_HIDDEN)) {
            throw std::runtime_error("Cannot hide " + windowsPath + ": " +
                                     platform::win32::errorText(GetLastError()));
        }
    }

    void link(const std::string& windowsPath, const std::string& target, bool folder) override {
        // Windows distinguishes links to folders from links to files, and the wrong kind does not
        // open. The second flag allows creation without administrator rights where developer mode
        // is on.
        const DWORD flags = (folder ? SYMBOLIC_LINK_FLAG_DIRECTORY : 0) |
                            SYMBOLIC_LINK_FLAG_ALLOW_UNPRIVILEGED_CREATE;
        if (!CreateSymbolicLinkW(widen(windowsPath).c_str(), widen(target).c_str(), flags)) {
            throw std::runtime_error("Cannot make the link " + windowsPath + ": " +
                                     platform::win32::errorText(GetLastError()));
        }
    }

private:
    static void deleteService(const std::string& name) {
        const UniqueServiceHandle manager(OpenSCManagerW(nullptr, nullptr, SC_MANAGER_ALL_ACCESS));
        const UniqueServiceHandle service(OpenServiceW(manager.get(), widen(name).c_str(), DELETE));
        // A service that is already gone is no error here.
        if (service) {
            DeleteService(service.get());
        }
    }

    std::unique_ptr<platform::Platform> os_;
    std::string scratch_;
    std::vector<std::string> services_;
};

}  // namespace

std::unique_ptr<Station> openStation() {
    return std::make_unique<WindowsStation>();
}

std::filesystem::path currentProgram() {
    std::wstring file(MAX_PATH, L'\0');
    const DWORD length = GetModuleFileNameW(nullptr, file.data(), MAX_PATH);
    file.resize(length);
    return file;
}

}  // namespace tillsetup::contract

namespace tillsetup::contract {

std::vector<std::string> programArguments(int /*argc*/, char** /*argv*/) {
    int count = 0;
    // Works on the process's whole command line, which is why main's own arguments are ignored.
    wchar_t** split = CommandLineToArgvW(GetCommandLineW(), &count);
    std::vector<std::string> arguments;
    for (int i = 0; i < count; ++i) {
        arguments.push_back(narrow(split[i]));
    }
    // The array and its strings are one block, so one LocalFree releases them all, and only after
    // they have been copied.
    LocalFree(split);
    return arguments;
}

std::uint32_t currentProcessId() {
    return GetCurrentProcessId();
}

bool runningUnderWine() {
    const HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
    // Wine's ntdll exports this function and Windows' own does not. The handle is only borrowed
    // from the already loaded module, so there is nothing to free.
    return ntdll != nullptr && GetProcAddress(ntdll, "wine_get_version") != nullptr;
}

}  // namespace tillsetup::contract
