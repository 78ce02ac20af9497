#include "shell/station_summary.h"

#include "install/install_sequence.h"
#include "transfer/helpers.h"

namespace tillsetup {
namespace {

// A status that is not a number counts as this one: every choice open.
constexpr int kUnreadableStatus = 99;

void constrainChoice(View& view, int status) {
    if (status >= 0 && status <= 10) {
        view.setEnabled(Control::rbNewInstall, true);
        view.setChecked(Control::rbNewInstall, true);
        view.setEnabled(Control::rbDelInstall, false);
    } else if (status >= 11 && status <= 18) {
        view.setEnabled(Control::rbNewInstall, false);
        view.setChecked(Control::rbNewInstall, false);
        view.setEnabled(Control::rbDelInstall, true);
    } else if (status == 19) {
        view.setEnabled(Control::rbNewInstall, false);
        view.setChecked(Control::rbNewInstall, false);
        view.setEnabled(Control::rbDelInstall, false);
    } else if (status >= 20 && status <= 1000) {
        view.setEnabled(Control::rbNewInstall, true);
        view.setEnabled(Control::rbDelInstall, true);
    }
}

}  // namespace

void checkbuttonsSummary(View& view, const StationRecord& station, const MessageTexts& texts) {
    view.setCaption(Control::lblWelcome, station.cus_name);
    if (station.cp_License.empty()) {
        view.setLines(Control::memInfoKlant, {"", "", "", ""});
        return;
    }
    view.setLines(Control::memInfoKlant, {station.cus_name, texts.get_message("POS_37", ""),
                                          texts.get_message("POS_36", "") + station.cp_post_nr,
                                          texts.get_message("POS_35", "") + station.cp_pos_nr});
    constrainChoice(view, intOr(station.cp_ps_code, kUnreadableStatus));
    offerContinuing(view, station.cp_ps_code);
}

void offerContinuing(View& view, const std::string& code) {
    const int at = InstallSequence::continuesAt(code);
    const bool continuable = at != 0 && at != 10;
    view.setVisible(Control::rbContInstall, continuable);
    view.setEnabled(Control::rbContInstall, continuable);
    if (!continuable) {
        view.setChecked(Control::rbContInstall, false);
    } else if (!view.isChecked(Control::rbNewInstall) && !view.isChecked(Control::rbDelInstall)) {
        view.setChecked(Control::rbContInstall, true);  // what Next does is what is shown
    }
}

}  // namespace tillsetup
