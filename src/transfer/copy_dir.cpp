#include "transfer/copy_dir.h"

#include <filesystem>

#include "platform/errors.h"
#include "transfer/helpers.h"

namespace tillsetup {
namespace {

// Copies the content of `from` (host folder) into the Windows folder `to`, which exists. Names
// meet existing ones without regard to case, as on Windows.
bool copyContent(const platform::Paths& paths, const std::filesystem::path& from,
                 const std::string& to) {
    bool ok = true;
    std::error_code ec;
    for (std::filesystem::directory_iterator it(from, ec), end; !ec && it != end;
         it.increment(ec)) {
        const std::string target = AddBackslash(to) + it->path().filename().string();
        std::error_code step;
        const auto host = paths.toHost(target);
        if (it->is_directory(step)) {
            std::filesystem::create_directories(host, step);
            ok = !step && copyContent(paths, it->path(), target) && ok;
        } else {
            std::filesystem::copy_file(it->path(), host,
                                       std::filesystem::copy_options::overwrite_existing, step);
            ok = !step && ok;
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
        if (!std::filesystem::is_directory(source, ec)) {
            return false;
        }
        std::filesystem::create_directories(paths.toHost(to), ec);
        if (ec) {
            return false;
        }
        return copyContent(paths, source, to);
    } catch (const platform::PathError&) {
        return false;
    }
}

}  // namespace tillsetup
