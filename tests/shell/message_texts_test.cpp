#include <gtest/gtest.h>

#include "install/install_texts.h"

#include <string>

#include "fixtures/customer_db.h"
#include "fixtures/sql_text.h"
#include "provisioning/customer_database.h"
#include "shell/message_texts.h"
#include "support/firebird_server.h"
#include "support/recording_view.h"

namespace tillsetup {
namespace {

using fixtures::CustomerWorld;
using fixtures::sqlText;
using testing::RecordingView;

class MessageTextsTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dm.connect(false)); }

    void addMessage(const std::string& code, const std::string& lang, const std::string& text) {
        world.customer().execute({"insert into messages values (" + sqlText(code) + ", " +
                                  sqlText(lang) + ", " + sqlText(text) + ")"});
    }

    testing::FirebirdServer server = testing::FirebirdServer::fromEnvironment();
    db::ClientLibrary library = server.library();
    CustomerWorld world{library};
    RecordingView view;
    CustomerDatabase dm{library, world.settings(), view};
    MessageTexts texts;
};

TEST_F(MessageTextsTest, LoadsTheTextsOfTheLanguage) {
    EXPECT_TRUE(texts.get_messages(dm, view, "EN"));
    EXPECT_EQ(texts.MemMessages.size(), 26u + allInstallTexts().size());
    EXPECT_EQ(texts.get_message("POS_5", "x"), "Next >");
    EXPECT_EQ(texts.get_message("pos_5", "x"), "x");  // codes are case-sensitive
    EXPECT_EQ(texts.get_message("POS_999", "fallback"), "fallback");
    EXPECT_TRUE(view.messages.empty());

    texts.get_messages(dm, view, "FR");
    EXPECT_EQ(texts.get_message("POS_5", "x"), "Suivant >");
}

TEST_F(MessageTextsTest, TrimsCodesCutsTextsAndTheFirstOfTwoWins) {
    world.customer().execute({"insert into language values ('XX', 'Test')"});
    const std::string accented = "\xC3\xA9";  // one character, two bytes
    std::string longText;
    for (int i = 0; i < 150; ++i) {
        longText += accented;
    }
    addMessage("POS_5 ", "XX", "Weiter");
    addMessage("POS_7", "XX", longText);
    addMessage("POS_8", "XX", "first");
    addMessage("POS_8", "XX", "second");
    texts.get_messages(dm, view, "XX");
    EXPECT_EQ(texts.get_message("POS_5", ""), "Weiter");
    EXPECT_EQ(texts.get_message("POS_7", ""), longText.substr(0, 100 * accented.size()));
    EXPECT_EQ(texts.get_message("POS_8", ""), "first");
}

TEST_F(MessageTextsTest, ALanguageWithoutTextsKeepsTheEarlierOnesAndErrorsAreShown) {
    texts.get_messages(dm, view, "EN");
    EXPECT_FALSE(texts.get_messages(dm, view, "DE"));
    EXPECT_EQ(texts.get_message("POS_5", ""), "Next >");
    EXPECT_TRUE(view.messages.empty());

    dm.close();
    EXPECT_FALSE(texts.get_messages(dm, view, "FR"));
    EXPECT_EQ(view.messages.size(), 1u);
    EXPECT_EQ(texts.get_message("POS_5", ""), "Next >");
}

TEST_F(MessageTextsTest, StagesNameTheProgressCheckBoxes) {
    world.customer().execute({"insert into pos_status values (130, 'EXTRA')",
                              "insert into pos_stat_lang values (130, 'EN', 'Extra', 'More')"});
    texts.get_statuses(dm, view, "EN");
    ASSERT_EQ(texts.MemStatus.size(), 13u);
    EXPECT_EQ(texts.MemStatus.front().PS_CODE, 10);
    EXPECT_EQ(texts.MemStatus.front().PSL_INFO, "Stage: Start");
    EXPECT_EQ(texts.MemStatus.back().PS_CODE, 130);
    EXPECT_EQ(view.stageCaption(1), "Start");
    EXPECT_EQ(view.stageCaption(9), "Database");
    EXPECT_EQ(view.stageCaption(12), "Installed");
    EXPECT_EQ(texts.getstatus("90", "PSL_INFO"), "Stage: Database");
    EXPECT_EQ(texts.getstatus("130", "PSL_NAME"), "Extra");
    EXPECT_TRUE(view.messages.empty());

    world.customer().execute({"delete from pos_stat_lang", "delete from pos_status"});
    view.setStageCaption(3, "kept");
    texts.get_statuses(dm, view, "EN");
    EXPECT_TRUE(texts.MemStatus.empty());
    EXPECT_EQ(view.stageCaption(3), "kept");
}

TEST(MessageTexts, StatusLookupReadsTheCodeAsANumber) {
    MessageTexts texts;
    texts.MemStatus = {{0, "ZERO", "Zero", "zero info"}, {20, "DL", "Download", "dl info"}};
    EXPECT_EQ(texts.getstatus("20", "PSL_INFO"), "dl info");
    EXPECT_EQ(texts.getstatus("abc", "PSL_INFO"), "zero info");
    EXPECT_EQ(texts.getstatus("30", "PSL_INFO"), "");
}

TEST(MessageTexts, LoadstringsSetsTheCaptionsOnlyWithTextsLoaded) {
    RecordingView view;
    MessageTexts texts;
    view.setCaption(Control::btLicense, "OK as laid out");
    texts.loadstrings(view);
    EXPECT_EQ(view.caption(Control::btLicense), "OK as laid out");

    texts.MemMessages = {{"POS_3", "EN", "Key:"}, {"POS_43", "EN", "Undo"}};
    texts.loadstrings(view);
    EXPECT_EQ(view.caption(Control::lblLicensie), "Key:");
    EXPECT_EQ(view.caption(Control::rbDelInstall), "Undo");
    EXPECT_EQ(view.caption(Control::btLicense), "");  // POS_4 missing: emptied
}

}  // namespace
}  // namespace tillsetup
