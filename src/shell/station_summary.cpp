/*
 * Derives from a station's stored status code which installation kinds the summary page offers,
 * and writes the page's text lines. The status is read in two ways: as a number whose range opens
 * or closes the new installation and the undo, and through the install sequence, which tells
 * whether a step continues from it. The view holds the current choice, so the functions act on it
 * in turn: choices are settled first, and the lines are then written from the result.
 */
#include "shell/station_summary.h"

#include "install/install_sequence.h"
#include "install/install_texts.h"
#include "platform/text_number.h"

namespace tillsetup {
namespace {

// A status that is not a number counts as this one: every choice open.
constexpr int kUnreadableStatus = 99;

// A status below 0 or above 1000 matches no branch and leaves the view's choices as they were.
// Only the first range also selects a kind; from 20 to 1000 both are offered and the user's choice
// stands.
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

// The step at which Next continues the installation; 0 where nothing continues or it would
// start anew.
int continuedStage(const std::string& code) {
    const int at = InstallSequence::continuesAt(code);
    // Status 10 is the start of the sequence, so continuing there would equal a new installation.
    // Zero must be caught here too, before the step is looked up and dereferenced below.
    if (at == 0 || at == 10) {
        return 0;
    }
    return findStep(at)->stage;
}

}  // namespace

bool undoOffered(const std::string& code) {
    const int status = platform::intOr(code, kUnreadableStatus);
    // These ranges must match the ones in constrainChoice that offer the undo. Status 15 gives
    // true, 19 false, and an unreadable code counts as 99 and gives true.
    return (status >= 11 && status <= 18) || (status >= 20 && status <= 1000);
}

void showSummaryLines(View& view, const StationRecord& station, const MessageTexts& texts,
                      const std::string& installBlocked) {
    std::string next = texts.message("POS_37", "");
    const int stage = continuedStage(station.cp_ps_code);
    if (stage != 0 && view.installKind() == InstallKind::Continue) {
        // "Ready to install" would hide that Next goes on from where the station stopped.
        std::string name = view.stageName(stage);
        if (name.empty()) {
            name = fillIn(texts.message(texts::kStepNumber.code, texts::kStepNumber.english),
                          {std::to_string(stage)});
        }
        next = fillIn(texts.message(texts::kContinuesAt.code, texts::kContinuesAt.english), {name});
    }
    // Checked last so that a blocking reason replaces both the ready text and the continue text.
    if (!installBlocked.empty()) {
        next = installBlocked;
    }
    view.showStationSummary({station.cus_name, next,
                             texts.message("POS_36", "") + station.cp_post_nr,
                             texts.message("POS_35", "") + station.cp_pos_nr});
}

void fillSummaryPage(View& view, const StationRecord& station, const MessageTexts& texts,
                     const std::string& installBlocked) {
    view.setText(WindowText::Welcome, station.cus_name);
    if (station.cp_License.empty()) {
        view.showStationSummary({"", "", "", ""});
        return;
    }
    // The order counts: offerContinuing selects continuing only if no kind is chosen yet, and the
    // summary lines read the kind that results.
    constrainChoice(view, platform::intOr(station.cp_ps_code, kUnreadableStatus));
    offerContinuing(view, station.cp_ps_code);
    showSummaryLines(view, station, texts, installBlocked);
}

void offerContinuing(View& view, const std::string& code) {
    const bool continuable = continuedStage(code) != 0;
    view.offerInstallKind(InstallKind::Continue, continuable);
    if (!continuable) {
        view.withdrawInstallKind(InstallKind::Continue);
    } else if (!view.installKind()) {
        view.chooseInstallKind(InstallKind::Continue);  // what Next does is what is shown
    }
}

void chooseOnArrival(View& view, const std::string& code) {
    offerContinuing(view, code);
    const int status = platform::intOr(code, kUnreadableStatus);
    // Unlike offerContinuing this replaces a kind already chosen, so it belongs to the arrival on
    // the page and not to each refresh. An unreadable code counts as 99 and passes the range, but
    // still needs continuing to be offered.
    if (status >= 20 && status <= 128 && view.installKindOffered(InstallKind::Continue)) {
        view.chooseInstallKind(InstallKind::Continue);
    }
}

}  // namespace tillsetup
