#include "shell/station_summary.h"

#include "install/install_sequence.h"
#include "transfer/helpers.h"

namespace tillsetup {
namespace {

// A status that is not a number counts as this one: every choice open.
constexpr int kUnreadableStatus = 99;

void constrainChoice(View& view, int status) {
    if (status >= 0 && status <= 10) {
        view.offerInstallKind(InstallKind::New, true);
        view.chooseInstallKind(InstallKind::New);
        view.offerInstallKind(InstallKind::Undo, false);
    } else if (status >= 11 && status <= 18) {
        view.offerInstallKind(InstallKind::New, false);
        view.withdrawInstallKind(InstallKind::New);
        view.offerInstallKind(InstallKind::Undo, true);
    } else if (status == 19) {
        view.offerInstallKind(InstallKind::New, false);
        view.withdrawInstallKind(InstallKind::New);
        view.offerInstallKind(InstallKind::Undo, false);
    } else if (status >= 20 && status <= 1000) {
        view.offerInstallKind(InstallKind::New, true);
        view.offerInstallKind(InstallKind::Undo, true);
    }
}

}  // namespace

void fillSummaryPage(View& view, const StationRecord& station, const MessageTexts& texts) {
    view.setText(WindowText::Welcome, station.cus_name);
    if (station.cp_License.empty()) {
        view.showStationSummary({"", "", "", ""});
        return;
    }
    view.showStationSummary({station.cus_name, texts.message("POS_37", ""),
                             texts.message("POS_36", "") + station.cp_post_nr,
                             texts.message("POS_35", "") + station.cp_pos_nr});
    constrainChoice(view, intOr(station.cp_ps_code, kUnreadableStatus));
    offerContinuing(view, station.cp_ps_code);
}

void offerContinuing(View& view, const std::string& code) {
    const int at = InstallSequence::continuesAt(code);
    const bool continuable = at != 0 && at != 10;
    view.offerInstallKind(InstallKind::Continue, continuable);
    if (!continuable) {
        view.withdrawInstallKind(InstallKind::Continue);
    } else if (!view.installKind()) {
        view.chooseInstallKind(InstallKind::Continue);  // what Next does is what is shown
    }
}

}  // namespace tillsetup
