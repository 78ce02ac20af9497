#include "db/client_library.h"

#include <dlfcn.h>

#include <utility>

#include "db/error.h"

namespace tillsetup::db {
namespace {

template <class Function>
Function symbol(void* handle, const char* name) {
    // dlsym hands back an object pointer; the conversion to a function pointer is the POSIX way.
    void* address = ::dlsym(handle, name);
    Function function = nullptr;
    static_assert(sizeof function == sizeof address);
    __builtin_memcpy(&function, &address, sizeof function);
    return function;
}

}  // namespace

ClientLibrary::ClientLibrary(Locator locate, std::string displayName)
    : locate_(std::move(locate)), displayName_(std::move(displayName)) {}

ClientLibrary ClientLibrary::forStation(const platform::Paths& paths) {
    return ClientLibrary([&paths] { return paths.toHost("C:\\Windows\\System32\\fbclient.dll"); },
                         "fbclient.dll");
}

ClientLibrary ClientLibrary::atPath(std::filesystem::path library) {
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
    void* handle = ::dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) {
        const char* reason = ::dlerror();
        throw Error("Unable to load the Firebird client library " + displayName_ + ": " +
                    (reason != nullptr ? reason : file.string()));
    }
    using MasterEntry = Firebird::IMaster* (*)();
    const auto entry = symbol<MasterEntry>(handle, "fb_get_master_interface");
    if (entry == nullptr) {
        ::dlclose(handle);
        throw Error("The Firebird client library " + displayName_ + " (" + file.string() +
                    ") has no fb_get_master_interface: Firebird 3 or later is needed");
    }
    handle_ = handle;
    master_ = entry();
    fbSqlstate_ = symbol<void (*)(char*, const std::intptr_t*)>(handle, "fb_sqlstate");
    iscSqlcode_ = symbol<int (*)(const std::intptr_t*)>(handle, "isc_sqlcode");
}

Firebird::IMaster* ClientLibrary::master() {
    load();
    return master_;
}

std::string ClientLibrary::sqlState(const std::intptr_t* status) const {
    if (fbSqlstate_ == nullptr) {
        return {};
    }
    char state[8] = {};
    fbSqlstate_(state, status);
    return state;
}

int ClientLibrary::sqlCode(const std::intptr_t* status) const {
    return iscSqlcode_ != nullptr ? iscSqlcode_(status) : 0;
}

}  // namespace tillsetup::db
