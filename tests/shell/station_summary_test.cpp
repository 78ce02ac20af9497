/*
 * Checks how a station's status steers the summary page: which install kinds are offered, which
 * one is chosen and what the page says Next will do. fillSummaryPage applies the status rules and
 * writes the texts, chooseOnArrival makes the first choice for a station, and showSummaryLines
 * writes the lines for the choice in force. That makes the order matter, since the second line
 * depends on the kind chosen before it is written. The tests use a fresh recording view and
 * records built in memory, so they need no database.
 */
#include "shell/station_summary.h"

#include <gtest/gtest.h>

#include "install/install_sequence.h"
#include "support/recording_view.h"

namespace tillsetup {
namespace {

// The effect a status has on one install kind. Being offered and being chosen are separate:
// EnabledUnchanged and Disabled set only whether the kind is offered and keep the choice, so a
// kind can be disabled and still chosen.
enum class Radio { Unchanged, EnabledSelected, EnabledUnchanged, DisabledUnselected, Disabled };

// The state of one kind in the view: enabled says that it is offered, checked that it is the
// chosen one.
struct Choice {
    bool enabled;
    bool checked;
};

MessageTexts englishTexts() {
    MessageTexts texts;
    texts.messages = {{"POS_37", "EN", "Your station"},
                      {"POS_36", "EN", "Station number: "},
                      {"POS_35", "EN", "POS number: "}};
    return texts;
}

void chooseOrWithdraw(View& view, InstallKind kind, bool chosen) {
    if (chosen) {
        view.chooseInstallKind(kind);
    } else {
        view.withdrawInstallKind(kind);
    }
}

// Only the status differs between the records. The name and the two numbers are fixed because the
// expected summary lines repeat them.
StationRecord station(const std::string& status) {
    StationRecord record;
    record.cp_License = "DEMO-0001";
    record.cus_name = "Boulangerie Martin";
    record.cp_post_nr = "12";
    record.cp_pos_nr = "2";
    record.cp_ps_code = status;
    return record;
}

TEST(StationSummary, StatusConstrainsTheChoice) {
    // The rows sit on both sides of the points where the rules change: -1 and 0, 10 and 11, 18, 19
    // and 20, 1000 and 1001. When a limit moves, the rows next to it have to move too.
    const struct {
        std::string status;
        Radio newInstall;
        Radio delInstall;
    } cases[] = {
        {"0", Radio::EnabledSelected, Radio::Disabled},
        {"10", Radio::EnabledSelected, Radio::Disabled},
        {"11", Radio::DisabledUnselected, Radio::EnabledUnchanged},
        {"15", Radio::DisabledUnselected, Radio::EnabledUnchanged},
        {"18", Radio::DisabledUnselected, Radio::EnabledUnchanged},
        {"19", Radio::DisabledUnselected, Radio::Disabled},
        {"20", Radio::EnabledUnchanged, Radio::EnabledUnchanged},
        {"120", Radio::EnabledUnchanged, Radio::EnabledUnchanged},
        {"1000", Radio::EnabledUnchanged, Radio::EnabledUnchanged},
        {"1001", Radio::Unchanged, Radio::Unchanged},
        {"-1", Radio::Unchanged, Radio::Unchanged},
        {"abc", Radio::EnabledUnchanged, Radio::EnabledUnchanged},  // counts as 99
        {"", Radio::EnabledUnchanged, Radio::EnabledUnchanged},
    };
    // Each case from two starting states, so that "unchanged" is seen as such.
    const std::pair<Choice, Choice> starts[] = {{{false, false}, {true, true}},
                                                {{true, true}, {false, false}}};
    const MessageTexts texts = englishTexts();
    for (const auto& c : cases) {
        for (const auto& [newStart, delStart] : starts) {
            SCOPED_TRACE("status '" + c.status + "' from new=" + std::to_string(newStart.enabled));
            testing::RecordingView view;
            view.offerInstallKind(InstallKind::New, newStart.enabled);
            // The kinds share one choice, so the order counts: New is set first, then Undo. No
            // start has both checked, and withdrawing Undo after New was chosen must leave New
            // chosen.
            chooseOrWithdraw(view, InstallKind::New, newStart.checked);
            view.offerInstallKind(InstallKind::Undo, delStart.enabled);
            chooseOrWithdraw(view, InstallKind::Undo, delStart.checked);

            fillSummaryPage(view, station(c.status), texts);

            // Works out the expected state from the rule and the starting state. The unchanged
            // parts are copied from the start, which is why each status is run from two opposite
            // starts.
            const auto want = [](Radio rule, Choice start) {
                switch (rule) {
                    case Radio::Unchanged:
                        return start;
                    case Radio::EnabledSelected:
                        return Choice{true, true};
                    case Radio::EnabledUnchanged:
                        return Choice{true, start.checked};
                    case Radio::DisabledUnselected:
                        return Choice{false, false};
                    case Radio::Disabled:
                        return Choice{false, start.checked};
                }
                return start;
            };
            const Choice wantNew = want(c.newInstall, newStart);
            Choice wantDel = want(c.delInstall, delStart);
            // Status "0" with Undo chosen at the start shows the need for this: the Disabled rule
            // alone would keep Undo checked, but selecting New takes the choice away from it.
            if (c.newInstall == Radio::EnabledSelected) {
                wantDel.checked = false;  // the kinds are one exclusive group
            }
            EXPECT_EQ(view.installKindOffered(InstallKind::New), wantNew.enabled);
            EXPECT_EQ((view.installKind() == InstallKind::New), wantNew.checked);
            EXPECT_EQ(view.installKindOffered(InstallKind::Undo), wantDel.enabled);
            EXPECT_EQ((view.installKind() == InstallKind::Undo), wantDel.checked);
            // The second line says what Next will do with the kind left chosen.
            const bool continues = view.installKind() == InstallKind::Continue;
            // No stage is named in this view, so the line falls back to "Step " and the stage's
            // number. The step is looked up only when continuing is the choice, so the pointer is
            // not followed for the other kinds.
            EXPECT_EQ(view.stationSummary()[1],
                      continues ? "Next continues the installation at \"Step " +
                                      std::to_string(
                                          findStep(InstallSequence::continuesAt(c.status))->stage) +
                                      "\"."
                                : std::string("Your station"));
            EXPECT_EQ(view.text(WindowText::Welcome), "Boulangerie Martin");
        }
    }
}

// The summary says where Next goes on, in the station's stage names, only while "continue" is the
// choice; a station that arrives after a stop has it chosen.
TEST(StationSummary, SaysWhereNextContinuesWhenContinuingIsChosen) {
    // A status is not simply rounded one way: 29 continues at the third stage, but 58 at the
    // fifth, 118 at the eleventh and 128 at the twelfth. The statuses 10, 15, 19 and 120 do not
    // make continuing the choice.
    const struct {
        std::string status;
        bool chosenOnArrival;
        const char* line;
    } cases[] = {
        {"10", false, "Your station"},
        {"19", false, "Your station"},
        {"29", true, "Next continues the installation at \"Download\"."},
        {"58", true, "Next continues the installation at \"Program files\"."},
        {"118", true, "Next continues the installation at \"Shortcuts\"."},
        {"128", true, "Next continues the installation at \"Installed\"."},
        {"120", false, "Your station"},
        {"15", false, "Your station"},
    };
    const MessageTexts texts = englishTexts();
    for (const auto& c : cases) {
        SCOPED_TRACE("status " + c.status);
        testing::RecordingView view;
        // Must hold kStageCount names, as the loop below reads one for each stage. Stages count
        // from 1 and the array from 0, so "Download" at index 2 is stage 3.
        const char* names[] = {"Start",         "Work folder", "Download",  "Unpacking",
                               "Program files", "Templates",   "",          "Configuration",
                               "Database",      "Closures",    "Shortcuts", "Installed"};
        for (int stage = 1; stage <= kStageCount; ++stage) {
            view.nameStage(stage, names[stage - 1]);
        }
        view.chooseInstallKind(InstallKind::New);  // the window's choice at start

        // The choice has to be made before the lines are written, because the second line reports
        // the kind that is chosen at that moment.
        chooseOnArrival(view, c.status);
        showSummaryLines(view, station(c.status), texts);

        EXPECT_EQ(view.installKind() == InstallKind::Continue, c.chosenOnArrival);
        // Neither call above touches what is offered. This holds even for 15 and 19, where New is
        // withdrawn only by fillSummaryPage further down.
        EXPECT_EQ(view.installKindOffered(InstallKind::New), true) << "one click away";
        EXPECT_EQ(view.stationSummary()[1], c.line);

        view.chooseInstallKind(InstallKind::New);
        fillSummaryPage(view, station(c.status), texts);
        // For 15 and 19 fillSummaryPage takes New away again, so the choice made two lines earlier
        // does not last and the line may differ.
        if (c.status != "15" && c.status != "19") {
            EXPECT_EQ(view.stationSummary()[1], "Your station") << "a new installation is ready";
        }
    }
}

TEST(StationSummary, WithoutAStationTheTextsAreEmptiedAndTheChoiceKept) {
    testing::RecordingView view;
    view.setText(WindowText::Welcome, "Welcome");
    view.showStationSummary({"old"});
    view.offerInstallKind(InstallKind::New, false);
    view.withdrawInstallKind(InstallKind::New);
    StationRecord empty;
    // For a real station, status "0" would offer New and select it. The record has no station
    // data, so New must stay withdrawn, which shows that the status rules are skipped without a
    // station.
    empty.cp_ps_code = "0";
    fillSummaryPage(view, empty, englishTexts());
    EXPECT_EQ(view.text(WindowText::Welcome), "");
    // The old single line is replaced by four empty ones, so the page keeps its number of lines.
    EXPECT_EQ(view.stationSummary(), (std::vector<std::string>{"", "", "", ""}));
    EXPECT_FALSE(view.installKindOffered(InstallKind::New));
    EXPECT_FALSE((view.installKind() == InstallKind::New));
}

TEST(StationSummary, MissingMessagesGiveEmptyLabels) {
    testing::RecordingView view;
    // Only the labels come from the messages. Without them the values still appear: "Station
    // number: 12" becomes "12", and the second line, which is all label, becomes empty.
    fillSummaryPage(view, station("10"), MessageTexts{});
    EXPECT_EQ(view.stationSummary(),
              (std::vector<std::string>{"Boulangerie Martin", "", "12", "2"}));
}

}  // namespace
}  // namespace tillsetup
