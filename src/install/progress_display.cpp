#include "install/progress_display.h"

#include <algorithm>
#include <vector>

#include "transfer/helpers.h"

namespace tillsetup {
namespace {

constexpr int kStageBoxes = 12;

struct ProgressRow {
    std::vector<int> codes;
    int ticked;  // boxes 1 to this one are ticked
    int next;    // the box whose caption LInfos shows
};

// Codes 10k-1, 10k and 10k+8 (the step before ended well, step k is to run or failed) name
// box k; after the last step every box is ticked.
const std::vector<ProgressRow>& progressRows() {
    static const std::vector<ProgressRow> rows = {
        {{10, 18, 19}, 1, 1},    {{20, 28}, 1, 2},          {{29, 30, 38}, 2, 3},
        {{39, 40, 48}, 3, 4},    {{49, 50, 58}, 4, 5},      {{59, 60, 68}, 5, 6},
        {{69, 70, 78}, 6, 7},    {{79, 80, 88}, 7, 8},      {{89, 90, 98}, 8, 9},
        {{99, 100, 108}, 9, 10}, {{109, 110, 118}, 10, 11}, {{119, 120, 128, 129}, 12, 12},
    };
    return rows;
}

}  // namespace

void showprogress(View& view, const std::string& code) {
    const int status = intOr(code, 10);
    const auto& rows = progressRows();
    const auto row = std::find_if(rows.begin(), rows.end(), [&](const ProgressRow& r) {
        return std::find(r.codes.begin(), r.codes.end(), status) != r.codes.end();
    });
    if (row == rows.end()) {
        return;
    }
    for (int box = 1; box <= row->ticked; ++box) {
        view.setStageChecked(box, true);
    }
    view.setCaption(Control::LInfos, view.stageCaption(row->next));
}

void resetprogress(View& view) {
    for (int box = 1; box <= kStageBoxes; ++box) {
        view.setStageChecked(box, false);
    }
    view.setCaption(Control::LInfos, view.stageCaption(1));
}

}  // namespace tillsetup
