#include "shell/key_page.h"

#include <optional>

#include "shell/station_summary.h"

#include "firebird/detection.h"
#include "firebird/provision_firebird.h"
#include "install/ftp_login.h"
#include "install/install_texts.h"
#include "install/progress_display.h"
#include "platform/text_split.h"
#include "platform/text_trim.h"
#include "posconfig/work_folders.h"
#include "provisioning/load_station_record.h"
#include "provisioning/station_key.h"
#include "transfer/convert_domain.h"

namespace tillsetup {
namespace {

// The connection's failure once Firebird was installed, with Firebird's own text.
std::string firebirdErrorMessage(const std::string& failureText) {
    return "Error with Firebird, please restart your computer or install Firebird Manually\n\n" +
           failureText + "\n";
}

}  // namespace

std::string KeyPage::noFtpServerMessage(const std::vector<FtpAccountFailure>& failures) const {
    // A server that does not answer is no configuration fault: say which one is down.
    std::string text;
    bool configuration = failures.empty();
    for (const FtpAccountFailure& failure : failures) {
        text += failure.where.empty() ? failure.why
                                      : fillIn(p_.texts.message(texts::kFtpNotAnswering.code,
                                                                texts::kFtpNotAnswering.english),
                                               {failure.where});
        text += "\n";
        configuration = configuration || failure.where.empty();
    }
    if (configuration) {
        text += "Error : Bad FTP Configuration in ACCESS";
    } else {
        text.pop_back();
    }
    return text;
}

void KeyPage::showDatabaseUnreachable() {
    std::vector<std::string> lines = {
        "Please contact Corvane, Customer database are not available (" + p_.customers.location +
        ")"};
    for (auto& line : platform::splitLines(p_.customers.failureText)) {
        lines.push_back(std::move(line));
    }
    p_.errorWindow.prepareFor(ErrorWindowKind::Error);
    p_.errorWindow.setLines(std::move(lines));
    p_.errorWindow.showIn(p_.view);
}

void KeyPage::showFirebirdNotWorking() {
    p_.errorWindow.prepareFor(ErrorWindowKind::Error);
    // The window's heading alone says nothing: the connection's own reason follows it.
    std::vector<std::string> lines = p_.errorWindow.content().lines;
    lines.push_back("The central customer database (" + p_.customers.location +
                    ") could not be opened on this machine.");
    for (auto& line : platform::splitLines(p_.customers.failureText)) {
        lines.push_back(std::move(line));
    }
    p_.errorWindow.setLines(std::move(lines));
    p_.errorWindow.showIn(p_.view);
    p_.view.openDocument(p_.settings.SupportPageUrl);
}

void KeyPage::mapHosts() {
    StationRecord& station = p_.state.station;
    const auto& paths = p_.os.paths();
    station.cus_base_pos = convertDomain(paths, p_.state.workFolder, station.cus_base_pos);
    if (!station.CP_BASE_CENTRALE.empty()) {
        station.CP_BASE_CENTRALE =
            convertDomain(paths, p_.state.workFolder, station.CP_BASE_CENTRALE);
    }
}

KeyPageOutcome KeyPage::confirmKey() {
    WizardState& state = p_.state;
    StationRecord& station = state.station;
    station.clearTexts();
    state.storedCode.clear();
    state.installBlocked.clear();
    why_.clear();
    state.workFolder = workFolderPath(p_.os);
    makeWorkFolder(state.workFolder, p_.os);
    const std::string firebirdRoot = platform::trimBlanks(firebirdRootFolder(p_.os));

    // Firebird is installed again only when the fault is on this machine: a wrong password or a
    // central server that is down would otherwise cost the station its working server.
    if (!p_.customers.connect()) {
        if (!p_.customers.firebirdMissingHere()) {
            showDatabaseUnreachable();
            return KeyPageOutcome::DatabaseUnreachable;
        }
        FirebirdRuntime runtime{p_.os, p_.view, p_.settings, p_.pause};
        const std::string notUnpacked = provisionFirebird(
            runtime, p_.downloads, state.workFolder, ftpLogin(state.ftpSettings), firebirdRoot);
        if (!p_.customers.connect()) {
            p_.view.showMessage(firebirdErrorMessage(p_.customers.failureText));
            if (!notUnpacked.empty()) {
                // The database was never the cause: Firebird could not be installed.
                why_ = "Firebird was not installed: " + notUnpacked;
                p_.errorWindow.prepareFor(ErrorWindowKind::Error);
                std::vector<std::string> lines = p_.errorWindow.content().lines;
                lines.push_back(why_);
                p_.errorWindow.setLines(std::move(lines));
                p_.errorWindow.showIn(p_.view);
                return KeyPageOutcome::FirebirdRefused;
            }
            if (!p_.customers.firebirdMissingHere()) {
                showDatabaseUnreachable();
                return KeyPageOutcome::DatabaseUnreachable;
            }
            showFirebirdNotWorking();
            return KeyPageOutcome::FirebirdNotWorking;
        }
    }

    bool found = false;
    bool unreadable = false;
    try {
        found = loadStationRecord(p_.customers, station, p_.view.stationKey());
    } catch (const UnreadableStationRecord& error) {
        unreadable = true;
        p_.view.showMessage(error.what());
    }
    if (!found) {
        std::string text = "Error : Please contact Corvane Helpdesk";
        if (!unreadable) {
            // The key as it was looked up, so that a typing error shows.
            text = fillIn(p_.texts.message(texts::kNoStationForKey.code,
                                           texts::kNoStationForKey.english),
                          {"'" + normalStationKey(p_.view.stationKey()) + "'"}) +
                   "\n" + text;
        }
        p_.view.showMessage(text);
        return KeyPageOutcome::StationNotFound;
    }
    state.storedCode = station.cp_ps_code;
    // From here on the program's own texts speak the station's language.
    p_.texts.useLanguage(station.cp_lng_code);

    // The working row's host, login, password and passive flag are in ftpSettings from here on.
    // While the rows are tried the window stays painted, and a request to close ends the wait.
    const bool closingBefore = state.flags.cancelled;
    const auto closing = [&state, closingBefore] {
        return !closingBefore && state.flags.cancelled;
    };
    std::optional<std::size_t> working;
    std::vector<FtpAccountFailure> failures;
    {
        const FtpWaitingScope waiting(p_.ftpClient,
                                      [&] { return p_.view.processMessages() && !closing(); });
        working = findFtpAccount(p_.ftpClient, p_.customers.readFtpAccounts(), state.ftpSettings,
                                 failures);
    }
    if (!working && closing()) {
        return KeyPageOutcome::Failed;  // closed while waiting: no server was found wanting
    }
    if (!working && ftpNeed_ != FtpNeed::Never) {
        why_ = noFtpServerMessage(failures);
        p_.view.showMessage(why_);
        // The undo deletes local files only: a station that offers it is not kept from it.
        if (ftpNeed_ == FtpNeed::ToLoad || !undoOffered(station.cp_ps_code)) {
            return KeyPageOutcome::NoFtpServer;
        }
        state.installBlocked =
            p_.texts.message(texts::kOnlyUndoWithoutFtp.code, texts::kOnlyUndoWithoutFtp.english);
    }

    if (working) {
        const DownloadOutcome mapping = p_.downloads.downloadFile(
            "srv", state.workFolder, ftpLogin(state.ftpSettings), kServerMappingFile, true);
        if (!mapping.failures.empty()) {
            p_.view.showMessage(mapping.failures);
        }
    }
    mapHosts();
    p_.view.enableButton(WizardButton::Next, state.installBlocked.empty());
    p_.texts.loadMessages(p_.customers, p_.view, station.cp_lng_code);
    p_.texts.loadStages(p_.customers, p_.view, station.cp_lng_code);
    try {
        mapHosts();  // a mapped host that is itself mapped is thus mapped twice
    } catch (const std::exception&) {
        // A second mapping that fails is ignored: the hosts mapped the first time stand.
    }
    state.configFolder = configFolderOf(station);
    p_.texts.applyWindowTexts(p_.view);
    resetProgress(p_.view);
    showStoredProgress(p_.view, station.cp_ps_code);
    // Continuing is offered from the first look at the summary, and chosen where an
    // installation was started and stopped; the summary says what Next will do.
    chooseOnArrival(p_.view, station.cp_ps_code);
    showSummaryLines(p_.view, station, p_.texts, state.installBlocked);
    p_.view.showPage(Page::Summary);
    return KeyPageOutcome::StationLoaded;
}

}  // namespace tillsetup
