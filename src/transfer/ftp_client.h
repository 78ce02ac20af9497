#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace tillsetup {

// An FTP failure: connection, login, folder, listing or transfer. The text never holds a password.
class FtpError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The server did not answer at all (refused, silent or gone), as opposed to an answer that
// refused the request.
class FtpUnanswered : public FtpError {
public:
    FtpUnanswered(const std::string& what, std::string where)
        : FtpError(what), where_(std::move(where)) {}
    // "host:port" of the server that did not answer.
    [[nodiscard]] const std::string& where() const { return where_; }

private:
    std::string where_;
};

// Where and as whom to log in. The host may be written "host:port" (port 21 otherwise).
struct FtpLogin {
    std::string host;
    std::string user;
    std::string password;
    bool passive = false;
};

// Bytes transferred so far; returning false cancels the transfer.
using FtpWork = std::function<bool(long long transferred)>;
// Called while a request waits for the server; returning false cancels the request.
using FtpWaiting = std::function<bool()>;

// The wizard's one FTP client: plain FTP over IPv4, binary transfers, never TLS, no
// proxy, 20 s to connect, 60 s without data or reply ends a transfer. One connection at a time;
// every operation between connect() and disconnect() reuses it.
class FtpClient {
public:
    FtpClient();
    ~FtpClient();
    FtpClient(const FtpClient&) = delete;
    FtpClient& operator=(const FtpClient&) = delete;

    // What runs while any later request waits (the window keeps being painted).
    void setWaiting(FtpWaiting waiting) { waiting_ = std::move(waiting); }
    // Connects and logs in; 20 s without a TCP connection fail. Throws FtpError; the client is
    // then not connected.
    void connect(const FtpLogin& login);
    // Logs out and closes; nothing happens when not connected.
    void disconnect() noexcept;
    [[nodiscard]] bool connected() const { return session_ != nullptr; }

    // Changes the current folder, relative to the login folder ('/' separates levels); a folder
    // starting with '/' is taken from the server's root.
    void changeDir(const std::string& folder);
    // The plain name list of the current folder (NLST); a list of more than 4 MiB is refused.
    [[nodiscard]] std::vector<std::string> listNames();
    // The SIZE of a file of the current folder; -1 unless the server answered 213.
    [[nodiscard]] long long size(const std::string& name);
    // Fetches a file of the current folder into `target`, which must not exist yet. A failed or
    // cancelled transfer leaves no file behind. The file is read until the server ends the data
    // connection, whatever its SIZE said, but never more than `maxBytes` are written (what SIZE
    // announced; negative: the free space of the target's folder): a server that sends more is
    // refused, and its part removed.
    // Returns the number of bytes stored.
    long long download(const std::string& name, const std::filesystem::path& target,
                       const FtpWork& onWork, long long maxBytes);

    // The server's reply that explains the latest request: its last refusal ("550 No such
    // file"), else its last reply; without control characters, empty when none came. For
    // messages: it never holds a password.
    [[nodiscard]] const std::string& lastReply() const { return lastReply_; }

private:
    class Request;
    // The transfer library's state of the open connection; libcurl stays in the source file.
    struct Session;

    void requireConnected() const;
    [[nodiscard]] std::string folderUrl() const;
    [[nodiscard]] std::string fileUrl(const std::string& name) const;

    std::unique_ptr<Session> session_;
    FtpLogin login_;
    std::string baseUrl_;     // ftp://host:port
    std::string folderPath_;  // escaped, "" or "/a/b"
    std::string lastReply_;
    FtpWaiting waiting_;
};

// What runs while the client's requests wait, for the life of this object.
class FtpWaitingScope {
public:
    FtpWaitingScope(FtpClient& client, FtpWaiting waiting) : client_(client) {
        client_.setWaiting(std::move(waiting));
    }
    ~FtpWaitingScope() { client_.setWaiting({}); }
    FtpWaitingScope(const FtpWaitingScope&) = delete;
    FtpWaitingScope& operator=(const FtpWaitingScope&) = delete;

private:
    FtpClient& client_;
};

}  // namespace tillsetup
