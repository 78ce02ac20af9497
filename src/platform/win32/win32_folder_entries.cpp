/*
 * Lists, copies and removes single folder entries without following links. Each operation first
 * classifies its path from the Windows attributes, and any reparse point, junctions included,
 * counts as a link. Failures come back as a text or as false rather than as exceptions made here.
 */
#include <windows.h>

#include "platform/folder_entries.h"
#include "platform/win32/wide_text.h"

namespace tillsetup::platform {
namespace {

// The order of the tests matters: a junction carries both the reparse and the directory bit and
// must come out as a link, not as a folder to descend into.
EntryKind kindOf(DWORD attributes) {
    if ((attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0) {
        return EntryKind::Link;
    }
    if ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        return EntryKind::Folder;
    }
    return (attributes & FILE_ATTRIBUTE_DEVICE) != 0 ? EntryKind::Other : EntryKind::File;
}

std::string lastError() {
    return win32::errorText(GetLastError());
}

}  // namespace

EntryKind entryKind(const std::filesystem::path& hostPath) {
    const DWORD attributes = GetFileAttributesW(hostPath.c_str());
    // Any failure to read the attributes gives Missing, not only an absent name.
    return attributes == INVALID_FILE_ATTRIBUTES ? EntryKind::Missing : kindOf(attributes);
}

// `error` is written only on failure, so the caller should pass it in empty. If the listing breaks
// off midway, the entries found so far are returned along with the error.
std::vector<FolderEntry> folderEntries(const std::filesystem::path& hostPath, std::string& error) {
    std::vector<FolderEntry> entries;
    // FindFirstFile would list what a junction at the folder's own name points to.
    if (entryKind(hostPath) == EntryKind::Link) {
        error = kLinkRefused;
        return entries;
    }
    WIN32_FIND_DATAW data;
    const HANDLE find = FindFirstFileExW((hostPath / L"*").c_str(), FindExInfoBasic, &data,
                                         FindExSearchNameMatch, nullptr, 0);
    if (find == INVALID_HANDLE_VALUE) {
        error = lastError();
        return entries;
    }
    do {
        const std::wstring name = data.cFileName;
        // Windows lists the folder itself and its parent too; a caller walking down the tree would
        // never finish with them.
        if (name != L"." && name != L"..") {
            FolderEntry entry{name, kindOf(data.dwFileAttributes), 0};
            if (entry.kind == EntryKind::File) {
                // The size comes in two 32-bit halves: high 1 and low 0 make 4294967296 bytes.
                // Other kinds keep 0.
                entry.size =
                    (static_cast<std::uint64_t>(data.nFileSizeHigh) << 32U) | data.nFileSizeLow;
            }
            entries.push_back(std::move(entry));
        }
    } while (FindNextFileW(find, &data));
    // The loop ends the same way at the last entry and on an error; only the code tells them
    // apart. It is read before FindClose, which could change it.
    if (GetLastError() != ERROR_NO_MORE_FILES) {
        error = lastError();
    }
    FindClose(find);
    return entries;
}

// Returns an empty text on success. An existing file at `to` is overwritten, as no flag forbids
// it, but a link there is refused so that its target is not written.
std::string copyFileEntry(const std::filesystem::path& from, const std::filesystem::path& to) {
    const EntryKind source = entryKind(from);
    if (source == EntryKind::Link || entryKind(to) == EntryKind::Link) {
        return kLinkRefused;
    }
    if (source != EntryKind::File) {
        return source == EntryKind::Missing ? lastError() : "not a file";
    }
    // Copies the link itself, should one appear at the source in between.
    if (!CopyFileExW(from.c_str(), to.c_str(), nullptr, nullptr, nullptr, COPY_FILE_COPY_SYMLINK)) {
        return lastError();
    }
    return {};
}

bool removeFileEntry(const std::filesystem::path& hostPath) {
    const DWORD attributes = GetFileAttributesW(hostPath.c_str());
    // A link to a folder is removed as a folder; what it points to stays.
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        // A real folder gives false without being touched; only a link to one is removed.
        return (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0 &&
               RemoveDirectoryW(hostPath.c_str());
    }
    return DeleteFileW(hostPath.c_str()) != 0;
}

bool removeEmptyFolder(const std::filesystem::path& hostPath) {
    // The kind check spares links, which RemoveDirectoryW would remove; that call itself refuses a
    // folder that still has entries.
    return entryKind(hostPath) == EntryKind::Folder && RemoveDirectoryW(hostPath.c_str()) != 0;
}

}  // namespace tillsetup::platform
