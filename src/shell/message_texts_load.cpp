/*
 * Loads the message and stage tables from the customer database and hands texts on to the window.
 * Both loaders run a query, clear their table, copy the rows with texts cut to length and close
 * the rows. An exception is shown to the user and goes no further, so the caller carries on with
 * whatever was loaded.
 */
#include "shell/message_texts.h"

#include "platform/text_trim.h"

namespace tillsetup {
namespace {

// The first `limit` characters of a UTF-8 text (the in-memory tables hold texts of fixed
// length).
std::string firstCharacters(const std::string& text, std::size_t limit) {
    std::size_t characters = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        // UTF-8 continuation bytes have the form 10xxxxxx; only the other bytes start a character
        // and are counted.
        if ((byte & 0xC0u) != 0x80u) {
            // Cuts just before the first character over the limit, never inside one: with limit 1,
            // "é1" (bytes C3 A9 31) stops at index 2 and returns "é".
            if (characters == limit) {
                return text.substr(0, i);
            }
            ++characters;
        }
    }
    return text;
}

constexpr std::size_t kMessageLength = 100;
constexpr std::size_t kStatusNameLength = 80;
constexpr std::size_t kStatusInfoLength = 200;

}  // namespace

bool MessageTexts::loadMessages(CustomerDatabase& customers, View& view, const std::string& lang) {
    try {
        // Returning before the clear is what keeps the earlier texts when the language has none.
        if (!customers.readMessages(lang)) {
            return false;
        }
        messages.clear();
        for (const db::Row& row : customers.rows()) {
            // The code is trimmed because message() compares it exactly; a trailing blank would
            // hide the row.
            messages.push_back(MessageText{
                firstCharacters(platform::trimBlanks(row.text("MSG_CODE")), kMessageLength),
                firstCharacters(row.text("MSG_LNG_CODE"), kMessageLength),
                firstCharacters(row.text("MSG_NAME"), kMessageLength)});
        }
        customers.closeRows();
        return true;
    } catch (const std::exception& e) {
        view.showMessage(e.what());
        return false;
    }
}

void MessageTexts::loadStages(CustomerDatabase& customers, View& view, const std::string& lang) {
    constexpr int kFirstStage = 10;
    constexpr int kLastStage = 120;
    try {
        (void)customers.readStages(lang);
        // Cleared whatever readStages returned, unlike the messages above.
        stages.clear();
        for (const db::Row& row : customers.rows()) {
            const auto code = static_cast<int>(row.integer("ps_code"));
            stages.push_back(StageRow{code, firstCharacters(row.text("ps_name"), kStatusNameLength),
                                      firstCharacters(row.text("psl_name"), kStatusNameLength),
                                      firstCharacters(row.text("psl_info"), kStatusInfoLength)});
            // Only multiples of ten name a stage in the window: 10 gives position 1 and 120 gives
            // 12, while 45 is stored but not shown.
            if (code >= kFirstStage && code <= kLastStage && code % 10 == 0) {
                view.nameStage(code / 10, row.text("psl_name"));
            }
        }
        customers.closeRows();
    } catch (const std::exception& e) {
        view.showMessage(e.what());
    }
}

void MessageTexts::applyWindowTexts(View& view) const {
    if (messages.empty()) {
        return;
    }
    const struct {
        WindowText which;
        const char* code;
    } texts[] = {
        {WindowText::KeyPrompt, "POS_3"},        {WindowText::KeyButton, "POS_4"},
        {WindowText::NextButton, "POS_5"},       {WindowText::PreviousButton, "POS_6"},
        {WindowText::CancelButton, "POS_33"},    {WindowText::SummaryTitle, "POS_9"},
        {WindowText::InstallTitle, "POS_46"},    {WindowText::NewInstall, "POS_11"},
        {WindowText::ContinueInstall, "POS_12"}, {WindowText::UndoInstall, "POS_43"},
        {WindowText::Welcome, "POS_13"},         {WindowText::InformationTitle, "POS_42"},
    };
    for (const auto& text : texts) {
        // With the empty fallback, a code that has no row yields an empty text.
        view.setText(text.which, message(text.code, ""));
    }
}

}  // namespace tillsetup
