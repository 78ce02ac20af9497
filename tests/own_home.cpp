// Linked into every test program: it runs with a home and XDG folders of its own however it was
// started (ctest, by hand, under a debugger), so that the settings, logs and caches of the code
// under test, and of the programs it starts, never land in the user's own folders.
// TILLSETUP_TEST_HOME names the folder to use (scripts/test keeps it in the run folder);
// without it a new temporary folder is made, and removed when the program ends.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

class OwnHome {
public:
    OwnHome() : owner_(::getpid()) {
        const char* given = std::getenv("TILLSETUP_TEST_HOME");
        if (given != nullptr && *given == '/') {
            home_ = given;
        } else {
            const char* temp = std::getenv("TMPDIR");
            std::string pattern = std::string(temp != nullptr && *temp == '/' ? temp : "/tmp") +
                                  "/tillsetup-home-XXXXXX";
            if (::mkdtemp(pattern.data()) == nullptr) {
                std::perror("test home: cannot make a temporary folder");
                std::abort();
            }
            home_ = pattern;
            temporary_ = true;
        }
        use("HOME", home_);
        use("XDG_CONFIG_HOME", home_ / "config");
        use("XDG_DATA_HOME", home_ / "data");
        use("XDG_CACHE_HOME", home_ / "cache");
        use("XDG_STATE_HOME", home_ / "state");
    }

    OwnHome(const OwnHome&) = delete;
    OwnHome& operator=(const OwnHome&) = delete;

    ~OwnHome() {
        // A forked child that ends through exit() must not take the folder from its parent.
        if (temporary_ && ::getpid() == owner_) {
            std::error_code ignored;
            std::filesystem::remove_all(home_, ignored);
        }
    }

private:
    static void use(const char* variable, const std::filesystem::path& folder) {
        std::error_code ignored;
        std::filesystem::create_directories(folder, ignored);
        ::setenv(variable, folder.c_str(), 1);
    }

    pid_t owner_;
    std::filesystem::path home_;
    bool temporary_ = false;
};

const OwnHome ownHome;

}  // namespace
