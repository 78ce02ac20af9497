/*
 * Reads the state of one service or lists all services, on this machine or a named one. Each
 * method opens the service control manager with openManager, and the handles close themselves on
 * return. The listing stops at the size a 32-bit program's buffer would hold, though the records
 * are fetched into a larger buffer of our own. Failure is nullopt, which is not the same as an
 * empty list.
 */
#include "platform/win32/win32_services.h"

#include <algorithm>
#include <cwchar>

#include "platform/win32/handles.h"
#include "platform/win32/wide_text.h"

namespace tillsetup::platform::win32 {
namespace {

// ENUM_SERVICE_STATUSW of a 32-bit program: two name pointers and SERVICE_STATUS.
constexpr std::size_t kRecordBytes32 = 2 * 4 + 7 * 4;

UniqueServiceHandle openManager(const std::string& machine, DWORD access) {
    const std::wstring name = widen(machine);
    return UniqueServiceHandle(
        OpenSCManagerW(machine.empty() ? nullptr : name.c_str(), nullptr, access));
}

// What one service takes in a 32-bit program's buffer: its record and both names with their
// terminating zeros.
std::size_t bytesIn32BitBuffer(const ENUM_SERVICE_STATUSW& service) {
    // "Spooler" with the display name "Print Spooler" takes 36 + 2 * 8 + 2 * 14 = 80 bytes. The
    // record size is fixed at 36, as pointers are wider in a 64-bit build.
    return kRecordBytes32 + sizeof(wchar_t) * (std::wcslen(service.lpServiceName) + 1) +
           sizeof(wchar_t) * (std::wcslen(service.lpDisplayName) + 1);
}

// Every service in one list: the calls go on from the resume handle while more are left.
std::optional<std::vector<ServiceStatus>> allServices(SC_HANDLE manager, std::size_t limitBytes) {
    std::vector<ServiceStatus> services;
    std::size_t used = 0;
    DWORD resume = 0;
    std::vector<BYTE> buffer(64 * 1024);
    for (;;) {
        DWORD needed = 0;
        DWORD count = 0;
        const BOOL done =
            EnumServicesStatusW(manager, SERVICE_TYPE_ALL, SERVICE_STATE_ALL,
                                reinterpret_cast<ENUM_SERVICE_STATUSW*>(buffer.data()),
                                static_cast<DWORD>(buffer.size()), &needed, &count, &resume);
        const DWORD error = done ? ERROR_SUCCESS : GetLastError();
        // ERROR_MORE_DATA is not a failure: the buffer holds count records and resume marks where
        // the next call goes on.
        if (!done && error != ERROR_MORE_DATA) {
            return std::nullopt;
        }
        const auto* records = reinterpret_cast<const ENUM_SERVICE_STATUSW*>(buffer.data());
        for (DWORD i = 0; i < count; ++i) {
            used += bytesIn32BitBuffer(records[i]);
            // The first service that does not fit ends the list, and the shortened list counts as
            // success. With a limit of 100, a service of 80 bytes is kept and a second one of 80
            // is not.
            if (used > limitBytes) {
                return services;
            }
            // The names point into buffer, which the next call overwrites, so they are converted
            // now.
            services.push_back({narrow(records[i].lpServiceName), narrow(records[i].lpDisplayName),
                                records[i].ServiceStatus.dwCurrentState});
        }
        if (done) {
            return services;
        }
        // No record fitted, so the same call would repeat forever; the buffer at least doubles
        // before the next try.
        if (count == 0) {
            buffer.resize(std::max<std::size_t>(buffer.size() * 2, needed));
        }
    }
}

}  // namespace

std::optional<std::uint32_t> Win32Services::queryState(const std::string& machine,
                                                       const std::string& service) const {
    const UniqueServiceHandle manager = openManager(machine, SC_MANAGER_CONNECT);
    if (!manager) {
        return std::nullopt;
    }
    const UniqueServiceHandle handle(
        OpenServiceW(manager.get(), widen(service).c_str(), SERVICE_QUERY_STATUS));
    SERVICE_STATUS status{};
    if (!handle || !QueryServiceStatus(handle.get(), &status)) {
        return std::nullopt;
    }
    return status.dwCurrentState;
}

std::optional<std::vector<ServiceStatus>> Win32Services::enumerate(const std::string& machine,
                                                                   std::size_t bufferBytes) const {
    // Full access is requested, so an account without it gets nullopt here, even where queryState
    // works.
    const UniqueServiceHandle manager = openManager(machine, SC_MANAGER_ALL_ACCESS);
    if (!manager) {
        return std::nullopt;
    }
    return allServices(manager.get(), bufferBytes);
}

}  // namespace tillsetup::platform::win32
