/*
 * Finds and loads the Firebird client on demand and keeps the entry points taken from it. A
 * locator, set by the factory function, names the file; load() opens it and stores the master
 * interface and the two optional code functions. master() loads first, whereas sqlState() and
 * sqlCode() use just what a load has stored, so before one they give empty and 0.
 */
#include "db/client_library.h"

#include <optional>
#include <utility>

#include "db/error.h"
#include "platform/dynamic_library.h"
#include "platform/system_text.h"
#include "platform/user_files.h"
#include "platform/utf8_path.h"

namespace tillsetup::db {

ClientLibrary::ClientLibrary(Locator locate, std::string displayName)
    : locate_(std::move(locate)), displayName_(std::move(displayName)) {}

ClientLibrary ClientLibrary::forStation(const platform::Paths& paths) {
    return ClientLibrary(
        [&paths] {
            const auto beside = platform::programFolder() / "fbclient.dll";
            std::error_code ec;
            // An empty program folder would leave a bare file name, looked up in the current
            // directory. With `ec`, a file that cannot be examined counts as absent instead of
            // throwing, and the System32 path is taken.
            if (!beside.parent_path().empty() && std::filesystem::is_regular_file(beside, ec)) {
                return beside;
            }
            return paths.toHost("C:\\Windows\\System32\\fbclient.dll");
        },
        "fbclient.dll");
}

ClientLibrary ClientLibrary::atPath(std::filesystem::path library) {
    // Taken before the capture below moves `library` away.
    std::string name = library.filename().string();
    return ClientLibrary([library = std::move(library)] { return library; }, std::move(name));
}

void ClientLibrary::load() {
    if (master_ != nullptr) {
        return;
    }
    std::filesystem::path file;
    try {
        file = locate_();
    } catch (const std::exception& e) {
        throw Error("Unable to load the Firebird client library " + displayName_ + ": " + e.what());
    }
    if (!std::filesystem::exists(file)) {
        throw Error("Unable to load the Firebird client library " + displayName_ + ": " +
                    file.string() + " does not exist");
    }
    // Connections name their files in UTF-8; the client converts them to the system's encoding.
    platform::useUtf8SystemText();
    std::optional<platform::DynamicLibrary> library;
    try {
        library.emplace(file);
    } catch (const platform::DynamicLibraryError& e) {
        throw Error("Unable to load the Firebird client library " + displayName_ + ": " + e.what());
    }
    const auto entry = library->function<Firebird::IMaster* (*)()>("fb_get_master_interface");
    if (entry == nullptr) {
        throw Error("The Firebird client library " + displayName_ + " (" + platform::utf8Of(file) +
                    ") is too old: it has no fb_get_master_interface, so it is Firebird 2.5 or "
                    "earlier. A Firebird 3 or later client is needed (it also talks to 2.5 "
                    "servers); place the vendor's fbclient.dll beside the program.");
    }
    // Set only once the entry point is found: an exception above leaves master_ null, so the next
    // call asks the locator again.
    master_ = entry();
    fbSqlstate_ = library->function<void (*)(char*, const std::intptr_t*)>("fb_sqlstate");
    iscSqlcode_ = library->function<int (*)(const std::intptr_t*)>("isc_sqlcode");
    // `library` is local to this call, while the pointers taken from it stay in the object and
    // need the code to remain mapped.
    library->keepLoaded();
}

Firebird::IMaster* ClientLibrary::master() {
    load();
    return master_;
}

std::string ClientLibrary::sqlState(const std::intptr_t* status) const {
    if (fbSqlstate_ == nullptr) {
        return {};
    }
    // Five characters and the terminating null take six of these bytes.
    char state[8] = {};
    fbSqlstate_(state, status);
    return state;
}

int ClientLibrary::sqlCode(const std::intptr_t* status) const {
    return iscSqlcode_ != nullptr ? iscSqlcode_(status) : 0;
}

}  // namespace tillsetup::db
