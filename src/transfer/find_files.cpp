/*
 * Collects the paths and totals of matching entries, in one folder or down a tree. A run clears
 * the previous results, calls the handler set for its start, lists the folders and calls the
 * handler set for its end. Both modes list through the same method, which announces a folder
 * before reading it, so a handler can stop the run there. The abort flag outlives a run: while it
 * is set, folders are still announced but add nothing.
 */
#include "transfer/find_files.h"

#include <algorithm>
#include <deque>
#include <filesystem>

#include "platform/errors.h"
#include "platform/file_attributes.h"
#include "platform/file_names.h"
#include "platform/folder_entries.h"
#include "platform/paths.h"
#include "platform/text_case.h"
#include "transfer/name_filter.h"

namespace tillsetup {

using platform::faArchive;
using platform::faDirectory;
using platform::faHidden;
using platform::faReadOnly;
using platform::faSysFile;
using platform::faVolumeID;

namespace {

// attributes that hide an entry unless the mask asks for them (read-only and archive never do).
constexpr int kSpecialAttributes = faHidden | faSysFile | faVolumeID | faDirectory;

bool passesMask(int attributes, int mask) {
    // Keeps the special bits an entry has and the mask lacks; one is enough to reject it. A hidden
    // read-only file fails a mask without the hidden bit, while a plain read-only file passes even
    // a mask of 0.
    return (attributes & ~mask & kSpecialAttributes) == 0;
}

}  // namespace

int attributeBit(FileAttribute option) {
    switch (option) {
        case FileAttribute::ReadOnly:
            return faReadOnly;
        case FileAttribute::Hidden:
            return faHidden;
        case FileAttribute::System:
            return faSysFile;
        case FileAttribute::VolumeId:
            return faVolumeID;
        case FileAttribute::Folder:
            return faDirectory;
        case FileAttribute::Archive:
            return faArchive;
    }
    return 0;
}

int searchMask(const FileAttributes& options) {
    int mask = 0;
    for (const FileAttribute option : options) {
        // Adding equals combining the bits here, because a set holds each option at most once and
        // each option has its own bit.
        mask += attributeBit(option);
    }
    return mask;
}

std::vector<FileFinder::Entry> FileFinder::entries(const std::string& folder) const {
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
    // Sorting makes the result independent of the order in which the host returns its entries.
    std::sort(found.begin(), found.end(), [](const Entry& a, const Entry& b) {
        return platform::upperCase(a.name) < platform::upperCase(b.name);
    });
    return found;
}

void FileFinder::listFolder(std::string folder, int mask) {
    folder = platform::withFinalBackslash(folder);
    if (onFolder_) {
        // The handler gets the flag itself by reference, so setting it skips this folder's entries
        // as well as later folders.
        onFolder_(*this, folder, aborted_);
    }
    if (aborted_) {
        return;  // stays set until the caller resets it
    }
    for (const Entry& entry : entries(folder)) {
        if (!matchesFilter(filter_, entry.name) || !passesMask(entry.attributes, mask)) {
            continue;
        }
        files_.push_back(folder + entry.name);
        if (entry.attributes == faDirectory) {
            ++folderCount_;
        } else {
            ++fileCount_;
        }
        // The lower 32 bits of the size, added as a 32-bit integer would add them.
        totalSize_ = static_cast<std::int32_t>(static_cast<std::uint32_t>(totalSize_) +
                                               static_cast<std::uint32_t>(entry.size));
    }
}

// Breadth-first: a start folder holding a and b, with c inside a, is listed as start, a, b, a\c.
// Each folder is read twice, once here for its sub-folders and once by listFolder for the results.
void FileFinder::walkTree(int mask) {
    std::deque<std::string> queue{platform::withFinalBackslash(startFolder_)};
    while (!queue.empty()) {
        const std::string folder = queue.front();
        for (const Entry& entry : entries(folder)) {
            // Neither the name filter nor the mask is applied here, so a search for "*.txt" still
            // enters folders whose names do not match.
            if (entry.folder) {
                queue.push_back(platform::withFinalBackslash(folder) + entry.name);
            }
        }
        listFolder(folder, mask);
        queue.pop_front();
        if (aborted_) {
            break;
        }
    }
}

void FileFinder::run() {
    // The mask is taken before the first handler runs, so attributes changed in that handler count
    // only for the next run; a start folder, filter or recursive flag changed there takes effect
    // at once.
    const int mask = searchMask(attributes_);
    files_.clear();
    totalSize_ = 0;
    folderCount_ = 0;
    fileCount_ = 0;
    if (beforeRun_) {
        beforeRun_(*this);
    }
    // With an empty start folder nothing is listed, yet both run handlers are still called and the
    // totals stay 0.
    if (!startFolder_.empty()) {
        if (recursive_) {
            walkTree(mask);
        } else {
            listFolder(startFolder_, mask);
        }
    }
    // Also reached after an abort, when the files and totals hold what was gathered until then.
    if (afterRun_) {
        afterRun_(*this);
    }
}

}  // namespace tillsetup
