/*
 * Looks up texts in the loaded tables and falls back to the program's own translations. Lookups
 * are linear and the first matching row wins, so a later duplicate code is never reached.
 */
#include "shell/message_texts.h"

#include "platform/text_number.h"

namespace tillsetup {

std::string MessageTexts::message(const std::string& code, const std::string& fallback) const {
    for (const auto& row : messages) {
        if (row.code == code) {
            return row.text;
        }
    }
    // The fallback is translated too, so a missing row still follows the station's language.
    return ownText(fallback);
}

void MessageTexts::useLanguage(const std::string& stationLanguage) {
    if (translations_ != nullptr) {
        translations_->useLanguage(stationLanguage);
    }
}

std::string MessageTexts::ownText(const std::string& english) const {
    if (translations_ == nullptr || english.empty()) {
        return english;
    }
    std::string translated = translations_->translate(english);
    // An empty translation counts as none, which keeps the English text visible.
    return translated.empty() ? english : translated;
}

std::string MessageTexts::stageField(const std::string& code, const std::string& field) const {
    // Compared as numbers, so "010" and "10" should find the same stage; text that is no number
    // looks for code 0.
    const int wanted = platform::intOr(code, 0);
    for (const auto& row : stages) {
        if (row.code != wanted) {
            continue;
        }
        if (field == "PS_NAME") {
            return row.name;
        }
        if (field == "PSL_NAME") {
            return row.localName;
        }
        if (field == "PSL_INFO") {
            return row.information;
        }
        if (field == "PS_CODE") {
            return std::to_string(row.code);
        }
        return {};
    }
    return {};
}

}  // namespace tillsetup
