/*
 * Checks how a status code, given as text, drives the twelve stage boxes and the heading. The
 * tests name the stages on a RecordingView where names matter, pass codes to showStoredProgress,
 * then read back the ticks and heading. kTable serves two tests: one expects its results, the
 * other takes its codes as the known ones and expects other numbers to change nothing.
 */
#include "install/progress_display.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "support/recording_view.h"

namespace tillsetup {
namespace {

using testing::RecordingView;

std::string stageName(int box) {
    return "Stage " + std::to_string(box);
}

void nameStages(RecordingView& view) {
    for (int box = 1; box <= 12; ++box) {
        view.nameStage(box, stageName(box));
    }
}

// Boxes come out in ascending order, so a gap in the ticks makes the list differ from boxesUpTo.
std::vector<int> tickedBoxes(const RecordingView& view) {
    std::vector<int> ticked;
    for (int box = 1; box <= 12; ++box) {
        if (view.stageDone(box)) {
            ticked.push_back(box);
        }
    }
    return ticked;
}

std::vector<int> boxesUpTo(int last) {
    std::vector<int> boxes;
    for (int box = 1; box <= last; ++box) {
        boxes.push_back(box);
    }
    return boxes;
}

// Codes that share one result: boxes 1 to lastTicked are ticked and the heading names stage
// `named`. Code 40 ticks 1 to 3 and names stage 4.
struct Row {
    std::vector<int> codes;
    int lastTicked;
    int named;
};

// The display's table, row by row. "Installed" is ticked only by 120 itself (or its done code):
// before the final report, or after it was refused (128), the last stage is still to come.
const std::vector<Row> kTable = {
    {{10, 18, 19}, 1, 1}, {{20, 28}, 1, 2},        {{29, 30, 38}, 2, 3},      {{39, 40, 48}, 3, 4},
    {{49, 50, 58}, 4, 5}, {{59, 60, 68}, 5, 6},    {{69, 70, 78}, 6, 7},      {{79, 80, 88}, 7, 8},
    {{89, 90, 98}, 8, 9}, {{99, 100, 108}, 9, 10}, {{109, 110, 118}, 10, 11}, {{119, 128}, 11, 12},
    {{120, 129}, 12, 12},
};

TEST(showStoredProgress, TicksAndNamesByTheTableFromAResetDisplay) {
    for (const auto& row : kTable) {
        for (const int code : row.codes) {
            // A new view per code, since ticks persist between calls and could hide a missing one.
            RecordingView view;
            nameStages(view);
            resetProgress(view);
            showStoredProgress(view, std::to_string(code));
            EXPECT_EQ(tickedBoxes(view), boxesUpTo(row.lastTicked)) << "code " << code;
            EXPECT_EQ(view.stageHeading(), stageName(row.named)) << "code " << code;
        }
    }
}

TEST(showStoredProgress, TextThatIsNotANumberCountsAsTen) {
    // "20x" read as 20 would also tick only box 1; the heading, stage 2 instead of 1, tells them
    // apart.
    for (const char* code : {"", "abc", "20x", "1e2", " "}) {
        RecordingView view;
        nameStages(view);
        showStoredProgress(view, code);
        EXPECT_EQ(tickedBoxes(view), boxesUpTo(1)) << '"' << code << '"';
        EXPECT_EQ(view.stageHeading(), stageName(1)) << '"' << code << '"';
    }
}

TEST(showStoredProgress, AnyOtherNumberChangesNothing) {
    std::set<int> known;
    for (const auto& row : kTable) {
        known.insert(row.codes.begin(), row.codes.end());
    }
    RecordingView view;
    nameStages(view);
    // Starting mid-table lets a stray tick or a changed heading show after the whole loop.
    showStoredProgress(view, "40");
    for (int code = -20; code <= 200; ++code) {
        if (known.count(code) == 0) {
            showStoredProgress(view, std::to_string(code));
        }
    }
    // The limits of a 32-bit int must still count as numbers; taken as ten, they would move the
    // heading to stage 1.
    for (const char* code : {"2147483647", "-2147483648"}) {
        showStoredProgress(view, code);
    }
    EXPECT_EQ(tickedBoxes(view), boxesUpTo(3));
    EXPECT_EQ(view.stageHeading(), stageName(4));
}

TEST(showStoredProgress, NeverUnticks) {
    RecordingView view;
    nameStages(view);
    showStoredProgress(view, "60");
    // The heading goes back to stage 2 while the five ticks from 60 stay.
    showStoredProgress(view, "20");
    EXPECT_EQ(tickedBoxes(view), boxesUpTo(5));
    EXPECT_EQ(view.stageHeading(), stageName(2));
}

TEST(showStoredProgress, WithoutStageNamesShowsAnEmptyText) {
    RecordingView view;
    // The old text proves that the heading is overwritten, not merely left empty.
    view.showStageHeading("old");
    showStoredProgress(view, "30");
    EXPECT_EQ(view.stageHeading(), "");
}

TEST(resetProgress, UnticksEveryBoxAndNamesTheFirst) {
    RecordingView view;
    nameStages(view);
    showStoredProgress(view, "120");
    // Without every box ticked first, the check after the reset could pass for nothing.
    ASSERT_EQ(tickedBoxes(view), boxesUpTo(12));
    resetProgress(view);
    EXPECT_TRUE(tickedBoxes(view).empty());
    EXPECT_EQ(view.stageHeading(), stageName(1));
}

}  // namespace
}  // namespace tillsetup
