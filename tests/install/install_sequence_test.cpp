// The installation through the wizard's logic, on the project's Firebird and FTP servers and the
// real 7-Zip.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <set>

#include "fixtures/posdb/shop_fixture.h"
#include "install/install_sequence.h"
#include "install_flow.h"
#include "platform/ini_file.h"
#include "platform/paths.h"
#include "platform/posix/image_builtins.h"
#include "posconfig/config_file.h"

namespace tillsetup::testing {
namespace {

using Codes = std::vector<std::string>;

// The reports of a whole installation from code 10, in the order of the step table.
const Codes kWholeRun = {"19", "29", "39", "39",  "39",  "49", "59",
                         "79", "89", "99", "109", "119", "120"};

int linksNamedTillora(const std::filesystem::path& root) {
    int links = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
        links += entry.path().filename() == "Tillora.lnk" ? 1 : 0;
    }
    return links;
}

// The files below a host folder, as paths relative to it with "/".
std::set<std::string> filesBelow(const std::filesystem::path& root) {
    std::set<std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
        if (entry.is_regular_file()) {
            files.insert(entry.path().lexically_relative(root).generic_string());
        }
    }
    return files;
}

long long count(const std::vector<std::string>& names, const std::string& name) {
    return std::count(names.begin(), names.end(), name);
}

class InstallSequenceTest : public InstallFlow {
public:
    // Runs `action` once, at the start of the first pass whose code is `code`: the box of the
    // step before is ticked only after that step, so a mid-step code does not count.
    void atCode(const std::string& code, std::function<void()> action) {
        const int previousBox = std::stoi(code) / 10 - 1;
        view.onProcessMessages = [this, code, previousBox, action = std::move(action),
                                  done = false]() mutable {
            if (!done && state().station.cp_ps_code == code &&
                (previousBox < 1 || view.stageDone(previousBox))) {
                done = true;
                action();
            }
        };
    }
    // Cancels (confirmed) as soon as the code differs from `code`, that is after one step.
    void cancelAfterStepOf(const std::string& code) {
        view.onProcessMessages = [this, code] {
            if (state().station.cp_ps_code != code && session->wizard().installing()) {
                view.confirmAnswers = {true};
                session->wizard().cancelClicked();
            }
        };
    }
    [[nodiscard]] std::string configValue(const std::string& section, const std::string& key) {
        const auto ini = platform::IniFile::load(host("C:\\Tillora\\TILLORA.pos"));
        return ini.get(section, key, "<none>");
    }
    [[nodiscard]] bool printerAdded(const std::string& name) {
        const auto printers = platform::IniFile::load(world.image.root() / "printers.ini");
        return printers.findSection(name) != nullptr;
    }
};

TEST_F(InstallSequenceTest, InstallsTheStationFromTenTo120) {
    openStation();
    world.ftp->clearCommands();
    next();

    EXPECT_EQ(view.messages, Codes{});
    EXPECT_EQ(world.loggedCodes(), kWholeRun);
    EXPECT_EQ(world.centralCode(), "120");
    EXPECT_EQ(state().station.cp_ps_code, "120");

    // Program, templates and configuration in the POS folder.
    EXPECT_TRUE(std::filesystem::exists(host("C:\\Tillora\\orvacaisse.exe")));
    EXPECT_TRUE(std::filesystem::exists(host("C:\\Tillora\\data\\read me.txt")));
    EXPECT_TRUE(std::filesystem::exists(host("C:\\Tillora\\ticket.tpl")));
    EXPECT_EQ(configValue("Orvalis", "Poste"), "2");
    EXPECT_NE(configValue("Orvalis\\Caisse", "dbf"), "<none>");

    // The local database filled from the shop; the station registered there.
    EXPECT_EQ(world.localCount("DEVISES"),
              fixtures::expectedCopiedRows(fixtures::smallShop(), "DEVISES"));
    EXPECT_EQ(world.localCount("CLIENT"),
              fixtures::expectedCopiedRows(fixtures::smallShop(), "CLIENT"));
    EXPECT_EQ(world.shopValue("select count(*) from postes where num_poste = 2"), 1);

    // The technician finds the work folder on the clipboard, never the archives' password.
    EXPECT_EQ(view.clipboard, platform::withFinalBackslash(state().workFolder));

    // The local database opened at once: no Firebird package was fetched.
    EXPECT_EQ(count(world.retrieved(), "FireBird25.zip"), 0);
    EXPECT_EQ(count(world.retrieved(), "tillora64.zip"), 1);

    EXPECT_EQ(linksNamedTillora(world.image.root()), 3);
    EXPECT_TRUE(printerAdded("Generic Ticket"));
    EXPECT_EQ(world.image.os()
                  .registry()
                  .readString(platform::RegistryRoot::LocalMachine,
                              platform::posix::kRegisteredServersKey, "C:\\Tillora\\midas.dll")
                  .value_or("<none>"),
              "1");

    // Every box ticked; the information window ended the program.
    for (int box = 1; box <= 12; ++box) {
        EXPECT_TRUE(view.stageDone(box)) << box;
    }
    ASSERT_EQ(view.errorWindows.size(), 1U);
    EXPECT_FALSE(view.errorWindows[0].helpdeskVisible);
    EXPECT_TRUE(view.terminated);
    EXPECT_TRUE(view.buttonEnabled(WizardButton::Next));

    // The wizard keeps the local installation log as the unattended mode does.
    const std::string log = readFile(logFile());
    for (const char* entry : {"report 19 info 10: reached the central database",
                              "step 90 end: ", "run end: installed, status 120"}) {
        EXPECT_NE(log.find(entry), std::string::npos) << entry << "\n" << log;
    }
}

// A fault at one step ends the run with its code and the error window; once the fault is gone
// the installation is finished from where the fault left it.
struct Fault {
    const char* name;
    const char* injectAt;  // the code whose pass brings the fault
    std::function<void(InstallSequenceTest&)> inject;
    std::function<void(InstallSequenceTest&)> repair;
    const char* memoryCode;   // in memory after the failed run
    const char* centralCode;  // reported last
    const char* detail;       // a part of the error window's text
    bool startAnew;           // a failure code can only be left by a new installation
};

class ResumptionTest : public InstallSequenceTest, public ::testing::WithParamInterface<Fault> {};

TEST_P(ResumptionTest, AFaultEndsTheRunAndTheNextRunFinishes) {
    const Fault& fault = GetParam();
    openStation();
    atCode(fault.injectAt, [this, &fault] { fault.inject(*this); });
    next();

    EXPECT_EQ(state().station.cp_ps_code, fault.memoryCode);
    EXPECT_EQ(world.centralCode(), fault.centralCode);
    ASSERT_EQ(view.errorWindows.size(), 1U);
    std::string text;
    for (const auto& line : view.errorWindows[0].lines) {
        text += line + "\n";
    }
    EXPECT_NE(text.find(fault.detail), std::string::npos) << text;
    EXPECT_NE(text.find("Journal d'installation : " + logFile().string()), std::string::npos)
        << text;
    EXPECT_FALSE(view.terminated);
    EXPECT_TRUE(view.buttonEnabled(WizardButton::Next));
    EXPECT_FALSE(session->wizard().installing());

    fault.repair(*this);
    view.onProcessMessages = nullptr;
    const std::size_t before = world.loggedCodes().size();
    world.ftp->clearCommands();
    if (fault.startAnew) {
        chooseNew();
    } else {
        chooseContinue();
    }
    next();

    EXPECT_EQ(world.centralCode(), "120");
    EXPECT_TRUE(view.terminated);
    const Codes all = world.loggedCodes();
    const Codes second(all.begin() + static_cast<std::ptrdiff_t>(before), all.end());
    ASSERT_FALSE(second.empty());
    EXPECT_EQ(second.back(), "120");
    if (fault.startAnew) {
        EXPECT_EQ(second, kWholeRun);
    } else {
        // Nothing done before the fault was done again.
        EXPECT_EQ(count(second, "19") + count(second, "29"), 0) << ::testing::PrintToString(second);
        const int step = std::stoi(fault.injectAt) / 10;
        for (const auto& code : second) {
            EXPECT_GE(std::stoi(code) / 10, step) << ::testing::PrintToString(second);
        }
        if (step > 3) {
            EXPECT_EQ(count(world.retrieved(), "tillora64.zip"), 0);
        }
    }
}

void removeFile(InstallSequenceTest& t, const std::string& windowsPath) {
    std::filesystem::remove(t.host(windowsPath));
}

const Fault kFaults[] = {
    {"FtpServerGone", "30", [](auto& t) { t.world.stopFtp(); },
     [](auto& t) { t.state().ftpSettings.host = t.world.restartFtp(); }, "30", "38", "", false},
    // The later downloads succeed, yet the step is not reported done.
    {"FirstDownloadFails", "30",
     [](auto& t) { std::filesystem::rename(t.ftpTree() / "zip", t.ftpTree() / "zip.gone"); },
     [](auto& t) { std::filesystem::rename(t.ftpTree() / "zip.gone", t.ftpTree() / "zip"); }, "30",
     "38",
     "le dossier FTP zip n'a pas pu \xC3\xAAtre t\xC3\xA9l\xC3\xA9"
     "charg\xC3\xA9",
     false},
    {"BrokenArchive", "40",
     [](auto& t) { writeFile(t.host(t.state().workFolder + "tillora64.zip"), "not a zip"); },
     [](auto&) {}, "48", "48", "(statut 48)", true},
    {"PosFolderBlocked", "50", [](auto& t) { writeFile(t.host("C:\\Tillora"), "a file"); },
     [](auto& t) { removeFile(t, "C:\\Tillora"); }, "50", "49",
     "Copie du programme (statut 49)\nles fichiers du programme n'ont pas pu", false},
    {"TemplateArchiveMissing", "60",
     [](auto& t) { removeFile(t, t.state().workFolder + "template_fr.zip"); },
     [](auto& t) {
         std::filesystem::copy_file(t.ftpTree() / "templates" / "template_fr.zip",
                                    t.host(t.state().workFolder + "template_fr.zip"));
     },
     "78", "78", "Mod\xC3\xA8les (statut 78)\nl'archive template_fr.zip", false},
    {"LocalDatabaseMissing", "90", [](auto& t) { t.state().station.PPA_POSDB = "MISSING.FDB"; },
     [](auto& t) { t.state().station.PPA_POSDB = t.world.local.file().filename().string(); }, "98",
     "98", "could not be opened", false},
    {"ReportsRefused", "40", [](auto& t) { t.world.refuseReports(true); },
     [](auto& t) { t.world.refuseReports(false); }, "40", "39",
     "D\xC3\xA9"
     "compression (statut 39)\nson statut n'a pas atteint la base clients centrale",
     false},
    {"StationNumberNotANumber", "100", [](auto& t) { t.state().station.cp_pos_nr = "x2"; },
     [](auto& t) { t.state().station.cp_pos_nr = "2"; }, "108", "108",
     "Cl\xC3\xB4tures (statut 108)\nThe station number 'x2'", false},
};

INSTANTIATE_TEST_SUITE_P(Faults, ResumptionTest, ::testing::ValuesIn(kFaults),
                         [](const auto& instance) { return std::string(instance.param.name); });

TEST_F(InstallSequenceTest, Stored68ContinuesWithTheTemplates) {
    openStation();
    // What the earlier run fetched before it stopped.
    for (const char* file : {"zip/7za.exe", "templates/template_fr.zip"}) {
        const std::filesystem::path from = ftpTree() / file;
        std::filesystem::copy_file(from, host(state().workFolder) / from.filename());
    }
    state().station.cp_ps_code = "68";
    chooseContinue();
    cancelAfterStepOf("60");
    next();

    EXPECT_EQ(world.loggedCodes(), (Codes{"60", "79"}));
    EXPECT_EQ(state().station.cp_ps_code, "80");
    EXPECT_TRUE(std::filesystem::exists(host("C:\\Tillora\\ticket.tpl")));
    EXPECT_TRUE(view.errorWindows.empty());
}

TEST_F(InstallSequenceTest, Stored120StartsAgainWithTheDisplayReset) {
    openStation();
    state().station.cp_ps_code = "120";
    for (int box = 1; box <= 12; ++box) {
        view.showStageDone(box, true);
    }
    chooseContinue();
    cancelAfterStepOf("10");
    next();

    EXPECT_EQ(world.log(), (Codes{"10|10", "19|10"}));
    EXPECT_EQ(state().station.cp_ps_code, "20");
    EXPECT_TRUE(view.stageDone(1));
    EXPECT_FALSE(view.stageDone(12));
}

TEST_F(InstallSequenceTest, ACodeThatIsNoNumberRunsTheClosureCounters) {
    openStation();
    std::filesystem::create_directories(host("C:\\Tillora"));
    state().station.cp_ps_code = "abc";
    chooseContinue();
    cancelAfterStepOf("abc");
    next();

    EXPECT_EQ(world.loggedCodes(), Codes{"109"});
    EXPECT_EQ(state().station.cp_ps_code, "110");
}

TEST_F(InstallSequenceTest, AStoredFailureCodeRunsTheFailedStepAgain) {
    openStation();
    std::filesystem::create_directories(host("C:\\Tillora"));
    state().station.cp_ps_code = "108";
    chooseContinue();
    cancelAfterStepOf("100");
    next();

    EXPECT_EQ(world.loggedCodes(), (Codes{"100", "109"}));
    EXPECT_EQ(state().station.cp_ps_code, "110");
    EXPECT_TRUE(view.errorWindows.empty());
}

TEST_F(InstallSequenceTest, ACodeNoStepContinuesNamesItsStepAndOffersANewInstallation) {
    openStation();
    state().station.cp_ps_code = "15";
    chooseContinue();
    next();

    EXPECT_TRUE(world.log().empty());
    ASSERT_EQ(view.errorWindows.size(), 1U);
    const auto& lines = view.errorWindows[0].lines;
    EXPECT_NE(std::find_if(lines.begin(), lines.end(),
                           [](const std::string& line) {
                               return line.find("Aucune \xC3\xA9tape ne reprend au statut 15") !=
                                      std::string::npos;
                           }),
              lines.end());
    ASSERT_GE(lines.size(), 2U);
    const std::string& next = lines[lines.size() - 2];  // the log is named last
    EXPECT_EQ(next.rfind("Corrigez la cause puis cliquez sur \xC2\xAB Terminer \xC2\xBB pour une "
                         "nouvelle",
                         0),
              0U)
        << next;
    EXPECT_TRUE(view.buttonEnabled(WizardButton::Next));
}

TEST_F(InstallSequenceTest, CancelStopsBetweenStepsAndNoTextPrinterWithoutItsName) {
    openStation();
    state().station.CP_GENTEXT.clear();
    atCode("60", [this] {
        view.confirmAnswers = {true};
        session->wizard().cancelClicked();
    });
    next();

    EXPECT_EQ(world.loggedCodes(), (Codes{"19", "29", "39", "39", "39", "49", "59"}));
    EXPECT_EQ(state().station.cp_ps_code, "60");
    EXPECT_FALSE(printerAdded("Generic Ticket"));
    EXPECT_TRUE(view.errorWindows.empty());
    EXPECT_FALSE(view.terminated);
    EXPECT_EQ(view.currentPage(), Page::Install);
    EXPECT_TRUE(view.buttonEnabled(WizardButton::Next));
}

// A confirmed Cancel while a file trickles in ends its transfer at once: nothing more is
// fetched, nothing is reported for the download step, and Next goes on from that step.
TEST_F(InstallSequenceTest, ACancelDuringADownloadEndsItAndReportsNothing) {
    FtpServerOptions trickling;
    trickling.drips = {"7za.exe:2000"};  // 14 minutes for its 1.6 MB
    world.restartFtp(trickling);
    openStation();
    view.onProcessMessages = [this, asked = false]() mutable {
        if (!asked && view.progress(Progress::Download) > 0 &&
            world.retrieved() == Codes{"serveurs.cfg", "7za.exe"}) {
            asked = true;
            view.confirmAnswers = {true};
            session->wizard().cancelClicked();
        }
    };
    next();

    EXPECT_EQ(world.loggedCodes(), (Codes{"19", "29"}));
    EXPECT_EQ(world.retrieved(), (Codes{"serveurs.cfg", "7za.exe"}));
    EXPECT_TRUE(view.errorWindows.empty());
    EXPECT_TRUE(view.messages.empty());
    EXPECT_FALSE(view.stageDone(3)) << "a download step cut short is not done";
    EXPECT_FALSE(view.terminated);

    view.onProcessMessages = nullptr;
    state().ftpSettings.host = world.restartFtp();
    chooseContinue();
    next();
    EXPECT_EQ(world.centralCode(), "120");
    EXPECT_EQ(world.loggedCodes(), kWholeRun);
}

TEST_F(InstallSequenceTest, TheShopDatabaseIsNeverEmptiedAsTheLocalOne) {
    openStation();
    state().station.PPA_POSPATH2 =
        world.server.host + ":" + world.shop.file().parent_path().string();
    state().station.PPA_POSDB = world.shop.file().filename().string();
    const long long currencies = world.shopValue("select count(*) from devises");
    next();

    EXPECT_EQ(world.log().back(), "98|error_filldatabase");
    EXPECT_EQ(state().station.cp_ps_code, "98");
    EXPECT_EQ(world.shopValue("select count(*) from devises"), currencies);
    ASSERT_FALSE(view.messages.empty());
    EXPECT_NE(view.messages.back().find("same database"), std::string::npos);
}

// Folders that are links to a host folder outside the image: the POS folder refuses the run
// before anything is written, and the old POS folder is not cleared through its link.
TEST_F(InstallSequenceTest, APosFolderThatIsALinkIsRefusedAndNothingOutsideChanges) {
    TempDir outside;
    writeFile(outside.path() / "pos" / "orvacaisse.exe", "outside program");
    writeFile(outside.path() / "old" / "old.exe", "outside old program");
    std::filesystem::create_directories(host("c:\\corvane"));
    std::filesystem::create_directory_symlink(outside.path() / "pos", host("C:\\Tillora"));
    std::filesystem::create_directory_symlink(outside.path() / "old", host("c:\\corvane\\tillora"));
    openStation();
    next();

    EXPECT_EQ(state().station.cp_ps_code, "28");
    EXPECT_EQ(view.errorWindows.size(), 1U);
    EXPECT_EQ(filesBelow(outside.path()),
              (std::set<std::string>{"old/old.exe", "pos/orvacaisse.exe"}));
    EXPECT_EQ(readFile(outside.path() / "pos" / "orvacaisse.exe"), "outside program");
    EXPECT_EQ(readFile(outside.path() / "old" / "old.exe"), "outside old program");
    const std::string log = readFile(logFile());
    EXPECT_NE(log.find("the POS folder C:\\Tillora\\ is a link; nothing is written through a link"),
              std::string::npos)
        << log;

    // Resumed at the program files, the step refuses as well.
    state().station.cp_ps_code = "50";
    chooseContinue();
    next();
    EXPECT_EQ(state().station.cp_ps_code, "58");
    EXPECT_EQ(filesBelow(outside.path()),
              (std::set<std::string>{"old/old.exe", "pos/orvacaisse.exe"}));
}

// A download step continued after its failure keeps what is complete in the work folder and
// fetches what is missing or partial: here the template that failed, the POS archive cut short
// and a 7-Zip of the right size but not the trusted one.
TEST_F(InstallSequenceTest, AContinuedDownloadStepFetchesOnlyWhatIsMissingOrPartial) {
    openStation();
    atCode("30", [this] {
        std::filesystem::rename(ftpTree() / "templates", ftpTree() / "templates.gone");
    });
    next();
    ASSERT_EQ(world.centralCode(), "38");
    std::filesystem::rename(ftpTree() / "templates.gone", ftpTree() / "templates");
    const auto work = host(state().workFolder);
    std::filesystem::resize_file(work / "tillora64.zip",
                                 std::filesystem::file_size(work / "tillora64.zip") / 2);
    writeFile(work / "7za.exe", std::string(std::filesystem::file_size(work / "7za.exe"), 'x'));
    view.onProcessMessages = nullptr;
    world.ftp->clearCommands();
    const std::size_t before = world.log().size();
    ASSERT_TRUE((view.installKind() == InstallKind::Continue));
    next();

    EXPECT_EQ(world.centralCode(), "120");
    std::vector<std::string> fetched = world.retrieved();
    std::sort(fetched.begin(), fetched.end());
    EXPECT_EQ(fetched, (std::vector<std::string>{"7za.exe", "template_fr.zip", "tillora64.zip"}));
    const Codes log = world.log();
    EXPECT_EQ(Codes(log.begin() + static_cast<std::ptrdiff_t>(before),
                    log.begin() + static_cast<std::ptrdiff_t>(before) + 4),
              (Codes{"30|30", "39|30", "39|30", "39|30"}))
        << "the step is judged as a whole";
    EXPECT_NE(readFile(logFile()).find("kept version.txt: already complete"), std::string::npos);
}

// A download step stopped after some of its downloads arrived does not leave their 39 standing
// for the step, and continuing runs it for what is missing.
TEST_F(InstallSequenceTest, AStoppedDownloadStepIsNotLeftAsDownloaded) {
    openStation();
    std::filesystem::rename(ftpTree() / "templates", ftpTree() / "templates.gone");
    // Cancelled once the POS archive, the second download, has arrived whole.
    const auto archive = host(state().workFolder + "tillora64.zip");
    const auto whole = std::filesystem::file_size(ftpTree() / "tillora64" / "tillora64.zip");
    view.onProcessMessages = [&, cancelled = false]() mutable {
        std::error_code error;
        if (!cancelled && std::filesystem::file_size(archive, error) == whole && !error) {
            cancelled = true;
            view.confirmAnswers = {true};
            session->wizard().cancelClicked();
        }
    };
    next();
    std::filesystem::rename(ftpTree() / "templates.gone", ftpTree() / "templates");

    // The downloads are reported once all three ran: a step cut short reports none of them.
    EXPECT_EQ(world.centralCode(), "29") << ::testing::PrintToString(world.log());
    EXPECT_EQ(world.loggedCodes(), (Codes{"19", "29"})) << "a stop is no failure";
    EXPECT_TRUE(view.errorWindows.empty());

    view.onProcessMessages = nullptr;
    world.ftp->clearCommands();
    ASSERT_TRUE((view.installKind() == InstallKind::Continue));
    next();
    EXPECT_EQ(world.centralCode(), "120");
    // The stop came within the archive's transfer, which is aborted and fetched again; the
    // complete 7za.exe is kept.
    const auto fetched = world.retrieved();
    EXPECT_EQ(count(fetched, "7za.exe"), 0) << ::testing::PrintToString(fetched);
    EXPECT_EQ(count(fetched, "template_fr.zip"), 1) << ::testing::PrintToString(fetched);
}

// A new installation fetches everything again, whatever the work folder holds.
TEST_F(InstallSequenceTest, ANewInstallationFetchesEverythingAgain) {
    openStation();
    atCode("40", [this] {
        view.confirmAnswers = {true};
        session->wizard().cancelClicked();
    });
    next();
    ASSERT_EQ(world.centralCode(), "39");
    view.onProcessMessages = nullptr;
    world.ftp->clearCommands();
    chooseNew();
    next();
    EXPECT_EQ(world.centralCode(), "120");
    EXPECT_EQ(world.retrieved().size(), 4U) << ::testing::PrintToString(world.retrieved());
}

// The station refuses 120 alone: the log never shows it reached, the failure is the final step's
// own (not the shortcuts'), "Installed" is not ticked, and continuing only reports 120 again.
TEST_F(InstallSequenceTest, ARefusedFinalReportIsNotLoggedAndContinuingReportsOnly120) {
    world.customer.customer().execute({
        "create exception not_installed 'not installed'",
        "create trigger refuse_installed for cust_post before update as begin"
        " if (new.cp_ps_code = '120') then exception not_installed; end",
    });
    openStation();
    next();

    EXPECT_EQ(world.centralCode(), "128");
    Codes first = world.log();
    ASSERT_GE(first.size(), 2U);
    EXPECT_EQ(Codes(first.end() - 2, first.end()), (Codes{"119|110", "128|120"}));
    EXPECT_EQ(count(world.loggedCodes(), "120"), 0);
    EXPECT_EQ(count(world.loggedCodes(), "118"), 0) << "the shortcuts did not fail";
    EXPECT_FALSE(view.stageDone(12));
    EXPECT_TRUE(view.stageDone(11));
    EXPECT_EQ(view.stageHeading(), "Install\xC3\xA9");
    ASSERT_EQ(view.errorWindows.size(), 1U);
    EXPECT_FALSE(view.terminated);

    world.customer.customer().execute(
        {"drop trigger refuse_installed", "drop exception not_installed"});
    ASSERT_TRUE((view.installKind() == InstallKind::Continue));
    next();

    EXPECT_EQ(world.centralCode(), "120");
    const Codes all = world.log();
    EXPECT_EQ(Codes(all.begin() + static_cast<std::ptrdiff_t>(first.size()), all.end()),
              (Codes{"120|120"}));
    EXPECT_TRUE(view.terminated);
}

// After a failure the heading names the failed step, whose box stays unticked, and the page keeps
// the reason in view; after a Cancel what Next does needs no cause removed.
TEST_F(InstallSequenceTest, ThePageTellsTheFailedStepAndWhatNextDoes) {
    openStation();
    atCode("90", [this] { state().station.PPA_POSDB = "MISSING.FDB"; });
    next();
    ASSERT_EQ(world.centralCode(), "98");
    EXPECT_EQ(view.stageHeading(),
              "Base de donn\xC3\xA9"
              "es");
    EXPECT_FALSE(view.stageDone(9));
    EXPECT_TRUE(view.stageDone(8));
    std::string page;
    for (const auto& line : view.installInformation()) {
        page += line + "\n";
    }
    EXPECT_NE(page.find("could not be opened"), std::string::npos) << page;
    EXPECT_NE(page.find("Base de donn\xC3\xA9"
                        "es (statut 98)"),
              std::string::npos)
        << page;
    EXPECT_NE(page.find("cliquez sur \xC2\xAB Terminer \xC2\xBB pour reprendre"), std::string::npos)
        << page;

    state().station.PPA_POSDB = world.local.file().filename().string();
    cancelAfterStepOf("90");
    next();
    ASSERT_EQ(world.centralCode(), "99");
    const std::vector<std::string> lines = view.installInformation();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back(),
              "Cliquez sur \xC2\xAB Terminer \xC2\xBB pour reprendre \xC3\xA0 \xC2\xAB "
              "Cl\xC3\xB4tures \xC2\xBB.");
}

class UndoTest : public InstallSequenceTest {
public:
    void SetUp() override {
        openStation();
        session->wizard().previousClicked();  // the undo is chosen on the summary page
        ASSERT_EQ(view.currentPage(), Page::Summary);
    }
    void clickUndo(DialogButton answer) {
        view.chooseInstallKind(InstallKind::Undo);
        view.customAnswers = {answer};
        session->wizard().undoChosen();
    }
};

TEST_F(UndoTest, AnsweredNoChangesNothing) {
    state().station.cp_ps_code = "58";
    writeFile(host("c:\\corvane\\tillora\\old.exe"), "old");
    clickUndo(DialogButton::No);

    ASSERT_EQ(view.customDialogs.size(), 1U);
    const CustomDialog& dialog = view.customDialogs[0];
    EXPECT_EQ(dialog.caption, "TILLSETUP");
    EXPECT_EQ(dialog.type, DialogType::Warning);
    EXPECT_EQ(dialog.buttons, (std::vector<DialogButton>{DialogButton::Yes, DialogButton::No}));
    EXPECT_EQ(dialog.captions, (std::vector<std::string>{session->texts().message("POS_39", "?"),
                                                         session->texts().message("POS_40", "?")}));
    EXPECT_EQ(dialog.message, session->texts().message("POS_44", "?"));
    EXPECT_EQ(state().station.cp_ps_code, "58");
    EXPECT_TRUE((view.installKind() == InstallKind::Undo));
    EXPECT_TRUE(world.log().empty());
    EXPECT_TRUE(std::filesystem::exists(host("c:\\corvane\\tillora\\old.exe")));
}

TEST_F(UndoTest, YesPutsTheStationBackAtTheStart) {
    state().station.cp_ps_code = "58";
    view.showStageDone(5, true);
    writeFile(host("c:\\corvane\\tillora\\old.exe"), "old");
    writeFile(host("c:\\corvane\\tillora\\data\\old.fdb"), "old");
    writeFile(host("C:\\Tillora\\keep.txt"), "the POS folder stays");
    clickUndo(DialogButton::Yes);

    EXPECT_EQ(state().station.cp_ps_code, "10");
    EXPECT_EQ(world.log(), Codes{"10|10"});
    EXPECT_EQ(world.centralCode(), "10");
    EXPECT_FALSE(std::filesystem::exists(host("c:\\corvane\\tillora\\old.exe")));
    EXPECT_FALSE(std::filesystem::exists(host("c:\\corvane\\tillora\\data\\old.fdb")));
    EXPECT_TRUE(std::filesystem::is_directory(host("c:\\corvane\\tillora\\data")));
    EXPECT_TRUE(std::filesystem::exists(host("C:\\Tillora\\keep.txt")));
    EXPECT_TRUE(view.stageDone(1));
    EXPECT_FALSE(view.stageDone(5));
    EXPECT_TRUE((view.installKind() == InstallKind::New));
    EXPECT_FALSE(view.installKindOffered(InstallKind::Undo));
}

TEST_F(UndoTest, AnOldPosFolderThatIsALinkIsNotClearedThroughIt) {
    TempDir outside;
    writeFile(outside.path() / "old.exe", "outside");
    std::filesystem::create_directories(host("c:\\corvane"));
    std::filesystem::create_directory_symlink(outside.path(), host("c:\\corvane\\tillora"));
    state().station.cp_ps_code = "58";
    clickUndo(DialogButton::Yes);

    EXPECT_EQ(state().station.cp_ps_code, "10");
    EXPECT_EQ(readFile(outside.path() / "old.exe"), "outside");
}

TEST_F(UndoTest, WithoutTextsOrOldFolderTheUndoStillRuns) {
    session->texts().messages.clear();
    state().station.cp_ps_code = "48";
    clickUndo(DialogButton::Yes);

    ASSERT_EQ(view.customDialogs.size(), 1U);
    EXPECT_EQ(view.customDialogs[0].message, "");
    EXPECT_EQ(view.customDialogs[0].captions, (std::vector<std::string>{"", ""}));
    EXPECT_EQ(state().station.cp_ps_code, "10");
    EXPECT_EQ(world.log(), Codes{"10|10"});
}

}  // namespace
}  // namespace tillsetup::testing
