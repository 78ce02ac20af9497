/*
 * Runs folder and single-file downloads against a local FTP server whose faults are set through
 * its options. The fixture fills a server folder, and a test downloads into the work folder of a
 * station image, then compares the files that arrived, the commands the server logged and the
 * outcome. Trouble with one file is collected in the outcome while the other files go on;
 * connection, login, folder and listing errors are thrown, and so is a stop. The view's message
 * hook lets tests look on, or step in, while a download is running.
 */
#include "transfer/ftp_downloads.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <memory>
#include <ostream>

#include "core/work_stopped.h"
#include "support/ftp_server.h"
#include "support/recording_view.h"
#include "support/temp_image.h"
#include "transfer/helpers.h"
#include "transfer_fixture.h"

namespace tillsetup {
namespace {

using testing::FtpServer;
using testing::FtpServerOptions;
using testing::namesIn;
using testing::readFile;
using testing::RecordingCustomerLink;
using testing::writeFile;

bool contains(const std::vector<std::string>& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// For commands that carry arguments, such as PORT with its address. Searching backwards from
// position 0 can only match at the start of the line.
bool anyStartsWith(const std::vector<std::string>& lines, const std::string& prefix) {
    return std::any_of(lines.begin(), lines.end(),
                       [&](const std::string& l) { return l.rfind(prefix, 0) == 0; });
}

class FtpDownloadsTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto root = serverRoot.path();
        writeFile(root / "top.txt", "login folder file");
        writeFile(root / "zip" / "tools.txt", "tools");
        // The literal is split because E is a hex digit and would be read as part of \x7f. The
        // length of 9 is needed because of the zero byte. Zero, CR and LF are bytes that a text
        // transfer or string handling could spoil.
        writeFile(root / "zip" / "7za.exe", std::string("\x7f"
                                                        "ELF\0\1\2\r\n",
                                                        9));
        // This name and sub have no dot, so they must not be fetched.
        writeFile(root / "zip" / "README", "no extension");
        writeFile(root / "zip" / "sub" / "inner.txt", "in a sub-folder");
        writeFile(root / "firebird25" / "firebird25.zip", "firebird package");
        writeFile(root / "firebird25" / "notes.txt", "notes");
        // 307 200 bytes, large enough to be cut off, slowed down or stopped halfway.
        writeFile(root / "big" / "big.bin", std::string(300 * 1024, 'b'));
        writeFile(root / "big" / "small.txt", "small");
        std::filesystem::create_directories(image.host(work));
    }

    // Sets the root and adds the account pos to whatever users the test has given, so that a test
    // names only what is special about its server.
    std::unique_ptr<FtpServer> startServer(FtpServerOptions options = {}) {
        options.root = serverRoot.path();
        options.users.emplace_back("pos:s3cret");
        return std::make_unique<FtpServer>(options);
    }

    static FtpSettings account(const FtpServer& server, bool passive = true) {
        return {server.host(), "pos", "s3cret", passive};
    }

    [[nodiscard]] std::filesystem::path local(const std::string& name) const {
        return image.host(work) / name;
    }

    testing::TempImage image;
    testing::TempDir serverRoot;
    testing::RecordingView view;
    Settings settings;
    RecordingCustomerLink customer{true};
    FtpClient client;
    // Needs the image above it. The path ends in a backslash.
    std::string work = tempFolder(image.os()) + "tillsetup\\";
    // Declared last, since members are built in order and this one takes the others. Tests change
    // the settings and the view after this point and expect the download to follow them.
    FtpDownloads downloads{client, view, image.os().paths(), settings, customer};
};

TEST_F(FtpDownloadsTest, FolderDownloadFetchesNamesWithADotOnly) {
    const auto server = startServer();
    const DownloadOutcome outcome = downloads.downloadFolder("zip", work, account(*server));
    EXPECT_TRUE(outcome);

    EXPECT_EQ(namesIn(image.host(work)), (std::set<std::string>{"7za.exe", "tools.txt"}));
    // Compared with the served file byte for byte; the binary type checked below is what keeps its
    // line end and zero byte intact.
    EXPECT_EQ(readFile(local("7za.exe")), readFile(serverRoot.path() / "zip" / "7za.exe"));
    const auto commands = server->commands();
    EXPECT_FALSE(contains(commands, "RETR README"));
    EXPECT_FALSE(contains(commands, "RETR sub"));
    EXPECT_TRUE(contains(commands, "TYPE I"));
    EXPECT_FALSE(client.connected());
    EXPECT_TRUE(outcome.failures.empty());
}

TEST_F(FtpDownloadsTest, EmptyHostFolderFetchesFromTheLoginFolder) {
    const auto server = startServer();
    EXPECT_TRUE(downloads.downloadFolder("", work, account(*server)));
    EXPECT_EQ(namesIn(image.host(work)), (std::set<std::string>{"top.txt"}));
}

// An account whose login folder is not the server's root: relative folders start at the login
// folder, absolute ones at the root.
TEST_F(FtpDownloadsTest, AbsoluteFoldersStartAtTheRootRelativeOnesAtTheLoginFolder) {
    writeFile(serverRoot.path() / "shops" / "s1" / "zip" / "shop.txt", "the shop's own");
    FtpServerOptions options;
    // The third part is the folder the account starts in, so for this account "zip" means
    // /shops/s1/zip while "/zip" is the one at the server's root.
    options.users = {"shop:pw:shops/s1"};
    const auto server = startServer(options);
    const FtpSettings shop{server->host(), "shop", "pw", true};
    const struct {
        const char* folder;
        std::set<std::string> names;
    } cases[] = {
        {"zip", {"shop.txt"}},
        {"/zip", {"7za.exe", "tools.txt"}},
        {"/shops/s1/zip", {"shop.txt"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.folder);
        // Empties the work folder, because files from the case before would be counted as this
        // one's.
        std::filesystem::remove_all(image.host(work));
        std::filesystem::create_directories(image.host(work));
        EXPECT_TRUE(downloads.downloadFolder(c.folder, work, shop));
        EXPECT_EQ(namesIn(image.host(work)), c.names);
    }
}

TEST_F(FtpDownloadsTest, PassiveAndActiveModesBothWork) {
    struct Case {
        bool passive;
        const char* modeCommand;
    };
    // PASV has no argument, while PORT is followed by an address; the blank after it keeps the
    // match to the whole command word.
    for (const Case c : {Case{true, "PASV"}, Case{false, "PORT "}}) {
        SCOPED_TRACE(c.modeCommand);
        FtpServerOptions options;
        // The server refuses the other mode, so success proves the mode used.
        options.refuseActive = c.passive;
        options.refusePassive = !c.passive;
        const auto server = startServer(options);
        EXPECT_TRUE(downloads.downloadFolder("zip", work, account(*server, c.passive)));
        EXPECT_EQ(readFile(local("tools.txt")), "tools");
        EXPECT_TRUE(anyStartsWith(server->commands(), c.modeCommand));
    }
}

TEST_F(FtpDownloadsTest, ListingErrorsReachTheCallerAfterTheDatabaseIsReopened) {
    FtpServerOptions options;
    // Login still works with this option. The error comes only when the listing needs a data
    // connection, by which time the customer database has been closed.
    options.refusePassive = true;
    const auto server = startServer(options);
    EXPECT_THROW(downloads.downloadFolder("zip", work, account(*server, true)), FtpError);
    EXPECT_TRUE(customer.isOpen());
    // Exactly one close and one reopen, in this order: the error must neither skip the reopening
    // nor cause a second one.
    EXPECT_EQ(customer.events, (std::vector<std::string>{"close", "reopen"}));
}

// A name list without end is cut off with a reason instead of filling the memory.
TEST_F(FtpDownloadsTest, AnEndlessListingIsRefused) {
    FtpServerOptions options;
    options.endlessList = true;
    const auto server = startServer(options);
    // The text of the error is checked too, so this catches the exception itself instead of using
    // EXPECT_THROW.
    try {
        downloads.downloadFolder("zip", work, account(*server));
        ADD_FAILURE() << "an endless listing was read";
    } catch (const FtpError& e) {
        EXPECT_NE(std::string(e.what()).find("name list is longer than"), std::string::npos)
            << e.what();
    }
    EXPECT_TRUE(namesIn(image.host(work)).empty());
    EXPECT_TRUE(customer.isOpen());
}

// A size the station's disk cannot hold is refused before the transfer starts.
TEST_F(FtpDownloadsTest, ASizeBeyondTheFreeSpaceIsNeverFetched) {
    FtpServerOptions options;
    options.claimedSizes = {"big.bin:10995116277760"};  // 10 TiB
    const auto server = startServer(options);
    EXPECT_FALSE(downloads.downloadFolder("big", work, account(*server)));
    EXPECT_EQ(namesIn(image.host(work)), (std::set<std::string>{"small.txt"}));
    // The SIZE answer alone decides; the file is not even asked for, and small.txt still arrives.
    EXPECT_FALSE(contains(server->commands(), "RETR big.bin"));
}

// A server that announces little and sends much is cut off at what it announced: the part on the
// disk, watched while the transfer runs, never grows past it, and nothing is kept.
TEST_F(FtpDownloadsTest, AFileLongerThanItsSizeIsRefusedAtTheAnnouncedSize) {
    // The server really sends 10 MiB but announces 1000 bytes, so a client that checked only at
    // the end would have filled the disk by then.
    writeFile(serverRoot.path() / "flood" / "flood.bin", std::string(10 * 1024 * 1024, 'f'));
    FtpServerOptions options;
    options.claimedSizes = {"flood.bin:1000"};
    const auto server = startServer(options);
    std::uintmax_t largestPart = 0;
    // Runs whenever the download lets the window process its messages, which includes moments
    // before the file exists or after it is gone. The error code makes those count as 0 instead of
    // throwing.
    view.onProcessMessages = [&] {
        std::error_code ec;
        const auto size = std::filesystem::file_size(local("flood.bin"), ec);
        largestPart = std::max(largestPart, ec ? 0 : size);
    };

    const DownloadOutcome outcome = downloads.downloadFolder("flood", work, account(*server));
    EXPECT_FALSE(outcome);

    EXPECT_LE(largestPart, 1000U);
    EXPECT_TRUE(namesIn(image.host(work)).empty());
    EXPECT_NE(outcome.failures.find("FTP: cannot fetch flood.bin: the server sent more than 1000 "
                                    "bytes, what it announced"),
              std::string::npos)
        << outcome.failures;
}

// A file that arrives shorter than the server announced is not kept.
TEST_F(FtpDownloadsTest, ASizeMismatchAfterTheTransferKeepsNoFile) {
    FtpServerOptions options;
    options.claimedSizes = {"small.txt:50"};
    const auto server = startServer(options);
    EXPECT_FALSE(downloads.downloadFile("big", work, account(*server), "small.txt", false));
    // The transfer did take place: a file that is too short can be recognized only once it has
    // ended, unlike one too large for the disk.
    EXPECT_TRUE(contains(server->commands(), "RETR small.txt"));
    EXPECT_TRUE(namesIn(image.host(work)).empty());
}

// Each file that fails is named to the technician, once per download, with the reason and what
// the server answered. A SIZE below the truth is refused once more than it arrives.
TEST_F(FtpDownloadsTest, EveryFailedFileIsShownWithItsReason) {
    // Each case spoils one thing in the options and lists pieces of text the message must hold.
    // Pieces that quote the server stop within or right after its reply code, because the words
    // that follow are the server's own.
    const struct {
        const char* name;
        void (*configure)(FtpServerOptions&);
        const char* failed;
        std::vector<std::string> said;
    } cases[] = {
        {"SIZE refused",
         [](FtpServerOptions& o) { o.noSize = true; },
         "small.txt",
         {"FTP: the server does not report the size of small.txt; it answered \"5",
          "FTP: the server does not report the size of big.bin; it answered \"5"}},
        {"transfer cut off",
         [](FtpServerOptions& o) { o.breaks = {"big.bin:100000"}; },
         "big.bin",
         {"FTP: cannot fetch big.bin: ", "the server's last answer: \"426"}},
        {"SIZE below the truth",
         [](FtpServerOptions& o) { o.claimedSizes = {"small.txt:2"}; },
         "small.txt",
         {"FTP: cannot fetch small.txt: the server sent more than 2 bytes, what it announced"}},
        {"SIZE above the truth",
         [](FtpServerOptions& o) { o.claimedSizes = {"small.txt:50"}; },
         "small.txt",
         {"FTP: small.txt arrived with 5 bytes where the server announced 50; it was not kept"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(image.host(work));
        std::filesystem::create_directories(image.host(work));
        FtpServerOptions options;
        c.configure(options);
        const auto server = startServer(options);

        const DownloadOutcome outcome = downloads.downloadFolder("big", work, account(*server));
        EXPECT_FALSE(outcome);

        // In the first case small.txt stands for both files, as neither gets its size reported; in
        // the others it is the one file the fault was aimed at.
        EXPECT_FALSE(std::filesystem::exists(local(c.failed)));
        const std::string& message = outcome.failures;
        // The message opens with one line that names the folder and the server, and the files
        // follow it.
        EXPECT_EQ(message.rfind(
                      "Not downloaded from the FTP folder \"big\" on " + server->host() + ":\n", 0),
                  0U)
            << message;
        for (const std::string& said : c.said) {
            EXPECT_NE(message.find(said), std::string::npos) << message;
        }
    }
}

// A connection the server refuses names the file that was wanted and what the server said, and
// never the password.
TEST_F(FtpDownloadsTest, ARefusedLoginNamesTheFileAndTheServersAnswer) {
    const auto server = startServer();
    FtpSettings wrongPassword = account(*server);
    wrongPassword.password = "wrong-secret";
    try {
        downloads.downloadFile("firebird25", work, wrongPassword, "FireBird25.zip", false);
        ADD_FAILURE() << "a refused login went unnoticed";
    } catch (const FtpError& e) {
        const std::string text = e.what();
        // The file appears in the spelling that was asked for, since the login failed before any
        // listing could give the server's own. The folder and the host are named with it.
        EXPECT_EQ(text.rfind("FireBird25.zip (FTP folder \"firebird25\" on " + server->host() +
                                 ") could not be downloaded: FTP: cannot log in",
                             0),
                  0U)
            << text;
        EXPECT_NE(text.find("the server's last answer: \"530"), std::string::npos) << text;
        // The password was sent to the server, so this also covers a reason that quotes the
        // exchange with it.
        EXPECT_EQ(text.find("wrong-secret"), std::string::npos) << text;
    }
}

// While the server is slow to answer, the window keeps being painted.
TEST_F(FtpDownloadsTest, TheWindowIsPaintedWhileTheServerIsAwaited) {
    FtpServerOptions options;
    options.greetingDelaySeconds = 1.5;
    const auto server = startServer(options);
    // The file is absent, which is no error, and no file transfer takes place. The calls counted
    // next can therefore not come from one.
    EXPECT_TRUE(downloads.downloadFile("zip", work, account(*server), "absent.zip", false));
    EXPECT_GT(view.processMessagesCalls, 0);
}

TEST_F(FtpDownloadsTest, ConnectionLoginAndFolderErrorsReachTheCaller) {
    const auto server = startServer();
    FtpSettings wrongPassword = account(*server);
    wrongPassword.password = "wrong";
    FtpSettings noServer = account(*server);
    // Nothing listens on port 1, so the connection is refused at once.
    noServer.host = "127.0.0.1:1";
    EXPECT_THROW(downloads.downloadFolder("zip", work, wrongPassword), FtpError);
    EXPECT_THROW(downloads.downloadFolder("zip", work, noServer), FtpError);
    EXPECT_THROW(downloads.downloadFolder("missing", work, account(*server)), FtpError);
    EXPECT_THROW(downloads.downloadFile("missing", work, account(*server), "a.txt", false),
                 FtpError);
    EXPECT_TRUE(namesIn(image.host(work)).empty());
    // Whatever connection an error left behind, the next download starts afresh.
    EXPECT_TRUE(downloads.downloadFolder("zip", work, account(*server)));
    EXPECT_EQ(readFile(local("tools.txt")), "tools");
}

TEST_F(FtpDownloadsTest, ExistingLocalFileIsReplaced) {
    // Differs in case and is longer than the new file: a copy written over it without cutting it
    // short would keep the old tail, and a host that tells case apart could end up with both
    // names.
    writeFile(local("TOOLS.TXT"), "old copy, longer than the new one");
    const auto server = startServer();
    EXPECT_TRUE(downloads.downloadFolder("zip", work, account(*server)));
    // Stored under the name as the server lists it, with the server's content.
    EXPECT_EQ(namesIn(image.host(work)), (std::set<std::string>{"7za.exe", "tools.txt"}));
    EXPECT_EQ(readFile(local("tools.txt")), "tools");
}

TEST_F(FtpDownloadsTest, RefusedSizeFailsEveryFileAndFetchesNothing) {
    FtpServerOptions options;
    // Without a size the client can check neither the free space nor the end of the transfer, so
    // it asks for no file, whether by folder or by name.
    options.noSize = true;
    const auto server = startServer(options);
    EXPECT_FALSE(downloads.downloadFolder("zip", work, account(*server)));
    EXPECT_FALSE(
        downloads.downloadFile("firebird25", work, account(*server), "firebird25.zip", false));
    EXPECT_TRUE(namesIn(image.host(work)).empty());
    EXPECT_FALSE(anyStartsWith(server->commands(), "RETR"));
}

TEST_F(FtpDownloadsTest, BrokenTransferFailsThatFileAndTheOthersStillCome) {
    FtpServerOptions options;
    // The connection breaks after 100 000 of the 307 200 bytes, so a part of the file has already
    // reached the disk when the transfer fails.
    options.breaks.emplace_back("big.bin:100000");
    const auto server = startServer(options);
    EXPECT_FALSE(downloads.downloadFolder("big", work, account(*server)));
    // No half file is left to pass for the whole one later.
    EXPECT_EQ(namesIn(image.host(work)), (std::set<std::string>{"small.txt"}));
    EXPECT_EQ(readFile(local("small.txt")), "small");
}

TEST_F(FtpDownloadsTest, HostileListedNamesAreNeverFetched) {
    FtpServerOptions options;
    // The names try to leave the work folder by a parent path, a drive or a sub-folder, or to
    // reach a stream of a file that is also served honestly.
    options.extraNames = {"../evil.txt",      "..\\\\evil2.txt", "C:evil3.txt",
                          "bad\\x01name.txt", "sub/evil4.txt",   "tools.txt:stream"};
    const auto server = startServer(options);
    EXPECT_FALSE(downloads.downloadFolder("zip", work, account(*server)));
    EXPECT_EQ(namesIn(image.host(work)), (std::set<std::string>{"7za.exe", "tools.txt"}));
    // Looks one level up, where "../evil.txt" would have landed.
    EXPECT_EQ(namesIn(image.host(work).parent_path()), (std::set<std::string>{"tillsetup"}));
    // Goes through all commands, not just RETR: asking for the size of such a name would already
    // be wrong.
    for (const auto& command : server->commands()) {
        EXPECT_EQ(command.find("evil"), std::string::npos) << command;
        EXPECT_EQ(command.find("stream"), std::string::npos) << command;
    }
}

// The station is a Windows machine: a listed name Windows would take for a device, refuse or
// rename is never fetched, whatever the server holds under it, and the technician reads why.
TEST_F(FtpDownloadsTest, NamesWindowsRefusesOrRenamesAreNeverFetchedEachWithItsReason) {
    const std::string longName = std::string(5000, 'n') + ".txt";
    // Device names count in either case, with an extension and even with a blank before the dot,
    // as in "con .txt". Where several characters are forbidden the first one is reported: "p<>|"
    // is refused for its '<'.
    const struct {
        std::string name;
        const char* why;
    } cases[] = {
        {"CON.txt", "it names the Windows device CON"},
        {"NUL.exe", "it names the Windows device NUL"},
        {"aux.dll", "it names the Windows device AUX"},
        {"COM1.txt", "it names the Windows device COM1"},
        {"LPT1.txt", "it names the Windows device LPT1"},
        {"CONIN$.txt", "it names the Windows device CONIN$"},
        {"con .txt", "it names the Windows device CON"},
        {"a*b.txt", "it holds '*', which Windows forbids in file names"},
        {"q?x.txt", "it holds '?', which Windows forbids in file names"},
        {"p<>|\".txt", "it holds '<', which Windows forbids in file names"},
        {"blank.txt ", "it ends in a blank or a dot, which Windows drops"},
        {"dot.txt.", "it ends in a blank or a dot, which Windows drops"},
        {longName, "it is 5004 bytes long, more than the 255 a file name may have"},
    };
    for (const auto& c : cases) {
        // The long name has 5000 letters and 4 characters of extension, too many for a file on the
        // host, so the server is told to list it without having it.
        if (c.name != longName) {
            writeFile(serverRoot.path() / "win" / c.name, "served");
        }
    }
    writeFile(serverRoot.path() / "win" / "fine.txt", "fine");
    FtpServerOptions options;
    options.extraNames = {longName};  // no file system here holds such a name
    const auto server = startServer(options);

    for (const auto& c : cases) {
        SCOPED_TRACE(c.name.substr(0, 20));
        const DownloadOutcome outcome =
            downloads.downloadFile("win", work, account(*server), c.name, false);
        EXPECT_FALSE(outcome);
        // The message quotes the start of a name only; 80 characters identify the short ones in
        // full and keep the 5004 bytes of the long one out of the technician's window.
        const std::string said = "refused listed name \"" + c.name.substr(0, 80);
        EXPECT_NE(outcome.failures.find(said), std::string::npos) << outcome.failures;
        EXPECT_NE(outcome.failures.find(c.why), std::string::npos) << outcome.failures;
        EXPECT_LT(outcome.failures.size(), 400U);
    }
    EXPECT_TRUE(namesIn(image.host(work)).empty());
    for (const auto& command : server->commands()) {
        EXPECT_EQ(command.rfind("RETR", 0), std::string::npos) << command;
        // No SIZE either: the name is judged from the listing before the server is asked anything
        // about it.
        EXPECT_EQ(command.rfind("SIZE", 0), std::string::npos) << command;
    }

    // Refused one by one: the folder's other names still come.
    const DownloadOutcome folder = downloads.downloadFolder("win", work, account(*server));
    EXPECT_FALSE(folder);
    EXPECT_EQ(namesIn(image.host(work)), std::set<std::string>{"fine.txt"});
    // The twelve names on the server's disk and the long one from the options make 13; fine.txt is
    // not among them.
    EXPECT_NE(folder.failures.find("(13 files in all)"), std::string::npos) << folder.failures;
}

// A listing of thousands of refused names gives a message of a few names and their count.
TEST_F(FtpDownloadsTest, AHugeListingIsToldByAFewNamesAndACount) {
    constexpr int kNames = 20000;
    std::filesystem::create_directories(serverRoot.path() / "many");
    for (int i = 0; i < kNames; ++i) {
        // The dot at the end is what gets each name refused. The temporary stream creates an empty
        // file and closes it at once.
        std::ofstream(serverRoot.path() / "many" / ("n" + std::to_string(i) + ".txt."));
    }
    const auto server = startServer();

    const DownloadOutcome outcome = downloads.downloadFolder("many", work, account(*server));
    EXPECT_FALSE(outcome);

    const std::string& message = outcome.failures;
    EXPECT_LT(message.size(), 2000U);
    // Ten names are spelled out, and 20000 less 10 leaves 19990.
    EXPECT_NE(message.find("... and 19990 more (20000 files in all)"), std::string::npos)
        << message;
    EXPECT_TRUE(namesIn(image.host(work)).empty());
}

TEST_F(FtpDownloadsTest, SingleFileMatchesWithoutRegardToCase) {
    const auto server = startServer();
    EXPECT_TRUE(
        downloads.downloadFile("firebird25", work, account(*server), "FireBird25.zip", false));
    // The file is stored under the name the server lists, not in the spelling that was asked for.
    EXPECT_EQ(namesIn(image.host(work)), (std::set<std::string>{"firebird25.zip"}));
    EXPECT_EQ(readFile(local("firebird25.zip")), "firebird package");
}

TEST_F(FtpDownloadsTest, SingleFileNotListedOrWithoutADotFetchesNothing) {
    const auto server = startServer();
    // A file that is not there still counts as success, because nothing failed. A caller that
    // needs the file has to look for it afterwards.
    EXPECT_TRUE(downloads.downloadFile("zip", work, account(*server), "absent.zip", false));
    // README would match without regard to case, and so would sub below, but names without a dot
    // are passed over here as well.
    EXPECT_TRUE(downloads.downloadFile("zip", work, account(*server), "readme", false));
    EXPECT_TRUE(downloads.downloadFile("zip", work, account(*server), "SUB", false));
    EXPECT_TRUE(namesIn(image.host(work)).empty());
    EXPECT_FALSE(anyStartsWith(server->commands(), "RETR"));
}

TEST_F(FtpDownloadsTest, EmptyHostUsesTheBuiltInAccountInPassiveMode) {
    FtpServerOptions options;
    options.refuseActive = true;
    options.root = serverRoot.path();
    options.users = {"tillsetup-dl:dl-pass"};
    // Built directly, because startServer() would add the account pos, and only the built-in one
    // may work here.
    const FtpServer server(options);
    settings.DefaultFtpHost = server.host();
    settings.DefaultFtpLogin = "tillsetup-dl";
    settings.DefaultFtpPassword = "dl-pass";
    // An empty host sets aside the whole account: the login, the password and the active mode
    // given here must have no effect.
    const FtpSettings empty{"", "someone", "else", false};
    EXPECT_TRUE(downloads.downloadFile("zip", work, empty, "7ZA.EXE", false));
    EXPECT_EQ(namesIn(image.host(work)), (std::set<std::string>{"7za.exe"}));
    EXPECT_TRUE(contains(server.commands(), "USER tillsetup-dl"));
    EXPECT_TRUE(contains(server.commands(), "PASV"));
}

TEST_F(FtpDownloadsTest, CustomerDatabaseIsClosedDuringTransfersAndReopenedAsAsked) {
    struct Case {
        const char* name;
        bool openBefore;
        bool folder;
        bool reconnect;
        bool openAfter;
    };
    // A folder download leaves the database open even if it was closed before. A single file
    // leaves it open only with Reconnect, and otherwise closed even if it was open before.
    const Case cases[] = {
        {"folder, open before", true, true, false, true},
        {"folder, closed before", false, true, false, true},
        {"file with Reconnect, open before", true, false, true, true},
        {"file with Reconnect, closed before", false, false, true, true},
        {"file without Reconnect, open before", true, false, false, false},
        {"file without Reconnect, closed before", false, false, false, false},
    };
    const auto server = startServer();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingCustomerLink link(c.openBefore);
        // Progress notifications come while the FTP connection is open.
        bool closedDuringTransfer = false;
        // Once seen closed it stays noted, so that a later call, after the reopening, does not
        // wipe the finding out.
        view.onProcessMessages = [&] {
            closedDuringTransfer = closedDuringTransfer || !link.isOpen();
        };
        // The fixture's own downloads object is tied to another customer link, so each case gets
        // one for the link under test.
        FtpDownloads run(client, view, image.os().paths(), settings, link);
        if (c.folder) {
            EXPECT_TRUE(run.downloadFolder("zip", work, account(*server)));
        } else {
            EXPECT_TRUE(run.downloadFile("zip", work, account(*server), "tools.txt", c.reconnect));
        }
        EXPECT_TRUE(closedDuringTransfer);
        EXPECT_EQ(link.isOpen(), c.openAfter);
        // A database that is already closed must not be closed again.
        EXPECT_EQ(std::count(link.events.begin(), link.events.end(), "close"),
                  c.openBefore ? 1 : 0);
    }
}

TEST_F(FtpDownloadsTest, ProgressFollowsEachFileOnPb10) {
    const auto server = startServer();
    std::vector<std::pair<long long, long long>> seen;  // (maximum, position) per notification
    view.onProcessMessages = [&] {
        seen.emplace_back(view.progressMaximum(Progress::Download),
                          view.progress(Progress::Download));
    };
    EXPECT_TRUE(downloads.downloadFolder("big", work, account(*server)));
    ASSERT_FALSE(seen.empty());
    // Holds at every notification, also when the bar passes from big.bin to small.txt: a maximum
    // of 5 shown while the position was still 307 200 would break it.
    for (const auto& [maximum, position] : seen) {
        EXPECT_LE(position, maximum);
    }
    // Proves that the bar reached the full size of big.bin before it was set up for the next file.
    const std::pair<long long, long long> bigDone{300 * 1024, 300 * 1024};
    EXPECT_NE(std::find(seen.begin(), seen.end(), bigDone), seen.end());
    // The bar starts at 0; small.txt came last.
    EXPECT_EQ(view.progressHistory(Progress::Download).front(), 0);
    // What remains is the state of the last file, the 5 bytes of small.txt.
    EXPECT_EQ(view.progressMaximum(Progress::Download), 5);
    EXPECT_EQ(view.progress(Progress::Download), 5);
}

// A stop in the middle of a trickling transfer ends it at once: no half file, no further file
// started, no message, and the customer database is not opened again.
TEST_F(FtpDownloadsTest, AStopEndsTheTransferAndStartsNothingNew) {
    FtpServerOptions options;
    options.drips = {"big.bin:1000", "small.txt:1"};  // 300 s for big.bin
    const auto server = startServer(options);
    std::chrono::steady_clock::time_point stopped{};
    view.onProcessMessages = [&] {
        // Waits until bytes have arrived, so the stop falls within the transfer, and acts only
        // once, so the time noted is that of the first request.
        if (view.progress(Progress::Download) > 0 && !view.terminated) {
            view.terminated = true;
            stopped = std::chrono::steady_clock::now();
        }
    };

    EXPECT_THROW(downloads.downloadFolder("big", work, account(*server)), WorkStopped);

    const auto took = std::chrono::steady_clock::now() - stopped;
    // A wide margin for slow machines that is still a small part of the 300 seconds.
    EXPECT_LT(took, std::chrono::seconds(30)) << "far sooner than the transfer would have taken";
    EXPECT_TRUE(namesIn(image.host(work)).empty());
    EXPECT_EQ(server->arguments("RETR").size(), 1U) << "the second file was never asked for";
    EXPECT_FALSE(customer.isOpen());
    // Closed and not reopened, unlike after an FTP error: a stop must start nothing new.
    EXPECT_EQ(customer.events, std::vector<std::string>{"close"});
}

// A server that trickles is given up, with a message that says so; the other files still come.
struct Trickle {
    // The first three numbers go into the download settings, in bytes per second and seconds. A
    // rate of 0 takes its limit out of play, so each case is ended by the other limit. The drip
    // names the file and the bytes per second the server sends.
    const char* name;
    long long floorRate;
    long long floorSeconds;
    long long deadlineRate;
    const char* drip;
    std::vector<const char*> says;  // in this order
};

// GoogleTest finds this through the type's namespace and shows the name of the case instead of the
// raw bytes of the struct.
void PrintTo(const Trickle& trickle, std::ostream* os) {
    *os << trickle.name;
}

// Takes only the parameter from GoogleTest, since the fixture already derives from Test and
// TestWithParam would bring in that base a second time.
class TrickleLimit : public FtpDownloadsTest, public ::testing::WithParamInterface<Trickle> {};

TEST_P(TrickleLimit, GivesUpTheSlowFileWithItsReason) {
    const Trickle& trickle = GetParam();
    settings.DownloadFloorRate = trickle.floorRate;
    settings.DownloadFloorSeconds = trickle.floorSeconds;
    settings.DownloadDeadlineRate = trickle.deadlineRate;
    FtpServerOptions options;
    options.drips = {trickle.drip};
    const auto server = startServer(options);

    const DownloadOutcome outcome = downloads.downloadFolder("big", work, account(*server));
    EXPECT_FALSE(outcome);

    // small.txt is not slowed down and must arrive although big.bin was given up.
    EXPECT_EQ(namesIn(image.host(work)), std::set<std::string>{"small.txt"});
    std::size_t at = outcome.failures.find("FTP: cannot fetch big.bin: only ");
    for (const char* part : trickle.says) {
        // Each search starts where the last piece was found, which enforces the order and skips
        // the measured bytes and seconds, as they differ from run to run. Once a piece is missing,
        // the ones after it are reported too.
        at = at == std::string::npos ? at : outcome.failures.find(part, at);
        EXPECT_NE(at, std::string::npos) << part << "\n" << outcome.failures;
    }
}

// At 20 000 bytes per second the second case would need about 15 seconds but is given up after 2,
// with some 40 000 bytes received. The last argument makes the name field part of the test's name,
// so it may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Downloads, TrickleLimit,
    ::testing::Values(
        // 2000 bytes per second: below a floor of 100 000 over 1 s.
        Trickle{"BelowTheFloorRate",
                100000,
                1,
                0,
                "big.bin:2000",
                {" bytes came in the last ",
                 " s, below the floor of 100000 bytes per second (DownloadFloorRate, over "
                 "DownloadFloorSeconds 1 s); the server is too slow and the download was given "
                 "up"}},
        // 307 200 bytes are allowed 1 s + 1 s at 307 200 bytes per second; they come at 20 000.
        Trickle{"PastTheDeadline",
                0,
                1,
                307200,
                "big.bin:20000",
                {" of its 307200 bytes came in ",
                 " s, the time that size allows (DownloadFloorSeconds 1 s and "
                 "DownloadDeadlineRate 307200 bytes per second); the server is too slow and the "
                 "download was given up"}}),
    [](const auto& instance) { return std::string(instance.param.name); });

TEST_F(FtpDownloadsTest, FetchesTheFixtureTreeByteForByte) {
    testing::TempDir tree;
    testing::buildFtpTree(tree.path());
    FtpServerOptions options;
    options.root = tree.path();
    options.users = {"pos:s3cret"};
    const FtpServer server(options);
    // Fetched in active mode, and the single file below in passive mode, so both ways of opening a
    // data connection carry real files.
    EXPECT_TRUE(downloads.downloadFolder("zip", work, account(server, false)));
    EXPECT_TRUE(downloads.downloadFile("srv", work, account(server), "serveurs.cfg", true));
    // The reference is the 7za program installed on the machine, so the test depends on p7zip
    // being there.
    EXPECT_EQ(readFile(local("7za.exe")), readFile("/usr/lib/p7zip/7za"));
    EXPECT_EQ(readFile(local("serveurs.cfg")), readFile(tree.path() / "srv" / "serveurs.cfg"));
}

}  // namespace
}  // namespace tillsetup
