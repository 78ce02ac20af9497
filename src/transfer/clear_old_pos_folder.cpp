#include "transfer/clear_old_pos_folder.h"

#include <algorithm>
#include <filesystem>

#include "platform/errors.h"
#include "transfer/find_files.h"

namespace tillsetup {
namespace {

bool isBelow(const std::filesystem::path& path, const std::filesystem::path& folder) {
    const auto relative = path.lexically_normal().lexically_relative(folder.lexically_normal());
    return !relative.empty() && *relative.begin() != "..";
}

}  // namespace

void ClearOldPosFolder(const platform::Paths& paths) {
    std::error_code ec;
    const auto root = paths.toHost(kOldPosFolder);
    if (!std::filesystem::is_directory(root, ec)) {
        return;
    }
    TCVFindFile finder(paths);
    finder.setDirectory(kOldPosFolder);
    finder.setRecurse(true);
    finder.setFilter("*.*");
    finder.Execute();
    const auto& files = finder.Files();
    const auto count = static_cast<std::size_t>(std::max(finder.TotalFile(), 0));
    for (std::size_t i = 0; i < count && i < files.size(); ++i) {
        try {
            const auto host = paths.toHost(files[i]);
            if (isBelow(host, root)) {
                std::filesystem::remove(host, ec);  // a link goes, what it points to stays
            }
        } catch (const platform::PathError&) {
        }
    }
    finder.setRecurse(false);
}

}  // namespace tillsetup
