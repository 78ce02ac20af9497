#include "transfer/find_files.h"

#include <algorithm>
#include <deque>
#include <filesystem>

#include "platform/errors.h"
#include "platform/file_names.h"
#include "platform/folder_entries.h"
#include "platform/text_case.h"
#include "transfer/file_attributes.h"
#include "transfer/helpers.h"

namespace tillsetup {
namespace {

// Attributes that hide an entry unless the mask asks for them (read-only and archive never do).
constexpr int kSpecialAttributes = faHidden | faSysFile | faVolumeID | faDirectory;

bool passesMask(int attributes, int mask) {
    return (attributes & ~mask & kSpecialAttributes) == 0;
}

}  // namespace

int attributeBit(TAttrOption option) {
    switch (option) {
        case TAttrOption::ffReadOnly:
            return faReadOnly;
        case TAttrOption::ffHidden:
            return faHidden;
        case TAttrOption::ffSystem:
            return faSysFile;
        case TAttrOption::ffVolumeID:
            return faVolumeID;
        case TAttrOption::ffDirectory:
            return faDirectory;
        case TAttrOption::ffArchive:
            return faArchive;
    }
    return 0;
}

int searchMask(const TAttrOptions& options) {
    int mask = 0;
    for (const TAttrOption option : options) {
        mask += attributeBit(option);
    }
    return mask;
}

std::vector<TCVFindFile::Entry> TCVFindFile::entries(const std::string& folder) const {
    std::vector<Entry> found;
    std::filesystem::path host;
    try {
        host = paths_.toHost(folder);
    } catch (const platform::PathError&) {
        return found;  // a folder that cannot exist lists nothing, as FindFirst finds nothing
    }
    // A folder that is a link lists nothing: the OS layer never enters one.
    std::string error;
    for (const platform::FolderEntry& item : platform::folderEntries(host, error)) {
        Entry entry;
        entry.name = item.name.string();
        if (!platform::isPlainFileName(entry.name)) {
            continue;  // no Windows program can see it, nor name it
        }
        entry.attributes = platform::fileAttributes(host / item.name);
        entry.size = item.size;
        entry.folder = item.kind == platform::EntryKind::Folder;
        found.push_back(std::move(entry));
    }
    std::sort(found.begin(), found.end(), [](const Entry& a, const Entry& b) {
        return platform::upperCase(a.name) < platform::upperCase(b.name);
    });
    return found;
}

void TCVFindFile::listFolder(std::string P, int mask) {
    P = AddBackslash(P);
    if (FOnNewPath) {
        FOnNewPath(*this, P, FAbort);
    }
    if (FAbort) {
        return;  // stays set until the caller resets it
    }
    for (const Entry& entry : entries(P)) {
        if (!matchesFilter(FFilter, entry.name) || !passesMask(entry.attributes, mask)) {
            continue;
        }
        FFiles.push_back(P + entry.name);
        if (entry.attributes == faDirectory) {
            ++FTotalDir;
        } else {
            ++FTotalFile;
        }
        // The lower 32 bits of the size, added as a 32-bit integer would add them.
        FTotalSpace = static_cast<std::int32_t>(static_cast<std::uint32_t>(FTotalSpace) +
                                                static_cast<std::uint32_t>(entry.size));
    }
}

void TCVFindFile::walkTree(int mask) {
    std::deque<std::string> queue{AddBackslash(FDirectory)};
    while (!queue.empty()) {
        const std::string folder = queue.front();
        for (const Entry& entry : entries(folder)) {
            if (entry.folder) {
                queue.push_back(AddBackslash(folder) + entry.name);
            }
        }
        listFolder(folder, mask);
        queue.pop_front();
        if (FAbort) {
            break;
        }
    }
}

void TCVFindFile::Execute() {
    const int mask = searchMask(FAttribs);
    FFiles.clear();
    FTotalSpace = 0;
    FTotalDir = 0;
    FTotalFile = 0;
    if (FBeforeExecute) {
        FBeforeExecute(*this);
    }
    if (!FDirectory.empty()) {
        if (FRecurse) {
            walkTree(mask);
        } else {
            listFolder(FDirectory, mask);
        }
    }
    if (FAfterExecute) {
        FAfterExecute(*this);
    }
}

}  // namespace tillsetup
