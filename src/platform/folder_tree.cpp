/*
 * Copies and removes folder trees by recursion. Copier and Remover each check the root once in
 * run() and then descend, with a TreeWork that maps paths, lists folders and keeps the first
 * failure. A Windows path and a host path travel down side by side: the first names failures and,
 * when copying, is mapped to find the target, while the second reaches the disk. Failures are
 * recorded rather than thrown, so the siblings of a failed entry still get their turn.
 */
#include "platform/folder_tree.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <vector>

#include "platform/errors.h"
#include "platform/file_names.h"
#include "platform/folder_entries.h"
#include "platform/link_on_the_way.h"

namespace tillsetup::platform {
namespace {

namespace fs = std::filesystem;

// Callers append entry names directly to the result, so the separator must be there exactly once:
// both "C:\a" and "C:\a\" give "C:\a\".
std::string withBackslash(const std::string& folder) {
    return folder.empty() || folder.back() == '\\' ? folder : folder + "\\";
}

// Walks a tree depth-first, in name order so that the failure named is the same on every disk,
// and keeps its first failure.
class TreeWork {
public:
    explicit TreeWork(const Paths& paths) : paths_(paths) {}

    // The host path of a Windows path; none, and the failure named, for one that cannot be placed.
    std::optional<fs::path> placed(const std::string& windowsPath) {
        try {
            return paths_.toHost(windowsPath);
        } catch (const PathError& e) {
            fail(windowsPath, e.what());
            return std::nullopt;
        }
    }

    void fail(const std::string& windowsPath, const std::string& error) {
        // An empty failedPath means no failure so far; later failures are dropped, which makes the
        // order of the walk decide which one is reported.
        if (outcome_.failedPath.empty()) {
            outcome_.failedPath = windowsPath;
            outcome_.error = error;
        }
    }

    // The entries of a folder sorted by name; a failure to read it is named.
    std::vector<FolderEntry> entries(const std::string& folder, const fs::path& host) {
        std::string error;
        std::vector<FolderEntry> found = folderEntries(host, error);
        if (!error.empty()) {
            fail(folder, error);
        }
        // folderEntries promises no order, so the sort is what makes the first failure repeatable.
        std::sort(found.begin(), found.end(),
                  [](const FolderEntry& a, const FolderEntry& b) { return a.name < b.name; });
        return found;
    }

    [[nodiscard]] const Paths& paths() const { return paths_; }
    [[nodiscard]] const TreeOutcome& outcome() const { return outcome_; }

private:
    // Held by reference: the Paths object must outlive the work.
    const Paths& paths_;
    TreeOutcome outcome_;
};

class Copier {
public:
    explicit Copier(const Paths& paths) : work_(paths) {}

    TreeOutcome run(const std::string& from, const std::string& to) {
        // Both paths are mapped before either is tested, so when neither can be placed the source
        // is the one named.
        const auto source = work_.placed(from);
        const auto destination = work_.placed(to);
        std::error_code ec;
        if (!source || !destination) {
            // named by the failure already
        } else if (const EntryKind kind = entryKind(*source); kind != EntryKind::Folder) {
            work_.fail(from, kind == EntryKind::Link ? kLinkRefused : "the folder is missing");
        } else if (const std::string link = linkOnTheWay(work_.paths(), to); !link.empty()) {
            // This test has to come before create_directories, which would otherwise create
            // folders on the far side of a link.
            work_.fail(to, entryKind(*destination) == EntryKind::Link ? std::string(kLinkRefused)
                                                                      : reachedThroughLink(link));
        } else if (fs::create_directories(*destination, ec); ec) {
            work_.fail(to, ec.message());
        } else if (entryKind(*destination) != EntryKind::Folder) {
            // The kind is read from the disk again instead of being inferred from the absence of
            // an error.
            work_.fail(to, "not a folder");
        } else {
            content(withBackslash(from), *source, withBackslash(to), withoutSlash(*destination));
        }
        return work_.outcome();
    }

private:
    static fs::path withoutSlash(const fs::path& host) {
        // entry() compares this path with the parent_path() of each target. For "/x/y/f" that is
        // "/x/y", which is not equal to "/x/y/", so with the slash left on every entry would be
        // refused.
        fs::path root = host.lexically_normal();
        return root.has_filename() ? root : root.parent_path();  // "/x/y/" is the folder "/x/y"
    }

    // Copies the content of `from` (host `fromHost`) into `to`, an existing host folder `toHost`;
    // nothing is written anywhere but directly below `toHost`.
    void content(const std::string& from, const fs::path& fromHost, const std::string& to,
                 const fs::path& toHost) {
        for (const FolderEntry& found : work_.entries(from, fromHost)) {
            const std::string name = found.name.string();
            const std::string source = from + name;
            // Mapping a target can throw PathError. Catching it per entry costs only that entry,
            // and the loop goes on with the next.
            try {
                entry(source, fromHost / found.name, found.kind, to + name, toHost);
            } catch (const PathError& e) {
                work_.fail(source, e.what());
            }
        }
    }

    void entry(const std::string& from, const fs::path& fromHost, EntryKind kind,
               const std::string& to, const fs::path& parentHost) {
        if (!isPlainFileName(fromHost.filename().string())) {
            // an archive entry such as "a\..\..\x" would land elsewhere
            work_.fail(from, "not a plain file name");
            return;
        }
        if (kind == EntryKind::Link) {
            work_.fail(from, "a link, which is not copied");
            return;
        }
        // The target is mapped from its Windows path rather than joined to parentHost, so that a
        // name differing only in case meets the entry already there. The mapping may thus give
        // another path than expected, which is why its parent is compared below.
        const fs::path host = work_.paths().toHost(to);
        const EntryKind there = entryKind(host);
        std::error_code ec;
        if (host.parent_path() != parentHost || there == EntryKind::Link) {
            work_.fail(to, "a link or a name leading elsewhere is in the way");
        } else if (kind == EntryKind::Folder) {
            if (there != EntryKind::Missing && there != EntryKind::Folder) {
                work_.fail(to, "a file is where the folder should go");
            } else if (fs::create_directory(host, ec); ec) {
                // For a folder that already exists, create_directory reports no error, so the
                // trees are merged.
                work_.fail(to, ec.message());
            } else {
                // The new folder becomes the parent that the next level's targets must lie
                // directly below.
                content(withBackslash(from), fromHost, withBackslash(to), host);
            }
        } else if (kind == EntryKind::File) {
            if (there == EntryKind::Folder) {
                work_.fail(to, "a folder is where the file should go");
            } else if (const std::string error = copyFileEntry(fromHost, host); !error.empty()) {
                work_.fail(to, error);
            }
        } else {
            work_.fail(from, "neither a file nor a folder");
        }
    }

    TreeWork work_;
};

class Remover {
public:
    // `whole`: the folders go too, and every entry, whatever its name.
    Remover(const Paths& paths, bool whole) : work_(paths), whole_(whole) {}

    TreeOutcome run(const std::string& folder) {
        // A path that cannot be placed skips the block; placed() has recorded the failure.
        if (const auto host = work_.placed(folder)) {
            const EntryKind kind = entryKind(*host);
            // The link test comes first, so nothing is listed or removed through a link. A missing
            // folder matches neither branch and leaves an outcome without failure.
            if (const std::string link = linkOnTheWay(work_.paths(), folder); !link.empty()) {
                work_.fail(folder, kind == EntryKind::Link ? std::string(kLinkRefused)
                                                           : reachedThroughLink(link));
            } else if (kind == EntryKind::Folder) {
                below(withBackslash(folder), *host);
                removeFolder(folder, *host);
            }
        }
        return work_.outcome();
    }

private:
    void below(const std::string& folder, const fs::path& host) {
        for (const FolderEntry& found : work_.entries(folder, host)) {
            const std::string path = folder + found.name.string();
            if (!whole_ && !isPlainFileName(found.name.string())) {
                continue;  // no Windows program can see it, nor name it
            }
            // A link has a kind of its own, so it is not entered but goes to removeFileEntry,
            // which takes away the link and leaves its target.
            if (found.kind == EntryKind::Folder) {
                below(withBackslash(path), host / found.name);
                // The content goes first because only an empty folder can be removed. If something
                // inside stayed, this fails too, but the deeper entry was recorded earlier and
                // remains the one named.
                removeFolder(path, host / found.name);
            } else if (!removeFileEntry(host / found.name)) {
                work_.fail(path, "could not be removed");
            }
        }
    }

    void removeFolder(const std::string& folder, const fs::path& host) {
        // Both modes call this; without whole_ it does nothing and the folders stay.
        if (whole_ && !removeEmptyFolder(host)) {
            work_.fail(folder, "could not be removed");
        }
    }

    TreeWork work_;
    bool whole_;
};

}  // namespace

std::string TreeOutcome::why() const {
    return failedPath + ": " + error;
}

TreeOutcome copyTree(const Paths& paths, const std::string& from, const std::string& to) {
    return Copier(paths).run(from, to);
}

TreeOutcome removeFilesBelow(const Paths& paths, const std::string& folder) {
    return Remover(paths, false).run(folder);
}

TreeOutcome removeTree(const Paths& paths, const std::string& folder) {
    return Remover(paths, true).run(folder);
}

}  // namespace tillsetup::platform
