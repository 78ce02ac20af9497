#include "shell/message_texts.h"

#include "transfer/helpers.h"

namespace tillsetup {
namespace {

// The first `limit` characters of a UTF-8 text (the in-memory tables hold texts of fixed
// length).
std::string firstCharacters(const std::string& text, std::size_t limit) {
    std::size_t characters = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if ((byte & 0xC0u) != 0x80u) {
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

bool MessageTexts::get_messages(CustomerDatabase& dm, View& view, const std::string& lang) {
    try {
        if (!dm.readMessages(lang)) {
            return false;
        }
        MemMessages.clear();
        for (const db::Row& row : dm.rows()) {
            MemMessages.push_back(
                MessageRow{firstCharacters(trimBlanks(row.text("MSG_CODE")), kMessageLength),
                           firstCharacters(row.text("MSG_LNG_CODE"), kMessageLength),
                           firstCharacters(row.text("MSG_NAME"), kMessageLength)});
        }
        dm.closeRows();
        return true;
    } catch (const std::exception& e) {
        view.showMessage(e.what());
        return false;
    }
}

void MessageTexts::get_statuses(CustomerDatabase& dm, View& view, const std::string& lang) {
    constexpr int kFirstStage = 10;
    constexpr int kLastStage = 120;
    try {
        (void)dm.readStages(lang);
        MemStatus.clear();
        for (const db::Row& row : dm.rows()) {
            const auto code = static_cast<int>(row.integer("ps_code"));
            MemStatus.push_back(
                StatusRow{code, firstCharacters(row.text("ps_name"), kStatusNameLength),
                          firstCharacters(row.text("psl_name"), kStatusNameLength),
                          firstCharacters(row.text("psl_info"), kStatusInfoLength)});
            if (code >= kFirstStage && code <= kLastStage && code % 10 == 0) {
                view.setStageCaption(code / 10, row.text("psl_name"));
            }
        }
        dm.closeRows();
    } catch (const std::exception& e) {
        view.showMessage(e.what());
    }
}

void MessageTexts::loadstrings(View& view) const {
    if (MemMessages.empty()) {
        return;
    }
    const struct {
        Control control;
        const char* code;
    } captions[] = {
        {Control::lblLicensie, "POS_3"},    {Control::btLicense, "POS_4"},
        {Control::btvolgende, "POS_5"},     {Control::btVorige, "POS_6"},
        {Control::btEinde, "POS_33"},       {Control::paLicInfo, "POS_9"},
        {Control::paInstInfo, "POS_46"},    {Control::rbNewInstall, "POS_11"},
        {Control::rbContInstall, "POS_12"}, {Control::rbDelInstall, "POS_43"},
        {Control::lblWelcome, "POS_13"},    {Control::lblInformatie, "POS_42"},
    };
    for (const auto& caption : captions) {
        view.setCaption(caption.control, get_message(caption.code, ""));
    }
}

}  // namespace tillsetup
