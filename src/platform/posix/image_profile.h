#pragma once

#include <functional>
#include <string>

#include "platform/posix/profile_text.h"
#include "platform/posix/station_image.h"
#include "platform/profile.h"

namespace tillsetup::platform::posix {

// Initialization files on the station image. Each write reads the file, edits it and replaces
// it through a file beside it, so a process that dies mid-write leaves the old file whole.
class ImageProfile final : public Profile {
public:
    explicit ImageProfile(const StationImage& image) : image_(image) {}

protected:
    void doWriteString(const std::string& file, const std::string& section, const std::string& key,
                       const std::string& value) override;
    void doEraseSection(const std::string& file, const std::string& section) override;
    void doApply(const std::string& file, const std::vector<ProfileEdit>& edits) override;

private:
    void edit(const std::string& file, const std::function<void(ProfileText&)>& change);

    const StationImage& image_;
};

}  // namespace tillsetup::platform::posix
