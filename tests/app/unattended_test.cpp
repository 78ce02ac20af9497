// The real program in its unattended mode, on the project's Firebird and FTP servers: no window,
// no display, the same engine as the wizard.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <fstream>
#include <sstream>
#include <thread>

#include "core/settings.h"
#include "fixtures/install_world.h"
#include "install/step_table.h"
#include "support/shop_tree_suite.h"
#include "support/unreachable_host.h"
#include "unattended_process.h"

namespace tillsetup {
namespace {

using Lines = std::vector<std::string>;

// The raw value of a field of one JSON line: a number, or a text without its quotes.
std::string field(const std::string& line, const std::string& name) {
    const std::string key = "\"" + name + "\":";
    const auto at = line.find(key);
    if (at == std::string::npos) {
        return {};
    }
    auto begin = at + key.size();
    if (line[begin] == '"') {
        ++begin;
        return line.substr(begin, line.find('"', begin) - begin);
    }
    return line.substr(begin, line.find_first_of(",}", begin) - begin);
}

Lines events(const Lines& lines, const std::string& event) {
    Lines found;
    for (const auto& line : lines) {
        if (field(line, "event") == event) {
            found.push_back(line);
        }
    }
    return found;
}

std::string readText(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class Unattended : public testing::ShopTreeSuite {
protected:
    Unattended() : world(tree(), installDigests()) {
        settingsFile = dir.path() / "tillsetup.ini";
        logFile = dir.path() / "install.log";
        saveSettings(world.settings, settingsFile);
    }

    [[nodiscard]] std::vector<std::string> arguments(std::vector<std::string> extra) const {
        std::vector<std::string> all{
            "--settings", settingsFile.string(), "--unattended", "--progress", "json",
            "--log",      logFile.string()};
        all.insert(all.end(), extra.begin(), extra.end());
        return all;
    }

    // Runs the program to its end; its exit code, its lines in `output`, its errors in `errors`.
    int run(std::vector<std::string> extra) {
        testing::UnattendedProcess program(arguments(std::move(extra)));
        const int code = program.wait();
        output = program.lines();
        errors = program.errors();
        return code;
    }

    // Both outputs, for the failure messages.
    [[nodiscard]] std::string printed() const {
        std::string text;
        for (const auto& line : output) {
            text += line + "\n";
        }
        return text + errors;
    }

    // The steps that ended, by code and result ("30 ok").
    [[nodiscard]] Lines endedSteps() const {
        Lines steps;
        for (const auto& line : events(output, "step")) {
            if (field(line, "phase") == "end") {
                steps.push_back(field(line, "code") + " " + field(line, "result"));
            }
        }
        return steps;
    }

    // No password of the settings or of the FTP accounts in `text`.
    void expectNoSecret(const std::string& text) const {
        for (const std::string& secret :
             {world.settings.DbAdminPassword, world.settings.DefaultFtpPassword,
              world.settings.ArchivePassword, std::string("s3cret")}) {
            EXPECT_EQ(text.find(secret), std::string::npos) << "a password: " << secret;
        }
    }

    testing::TempDir dir;
    fixtures::InstallWorld world;
    std::filesystem::path settingsFile;
    std::filesystem::path logFile;
    Lines output;
    std::string errors;
};

TEST_F(Unattended, InstallsTheStationThenUndoesIt) {
    ASSERT_EQ(run({"--key", "demo-0001"}), 0) << printed();

    // One pass per step, in the order of the step table, each ended well.
    Lines expected;
    for (const StepRow& row : installSteps()) {
        expected.push_back(std::to_string(row.entries[1]) + " ok");
    }
    EXPECT_EQ(endedSteps(), expected) << printed();
    const Lines end = events(output, "end");
    ASSERT_EQ(end.size(), 1U);
    EXPECT_EQ(field(end[0], "outcome"), "installed");
    EXPECT_EQ(field(end[0], "exit"), "0");
    EXPECT_EQ(output.back(), end[0]) << "the end comes last";
    for (const auto& line : output) {
        EXPECT_EQ(line.rfind("{\"event\":", 0), 0U) << "not an event: " << line;
    }
    EXPECT_EQ(events(output, "error"), Lines{});
    EXPECT_EQ(world.centralCode(), "120");
    EXPECT_TRUE(std::filesystem::exists(world.image.host("C:\\Tillora\\orvacaisse.exe")));
    EXPECT_GT(world.localCount("CLIENT"), 0);
    expectNoSecret(printed());

    // The log: every report with its fate, the steps' durations, the downloads, no password.
    const std::string log = readText(logFile);
    for (const char* entry : {"report 19 info 10: reached the central database",
                              "report 120 info 120: reached the central database",
                              "step 30 end: ", " bytes in ", "run end: installed, status 120"}) {
        EXPECT_NE(log.find(entry), std::string::npos) << entry << "\n" << log;
    }
    EXPECT_FALSE(events(output, "download").empty());
    expectNoSecret(log);

    // The undo asks no question and starts the station anew.
    ASSERT_EQ(run({"--key", "DEMO-0001", "--undo"}), 0) << printed();
    EXPECT_EQ(field(events(output, "end").at(0), "outcome"), "undone");
    EXPECT_EQ(world.centralCode(), "10");
    EXPECT_EQ(world.log().back(), "10|10");
}

TEST_F(Unattended, AFailedStepResumesWhereItStopped) {
    // The POS folder cannot be created: the program files step fails.
    testing::writeFile(world.image.host("C:\\Tillora"), "a file");
    EXPECT_EQ(run({"--key", "DEMO-0001"}), 5) << printed();
    EXPECT_EQ(world.centralCode(), "49");
    const Lines end = events(output, "end");
    ASSERT_EQ(end.size(), 1U);
    EXPECT_EQ(field(end[0], "status"), "49") << "the code the central record holds";
    EXPECT_NE(readText(logFile).find("Journal d'installation : " + logFile.string()),
              std::string::npos)
        << "the error window names the log, in the station's language";

    std::filesystem::remove(world.image.host("C:\\Tillora"));
    world.ftp->clearCommands();
    ASSERT_EQ(run({"--key", "DEMO-0001", "--resume"}), 0) << printed();
    EXPECT_EQ(world.centralCode(), "120");
    EXPECT_EQ(endedSteps().front(), "49 ok") << printed();
    EXPECT_EQ(world.retrieved(), Lines{"serveurs.cfg"}) << "only the key page's download";
}

// A run without a kind after a stop continues, as the wizard does; the undo deletes local files
// only and needs no FTP server.
TEST_F(Unattended, ADefaultRunContinuesAndTheUndoNeedsNoFtpServer) {
    testing::writeFile(world.image.host("C:\\Tillora"), "a file");
    EXPECT_EQ(run({"--key", "DEMO-0001"}), 5) << printed();
    ASSERT_EQ(world.centralCode(), "49");
    std::filesystem::remove(world.image.host("C:\\Tillora"));

    ASSERT_EQ(run({"--key", "DEMO-0001"}), 0) << printed();
    EXPECT_EQ(endedSteps().front(), "49 ok") << printed();
    const Lines codes = world.loggedCodes();
    EXPECT_EQ(std::count(codes.begin(), codes.end(), "19"), 1) << "nothing started anew";

    world.stopFtp();
    ASSERT_EQ(run({"--key", "DEMO-0001", "--undo"}), 0) << printed();
    EXPECT_EQ(field(events(output, "end").at(0), "outcome"), "undone");
    EXPECT_EQ(world.centralCode(), "10");
    EXPECT_EQ(printed().find("Bad FTP Configuration"), std::string::npos) << printed();
}

TEST_F(Unattended, SigtermMidDownloadCancelsBetweenStepsAndResumeFinishes) {
    {
        testing::UnattendedProcess program(arguments({"--key", "DEMO-0001"}));
        bool downloadStep = false;
        for (auto line = program.readLine(); line; line = program.readLine()) {
            downloadStep =
                downloadStep || (field(*line, "event") == "step" && field(*line, "code") == "30");
            if (downloadStep && field(*line, "what") == "transfer") {
                program.signal(SIGTERM);
                break;
            }
        }
        EXPECT_EQ(program.wait(), 6) << program.output();
        output = program.lines();
    }
    const Lines steps = endedSteps();
    ASSERT_FALSE(steps.empty());
    EXPECT_EQ(steps.back(), "30 ok") << "the download step ran to its end";
    EXPECT_EQ(world.centralCode(), "39");

    ASSERT_EQ(run({"--key", "DEMO-0001", "--resume"}), 0) << printed();
    EXPECT_EQ(endedSteps().front(), "39 ok") << printed();
    EXPECT_EQ(world.centralCode(), "120");
}

// A signal while the FTP server keeps silent ends the wait at once, with no word of a bad FTP
// configuration: the server was never judged.
TEST_F(Unattended, SigtermWhileTheFtpServerIsSilentEndsTheWait) {
    testing::FtpServerOptions silent;
    silent.greetingDelaySeconds = 60;
    world.restartFtp(silent);
    testing::UnattendedProcess program(arguments({"--key", "DEMO-0001"}));
    for (int poll = 0; poll < 300 && world.ftp->commands().empty(); ++poll) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    ASSERT_EQ(world.ftp->commands(), Lines{"CONNECT"}) << "the key page waits for the greeting";
    const auto signalled = std::chrono::steady_clock::now();
    program.signal(SIGTERM);
    EXPECT_EQ(program.wait(), 6) << program.output();
    // Well before the 20 s the connection would otherwise wait.
    EXPECT_LT(std::chrono::steady_clock::now() - signalled, std::chrono::seconds(10));
    output = program.lines();
    errors = program.errors();
    EXPECT_EQ(printed().find("Bad FTP Configuration"), std::string::npos) << printed();
    EXPECT_EQ(field(events(output, "end").at(0), "outcome"), "cancelled") << printed();
}

struct ExitCase {
    const char* name;
    std::vector<std::string> arguments;
    std::function<void(Settings&)> settings;
    int code;
    const char* says;
};

void PrintTo(const ExitCase& exitCase, std::ostream* os) {
    *os << exitCase.name;
}

class UnattendedExit : public Unattended, public ::testing::WithParamInterface<ExitCase> {};

TEST_P(UnattendedExit, EachOutcomeHasItsExitCode) {
    const ExitCase& exitCase = GetParam();
    if (exitCase.settings) {
        exitCase.settings(world.settings);
        saveSettings(world.settings, settingsFile);
    }
    EXPECT_EQ(run(exitCase.arguments), exitCase.code) << printed();
    EXPECT_NE(printed().find(exitCase.says), std::string::npos) << printed();
    EXPECT_EQ(world.log(), Lines{}) << "nothing was reported";
}

const ExitCase kExitCases[] = {
    {"NoKey", {}, nullptr, 2, "--key"},
    {"TwoKinds", {"--key", "DEMO-0001", "--new", "--resume"}, nullptr, 2, "--new, --resume"},
    {"BadProgress", {"--key", "DEMO-0001", "--progress", "xml"}, nullptr, 2, "xml"},
    {"UndoNotOffered", {"--key", "DEMO-0001", "--undo"}, nullptr, 2, "not offered for status 10"},
    {"StationNotFound", {"--key", "NOPE-0000"}, nullptr, 3, "\"outcome\":\"not-found\""},
    {"DatabaseUnreachable",
     {"--key", "DEMO-0001"},
     [](Settings& s) {
         s.CustomerMasterPath = std::string(testing::kUnreachableHost) + ":/central/custmaster.fdb";
     },
     4,
     "\"outcome\":\"unreachable\""},
};

// A log that cannot be written refuses the run before anything runs: a link is never written
// through, and nothing is lost silently.
TEST_F(Unattended, ALogThatCannotBeWrittenIsRefusedFirst) {
    const auto target = dir.path() / "target.txt";
    testing::writeFile(target, "not a log");
    std::filesystem::create_symlink(target, dir.path() / "link.log");
    std::filesystem::create_directories(dir.path() / "folder.log");
    const struct {
        std::filesystem::path log;
        const char* says;
    } cases[] = {
        {dir.path() / "link.log", "a link, which the log is never written through"},
        {dir.path() / "folder.log", "a folder"},
        {target / "under-a-file.log", "Not a directory"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.log.string());
        EXPECT_EQ(run({"--key", "DEMO-0001", "--log", c.log.string()}), 2) << printed();
        EXPECT_NE(errors.find("--log " + c.log.string() + " cannot take the log: " + c.says),
                  std::string::npos)
            << printed();
        EXPECT_EQ(output, Lines{}) << "nothing ran";
    }
    EXPECT_EQ(readText(target), "not a log");
    EXPECT_EQ(world.log(), Lines{}) << "nothing was reported";
}

// A faulty settings line is refused, not passed over: the run names the line, says nothing was
// done, and does not claim to have ignored what stopped it.
TEST_F(Unattended, AFaultySettingsLineRefusesTheRun) {
    {
        std::ofstream out(settingsFile, std::ios::app);
        out << "Colour=blue\n";
    }
    EXPECT_EQ(run({"--key", "DEMO-0001"}), 2) << printed();
    EXPECT_NE(errors.find("unknown setting 'Colour'"), std::string::npos) << printed();
    EXPECT_NE(errors.find("nothing was done"), std::string::npos) << printed();
    EXPECT_EQ(errors.find("ignored"), std::string::npos) << printed();
    EXPECT_EQ(output, Lines{}) << "nothing ran";
    EXPECT_EQ(world.log(), Lines{}) << "nothing was reported";
}

INSTANTIATE_TEST_SUITE_P(Outcomes, UnattendedExit, ::testing::ValuesIn(kExitCases),
                         [](const auto& instance) { return std::string(instance.param.name); });

}  // namespace
}  // namespace tillsetup
