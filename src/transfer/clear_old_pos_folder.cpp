#include "transfer/clear_old_pos_folder.h"

#include <algorithm>
#include <filesystem>

#include "platform/errors.h"
#include "transfer/cvfindfile.h"

namespace tillsetup {

void ClearOldPosFolder(const platform::Paths& paths) {
    std::error_code ec;
    if (!std::filesystem::is_directory(paths.toHost(kOldPosFolder), ec)) {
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
            std::filesystem::remove(paths.toHost(files[i]), ec);
        } catch (const platform::PathError&) {
        }
    }
    finder.setRecurse(false);
}

}  // namespace tillsetup
