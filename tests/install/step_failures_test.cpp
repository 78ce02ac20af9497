// Every way a step can fail, or succeed without its report reaching the central database, as the
// unattended mode and the window tell it: the central log, the code the central record keeps, the
// end's status and exit code, and the step the error window names. On the project's Firebird and
// FTP servers and the real 7-Zip.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "install_flow.h"
#include "shell/unattended_install.h"

namespace tillsetup::testing {
namespace {

using Codes = std::vector<std::string>;

struct StepFailure {
    const char* name;
    const char* injectAt;  // the code whose pass brings the fault
    std::function<void(InstallFlow&)> inject;
    Codes lastReports;     // the central log's last rows, "code|info"
    const char* stored;    // the central record's code, as the end tells it
    const char* stepLine;  // the error window's line that names the step
    const char* why;       // a part of the reason
    UnattendedExit exit;
};

void PrintTo(const StepFailure& failure, std::ostream* out) {
    *out << failure.name;
}

class StepFailures : public InstallFlow, public ::testing::WithParamInterface<StepFailure> {};

TEST_P(StepFailures, TellTheStoredCodeTheFailedStepAndTheReason) {
    const StepFailure& failure = GetParam();
    view.onProcessMessages = [this, &failure, done = false]() mutable {
        if (!done && state().station.cp_ps_code == failure.injectAt) {
            done = true;
            failure.inject(*this);
        }
    };
    const UnattendedResult result = runUnattended(*session, view, fixtures::InstallWorld::kKey,
                                                  RequestedInstall::Default, [] { return false; });

    const Codes log = world.log();
    ASSERT_GE(log.size(), failure.lastReports.size());
    EXPECT_EQ(Codes(log.end() - static_cast<std::ptrdiff_t>(failure.lastReports.size()), log.end()),
              failure.lastReports)
        << ::testing::PrintToString(log);
    EXPECT_EQ(world.centralCode(), failure.stored);
    EXPECT_EQ(result.code, failure.stored) << "the end tells the stored code";
    EXPECT_EQ(result.exit, failure.exit);
    EXPECT_EQ(result.outcome, "failed");
    ASSERT_EQ(view.errorWindows.size(), 1U);
    const auto& lines = view.errorWindows[0].lines;
    ASSERT_GE(lines.size(), 3U);
    EXPECT_EQ(lines[1], failure.stepLine) << ::testing::PrintToString(lines);
    EXPECT_NE(lines[2].find(failure.why), std::string::npos) << lines[2];
    EXPECT_NE(readFile(logFile()).find("run end: failed, status " + std::string(failure.stored)),
              std::string::npos);
}

const StepFailure kStepFailures[] = {
    {"WorkFolder",
     "20",
     [](auto& t) {
         const auto folder = t.host(t.state().workFolder);
         std::filesystem::remove_all(folder);
         writeFile(folder, "in the way");
     },
     {"19|10", "28|20"},
     "28",
     "Dossier de travail (statut 28)",
     "le dossier de travail",
     UnattendedExit::StepFailed},
    // One download fails, the two after it succeed: the failure is reported last.
    {"Download",
     "30",
     [](auto& t) { std::filesystem::rename(t.ftpTree() / "zip", t.ftpTree() / "zip.gone"); },
     {"38|30", "39|30", "39|30", "38|30"},
     "38",
     "T\xC3\xA9l\xC3\xA9"
     "chargement (statut 38)",
     "le dossier FTP zip",
     UnattendedExit::StepFailed},
    {"Unpack",
     "40",
     [](auto& t) { writeFile(t.host(t.state().workFolder + "tillora64.zip"), "not a zip"); },
     {"48|40"},
     "48",
     "D\xC3\xA9"
     "compression (statut 48)",
     "7-Zip ended with exit code 2",
     UnattendedExit::StepFailed},
    {"ProgramFiles",
     "50",
     [](auto& t) { std::filesystem::remove_all(t.host(t.state().workFolder + "tillora")); },
     {"58|50"},
     "58",
     "Copie du programme (statut 58)",
     "tillora",
     UnattendedExit::StepFailed},
    {"Templates",
     "60",
     [](auto& t) { std::filesystem::remove(t.host(t.state().workFolder + "template_fr.zip")); },
     {"78|60"},
     "78",
     "Mod\xC3\xA8"
     "les (statut 78)",
     "template_fr.zip",
     UnattendedExit::StepFailed},
    {"ConfigurationFileUnwritable",
     "80",
     [](auto& t) { std::filesystem::create_directories(t.host("C:\\Tillora\\TILLORA.pos")); },
     {"79|60", "88|88"},
     "88",
     "Configuration (statut 88)",
     "TILLORA.pos",
     UnattendedExit::StepFailed},
    // A value the file cannot hold as given fails the step and is named.
    {"StationValueWithALineBreak",
     "80",
     [](auto& t) { t.state().station.CP_NOM_SERVER_ALIAS = "SHOP\nAliasCentrale=forged"; },
     {"88|88"},
     "88",
     "Configuration (statut 88)",
     "NomServerAlias",
     UnattendedExit::StepFailed},
    {"Database",
     "90",
     [](auto& t) { t.state().station.PPA_POSDB = "MISSING.FDB"; },
     {"98|error_connect"},
     "98",
     "Base de donn\xC3\xA9"
     "es (statut 98)",
     "could not be opened",
     UnattendedExit::StepFailed},
    {"ClosureCounters",
     "100",
     [](auto& t) { t.state().station.cp_pos_nr = "x2"; },
     {"108|100"},
     "108",
     "Cl\xC3\xB4"
     "tures (statut 108)",
     "'x2'",
     UnattendedExit::StepFailed},
    // Its success not reported: the step fails at once with that reason.
    {"ClosureCountersUnreported",
     "100",
     [](auto& t) { t.world.refuseReports(true); },
     {"99|90", "109|100"},
     "99",
     "Cl\xC3\xB4"
     "tures (statut 99)",
     "son statut n'a pas atteint la base clients centrale",
     UnattendedExit::StepFailed},
    // The last report refused: never installed, and never logged as reached; the failure is the
    // final step's own.
    {"FinalReportRefused",
     "120",
     [](auto& t) { t.world.refuseReports(true); },
     {"119|110", "128|120"},
     "119",
     "Install\xC3\xA9"
     " (statut 119)",
     "son statut n'a pas atteint la base clients centrale",
     UnattendedExit::StepFailed},
};

INSTANTIATE_TEST_SUITE_P(EveryStep, StepFailures, ::testing::ValuesIn(kStepFailures),
                         [](const auto& instance) { return std::string(instance.param.name); });

TEST_F(InstallFlow, ARefusedLogRowIsLoggedAsRefusedAndTheStationIsStillInstalled) {
    world.customer.customer().execute({
        "create exception no_log_rows 'log rows refused'",
        "create trigger refuse_log_rows for pos_log before insert as begin"
        " exception no_log_rows; end",
    });
    const UnattendedResult result = runUnattended(*session, view, fixtures::InstallWorld::kKey,
                                                  RequestedInstall::Default, [] { return false; });

    EXPECT_EQ(result.exit, UnattendedExit::Installed);
    EXPECT_EQ(world.centralCode(), "120");
    const std::string log = readFile(logFile());
    EXPECT_NE(log.find("report 120 info 120: station record updated, its pos_log row REFUSED"),
              std::string::npos)
        << log;
    EXPECT_EQ(log.find("reached the central database"), std::string::npos) << log;
}

TEST_F(InstallFlow, ATicketPrinterNamedWithBlanksAroundIsAddedTrimmed) {
    world.customer.customer().execute(
        {"update cust_post set CP_GENTEXT = '  Generic Ticket  ' where cp_pkey = '1'"});
    const UnattendedResult result = runUnattended(*session, view, fixtures::InstallWorld::kKey,
                                                  RequestedInstall::Default, [] { return false; });

    EXPECT_EQ(result.exit, UnattendedExit::Installed);
    const std::string printers = readFile(world.image.root() / "printers.ini");
    EXPECT_NE(printers.find("[Generic Ticket]"), std::string::npos) << printers;
    EXPECT_NE(printers.find("Comment=CV:Generic Ticket_COM1"), std::string::npos) << printers;
    ASSERT_EQ(view.errorWindows.size(), 1U);
    EXPECT_EQ(view.errorWindows[0].lines.size(), 1U) << "nothing is missing";
}

TEST_F(InstallFlow, AMissingTicketPrinterIsToldAndTheInstallationGoesOn) {
    // The spooler refuses the name: Windows allows no comma in a printer's name.
    world.customer.customer().execute(
        {"update cust_post set CP_GENTEXT = 'Ticket,Left' where cp_pkey = '1'"});
    const UnattendedResult result = runUnattended(*session, view, fixtures::InstallWorld::kKey,
                                                  RequestedInstall::Default, [] { return false; });

    EXPECT_EQ(result.exit, UnattendedExit::Installed);
    ASSERT_EQ(view.errorWindows.size(), 1U);
    const auto& lines = view.errorWindows[0].lines;
    ASSERT_EQ(lines.size(), 2U);
    EXPECT_EQ(lines[1].rfind("Manquant : l'imprimante de tickets 'Ticket,Left' (port COM1", 0), 0U)
        << lines[1];
    EXPECT_NE(readFile(logFile()).find("warning: l'imprimante de tickets 'Ticket,Left'"),
              std::string::npos);
}

}  // namespace
}  // namespace tillsetup::testing
