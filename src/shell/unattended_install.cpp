#include "shell/unattended_install.h"

#include <optional>

#include "provisioning/station_key.h"

namespace tillsetup {
namespace {

UnattendedResult keyPageResult(KeyPageOutcome outcome, const std::string& why) {
    switch (outcome) {
        case KeyPageOutcome::FirebirdRefused:
            return {UnattendedExit::StepFailed, "firebird-refused", "", why};
        case KeyPageOutcome::StationNotFound:
            return {UnattendedExit::StationNotFound, "not-found", "", "no station has this key"};
        case KeyPageOutcome::DatabaseUnreachable:
        case KeyPageOutcome::FirebirdNotWorking:
            return {UnattendedExit::DatabaseUnreachable, "unreachable", "",
                    "the central customer database could not be opened"};
        case KeyPageOutcome::NoFtpServer:
            return {
                UnattendedExit::StepFailed, "failed", "",
                why.empty() ? "no FTP server of the station's ACCESS rows accepts a login" : why};
        default:
            return {UnattendedExit::StepFailed, "failed", "", "the station could not be loaded"};
    }
}

UnattendedResult refused(const std::string& code, const std::string& why) {
    return {UnattendedExit::Usage, "refused", code, why};
}

// Selects the kind as a user would on the summary page; a refusal when the page offers no such
// choice for the station's status. Continuing is always possible: the stored code decides.
std::optional<UnattendedResult> choose(View& view, RequestedInstall kind, const std::string& code) {
    if (kind == RequestedInstall::Default) {
        return std::nullopt;
    }
    struct Choice {
        InstallKind kind;
        const char* name;
    };
    const Choice choice =
        kind == RequestedInstall::New    ? Choice{InstallKind::New, "a new installation"}
        : kind == RequestedInstall::Undo ? Choice{InstallKind::Undo, "the undo"}
                                         : Choice{InstallKind::Continue, "continuing"};
    if (kind != RequestedInstall::Resume && !view.installKindOffered(choice.kind)) {
        return refused(code, std::string(choice.name) + " is not offered for status " + code);
    }
    view.chooseInstallKind(choice.kind);
    return std::nullopt;
}

}  // namespace

UnattendedResult runUnattended(WizardSession& session, View& view, const std::string& key,
                               RequestedInstall kind, const std::function<bool()>& interrupted) {
    Wizard& wizard = session.wizard();
    const std::string& code = session.state().storedCode;
    // The undo deletes local files only: it needs no FTP server.
    session.needFtp(kind == RequestedInstall::Undo ? FtpNeed::Never : FtpNeed::ToLoad);
    wizard.showKeyPage();
    // The field shows the key as the station lookup takes it.
    view.setStationKey(normalStationKey(key));
    wizard.confirmKey(key);
    if (interrupted()) {
        return {UnattendedExit::Cancelled, "cancelled", code, "cancelled by a signal"};
    }
    if (session.keyPageOutcome() != KeyPageOutcome::StationLoaded) {
        return keyPageResult(session.keyPageOutcome(), session.keyPageWhy());
    }
    // Nothing runs unrecorded: a log that cannot be written ends the run as --log would.
    if (std::string why = session.log().refusal(); !why.empty()) {
        return refused(code, std::move(why));
    }
    wizard.nextClicked();  // the summary page's rules decide what is offered
    if (auto refusal = choose(view, kind, code)) {
        return *refusal;
    }
    if (kind == RequestedInstall::Undo) {
        wizard.undoChosen();
        return {UnattendedExit::Installed, "undone", code, "the station starts anew at 10"};
    }
    if (interrupted()) {
        return {UnattendedExit::Cancelled, "cancelled", code, "cancelled by a signal"};
    }
    wizard.nextClicked();
    const InstallFlags& flags = session.state().flags;
    if (flags.done && !flags.failed) {
        return {UnattendedExit::Installed, "installed", code, "the station is installed"};
    }
    if (flags.cancelled && !flags.failed) {
        return {UnattendedExit::Cancelled, "cancelled", code,
                "cancelled; --resume continues where it stopped"};
    }
    return {UnattendedExit::StepFailed, "failed", code,
            "a step failed at status " + code + "; see the log"};
}

}  // namespace tillsetup
