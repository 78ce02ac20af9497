#pragma once

#include <map>
#include <string>
#include <vector>

#include "shell/translations.h"

namespace tillsetup::testing {

// Translations from a dictionary per language ("fr", "nl"...), recording the languages asked
// for; the program's Qt ones are tested against the real translation files.
class DictionaryTranslations final : public Translations {
public:
    std::map<std::string, std::map<std::string, std::string>> byLanguage;
    std::vector<std::string> languagesAsked;

    void useLanguage(const std::string& stationLanguage) override {
        languagesAsked.push_back(stationLanguage);
        language_ = translationLanguage(stationLanguage);
    }
    [[nodiscard]] std::string translate(const std::string& english) const override {
        const auto language = byLanguage.find(language_);
        if (language == byLanguage.end()) {
            return {};
        }
        const auto found = language->second.find(english);
        return found == language->second.end() ? std::string{} : found->second;
    }

private:
    std::string language_;
};

}  // namespace tillsetup::testing
