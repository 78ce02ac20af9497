#pragma once

#include <filesystem>
#include <string>

namespace tillsetup::testing {

// A tmpfs of `size` (as mount takes it: "64k", "1m") over a folder for the life of the object,
// with mount's `flags` (MS_RDONLY for a read-only one); error() says why there is none, e.g.
// without the right to mount.
class TmpfsMount {
public:
    TmpfsMount(const std::filesystem::path& folder, const std::string& size,
               unsigned long flags = 0);
    ~TmpfsMount();
    TmpfsMount(const TmpfsMount&) = delete;
    TmpfsMount& operator=(const TmpfsMount&) = delete;
    [[nodiscard]] const std::string& error() const { return error_; }

private:
    std::filesystem::path folder_;
    std::string error_;
};

}  // namespace tillsetup::testing
