// Faults from the outside world during a whole installation through the wizard's sequence, on
// the project's Firebird and FTP servers and the real 7-Zip: each ends the run with a clear
// message and its status reported, writes nothing outside the station's folders and leaves no
// file half-written.
#include <gtest/gtest.h>
#include <sys/mount.h>

#include <filesystem>
#include <functional>
#include <map>
#include <optional>

#include "fixtures/sql_literal.h"
#include "install_flow.h"
#include "platform/paths.h"
#include "support/make_zip.h"
#include "support/tcp_relay.h"
#include "support/tmpfs_mount.h"
#include "support/unreachable_host.h"

namespace tillsetup::testing {
namespace {

namespace fs = std::filesystem;

// What a path holds, enough to see that it changed.
struct Entry {
    fs::file_type type;
    std::uintmax_t size;
    fs::file_time_type written;
    std::string target;  // of a link
    bool operator==(const Entry&) const = default;
};
using Snapshot = std::map<fs::path, Entry>;

Snapshot snapshot(const fs::path& root) {
    Snapshot entries;
    for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator();
         ++it) {
        const fs::file_status status = it->symlink_status();
        Entry entry{status.type(), 0, {}, {}};
        if (status.type() == fs::file_type::symlink) {
            entry.target = fs::read_symlink(it->path()).string();
        } else if (status.type() == fs::file_type::regular) {
            entry.size = it->file_size();
            entry.written = it->last_write_time();
        }
        entries[fs::relative(it->path(), root)] = entry;
    }
    return entries;
}

// The paths added, removed or changed between two snapshots.
std::vector<fs::path> changes(const Snapshot& before, const Snapshot& after) {
    std::vector<fs::path> changed;
    for (const auto& [path, entry] : after) {
        const auto was = before.find(path);
        if (was == before.end() || !(was->second == entry)) {
            changed.push_back(path);
        }
    }
    for (const auto& [path, entry] : before) {
        if (!after.contains(path)) {
            changed.push_back(path);
        }
    }
    return changed;
}

bool below(const fs::path& path, const fs::path& folder) {
    const auto rest = path.lexically_relative(folder);
    return !rest.empty() && *rest.begin() != "..";
}

class FaultSuite;

struct Fault {
    const char* name;
    // Before the key page (a fault that needs the station's connections set up its own way).
    std::function<void(FaultSuite&)> prepare;
    const char* injectAt;  // the code whose pass brings the fault
    std::function<void(FaultSuite&)> inject;
    const char* centralCode;  // reported last
    const char* says;         // a part of what the technician is shown
    bool installsFirebird;
    long long fillStepsFirst = 0;  // the fill's steps done before the fault comes
};

void PrintTo(const Fault& fault, std::ostream* out) {
    *out << fault.name;
}

class FaultSuite : public InstallFlow, public ::testing::WithParamInterface<Fault> {
public:
    [[nodiscard]] std::string workFolder() const { return session->state().workFolder; }
    // Serves the shop's tree again with a fault of the FTP server.
    void serveFtpWith(const std::function<void(FtpServerOptions&)>& fault) {
        FtpServerOptions options;
        fault(options);
        state().ftpSettings.host = world.restartFtp(options);
    }
    // A database of the Firebird server, reached through a relay that can be cut as a network
    // going away would: its location.
    std::string relayed(const ScratchDatabase& database) {
        const auto& host = world.server.host;
        const auto slash = host.find('/');
        relay =
            std::make_unique<TcpRelay>(host.substr(0, slash), std::stoi(host.substr(slash + 1)));
        return "127.0.0.1/" + std::to_string(relay->port()) + ":" + database.file().string();
    }
    // Mounts a small tmpfs over a station folder; the test is skipped where mounting is not
    // allowed (it needs root).
    void mountOver(const std::string& windowsPath, unsigned long flags) {
        mount.emplace(host(windowsPath), "64k", flags);
        mountError = mount->error();
    }
    // The text of every window and message box shown.
    [[nodiscard]] std::string shown() const {
        std::string text;
        for (const auto& window : view.errorWindows) {
            for (const auto& line : window.lines) {
                text += line + "\n";
            }
        }
        for (const auto& message : view.messages) {
            text += message + "\n";
        }
        return text;
    }

    // The customer database through a relay that can be cut.
    void relayCustomerDatabase() {
        world.customer.master().execute({"update ACCESS set ACS_PATH_EXTERN = " +
                                         fixtures::sqlText(relayed(world.customer.customer())) +
                                         " where ACS_NAME = 'CUST_MASTER'"});
    }
    // Archive entries that would leave the program folder, by name or through links to a host
    // folder outside the image.
    void plantHostileArchive() {
        planted = host(workFolder() + "tillora64.zip");
        makeZip(planted, {{"tillora/orvacaisse.exe", "program"},
                          {"tillora/..\\..\\..\\evil.txt", "planted"},
                          {"tillora/outside", outside.path().string(), true},
                          {"tillora/outside/evil.txt", "planted"},
                          {"tillora/up", "../../../../../../../../../..", true}});
    }

    // Makes the image's folder `windowsPath` a link to a host folder outside the image, which
    // holds what the folder held (or a file of its own), so that nothing there may change.
    void linkOut(const std::string& windowsPath) {
        const fs::path inImage = host(windowsPath);
        const fs::path target = elsewhere.path() / inImage.filename();
        if (fs::exists(inImage)) {
            fs::rename(inImage, target);
        } else {
            writeFile(target / "tillora" / "old.txt", "an old POS file");
        }
        fs::create_symlink(target, inImage);
    }
    // The station's temporary folder, without its final backslash.
    [[nodiscard]] std::string tempFolder() {
        const std::string folder = platform::tempFolder(world.image.os().folders());
        return folder.substr(0, folder.size() - 1);
    }

    fs::path planted;   // a file the case put in place of a download
    TempDir outside;    // a host folder beside the image that no case may touch
    TempDir elsewhere;  // what a link out of the image points to; no case may change it
    std::unique_ptr<TcpRelay> relay;
    std::optional<testing::TmpfsMount> mount;
    std::string mountError;
};

TEST_P(FaultSuite, EndsWithAClearMessageAndLeavesEverythingElseAlone) {
    const Fault& fault = GetParam();
    if (fault.prepare) {
        fault.prepare(*this);
    }
    openStation();
    const fs::path image = world.image.root();
    const Snapshot imageBefore = snapshot(image);
    const Snapshot elsewhereBefore = snapshot(elsewhere.path());
    const Snapshot treeBefore = snapshot(ftpTree());
    writeFile(outside.path() / "host.txt", "a host file");
    view.onProcessMessages = [this, &fault, done = false]() mutable {
        // The box of the step before is ticked only once that step is over.
        const int previousBox = std::stoi(fault.injectAt) / 10 - 1;
        if (!done && state().station.cp_ps_code == fault.injectAt &&
            (previousBox < 1 || view.stageDone(previousBox)) &&
            view.progress(Progress::FillSteps) >= fault.fillStepsFirst) {
            done = true;
            fault.inject(*this);
        }
    };
    next();
    if (!mountError.empty()) {
        GTEST_SKIP() << "a tmpfs cannot be mounted here: " << mountError;
    }

    // The run stopped with the error window and what went wrong; the status was reported.
    const std::string text = shown();
    EXPECT_FALSE(view.terminated) << text;
    EXPECT_FALSE(view.errorWindows.empty()) << text;
    EXPECT_NE(text.find(fault.says), std::string::npos) << text;
    EXPECT_EQ(world.centralCode(), fault.centralCode) << text;
    EXPECT_FALSE(session->wizard().installing());
    EXPECT_EQ(text.find(world.settings.ArchivePassword), std::string::npos) << text;
    const auto fetched = world.retrieved();
    EXPECT_EQ(std::count(fetched.begin(), fetched.end(), "FireBird25.zip"),
              fault.installsFirebird ? 1 : 0);

    // The FTP server's tree is as it was; within the image only the station's folders changed.
    EXPECT_TRUE(changes(treeBefore, snapshot(ftpTree())).empty());
    // What an installation writes by design: its folders, its log, the text printer.
    const std::vector<fs::path> stationFolders = {fs::relative(host(workFolder()), image),
                                                  fs::relative(host("C:\\Tillora"), image),
                                                  fs::relative(host("c:\\corvane\\tillora"), image),
                                                  fs::relative(logFile(), image), "printers.ini"};
    for (const auto& changed : changes(imageBefore, snapshot(image))) {
        const bool allowed = std::any_of(
            stationFolders.begin(), stationFolders.end(),
            [&](const fs::path& folder) { return changed == folder || below(changed, folder); });
        EXPECT_TRUE(allowed || fault.installsFirebird) << changed;
    }
    EXPECT_FALSE(fs::exists(image.parent_path() / "evil.txt"));
    EXPECT_EQ(changes(elsewhereBefore, snapshot(elsewhere.path())), std::vector<fs::path>{});
    EXPECT_EQ(snapshot(outside.path()).size(), 1U);
    EXPECT_EQ(readFile(outside.path() / "host.txt"), "a host file");

    // Nothing half-written: a download is whole or absent, no temporary file stays.
    for (const auto& entry : fs::recursive_directory_iterator(image)) {
        const std::string name = entry.path().filename().string();
        EXPECT_EQ(name.find(".tmp-"), std::string::npos) << entry.path();
    }
    for (const auto& served : fs::recursive_directory_iterator(ftpTree())) {
        const fs::path downloaded = host(workFolder()) / served.path().filename();
        if (served.is_regular_file() && fs::is_regular_file(downloaded) && downloaded != planted) {
            EXPECT_EQ(readFile(downloaded), readFile(served.path())) << downloaded;
        }
    }
}

const Fault kFaults[] = {
    {"FtpServerGoneDuringATransfer", nullptr, "30",
     [](auto& t) { t.serveFtpWith([](auto& o) { o.breaks = {"tillora64.zip:300"}; }); }, "38",
     "cannot fetch tillora64.zip", false},
    {"SizeRefused", nullptr, "30",
     [](auto& t) { t.serveFtpWith([](auto& o) { o.noSize = true; }); }, "38",
     "does not report the size of tillora64.zip", false},
    {"ListingEndless", nullptr, "30",
     [](auto& t) { t.serveFtpWith([](auto& o) { o.endlessList = true; }); }, "38",
     "name list is longer than 4194304 bytes", false},
    {"ArchiveWronglyPassworded", nullptr, "40",
     [](auto& t) { t.world.settings.ArchivePassword = "not the password"; }, "48",
     "l'archive tillora64.zip n'a pas pu \xC3\xAAtre d\xC3\xA9"
     "compress\xC3\xA9"
     "e : 7-Zip ended with exit code 2 (a fatal error, e.g. a wrong password or a damaged "
     "archive)",
     false},
    {"HostileArchiveEntries", nullptr, "40", [](auto& t) { t.plantHostileArchive(); }, "48",
     "tillora64.zip n'a pas pu \xC3\xAAtre d\xC3\xA9"
     "compress\xC3\xA9"
     "e : 7-Zip ended with exit code 2 (a fatal",
     false},
    {"ExtractorUntrusted", nullptr, "40",
     [](auto& t) {
         t.world.settings.TrustedDigests.erase(t.world.settings.TrustedDigests.begin());
     },
     "48", "TrustedDigests", false},
    {"CentralDatabaseLostDuringADownload", [](auto& t) { t.relayCustomerDatabase(); }, "30",
     [](auto& t) { t.relay->cut(); }, "29", "could not be reported: the central customer database",
     false},
    {"CentralDatabaseLostBetweenSteps", [](auto& t) { t.relayCustomerDatabase(); }, "40",
     [](auto& t) { t.relay->cut(); }, "39", "son statut n'a pas atteint la base clients centrale",
     false},
    {"ShopServerDown", nullptr, "90",
     [](auto& t) {
         t.state().station.cus_base_pos = std::string(kUnreachableHost) + ":/shop/shop.fdb";
     },
     "98", "the shop's database (224.0.0.1:/shop/shop.fdb) could not be opened: Unable to complete",
     false},
    {"ShopDatabaseLostDuringTheFill",
     [](auto& t) {
         t.world.customer.customer().execute(
             {"update customers set cus_base_pos = " + fixtures::sqlText(t.relayed(t.world.shop))});
     },
     "90", [](auto& t) { t.relay->cut(); }, "98",
     "la base locale n'a pas pu \xC3\xAAtre remplie depuis la base du magasin", false, 3},
    {"WrongDbAdminPasswordAtTheFill", nullptr, "90",
     [](auto& t) { t.world.settings.DbAdminPassword = "wrong"; }, "98",
     "user name and password are not defined", false},
    {"NothingAnswersOnThisMachineAtTheFill", nullptr, "90",
     [](auto& t) { t.state().station.PPA_POSPATH2 = "127.0.0.1/1:/nowhere"; }, "98",
     "the local database (127.0.0.1/1:", true},
    {"WorkFolderFull", nullptr, "30", [](auto& t) { t.mountOver(t.workFolder(), 0); }, "38",
     "free on the station's disk", false},
    {"WorkFolderReachedThroughALink", [](auto& t) { t.linkOut(t.tempFolder()); }, "20",
     [](auto&) {}, "28", "Temp; nothing is written through a link", false},
    {"PosFolderBelowALinkOutOfTheImage", [](auto& t) { t.linkOut("C:\\corvane"); }, "50",
     [](auto& t) { t.state().station.PPA_POSPATH = "C:\\corvane\\tillora\\"; }, "58",
     "the POS folder C:\\corvane\\tillora\\ is reached through the link C:\\corvane; nothing is "
     "written through a link",
     false},
    {"ArchiveUnpackingBeyondTheLimit", nullptr, "40",
     [](auto& t) { t.world.settings.MaxUnpackedSize = 50; }, "48", "bytes MaxUnpackedSize allows",
     false},
    {"LocalDatabaseOnAnotherMachine", nullptr, "90",
     [](auto& t) { t.state().station.PPA_POSPATH2 = "othershop.example/3050:/data"; }, "98",
     "is on the server 'othershop.example/3050', not on this station's own server", false},
    {"PosFolderReadOnly", nullptr, "50", [](auto& t) { t.mountOver("C:\\Tillora", MS_RDONLY); },
     "49", "copi\xC3\xA9s dans C:\\Tillora\\ (C:\\Tillora\\data: Read-only file system) (3 essais)",
     false},
};

INSTANTIATE_TEST_SUITE_P(Faults, FaultSuite, ::testing::ValuesIn(kFaults),
                         [](const auto& instance) { return std::string(instance.param.name); });

class Leftovers : public InstallFlow {
protected:
    TempDir outside;
};

// What a hostile archive left in the unpack folder (a link out of it, names no Windows program
// can hold) does not block the next installation: it unpacks into an emptied folder.
TEST_F(Leftovers, AHostileArchivesLeftoversDoNotBlockTheNextInstallation) {
    openStation();
    const fs::path unpacked = host(state().workFolder + "tillora");
    writeFile(outside.path() / "host.txt", "a host file");
    writeFile(unpacked / "deep" / "CON.txt", "left over");
    writeFile(unpacked / "bad\x01name.txt", "left over");
    fs::create_symlink(outside.path(), unpacked / "outside");

    next();

    EXPECT_EQ(world.centralCode(), "120") << ::testing::PrintToString(view.messages);
    EXPECT_TRUE(state().flags.done && !state().flags.failed);
    EXPECT_FALSE(fs::exists(unpacked / "deep" / "CON.txt"));
    EXPECT_FALSE(fs::is_symlink(unpacked / "outside"));
    EXPECT_FALSE(fs::exists(host("C:\\Tillora\\outside")));
    EXPECT_EQ(snapshot(outside.path()).size(), 1U);
    EXPECT_EQ(readFile(outside.path() / "host.txt"), "a host file");
}

}  // namespace
}  // namespace tillsetup::testing
