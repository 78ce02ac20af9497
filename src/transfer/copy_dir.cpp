#include "transfer/copy_dir.h"

#include <filesystem>

#include "platform/errors.h"
#include "platform/file_names.h"
#include "transfer/helpers.h"

namespace tillsetup {
namespace {

namespace fs = std::filesystem;

// Copies the content of `from` (host folder) into the Windows folder `to`, which exists as the
// host folder `toHost`. Names meet existing ones without regard to case, as on Windows. Links
// are neither followed nor copied, and nothing is written anywhere but directly below `toHost`.
bool copyContent(const platform::Paths& paths, const fs::path& from, const std::string& to,
                 const fs::path& toHost) {
    bool ok = true;
    std::error_code ec;
    for (fs::directory_iterator it(from, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        std::error_code step;
        const fs::file_status source = it->symlink_status(step);
        if (!platform::isPlainFileName(name) || fs::is_symlink(source)) {
            ok = false;  // an archive entry such as "a\..\..\x" would land elsewhere
            continue;
        }
        const std::string target = AddBackslash(to) + name;
        const fs::path host = paths.toHost(target);
        if (host.parent_path() != toHost || fs::is_symlink(fs::symlink_status(host, step))) {
            ok = false;
            continue;
        }
        if (fs::is_directory(source)) {
            fs::create_directory(host, step);
            ok = !step && fs::is_directory(fs::symlink_status(host, step)) &&
                 copyContent(paths, it->path(), target, host) && ok;
        } else if (fs::is_regular_file(source)) {
            fs::copy_file(it->path(), host, fs::copy_options::overwrite_existing, step);
            ok = !step && ok;
        } else {
            ok = false;
        }
    }
    return ok && !ec;
}

}  // namespace

bool CopyDir(const platform::Paths& paths, const std::string& FromDir, const std::string& ToDir) {
    const std::string from = AddBackslash(Trim(FromDir));
    const std::string to = Trim(ToDir);
    try {
        const auto source = paths.toHost(from);
        std::error_code ec;
        if (!fs::is_directory(source, ec)) {
            return false;
        }
        const auto destination = paths.toHost(to);
        fs::create_directories(destination, ec);
        if (ec) {
            return false;
        }
        fs::path root = destination.lexically_normal();
        if (!root.has_filename()) {
            root = root.parent_path();  // "/x/y/" is the folder "/x/y"
        }
        return copyContent(paths, source, to, root);
    } catch (const platform::PathError&) {
        return false;
    }
}

}  // namespace tillsetup
