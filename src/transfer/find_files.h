#pragma once

#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "platform/paths.h"

namespace tillsetup {

enum class TAttrOption { ffReadOnly, ffHidden, ffSystem, ffVolumeID, ffDirectory, ffArchive };
using TAttrOptions = std::set<TAttrOption>;

// The attribute bit an option contributes to the search mask.
[[nodiscard]] int attributeBit(TAttrOption option);
// The sum of the bits of the options present.
[[nodiscard]] int searchMask(const TAttrOptions& options);

// Lists the entries of a folder, or of a whole tree breadth-first, that match a name filter and
// an attribute mask, with their totals. Paths are Windows paths of the station.
class TCVFindFile {
public:
    using TNotifyEvent = std::function<void(TCVFindFile& Sender)>;
    using TNewPathEvent =
        std::function<void(TCVFindFile& Sender, const std::string& NewPath, bool& Abort)>;

    explicit TCVFindFile(const platform::Paths& paths) : paths_(paths) {}
    virtual ~TCVFindFile() = default;
    TCVFindFile(const TCVFindFile&) = delete;
    TCVFindFile& operator=(const TCVFindFile&) = delete;

    // Fills Files and the totals from the properties.
    virtual void Execute();

    [[nodiscard]] bool Abort() const { return FAbort; }
    void setAbort(bool value) { FAbort = value; }
    [[nodiscard]] std::int32_t TotalSpace() const { return FTotalSpace; }
    [[nodiscard]] std::int32_t TotalDir() const { return FTotalDir; }
    [[nodiscard]] std::int32_t TotalFile() const { return FTotalFile; }
    [[nodiscard]] const TAttrOptions& Attributes() const { return FAttribs; }
    void setAttributes(TAttrOptions value) { FAttribs = std::move(value); }
    [[nodiscard]] const std::string& Directory() const { return FDirectory; }
    void setDirectory(std::string value) { FDirectory = std::move(value); }
    [[nodiscard]] bool Recurse() const { return FRecurse; }
    void setRecurse(bool value) { FRecurse = value; }
    [[nodiscard]] const std::string& Filter() const { return FFilter; }
    void setFilter(std::string value) { FFilter = std::move(value); }
    [[nodiscard]] const std::vector<std::string>& Files() const { return FFiles; }
    void setFiles(const std::vector<std::string>& value) { FFiles = value; }
    void setBeforeExecute(TNotifyEvent handler) { FBeforeExecute = std::move(handler); }
    void setAfterExecute(TNotifyEvent handler) { FAfterExecute = std::move(handler); }
    void setOnNewPath(TNewPathEvent handler) { FOnNewPath = std::move(handler); }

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
    void listFolder(std::string P, int mask);
    void walkTree(int mask);

    const platform::Paths& paths_;
    bool FAbort = false;
    std::int32_t FTotalSpace = 0;
    std::int32_t FTotalDir = 0;
    std::int32_t FTotalFile = 0;
    TAttrOptions FAttribs{TAttrOption::ffReadOnly, TAttrOption::ffHidden, TAttrOption::ffSystem,
                          TAttrOption::ffArchive};
    std::string FDirectory;
    bool FRecurse = false;
    std::string FFilter = "*.*";
    std::vector<std::string> FFiles;
    TNotifyEvent FBeforeExecute;
    TNotifyEvent FAfterExecute;
    TNewPathEvent FOnNewPath;
};

}  // namespace tillsetup
