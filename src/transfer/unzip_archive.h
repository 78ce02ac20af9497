#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "core/settings.h"
#include "core/work_progress.h"
#include "platform/platform.h"

namespace tillsetup {

// What became of an extraction.
struct UnzipOutcome {
    UnzipOutcome(bool done, std::string reason, std::string refusal = {})
        : unpacked(done), why(std::move(reason)), extractorRefusal(std::move(refusal)) {}

    bool unpacked = false;
    std::string why;  // when not unpacked: what went wrong, for the technician
    // When the extractor was refused: what the technician is told of it first (as checkTrusted's
    // refusal says).
    std::string extractorRefusal;
    explicit operator bool() const { return unpacked; }
};

// Extracts `archive` (a zip protected with the ArchivePassword setting) from `folder` into
// `outFolder` with the 7za.exe of `folder`, keeping the window alive meanwhile. The password
// reaches 7-Zip on its standard input, never on its command line. Not unpacked when the archive
// or the folder is missing, when `outFolder` is reached through a link, when 7za.exe is missing
// or not one of the TrustedDigests (then it is not run, and the outcome says why), when it cannot
// be started, or when it reports a failed extraction. Before it unpacks, 7-Zip lists the archive:
// what it would unpack to must fit MaxUnpackedSize and the free space of `outFolder` and of
// `thenInto` (a folder the files are copied into afterwards; empty: none). A stop ends 7-Zip
// and throws WorkStopped.
UnzipOutcome unzipArchive(platform::Platform& os, WorkProgress& work, const Settings& settings,
                          const std::string& archive, const std::string& folder,
                          const std::string& outFolder, const std::string& thenInto = {});

// The limits an archive's unpacked size must keep.
struct UnpackLimits {
    std::uint64_t maxUnpacked = 0;  // MaxUnpackedSize
    // The folders the files go to, with their free bytes.
    std::vector<std::pair<std::string, std::uintmax_t>> freeSpaces;
    // Why `unpacked` bytes are refused, for the technician; empty when they fit.
    [[nodiscard]] std::string refusal(std::uint64_t unpacked) const;
};

// The extractor's parameter text for the technical listing of the archive (entries' sizes).
[[nodiscard]] std::string listingParameters(const std::string& archivePath);

// The extractor's parameter text: extract with full paths, zip, recursive, yes to all and the
// output folder; both paths as single arguments. Without a -p switch 7-Zip reads the password of
// an encrypted archive from its standard input.
[[nodiscard]] std::string unzipParameters(const std::string& archivePath,
                                          const std::string& outFolder);

// Why a run of 7-Zip did not unpack: not started, given up while running, or its exit code and
// what 7-Zip means by it. Empty for a run that ended with exit code 0.
[[nodiscard]] std::string extractorFailure(const platform::RunOutcome& run);

}  // namespace tillsetup
