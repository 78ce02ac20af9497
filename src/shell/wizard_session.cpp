/*
 * Builds the parts of a wizard run and wires them together through the wizard's hooks. A click
 * reaches the wizard, which calls a hook here; the hook runs the key page, the installation, the
 * summary refresh or the undo on the shared state. Log and installation are joined by the events
 * object, and the view asks the wizard whether running work must stop.
 */
#include "shell/wizard_session.h"

#include "install/undo_installation.h"
#include "shell/station_summary.h"

namespace tillsetup {

WizardSession::WizardSession(platform::Platform& os, View& view, const Settings& settings,
                             SessionOptions options)
    : log_(InstallLog::defaultFolder(), options.logFile, settings, state_),
      view_(view, events_),
      library_(db::ClientLibrary::forStation(os.paths())),
      customers_(library_, settings),
      customerLink_(customers_),
      downloads_(ftpClient_, view_, os.paths(), settings, customerLink_),
      errorWindow_(texts_),
      keyPage_({os, view_, settings, state_, texts_, errorWindow_, customers_, ftpClient_,
                downloads_, sleepingPause()}),
      wizard_(view_, state_, texts_, {}),
      databases_(library_, os, settings, state_.station),
      installWindow_(wizard_, view_, texts_, errorWindow_, [this] { return log_.place(); }),
      installParts_({os, view_, settings, state_, customers_, downloads_, databases_,
                     installWindow_, sleepingPause()}),
      install_(installParts_) {
    texts_.useTranslations(options.translations);
    events_.add(log_);
    install_.setEvents(events_);
    view_.stopWhen([this] { return wizard_.stopRequested(); });
    // The wizard is constructed with empty hooks and gets them only here, when the members they
    // use, such as the installation, exist.
    wizard_.setHooks({
        .confirmKey =
            [this](const std::string& typedKey) {
                // Set beforehand so that an exception leaves Failed and not the outcome of an
                // earlier key; runUnattended reads it after the call.
                keyPageOutcome_ = KeyPageOutcome::Failed;
                guarded([&] { keyPageOutcome_ = keyPage_.confirmKey(typedKey); });
            },
        .install =
            [this] {
                // The technician learns before the run that it will not be recorded locally.
                if (const std::string why = log_.refusal(); !why.empty()) {
                    view_.showMessage("Warning : " + why +
                                      "; this installation is recorded centrally only.");
                }
                // Not wrapped in guarded: an exception leaves through the wizard's runAction,
                // which swallows only WorkStopped.
                install_.run();
                const InstallFlags& flags = state_.flags;
                if (flags.failed || !flags.done) {
                    // Next on this page goes on from where the run stopped.
                    offerContinuing(view_, state_.station.cp_ps_code);
                    // offerContinuing keeps a kind already chosen, so after a stopped new
                    // installation that kind would stay selected and Next would start anew.
                    // Continuing is therefore chosen explicitly, if it is offered.
                    if (view_.installKindOffered(InstallKind::Continue)) {
                        view_.chooseInstallKind(InstallKind::Continue);
                    }
                }
            },
        .summaryRefresh =
            [this] {
                guarded([this] {
                    fillSummaryPage(view_, state_.station, texts_, state_.installBlocked);
                });
            },
        .undo = [this] { guarded([this] { undoInstallation(installParts_); }); },
    });
}

// Shows a standard exception as a message and returns normally, so the caller cannot tell that the
// action failed unless it records that itself, as the key hook does.
void WizardSession::guarded(const std::function<void()>& action) {
    try {
        action();
    } catch (const std::exception& e) {
        view_.showMessage(e.what());
    }
}

}  // namespace tillsetup
