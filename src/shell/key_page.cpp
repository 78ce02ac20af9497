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
        text += failure.where.empty()
                    ? failure.why
                    : fillIn(parts_.texts.message(texts::kFtpNotAnswering.code,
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
        "Please contact Corvane, Customer database are not available (" +
        parts_.customers.location + ")"};
    for (auto& line : platform::splitLines(parts_.customers.failureText)) {
        lines.push_back(std::move(line));
    }
    parts_.errorWindow.prepareFor(ErrorWindowKind::Error);
    parts_.errorWindow.setLines(std::move(lines));
    parts_.errorWindow.showIn(parts_.view);
}

void KeyPage::showFirebirdNotWorking() {
    parts_.errorWindow.prepareFor(ErrorWindowKind::Error);
    // The window's heading alone says nothing: the connection's own reason follows it.
    parts_.errorWindow.addLines({"The central customer database (" + parts_.customers.location +
                                 ") could not be opened on this machine."});
    parts_.errorWindow.addLines(platform::splitLines(parts_.customers.failureText));
    parts_.errorWindow.showIn(parts_.view);
    parts_.view.openDocument(parts_.settings.SupportPageUrl);
}

void KeyPage::mapHosts() {
    StationRecord& station = parts_.state.station;
    const auto& paths = parts_.os.paths();
    station.cus_base_pos = convertDomain(paths, parts_.state.workFolder, station.cus_base_pos);
    if (!station.CP_BASE_CENTRALE.empty()) {
        station.CP_BASE_CENTRALE =
            convertDomain(paths, parts_.state.workFolder, station.CP_BASE_CENTRALE);
    }
}

void KeyPage::startOver() {
    WizardState& state = parts_.state;
    state.station.clearTexts();
    state.storedCode.clear();
    state.installBlocked.clear();
    why_.clear();
    state.workFolder = workFolderPath(parts_.os);
    makeWorkFolder(state.workFolder, parts_.os);
}

std::optional<KeyPageOutcome> KeyPage::openCustomerDatabase() {
    WizardState& state = parts_.state;
    const std::string firebirdRoot = platform::trimBlanks(firebirdRootFolder(parts_.os));

    // Firebird is installed again only when the fault is on this machine: a wrong password or a
    // central server that is down would otherwise cost the station its working server.
    if (parts_.customers.connect()) {
        return std::nullopt;
    }
    if (!parts_.customers.firebirdMissingHere()) {
        showDatabaseUnreachable();
        return KeyPageOutcome::DatabaseUnreachable;
    }
    FirebirdRuntime runtime{parts_.os, parts_.view, parts_.settings, parts_.pause};
    const std::string notUnpacked = provisionFirebird(runtime, parts_.downloads, state.workFolder,
                                                      ftpLogin(state.ftpSettings), firebirdRoot);
    if (parts_.customers.connect()) {
        return std::nullopt;
    }
    parts_.view.showMessage(firebirdErrorMessage(parts_.customers.failureText));
    if (!notUnpacked.empty()) {
        // The database was never the cause: Firebird could not be installed.
        why_ = "Firebird was not installed: " + notUnpacked;
        parts_.errorWindow.prepareFor(ErrorWindowKind::Error);
        parts_.errorWindow.addLines({why_});
        parts_.errorWindow.showIn(parts_.view);
        return KeyPageOutcome::FirebirdRefused;
    }
    if (!parts_.customers.firebirdMissingHere()) {
        showDatabaseUnreachable();
        return KeyPageOutcome::DatabaseUnreachable;
    }
    showFirebirdNotWorking();
    return KeyPageOutcome::FirebirdNotWorking;
}

std::optional<KeyPageOutcome> KeyPage::loadStation(const StationKey& key) {
    WizardState& state = parts_.state;
    StationRecord& station = state.station;
    bool found = false;
    bool unreadable = false;
    try {
        found = loadStationRecord(parts_.customers, station, key);
    } catch (const UnreadableStationRecord& error) {
        unreadable = true;
        parts_.view.showMessage(error.what());
    }
    if (!found) {
        std::string text = "Error : Please contact Corvane Helpdesk";
        if (!unreadable) {
            // The key as it was looked up, so that a typing error shows.
            text = fillIn(parts_.texts.message(texts::kNoStationForKey.code,
                                               texts::kNoStationForKey.english),
                          {"'" + key.text() + "'"}) +
                   "\n" + text;
        }
        parts_.view.showMessage(text);
        return KeyPageOutcome::StationNotFound;
    }
    state.storedCode = station.cp_ps_code;
    // From here on the program's own texts speak the station's language.
    parts_.texts.useLanguage(station.cp_lng_code);
    return std::nullopt;
}

KeyPage::FtpSearch KeyPage::findFtpServer() {
    WizardState& state = parts_.state;
    // The working row's host, login, password and passive flag are in ftpSettings from here on.
    // While the rows are tried the window stays painted, and a request to close ends the wait.
    const bool closingBefore = state.flags.cancelled;
    const auto closing = [&state, closingBefore] {
        return !closingBefore && state.flags.cancelled;
    };
    std::optional<std::size_t> working;
    std::vector<FtpAccountFailure> failures;
    {
        const FtpWaitingScope waiting(parts_.ftpClient,
                                      [&] { return parts_.view.processMessages() && !closing(); });
        working = findFtpAccount(parts_.ftpClient, parts_.customers.readFtpAccounts(),
                                 state.ftpSettings, failures);
    }
    if (working) {
        return {.working = true, .end = std::nullopt};
    }
    if (closing()) {
        // Closed while waiting: no server was found wanting.
        return {.working = false, .end = KeyPageOutcome::Failed};
    }
    if (ftpNeed_ != FtpNeed::Never) {
        why_ = noFtpServerMessage(failures);
        parts_.view.showMessage(why_);
        // The undo deletes local files only: a station that offers it is not kept from it.
        if (ftpNeed_ == FtpNeed::ToLoad || !undoOffered(state.station.cp_ps_code)) {
            return {.working = false, .end = KeyPageOutcome::NoFtpServer};
        }
        state.installBlocked = parts_.texts.message(texts::kOnlyUndoWithoutFtp.code,
                                                    texts::kOnlyUndoWithoutFtp.english);
    }
    return {};
}

void KeyPage::mapHostsThroughServer(bool serverWorks) {
    if (serverWorks) {
        const DownloadOutcome mapping = parts_.downloads.downloadFile(
            "srv", parts_.state.workFolder, ftpLogin(parts_.state.ftpSettings), kServerMappingFile,
            true);
        if (!mapping.failures.empty()) {
            parts_.view.showMessage(mapping.failures);
        }
    }
    mapHosts();
}

void KeyPage::loadTexts() {
    const std::string& language = parts_.state.station.cp_lng_code;
    parts_.texts.loadMessages(parts_.customers, parts_.view, language);
    parts_.texts.loadStages(parts_.customers, parts_.view, language);
}

void KeyPage::mapHostsAgain() {
    try {
        mapHosts();  // a mapped host that is itself mapped is thus mapped twice
    } catch (const std::exception&) {
        // A second mapping that fails is ignored: the hosts mapped the first time stand.
    }
}

void KeyPage::showSummary() {
    const WizardState& state = parts_.state;
    const StationRecord& station = state.station;
    parts_.texts.applyWindowTexts(parts_.view);
    resetProgress(parts_.view);
    showStoredProgress(parts_.view, station.cp_ps_code);
    // Continuing is offered from the first look at the summary, and chosen where an
    // installation was started and stopped; the summary says what Next will do.
    chooseOnArrival(parts_.view, station.cp_ps_code);
    showSummaryLines(parts_.view, station, parts_.texts, state.installBlocked);
    parts_.view.showPage(Page::Summary);
}

KeyPageOutcome KeyPage::confirmKey(const std::string& typedKey) {
    const StationKey key(typedKey);
    startOver();
    if (const auto failed = openCustomerDatabase()) {
        return *failed;
    }
    if (const auto failed = loadStation(key)) {
        return *failed;
    }
    const FtpSearch ftp = findFtpServer();
    if (ftp.end) {
        return *ftp.end;
    }
    mapHostsThroughServer(ftp.working);
    parts_.view.enableButton(WizardButton::Next, parts_.state.installBlocked.empty());
    loadTexts();
    mapHostsAgain();
    parts_.state.configFolder = configFolderOf(parts_.state.station);
    showSummary();
    return KeyPageOutcome::StationLoaded;
}

}  // namespace tillsetup
