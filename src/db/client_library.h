#pragma once

#include <filesystem>
#include <functional>
#include <string>

#include "platform/paths.h"

namespace Firebird {
class IMaster;
}

namespace tillsetup::db {

// The Firebird client library, loaded at run time (never linked), so that a machine without
// Firebird is a state the program can report. A failed load is tried again on the next use,
// so a library placed later (by an installer) is found.
class ClientLibrary {
public:
    // Where to look; asked again on every load attempt.
    using Locator = std::function<std::filesystem::path()>;

    // `displayName` names the library in error texts ("fbclient.dll").
    ClientLibrary(Locator locate, std::string displayName);
    // The station's client: fbclient.dll beside the program (the vendor's Firebird 3 client
    // shipped with it), else C:\Windows\System32\fbclient.dll of the machine (mapped through
    // the OS layer; for a 64-bit program the 64-bit System32), and nowhere else. `paths` must
    // outlive this object.
    [[nodiscard]] static ClientLibrary forStation(const platform::Paths& paths);
    // A library at a fixed host path (tests, benchmarks).
    [[nodiscard]] static ClientLibrary atPath(std::filesystem::path library);

    ClientLibrary(const ClientLibrary&) = delete;
    ClientLibrary& operator=(const ClientLibrary&) = delete;
    ClientLibrary(ClientLibrary&&) noexcept = default;
    ClientLibrary& operator=(ClientLibrary&&) noexcept = default;
    // The library stays loaded until the process ends: Firebird's client does not support
    // being unloaded while its threads run.
    ~ClientLibrary() = default;

    // Loads the library when not yet loaded. Throws Error naming the library when it cannot.
    void load();
    [[nodiscard]] bool loaded() const noexcept { return master_ != nullptr; }
    // The library's master interface (loads first).
    Firebird::IMaster* master();

    // Firebird's SQLSTATE and SQLCODE for a status vector (empty / 0 when the library lacks
    // the legacy entry points).
    [[nodiscard]] std::string sqlState(const std::intptr_t* status) const;
    [[nodiscard]] int sqlCode(const std::intptr_t* status) const;

private:
    Locator locate_;
    std::string displayName_;
    Firebird::IMaster* master_ = nullptr;
    void (*fbSqlstate_)(char*, const std::intptr_t*) = nullptr;
    int (*iscSqlcode_)(const std::intptr_t*) = nullptr;
};

}  // namespace tillsetup::db
