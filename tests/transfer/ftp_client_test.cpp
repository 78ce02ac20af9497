/*
 * Checks what the FTP client refuses without a server to talk to, and which listed names may be
 * used as local file names. The client must reject malformed hosts, operations without a
 * connection and any error text that holds the password.
 */
#include "transfer/ftp_client.h"

#include <gtest/gtest.h>

#include "transfer/listed_name.h"

namespace tillsetup {
namespace {

TEST(FtpClientTest, HostsThatCannotBeAnFtpAddressAreRefusedBeforeAnyConnection) {
    // The port limits are tried from both sides: 0 is below the lowest port and 65536 is one past
    // the highest, 65535. A colon with nothing after it is refused as well.
    const char* hosts[] = {"",           "host/path", "host?x=1",  "user@host", "host:0",
                           "host:65536", "host:21x",  "host name", "127.0.0.1:"};
    FtpClient client;
    for (const char* host : hosts) {
        EXPECT_THROW(client.connect({host, "u", "p", true}), FtpError) << host;
        EXPECT_FALSE(client.connected()) << host;
    }
}

TEST(FtpClientTest, ErrorsNeverShowThePassword) {
    FtpClient client;
    try {
        client.connect({"127.0.0.1:1", "someone", "Pa55-secret", true});
        // Reached only if connect() did not throw; without it the test would pass with no error
        // text examined.
        FAIL() << "connected to a closed port";
    } catch (const FtpError& e) {
        EXPECT_EQ(std::string(e.what()).find("Pa55-secret"), std::string::npos) << e.what();
    }
}

TEST(FtpClientTest, OperationsNeedAConnection) {
    FtpClient client;
    EXPECT_THROW(client.changeDir("zip"), FtpError);
    EXPECT_THROW((void)client.listNames(), FtpError);
}

TEST(ListedNameTest, OnlyPlainFileNamesPass) {
    // Two dots are refused as a whole name or as a step in a path, but "a..b.zip" is an ordinary
    // name. A colon is refused wherever it stands, since Windows reads it as a drive or a stream.
    const struct {
        std::string name;
        bool passes;
    } cases[] = {
        {"tillora64.zip", true},
        {"7za.exe", true},
        {"read me.txt", true},
        {"a..b.zip", true},
        {"", false},
        {".", false},
        {"..", false},
        {"../x.zip", false},
        {"..\\x.zip", false},
        {"sub/x.zip", false},
        {"C:x.zip", false},
        {"x.zip:stream", false},
        {"bad\x01.zip", false},
        {"bad\x7f.zip", false},
        {"line\nbreak.zip", false},
    };
    for (const auto& c : cases) {
        if (c.passes) {
            EXPECT_NO_THROW(checkListedName(c.name)) << c.name;
        } else {
            EXPECT_THROW(checkListedName(c.name), std::runtime_error) << c.name;
        }
    }
}

}  // namespace
}  // namespace tillsetup
