#pragma once

#include <string>
#include <vector>

#include "platform/profile.h"

namespace tillsetup {

// The POS program's configuration file, in configFolder.
inline constexpr const char* kConfigFileName = "TILLORA.pos";

// Its sections; names as the POS program reads them, backslashes included.
inline constexpr const char* kSectionCaisse = "Orvalis\\Caisse";
inline constexpr const char* kSectionOrvalis = "Orvalis";
inline constexpr const char* kSectionMagasin = "Orvalis\\Caisse\\Magasin";
inline constexpr const char* kSectionAcomptes = "Orvalis\\Caisse\\Acomptes";
inline constexpr const char* kSectionCarte = "Orvalis\\Caisse\\carte de fidelit\xC3\xA9";
inline constexpr const char* kSectionTillora = "Tillora";

// One key to write, its value already in its stored form.
struct ConfigEntry {
    std::string section;
    std::string key;
    std::string value;
};

// The stored forms of the values.
[[nodiscard]] std::string boolText(bool value);    // "1" or "0"
[[nodiscard]] std::string intText(int value);      // decimal
[[nodiscard]] std::string realText(double value);  // shortest decimal text: "1" for 1.0

// The configuration file of one POS folder. Each write goes to the file at once.
class PosConfigFile {
public:
    // `configFolder` is used as given: a folder without its final backslash runs into the
    // file name, as the POS program's installer always did.
    PosConfigFile(platform::Profile& profile, const std::string& configFolder);

    [[nodiscard]] const std::string& configFolder() const { return configFolder_; }
    [[nodiscard]] const std::string& fileName() const { return fileName_; }

    // Writes one text value. Throws platform::ProfileError.
    void writeValue(const std::string& section, const std::string& key, const std::string& value);
    // Removes a whole section. Throws platform::ProfileError.
    void eraseSection(const std::string& section);
    // Applies the edits as one replacement of the file. Throws platform::ProfileError naming
    // the file and the reason; the file is then as it was.
    void applyEdits(const std::vector<platform::ProfileEdit>& edits);
    // Writes the entries in order; false at the first that fails (those before it stay).
    bool writeEntries(const std::vector<ConfigEntry>& entries);
    // Why the last writeEntries stopped, naming the file or the value; empty after a success.
    [[nodiscard]] const std::string& lastError() const { return lastError_; }

private:
    platform::Profile& profile_;
    std::string configFolder_;
    std::string fileName_;
    std::string lastError_;
};

}  // namespace tillsetup
