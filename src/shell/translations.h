#pragma once

#include <string>

namespace tillsetup {

// The program's own translations of the texts it adds, chosen by the station's language. A row
// of the central message table wins over them; where neither exists the English text stands.
class Translations {
public:
    virtual ~Translations() = default;

    // The station's language, as the central database names it ("FR", "nl"...). The toolkit's
    // own dialogs follow it too.
    virtual void useLanguage(const std::string& stationLanguage) = 0;
    // `english` in the language in use; empty when there is no translation of it.
    [[nodiscard]] virtual std::string translate(const std::string& english) const = 0;
};

// The language of the translations for a station's language code: its first two letters in
// lower case ("FR", "fr-BE" and "FRA" give "fr"); empty when the code does not start with two
// letters.
[[nodiscard]] std::string translationLanguage(const std::string& stationLanguage);

}  // namespace tillsetup
