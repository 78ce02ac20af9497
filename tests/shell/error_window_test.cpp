/*
 * Checks the texts ErrorWindow shows for each kind of message. prepareFor() fills the whole
 * content from the central messages, or from built-in defaults where a message is absent;
 * setLines() can then replace the lines, and showIn() passes the content to a view. Defaults may
 * also be translated into the station's language. The order matters, because every prepareFor()
 * overwrites what was set before.
 */
#include <gtest/gtest.h>

#include <string>

#include "shell/error_window.h"
#include "support/dictionary_translations.h"
#include "support/recording_view.h"

namespace tillsetup {
namespace {

TEST(ErrorWindow, EachKindTakesItsTextsFromTheMessagesOrTheDefaults) {
    MessageTexts none;
    MessageTexts loaded;
    // Each entry is code, language and text. POS_23 is the caption of all kinds but Info, which
    // takes POS_24; the lines come from POS_19, POS_25, POS_22 and POS_18 in the order of the
    // cases below.
    loaded.messages = {{"POS_18", "FR", "T18"},         {"POS_19", "FR", "T19"},
                       {"POS_22", "FR", "T22"},         {"POS_23", "FR", "Erreur"},
                       {"POS_24", "FR", "Information"}, {"POS_25", "FR", "T25"},
                       {"POS_47", "FR", "Fermer"}};
    const struct {
        ErrorWindowKind kind;
        const MessageTexts* texts;
        ErrorWindowContent want;
    } cases[] = {
        {ErrorWindowKind::Error,
         &none,
         {"Error", {"There was a error found when installing Tillora:"}, "Close", true}},
        {ErrorWindowKind::FirebirdMissing,
         &none,
         {"Error",
          {"Firebird n'a pas \xC3\xA9t\xC3\xA9 trouv\xC3\xA9 ou sa version est inf\xC3\xA9rieure "
           "\xC3\xA0 2.5.Veuillez installer une bonne version."},
          "Close",
          true}},
        {ErrorWindowKind::Info, &none, {"Info", {"Installation Done!"}, "Close", false}},
        {ErrorWindowKind::StartError,
         &none,
         {"Error", {"There was a error found when starting Tillora:"}, "Close", true}},
        // _ERROR's close button stays "Close" whatever the messages say.
        {ErrorWindowKind::Error, &loaded, {"Erreur", {"T19"}, "Close", true}},
        {ErrorWindowKind::FirebirdMissing, &loaded, {"Erreur", {"T25"}, "Fermer", true}},
        {ErrorWindowKind::Info, &loaded, {"Information", {"T22"}, "Fermer", false}},
        {ErrorWindowKind::StartError, &loaded, {"Erreur", {"T18"}, "Fermer", true}},
    };
    for (const auto& c : cases) {
        ErrorWindow window(*c.texts);
        window.prepareFor(c.kind);
        const auto& got = window.content();
        // A scoped enum has no stream output of its own, so the number is printed to identify the
        // case.
        const int kind = static_cast<int>(c.kind);
        EXPECT_EQ(got.caption, c.want.caption) << kind;
        EXPECT_EQ(got.lines, c.want.lines) << kind;
        EXPECT_EQ(got.closeCaption, c.want.closeCaption) << kind;
        EXPECT_EQ(got.helpdeskVisible, c.want.helpdeskVisible) << kind;
    }
}

TEST(ErrorWindow, ReuseOverwritesWhatThePreviousUseLeft) {
    MessageTexts texts;
    texts.messages = {{"POS_47", "FR", "Fermer"}};
    ErrorWindow window(texts);
    window.prepareFor(ErrorWindowKind::Error);
    window.setLines({"Please contact Corvane, Customer database are not available (x:y)"});
    // Nothing of the first use may remain: the caller's line, the helpdesk flag and the fixed
    // "Close" all have to change.
    window.prepareFor(ErrorWindowKind::Info);
    EXPECT_FALSE(window.content().helpdeskVisible);
    EXPECT_EQ(window.content().closeCaption, "Fermer");
    EXPECT_EQ(window.content().lines, std::vector<std::string>{"Installation Done!"});

    // The way back matters too: "Fermer" from the Info use must give way to "Close".
    window.prepareFor(ErrorWindowKind::Error);
    EXPECT_EQ(window.content().closeCaption, "Close");
    EXPECT_TRUE(window.content().helpdeskVisible);
}

TEST(ErrorWindow, TheCallersTextReplacesTheKindsTextAndTheViewShowsIt) {
    MessageTexts texts;
    ErrorWindow window(texts);
    window.prepareFor(ErrorWindowKind::Error);
    // Has to come after prepareFor(), which would replace these lines with the kind's own text.
    // The caption stays that of the kind.
    window.setLines({"line one", "line two"});
    testing::RecordingView view;
    window.showIn(view);
    ASSERT_EQ(view.errorWindows.size(), 1u);
    EXPECT_EQ(view.errorWindows.front().lines, (std::vector<std::string>{"line one", "line two"}));
    EXPECT_EQ(view.errorWindows.front().caption, "Error");
}

TEST(ErrorWindow, TextsWithoutACentralRowFollowTheStationsLanguage) {
    // The English default text is the key of each translation, so a default that is reworded loses
    // its translation until the key follows.
    testing::DictionaryTranslations translations;
    translations.byLanguage["fr"] = {
        {"Close", "Fermer"},
        {"Please Contact Helpdesk  Corvane !!!", "Contactez le helpdesk"},
        {"Error", "Erreur (programme)"},
        {"There was a error found when installing Tillora:", "Erreur d'installation :"}};
    MessageTexts texts;
    // Both sources know the caption, and the different texts show which one was used: "Erreur"
    // from the row, not "Erreur (programme)".
    texts.messages = {{"POS_23", "FR", "Erreur"}};  // the central row wins
    texts.useTranslations(&translations);
    ErrorWindow window(texts);

    window.prepareFor(ErrorWindowKind::Error);
    EXPECT_EQ(window.content().helpdeskLine, "Please Contact Helpdesk  Corvane !!!")
        << "no language yet: English";
    EXPECT_EQ(window.content().closeCaption, "Close");

    // The language is given as "FR" and the translations are filed under "fr", so the lookup must
    // not depend on case.
    texts.useLanguage("FR");
    // The texts are fetched in prepareFor(), so the window is prepared again to pick up the new
    // language.
    window.prepareFor(ErrorWindowKind::Error);
    EXPECT_EQ(window.content().caption, "Erreur");
    EXPECT_EQ(window.content().lines, std::vector<std::string>{"Erreur d'installation :"});
    // For this kind the button ignores the central messages, but its default "Close" is still
    // translated.
    EXPECT_EQ(window.content().closeCaption, "Fermer");
    EXPECT_EQ(window.content().helpdeskLine, "Contactez le helpdesk");
    window.prepareFor(ErrorWindowKind::Info);
    EXPECT_EQ(window.content().closeCaption, "Fermer") << "POS_47's default, translated";
}

}  // namespace
}  // namespace tillsetup
