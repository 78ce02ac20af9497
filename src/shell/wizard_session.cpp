#include "shell/wizard_session.h"

#include "install/undo_installation.h"
#include "shell/station_summary.h"

namespace tillsetup {

WizardSession::WizardSession(platform::Platform& os, View& view, const Settings& settings)
    : view_(view),
      library_(db::ClientLibrary::forStation(os.paths())),
      dm_(library_, settings, view),
      customerLink_(dm_),
      downloads_(wftp2_, view, os.paths(), settings, customerLink_),
      errorWindow_(texts_),
      keyPage_({os, view, settings, state_, texts_, errorWindow_, dm_, wftp2_, downloads_,
                sleepingPause()}),
      wizard_(view, state_, texts_, {}),
      databases_(library_, os, view, settings, state_.station),
      installWindow_(wizard_, view, texts_, errorWindow_),
      installParts_({os, view, settings, state_, dm_, downloads_, databases_, installWindow_,
                     sleepingPause()}),
      install_(installParts_) {
    wizard_.setHooks({
        .license = [this] { guarded([this] { keyPage_.btLicenseClick(); }); },
        .install = [this] { install_.Install(); },
        .summaryRefresh =
            [this] { guarded([this] { checkbuttonsSummary(view_, state_.station, texts_); }); },
        .undo = [this] { guarded([this] { UndoInstallation(installParts_); }); },
    });
}

void WizardSession::guarded(const std::function<void()>& action) {
    try {
        action();
    } catch (const std::exception& e) {
        view_.showMessage(e.what());
    }
}

}  // namespace tillsetup
