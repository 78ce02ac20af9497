/*
 * Asks for confirmation and, on Yes, takes the station back to the start code: first in memory,
 * then in the shown progress, the old folder and the buttons, and last in the central report.
 */
#include "install/undo_installation.h"

#include "install/progress_display.h"
#include "transfer/clear_old_pos_folder.h"

namespace tillsetup {

void undoInstallation(InstallParts& parts) {
    CustomDialog dialog;
    dialog.message = parts.window.message("POS_44");
    dialog.type = DialogType::Warning;
    dialog.buttons = {DialogButton::Yes, DialogButton::No};
    dialog.captions = {parts.window.message("POS_39"), parts.window.message("POS_40")};
    dialog.caption = "TILLSETUP";
    if (parts.view.askChoice(dialog) != DialogButton::Yes) {
        return;
    }
    StationRecord& station = parts.state.station;
    station.cp_ps_code = "10";
    resetProgress(parts.view);
    clearOldPosFolder(parts.os.paths());
    showStoredProgress(parts.view, "10");
    parts.window.updateButtons();
    const StatusReport report = parts.customers.reportStatus(station.cp_pkey, "10", "10");
    if (!report.logRowRefusal.empty()) {
        parts.view.showMessage(report.logRowRefusal);
    }
    // The stored code follows the central report: when that fails, it keeps its former value
    // although cp_ps_code is already "10".
    if (report) {
        parts.state.storedCode = "10";
    }
}

}  // namespace tillsetup
