#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/temp_image.h"

namespace tillsetup::testing {

struct FtpServerOptions {
    std::filesystem::path root;
    std::vector<std::string> users;  // "name:password[:home]"
    bool noSize = false;
    bool refusePassive = false;
    bool refuseActive = false;
    std::vector<std::string> breaks;        // "NAME:BYTES"
    std::vector<std::string> extraNames;    // added to every name list (Python escapes)
    std::vector<std::string> claimedSizes;  // "NAME:BYTES": a false answer to SIZE
    bool endlessList = false;               // name lists that never end
    double greetingDelaySeconds = 0;        // before each connection's greeting
    std::vector<std::string> drips;         // "NAME:RATE": NAME sent at RATE bytes per second
};

// A plain server of `root` with the one user ("name:password[:home]").
[[nodiscard]] FtpServerOptions oneUserServer(const std::filesystem::path& root,
                                             const std::string& user);

// The project's FTP server (scripts/ftpserver.py) on 127.0.0.1 with a free port, for the life of
// the object. Throws std::runtime_error with the reason when it does not come up.
class FtpServer {
public:
    explicit FtpServer(const FtpServerOptions& options);
    ~FtpServer();
    FtpServer(const FtpServer&) = delete;
    FtpServer& operator=(const FtpServer&) = delete;

    [[nodiscard]] int port() const { return port_; }
    // "127.0.0.1:port", as an FTP host setting is written.
    [[nodiscard]] std::string host() const;
    // The commands received so far ("CONNECT" for each connection, passwords masked).
    [[nodiscard]] std::vector<std::string> commands() const;
    // The arguments of the commands `verb` received so far, in order ("RETR": the files fetched).
    [[nodiscard]] std::vector<std::string> arguments(const std::string& verb) const;
    void clearCommands() const;

private:
    TempDir dir_;
    pid_t pid_ = -1;
    int port_ = 0;
};

}  // namespace tillsetup::testing
