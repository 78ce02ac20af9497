#pragma once

#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "platform/paths.h"

namespace tillsetup {

enum class FileAttribute { ReadOnly, Hidden, System, VolumeId, Folder, Archive };
using FileAttributes = std::set<FileAttribute>;

// The attribute bit an option contributes to the search mask.
[[nodiscard]] int attributeBit(FileAttribute option);
// The sum of the bits of the options present.
[[nodiscard]] int searchMask(const FileAttributes& options);

// Lists the entries of a folder, or of a whole tree breadth-first, that match a name filter and
// an attribute mask, with their totals. Paths are Windows paths of the station.
class FileFinder {
public:
    using RunHandler = std::function<void(FileFinder& finder)>;
    using FolderHandler =
        std::function<void(FileFinder& finder, const std::string& folder, bool& aborted)>;

    explicit FileFinder(const platform::Paths& paths) : paths_(paths) {}
    virtual ~FileFinder() = default;
    FileFinder(const FileFinder&) = delete;
    FileFinder& operator=(const FileFinder&) = delete;

    // Fills files and the totals from the properties.
    virtual void run();

    [[nodiscard]] bool aborted() const { return aborted_; }
    void setAborted(bool value) { aborted_ = value; }
    [[nodiscard]] std::int32_t totalSize() const { return totalSize_; }
    [[nodiscard]] std::int32_t folderCount() const { return folderCount_; }
    [[nodiscard]] std::int32_t fileCount() const { return fileCount_; }
    [[nodiscard]] const FileAttributes& attributes() const { return attributes_; }
    void setAttributes(FileAttributes value) { attributes_ = std::move(value); }
    [[nodiscard]] const std::string& startFolder() const { return startFolder_; }
    void setStartFolder(std::string value) { startFolder_ = std::move(value); }
    [[nodiscard]] bool recursive() const { return recursive_; }
    void setRecursive(bool value) { recursive_ = value; }
    [[nodiscard]] const std::string& filter() const { return filter_; }
    void setFilter(std::string value) { filter_ = std::move(value); }
    [[nodiscard]] const std::vector<std::string>& files() const { return files_; }
    void setFiles(const std::vector<std::string>& value) { files_ = value; }
    void setBeforeRun(RunHandler handler) { beforeRun_ = std::move(handler); }
    void setAfterRun(RunHandler handler) { afterRun_ = std::move(handler); }
    void setOnFolder(FolderHandler handler) { onFolder_ = std::move(handler); }

private:
    struct Entry {
        std::string name;
        int attributes = 0;
        std::uint64_t size = 0;
        bool folder = false;  // a real folder, never a link to one: the walk enters only these
    };
    // The entries of a folder in name order (as NTFS returns them: by upper case), "." and ".."
    // left out, and host names no Windows path can hold.
    [[nodiscard]] std::vector<Entry> entries(const std::string& folder) const;
    void listFolder(std::string folder, int mask);
    void walkTree(int mask);

    const platform::Paths& paths_;
    bool aborted_ = false;
    std::int32_t totalSize_ = 0;
    std::int32_t folderCount_ = 0;
    std::int32_t fileCount_ = 0;
    FileAttributes attributes_{FileAttribute::ReadOnly, FileAttribute::Hidden,
                               FileAttribute::System, FileAttribute::Archive};
    std::string startFolder_;
    bool recursive_ = false;
    std::string filter_ = "*.*";
    std::vector<std::string> files_;
    RunHandler beforeRun_;
    RunHandler afterRun_;
    FolderHandler onFolder_;
};

}  // namespace tillsetup
