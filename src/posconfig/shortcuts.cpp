#include "posconfig/shortcuts.h"

#include "posconfig/work_folders.h"

namespace tillsetup {
namespace {

// Saves one link; a link that cannot be saved is left out, as the shell's save result was
// never examined.
void saveLink(platform::ShellLinks& links, const std::string& file,
              const platform::ShellLink& link) {
    try {
        links.save(file, link);
    } catch (const platform::ShellLinkError&) {
    }
}

}  // namespace

std::string folderOf(const std::string& file) {
    const auto at = file.find_last_of("\\:");
    return at == std::string::npos ? std::string() : file.substr(0, at + 1);
}

bool createShortcuts(platform::Platform& os, const std::string& target, const std::string& name) {
    const platform::ShellLink link{target, folderOf(target)};
    const std::string fileName = "\\" + name + ".lnk";
    platform::ShellLinks& links = os.shellLinks();
    // An unknown shell folder would put the link at the root of the drive: leave it out.
    for (const auto folder : {platform::ShellFolder::Desktop, platform::ShellFolder::StartMenu}) {
        const std::string path = os.folders().shellFolder(folder);
        if (!path.empty()) {
            saveLink(links, path + fileName, link);
        }
    }
    saveLink(links, appDataFolder(os) + "/Microsoft/Internet Explorer/Quick Launch" + fileName,
             link);
    return true;
}

}  // namespace tillsetup
