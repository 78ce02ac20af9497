/*
 * Checks where the wizard's texts come from and what takes their place when one is missing. The
 * fixture's tests load rows from a Firebird customer database into MessageTexts, then read them
 * back by code or from the recording view. The other tests fill the messages and stages by hand
 * and need no server. A message is looked for among the loaded rows first, then in the program's
 * translation for the station's language, and at last the caller's default is used.
 */
#include <gtest/gtest.h>

#include "install/install_texts.h"

#include <string>

#include "fixtures/customer_db.h"
#include "fixtures/sql_literal.h"
#include "provisioning/customer_database.h"
#include "shell/message_texts.h"
#include "support/dictionary_translations.h"
#include "support/firebird_server.h"
#include "support/recording_view.h"

namespace tillsetup {
namespace {

using fixtures::CustomerWorld;
using fixtures::sqlText;
using testing::RecordingView;

class MessageTextsTest : public ::testing::Test {
protected:
    // Connecting happens here and not in a constructor because ASSERT needs a function returning
    // void. If it fails, GoogleTest skips the test's body, so no test goes on with a closed
    // database.
    void SetUp() override { ASSERT_TRUE(customers.connect()); }

    // The insert names no columns, so the values must follow the table's own order: code,
    // language, text. sqlText turns each one into an SQL literal.
    void addMessage(const std::string& code, const std::string& lang, const std::string& text) {
        world.customer().execute({"insert into messages values (" + sqlText(code) + ", " +
                                  sqlText(lang) + ", " + sqlText(text) + ")"});
    }

    // Declared in order of use: the library needs the server, the world needs the library, and
    // customers needs both the library and the world's settings.
    testing::FirebirdServer server = testing::FirebirdServer::fromEnvironment();
    db::ClientLibrary library = server.library();
    CustomerWorld world{library};
    RecordingView view;
    CustomerDatabase customers{library, world.settings()};
    MessageTexts texts;
};

TEST_F(MessageTextsTest, LoadsTheTextsOfTheLanguage) {
    EXPECT_TRUE(texts.loadMessages(customers, view, "EN"));
    // The count is of the EN rows alone: 26 plus one for each install text. Adding a text to the
    // fixture's database outside allInstallTexts() means changing the 26.
    EXPECT_EQ(texts.messages.size(), 26u + allInstallTexts().size());
    EXPECT_EQ(texts.message("POS_5", "x"), "Next >");
    EXPECT_EQ(texts.message("pos_5", "x"), "x");  // codes are case-sensitive
    EXPECT_EQ(texts.message("POS_999", "fallback"), "fallback");
    EXPECT_TRUE(view.messages.empty());

    // Loading a second language replaces the first, so the same code now gives the French text.
    texts.loadMessages(customers, view, "FR");
    EXPECT_EQ(texts.message("POS_5", "x"), "Suivant >");
}

TEST_F(MessageTextsTest, TrimsCodesCutsTextsAndTheFirstOfTwoWins) {
    world.customer().execute({"insert into language values ('XX', 'Test')"});
    // The cut is measured in characters. The 150 characters take 300 bytes and the first 100 of
    // them take 200; a cut at 100 bytes would leave only 50.
    const std::string accented = "\xC3\xA9";  // one character, two bytes
    std::string longText;
    for (int i = 0; i < 150; ++i) {
        longText += accented;
    }
    // The code is stored with a trailing space and looked up without one below, which works only
    // if loading trims it.
    addMessage("POS_5 ", "XX", "Weiter");
    addMessage("POS_7", "XX", longText);
    addMessage("POS_8", "XX", "first");
    addMessage("POS_8", "XX", "second");
    texts.loadMessages(customers, view, "XX");
    EXPECT_EQ(texts.message("POS_5", ""), "Weiter");
    EXPECT_EQ(texts.message("POS_7", ""), longText.substr(0, 100 * accented.size()));
    EXPECT_EQ(texts.message("POS_8", ""), "first");
}

TEST_F(MessageTextsTest, ALanguageWithoutTextsKeepsTheEarlierOnesAndErrorsAreShown) {
    texts.loadMessages(customers, view, "EN");
    // A language without rows is not an error: the result is false, the EN texts stay and nothing
    // is shown. After close() the result is false as well, but the failure gives one message.
    EXPECT_FALSE(texts.loadMessages(customers, view, "DE"));
    EXPECT_EQ(texts.message("POS_5", ""), "Next >");
    EXPECT_TRUE(view.messages.empty());

    customers.close();
    EXPECT_FALSE(texts.loadMessages(customers, view, "FR"));
    EXPECT_EQ(view.messages.size(), 1u);
    EXPECT_EQ(texts.message("POS_5", ""), "Next >");
}

TEST_F(MessageTextsTest, StagesNameTheProgressCheckBoxes) {
    // Code 130 comes on top of the twelve stages already in the database, which makes 13. It can
    // be looked up like the others, although the check boxes tested below go no further than 12.
    world.customer().execute({"insert into pos_status values (130, 'EXTRA')",
                              "insert into pos_stat_lang values (130, 'EN', 'Extra', 'More')"});
    texts.loadStages(customers, view, "EN");
    ASSERT_EQ(texts.stages.size(), 13u);
    EXPECT_EQ(texts.stages.front().code, 10);
    EXPECT_EQ(texts.stages.front().information, "Stage: Start");
    EXPECT_EQ(texts.stages.back().code, 130);
    // A check box's number is the stage code divided by ten: box 1 belongs to code 10, box 9 to
    // code 90 and box 12 to code 120.
    EXPECT_EQ(view.stageName(1), "Start");
    EXPECT_EQ(view.stageName(9), "Database");
    EXPECT_EQ(view.stageName(12), "Installed");
    EXPECT_EQ(texts.stageField("90", "PSL_INFO"), "Stage: Database");
    EXPECT_EQ(texts.stageField("130", "PSL_NAME"), "Extra");
    EXPECT_TRUE(view.messages.empty());

    world.customer().execute({"delete from pos_stat_lang", "delete from pos_status"});
    view.nameStage(3, "kept");
    // Unlike the messages, the stages are emptied when no rows are found. The check boxes are then
    // left alone, so the name set just before survives.
    texts.loadStages(customers, view, "EN");
    EXPECT_TRUE(texts.stages.empty());
    EXPECT_EQ(view.stageName(3), "kept");
}

TEST(MessageTexts, StatusLookupReadsTheCodeAsANumber) {
    MessageTexts texts;
    // The entry with code 0 is there to show what happens to text that is no number: "abc" reads
    // as 0 and finds it. "30" is a number without a stage and gives an empty text.
    texts.stages = {{0, "ZERO", "Zero", "zero info"}, {20, "DL", "Download", "dl info"}};
    EXPECT_EQ(texts.stageField("20", "PSL_INFO"), "dl info");
    EXPECT_EQ(texts.stageField("abc", "PSL_INFO"), "zero info");
    EXPECT_EQ(texts.stageField("30", "PSL_INFO"), "");
}

TEST(MessageTexts, LoadstringsSetsTheCaptionsOnlyWithTextsLoaded) {
    RecordingView view;
    MessageTexts texts;
    view.setText(WindowText::KeyButton, "OK as laid out");
    // With no messages loaded the captions must stay as they are. Once any are loaded, every
    // caption checked below is set, and one whose code is missing becomes empty and does not keep
    // its layout text.
    texts.applyWindowTexts(view);
    EXPECT_EQ(view.text(WindowText::KeyButton), "OK as laid out");

    texts.messages = {{"POS_3", "EN", "Key:"}, {"POS_43", "EN", "Undo"}};
    texts.applyWindowTexts(view);
    EXPECT_EQ(view.text(WindowText::KeyPrompt), "Key:");
    EXPECT_EQ(view.text(WindowText::UndoInstall), "Undo");
    EXPECT_EQ(view.text(WindowText::KeyButton), "");  // POS_4 missing: emptied
}

TEST(MessageTexts, ACentralRowWinsOverTheProgramsTranslationWhichWinsOverEnglish) {
    testing::DictionaryTranslations translations;
    // The literals are split before "charg" because a hex escape takes in every hex digit that
    // follows, and c is one of them.
    translations.byLanguage["fr"] = {{"Missing: %1", "Manquant : %1"},
                                     {"%1 could not be downloaded",
                                      "%1 non t\xC3\xA9l\xC3\xA9"
                                      "charg\xC3\xA9"},
                                     {"Close", "Fermer"}};
    const struct {
        const char* stationLanguage;
        const char* code;
        const char* fallback;
        const char* want;
    } cases[] = {
        {"FR", "POS_106", "Missing: %1", "Il manque : %1"},  // the central row
        {"FR", "POS_110", "%1 could not be downloaded",
         "%1 non t\xC3\xA9l\xC3\xA9"
         "charg\xC3\xA9"},
        {"fr-BE", "POS_110", "%1 could not be downloaded",
         "%1 non t\xC3\xA9l\xC3\xA9"
         "charg\xC3\xA9"},
        {"FR", "pos_106", "Missing: %1", "Manquant : %1"},  // codes stay case-sensitive
        {"FR", "POS_5", "", ""},                            // an empty default stays empty
        {"FR", "POS_999", "not translated", "not translated"},
        {"IT", "POS_110", "%1 could not be downloaded", "%1 could not be downloaded"},
        {"", "POS_110", "%1 could not be downloaded", "%1 could not be downloaded"},
    };
    for (const auto& c : cases) {
        // Each case gets fresh texts with one central row, POS_106. "FR" with POS_106 finds that
        // row, "pos_106" misses it and falls to the dictionary, and "IT" has no dictionary and
        // gets the English default.
        MessageTexts texts;
        texts.messages = {{"POS_106", "FR", "Il manque : %1"}};
        texts.useTranslations(&translations);
        texts.useLanguage(c.stationLanguage);
        EXPECT_EQ(texts.message(c.code, c.fallback), c.want) << c.stationLanguage << " " << c.code;
    }
    EXPECT_EQ(translations.languagesAsked.front(), "FR") << "the station's code, as given";

    MessageTexts english;  // no translations given: the program speaks English
    english.useLanguage("FR");
    EXPECT_EQ(english.message("POS_110", "%1 could not be downloaded"),
              "%1 could not be downloaded");
    EXPECT_EQ(english.ownText("Close"), "Close");
}

// Spaces around the code are dropped before the first two letters are taken, so " NL " gives "nl"
// and "DEU" gives "de". If either of the first two characters is missing or is not a letter, the
// result is empty, which means no translation.
TEST(MessageTexts, TheTranslationsLanguageIsTheStationCodesFirstTwoLetters) {
    const struct {
        const char* stationLanguage;
        const char* want;
    } cases[] = {
        {"FR", "fr"},  {"nl", "nl"}, {"De", "de"}, {"fr-BE", "fr"}, {" NL ", "nl"},
        {"DEU", "de"}, {"F", ""},    {"", ""},     {"1F", ""},      {"F1", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(translationLanguage(c.stationLanguage), c.want) << c.stationLanguage;
    }
}

}  // namespace
}  // namespace tillsetup
