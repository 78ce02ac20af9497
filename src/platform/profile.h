#pragma once

#include <stdexcept>
#include <string>
#include <vector>

namespace tillsetup::platform {

// A private-profile file that could not be written, or a name or value it cannot hold.
class ProfileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// One change of a batch: write a key, or erase a whole section.
struct ProfileEdit {
    enum class Kind { WriteString, eraseSection };
    Kind kind = Kind::WriteString;
    std::string section;
    std::string key;
    std::string value;
};

// Checks every name and value of the edits; throws ProfileError for the first refused one.
void checkProfileEdits(const std::vector<ProfileEdit>& edits);

// Writes to initialization files as Windows' private-profile functions do: sections and keys
// matched without regard to case and kept in their first spelling and order, a new key at the
// end of its section, a new section at the end of the file, every other line left as it was.
// Nothing is cached: each call reads and replaces the file.
//
// Names and values must not be able to change the file's structure: a line break or NUL
// anywhere, a "]" in a section name, an "=" in a key or a key starting with "[" or ";" is
// refused with ProfileError before the file is touched. "=", ";" and "[" inside a value are
// stored unchanged: after the key's "=" they are plain text to every reader.
class Profile {
public:
    virtual ~Profile() = default;

    // WritePrivateProfileString(section, key, value, file). `file` is a Windows path; a missing
    // file is created, a missing folder is an error. Throws ProfileError.
    void writeString(const std::string& file, const std::string& section, const std::string& key,
                     const std::string& value);
    // WritePrivateProfileString(section, NULL, NULL, file): removes the section with all its
    // lines. Throws ProfileError when the file cannot be written.
    void eraseSection(const std::string& file, const std::string& section);
    // The edits in order, as one change of the file: checked first, then applied together, so
    // that a failure leaves the file as it was. Throws ProfileError naming the file and why.
    void apply(const std::string& file, const std::vector<ProfileEdit>& edits);

protected:
    // Called with names and values already checked.
    virtual void doWriteString(const std::string& file, const std::string& section,
                               const std::string& key, const std::string& value) = 0;
    virtual void doEraseSection(const std::string& file, const std::string& section) = 0;
    // Applies checked edits. By default one call each; a backend that can replace the file once
    // does so.
    virtual void doApply(const std::string& file, const std::vector<ProfileEdit>& edits);
};

}  // namespace tillsetup::platform
