#pragma once

#include <string>
#include <vector>

#include "core/view.h"
#include "provisioning/customer_database.h"
#include "shell/translations.h"

namespace tillsetup {

struct MessageText {
    std::string code;  // blanks removed at both ends
    std::string language;
    std::string text;  // at most 100 characters
};

struct StageRow {
    int code = 0;
    std::string name;         // at most 80 characters
    std::string localName;    // at most 80 characters
    std::string information;  // at most 200 characters
};

// The texts of the station's language, looked up by "POS_" codes, and the stage names.
// Rows keep the order in which they were added; lookups walk from the first.
class MessageTexts {
public:
    std::vector<MessageText> messages;
    std::vector<StageRow> stages;

    // The program's own translations; none (English) until given.
    void useTranslations(Translations* translations) { translations_ = translations; }
    // The station's language: the translations follow it.
    void useLanguage(const std::string& stationLanguage);

    // The text of the first row whose code equals `code` exactly, or `fallback` in the
    // station's language.
    [[nodiscard]] std::string message(const std::string& code, const std::string& fallback) const;
    // A text of the program's own in the station's language; `english` where it has none.
    [[nodiscard]] std::string ownText(const std::string& english) const;
    // Field `field` ("PS_NAME", "PSL_NAME", "PSL_INFO") of the stage whose code is `code` read
    // as an integer (0 when not a number); empty when none.
    [[nodiscard]] std::string stageField(const std::string& code, const std::string& field) const;

    // Replaces `messages` with the texts of the language; when the language has none, the
    // earlier texts stay. An error is shown and leaves what was read so far. The result
    // carries no meaning.
    bool loadMessages(CustomerDatabase& customers, View& view, const std::string& lang);
    // Replaces `stages` with the language's stages and names the install page's stages (codes
    // 10 to 120). An error is shown and leaves what was read so far.
    void loadStages(CustomerDatabase& customers, View& view, const std::string& lang);
    // Sets the window's texts from `messages`; with no texts loaded nothing changes.
    void applyWindowTexts(View& view) const;

private:
    Translations* translations_ = nullptr;
};

}  // namespace tillsetup
