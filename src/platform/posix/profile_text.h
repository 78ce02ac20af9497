#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tillsetup::platform::posix {

// The bytes of an initialization file, edited the way Windows' private-profile functions edit
// it: only the lines a write is about change, every other line keeps its bytes and its line
// end. Names and values are given in UTF-8 and stored in code page 1252 with CRLF line ends.
class ProfileText {
public:
    explicit ProfileText(std::string bytes);

    // Replaces the value of the first matching key of the first matching section (keeping the
    // key's spelling), or appends the key at the end of the section, or the section with the
    // key at the end of the file.
    void setValue(std::string_view section, std::string_view key, std::string_view value);
    // Removes every section of that name, with all its lines up to the next section.
    void eraseSection(std::string_view section);

    [[nodiscard]] std::string bytes() const;

private:
    struct Line {
        std::string content;  // without the line end
        std::string end;      // "\r\n", "\n" or empty (last line)
    };

    // The first line index of the first section of that name, or lines_.size().
    [[nodiscard]] std::size_t findSection(std::string_view foldedName) const;
    [[nodiscard]] std::size_t sectionEnd(std::size_t header) const;

    std::vector<Line> lines_;
};

}  // namespace tillsetup::platform::posix
