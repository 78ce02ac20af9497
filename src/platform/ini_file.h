#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/file_io.h"

namespace tillsetup::platform {

// A plain INI file as the station image and the settings keep them: sections and keys matched
// without regard to case, kept in their first spelling and order. Saving replaces the file
// atomically, so a crash never leaves half a file.
class IniFile {
public:
    // How a file is read. Settings: "#" also starts a comment and a repeated section adds to the
    // first. Windows (GetPrivateProfileString): only ";" starts a comment and only the first
    // section of a name is read.
    enum class Dialect { Settings, Windows };
    struct Entry {
        std::string key;
        std::string value;
        int line = 0;  // where it was read; 0 when set by the program
    };
    struct Section {
        std::string name;
        std::vector<Entry> entries;
    };
    struct Problem {
        int line = 0;
        std::string message;
    };

    IniFile() = default;
    // A missing file reads as empty; an unreadable one throws std::runtime_error.
    static IniFile load(const std::filesystem::path& file, Dialect dialect = Dialect::Settings);
    static IniFile parse(const std::string& text, Dialect dialect = Dialect::Settings);

    [[nodiscard]] std::optional<std::string> get(std::string_view section,
                                                 std::string_view key) const;
    [[nodiscard]] std::string get(std::string_view section, std::string_view key,
                                  const std::string& fallback) const;
    // Names are matched as the reader trims them. A name or value that would change the file's
    // structure (a line break, a "]" in a section, a key with "=" or starting with "[" or ";")
    // is refused with ProfileError.
    void set(std::string_view section, std::string_view key, const std::string& value);
    void eraseSection(std::string_view section);

    [[nodiscard]] const std::vector<Section>& sections() const { return sections_; }
    [[nodiscard]] const Section* findSection(std::string_view name) const;
    // Lines that were neither a section, a key=value pair, a comment nor blank.
    [[nodiscard]] const std::vector<Problem>& problems() const { return problems_; }

    [[nodiscard]] std::string text() const;
    // Writes beside the file, then renames over it. Throws std::runtime_error on failure.
    void save(const std::filesystem::path& file,
              std::filesystem::perms permissions = std::filesystem::perms::owner_read |
                                                   std::filesystem::perms::owner_write |
                                                   std::filesystem::perms::group_read |
                                                   std::filesystem::perms::others_read) const;

private:
    Section* findSection(std::string_view name);

    std::vector<Section> sections_;
    std::vector<Problem> problems_;
};

}  // namespace tillsetup::platform
