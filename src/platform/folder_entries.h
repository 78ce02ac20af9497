#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace tillsetup::platform {

// What an entry of a folder is. A symbolic link, a junction or any other reparse point is a
// Link, whatever it points to and whether it points anywhere: the OS layer never follows one.
enum class EntryKind { Missing, File, Folder, Link, Other };

// What is at `hostPath` itself (a link is not followed, the last component included).
[[nodiscard]] EntryKind entryKind(const std::filesystem::path& hostPath);

struct FolderEntry {
    std::filesystem::path name;  // the last component
    EntryKind kind = EntryKind::Other;
    std::uint64_t size = 0;  // a file's bytes; 0 for anything else
};

// The words for an entry refused because it is a link.
inline constexpr const char* kLinkRefused = "a link, which is never followed";

// The entries of the folder at `hostPath`, in no particular order, "." and ".." left out. A folder
// that is itself a link, or cannot be read, lists nothing and `error` says why.
[[nodiscard]] std::vector<FolderEntry> folderEntries(const std::filesystem::path& hostPath,
                                                     std::string& error);

// Copies the file `from` to `to`, replacing a file there. Neither is followed when it is a link:
// such a source or target is refused. Empty when copied, else why not.
[[nodiscard]] std::string copyFileEntry(const std::filesystem::path& from,
                                        const std::filesystem::path& to);

// Removes the file or link at `hostPath`; a link goes as a link (one to a folder included), what
// it points to stays. False when it could not be removed.
bool removeFileEntry(const std::filesystem::path& hostPath);

// Removes the empty folder at `hostPath` (never a link). False when it could not be removed.
bool removeEmptyFolder(const std::filesystem::path& hostPath);

}  // namespace tillsetup::platform
