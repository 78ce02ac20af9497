#include "transfer/copy_dir.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <vector>

#include "platform/errors.h"
#include "platform/file_names.h"
#include "transfer/helpers.h"

namespace tillsetup {
namespace {

namespace fs = std::filesystem;

// Goes on after a failure, as the rest may still be copied, and keeps the first one.
class Copier {
public:
    explicit Copier(const platform::Paths& paths) : paths_(paths) {}

    // The Windows folder `from` into the Windows folder `to`, created when missing.
    CopyOutcome run(const std::string& from, const std::string& to) {
        const auto source = placed(from);
        const auto destination = placed(to);
        std::error_code ec;
        if (!source || !destination) {
            // named by the failure already
        } else if (!fs::is_directory(*source, ec)) {
            fail(from, "the folder is missing");
        } else if (fs::create_directories(*destination, ec); ec) {
            fail(to, ec.message());
        } else {
            fs::path root = destination->lexically_normal();
            if (!root.has_filename()) {
                root = root.parent_path();  // "/x/y/" is the folder "/x/y"
            }
            content(from, *source, to, root);
        }
        outcome_.copied = outcome_.failedPath.empty();
        return outcome_;
    }

private:
    // The host path of a Windows path; none, and the failure named, for one that cannot be placed.
    std::optional<fs::path> placed(const std::string& windowsPath) {
        try {
            return paths_.toHost(windowsPath);
        } catch (const platform::PathError& e) {
            fail(windowsPath, e.what());
            return std::nullopt;
        }
    }

    void fail(const std::string& windowsPath, const std::string& error) {
        if (outcome_.failedPath.empty()) {
            outcome_.failedPath = windowsPath;
            outcome_.error = error;
        }
    }

    // Copies the content of the Windows folder `from` (host `fromHost`) into the Windows folder
    // `to`, which exists as the host folder `toHost`. Names meet existing ones without regard to
    // case, as on Windows. Links are neither followed nor copied, and nothing is written anywhere
    // but directly below `toHost`.
    void content(const std::string& from, const fs::path& fromHost, const std::string& to,
                 const fs::path& toHost) {
        std::error_code ec;
        std::vector<fs::directory_entry> entries;
        for (fs::directory_iterator it(fromHost, ec), end; !ec && it != end; it.increment(ec)) {
            entries.push_back(*it);
        }
        if (ec) {
            fail(from, ec.message());
        }
        // In name order, so that the failure named is the same on every disk.
        std::sort(entries.begin(), entries.end());
        for (const auto& found : entries) {
            const std::string name = found.path().filename().string();
            const std::string source = AddBackslash(from) + name;
            try {
                entry(source, found, AddBackslash(to) + name, toHost);
            } catch (const platform::PathError& e) {
                fail(source, e.what());
            }
        }
    }

    void entry(const std::string& from, const fs::directory_entry& fromHost, const std::string& to,
               const fs::path& parentHost) {
        std::error_code ec;
        const fs::file_status source = fromHost.symlink_status(ec);
        if (!platform::isPlainFileName(fromHost.path().filename().string())) {
            // an archive entry such as "a\..\..\x" would land elsewhere
            fail(from, "not a plain file name");
            return;
        }
        if (fs::is_symlink(source)) {
            fail(from, "a link, which is not copied");
            return;
        }
        const fs::path host = paths_.toHost(to);
        const fs::file_status there = fs::symlink_status(host, ec);
        if (host.parent_path() != parentHost || fs::is_symlink(there)) {
            fail(to, "a link or a name leading elsewhere is in the way");
        } else if (fs::is_directory(source)) {
            if (fs::exists(there) && !fs::is_directory(there)) {
                fail(to, "a file is where the folder should go");
            } else if (fs::create_directory(host, ec); ec) {
                fail(to, ec.message());
            } else {
                content(from, fromHost.path(), to, host);
            }
        } else if (fs::is_regular_file(source)) {
            if (fs::is_directory(there)) {
                fail(to, "a folder is where the file should go");
                return;
            }
            fs::copy_file(fromHost.path(), host, fs::copy_options::overwrite_existing, ec);
            if (ec) {
                fail(to, ec.message());
            }
        } else {
            fail(from, "neither a file nor a folder");
        }
    }

    const platform::Paths& paths_;
    CopyOutcome outcome_;
};

}  // namespace

std::string CopyOutcome::why() const {
    return failedPath + ": " + error;
}

CopyOutcome CopyDir(const platform::Paths& paths, const std::string& FromDir,
                    const std::string& ToDir) {
    return Copier(paths).run(AddBackslash(Trim(FromDir)), Trim(ToDir));
}

}  // namespace tillsetup
