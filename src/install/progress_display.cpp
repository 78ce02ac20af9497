#include "install/progress_display.h"

#include <algorithm>
#include <vector>

#include "platform/text_number.h"

namespace tillsetup {
namespace {

struct ProgressRow {
    std::vector<int> codes;
    int ticked;  // stages 1 to this one are ticked
    int next;    // the stage whose name heads the page
};

// Codes 10k-1, 10k and 10k+8 (the step before ended well, step k is to run or failed) name
// stage k; only the final report that reached the central record ticks the last stage.
const std::vector<ProgressRow>& progressRows() {
    static const std::vector<ProgressRow> rows = {
        {{10, 18, 19}, 1, 1},    {{20, 28}, 1, 2},          {{29, 30, 38}, 2, 3},
        {{39, 40, 48}, 3, 4},    {{49, 50, 58}, 4, 5},      {{59, 60, 68}, 5, 6},
        {{69, 70, 78}, 6, 7},    {{79, 80, 88}, 7, 8},      {{89, 90, 98}, 8, 9},
        {{99, 100, 108}, 9, 10}, {{109, 110, 118}, 10, 11}, {{119, 128}, 11, 12},
        {{120, 129}, 12, 12},
    };
    return rows;
}

}  // namespace

void showStoredProgress(View& view, const std::string& code) {
    const int status = platform::intOr(code, 10);
    const auto& rows = progressRows();
    const auto row = std::find_if(rows.begin(), rows.end(), [&](const ProgressRow& r) {
        return std::find(r.codes.begin(), r.codes.end(), status) != r.codes.end();
    });
    if (row == rows.end()) {
        return;
    }
    for (int stage = 1; stage <= row->ticked; ++stage) {
        view.showStageDone(stage, true);
    }
    view.showStageHeading(view.stageName(row->next));
}

void resetProgress(View& view) {
    for (int stage = 1; stage <= kStageCount; ++stage) {
        view.showStageDone(stage, false);
    }
    view.showStageHeading(view.stageName(1));
}

}  // namespace tillsetup
