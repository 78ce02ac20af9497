/*
 * Checks loading a shared library, looking up its functions and moving the object that holds it.
 * The fixture picks a system library and a function without arguments to suit the backend, so the
 * same cases run on both.
 */
#include <cstdint>
#include <utility>

#include "contract/contract_test.h"
#include "platform/dynamic_library.h"

namespace tillsetup::contract {
namespace {

using platform::DynamicLibrary;
using platform::DynamicLibraryError;

class DynamicLibraries : public ContractTest {
protected:
    // A library every machine of the backend has, and one of its functions taking no argument.
    [[nodiscard]] const char* systemLibrary() const {
        return station->backend() == Backend::Windows ? "kernel32.dll" : "libc.so.6";
    }
    [[nodiscard]] const char* exportedFunction() const {
        return station->backend() == Backend::Windows ? "GetCurrentProcessId" : "getpid";
    }
};

TEST_F(DynamicLibraries, MissingLibraryIsNamedInTheError) {
    // One bare name, which is left to the system's library search, and one full path into the
    // scratch folder, where no such file was written.
    const std::string missing[] = {"tillsetup-missing.dll",
                                   station->host(at("fbclient.dll")).string()};
    for (const auto& name : missing) {
        try {
            // The braces matter: with parentheses this line would declare a function taking a path
            // called name, and nothing would be loaded.
            DynamicLibrary library{std::filesystem::path(name)};
            ADD_FAILURE() << name << " was loaded";
        } catch (const DynamicLibraryError& e) {
            EXPECT_NE(std::string(e.what()).find(name), std::string::npos) << e.what();
        }
    }
}

TEST_F(DynamicLibraries, SystemLibraryGivesItsFunctionsAndNoOthers) {
    const DynamicLibrary library{std::filesystem::path(systemLibrary())};
    // getpid's pid_t and GetCurrentProcessId's DWORD both come back as 32 bits.
    const auto function = library.function<std::uint32_t (*)()>(exportedFunction());
    // ASSERT ends the case here, since the next line calls through the pointer.
    ASSERT_NE(function, nullptr) << exportedFunction();
    EXPECT_EQ(function(), currentProcessId());
    EXPECT_EQ(library.function<void (*)()>("tillsetup_no_such_function"), nullptr);
}

TEST_F(DynamicLibraries, MovedLibraryStaysUsable) {
    DynamicLibrary first{std::filesystem::path(systemLibrary())};
    // Looking the function up through the new owner shows that the library came along. Both
    // objects are destroyed at the end of the case, the new owner first.
    const DynamicLibrary second = std::move(first);
    EXPECT_NE(second.function<void (*)()>(exportedFunction()), nullptr);
}

}  // namespace
}  // namespace tillsetup::contract
