#pragma once

#include <memory>
#include <string>

#include "db/client_library.h"

namespace tillsetup::db {

namespace detail {
struct Attachment;
}

// Where and as whom to connect. The program always connects over TCP/IP, with SQL dialect 3
// and the character set WIN1252.
struct ConnectParams {
    std::string server;    // host, or host/port as Firebird reads it
    std::string database;  // path or alias on that host
    std::string user = "SYSDBA";
    std::string password;
    std::string charset = "WIN1252";
    unsigned dialect = 3;

    // "server:database" (an empty server means this machine: "localhost").
    [[nodiscard]] std::string connectionString() const;
};

// One attachment to a database; move-only. Transactions and statements made on it keep
// working only while it stays connected (afterwards they throw Error).
class Connection final {
public:
    explicit Connection(ClientLibrary& library);
    ~Connection();  // disconnects; errors are swallowed
    Connection(Connection&&) noexcept;
    Connection& operator=(Connection&&) noexcept;
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // Disconnects first, keeps `params` for reconnect(), then attaches. Throws Error.
    void connect(const ConnectParams& params);
    // Attaches again with the parameters of the last connect(). Throws Error.
    void reconnect();
    // Rolls back what is active on the attachment and detaches. Throws Error when Firebird
    // refuses; the connection counts as disconnected afterwards either way.
    void disconnect();
    // As disconnect(), swallowing errors.
    void close() noexcept;
    [[nodiscard]] bool connected() const noexcept;
    [[nodiscard]] const ConnectParams& params() const noexcept { return params_; }

    // Creates the database of `params` (on its server) and leaves this connection attached to
    // it. Default character set of the new database: params.charset.
    void createDatabase(const ConnectParams& params, unsigned pageSize = 8192);
    // Drops the attached database; the connection is disconnected afterwards.
    void dropDatabase();

    // Runs one statement without parameters in a transaction of its own and commits it
    // (schema changes, fixture data).
    void executeImmediate(const std::string& sql);

    [[nodiscard]] ClientLibrary& library() const noexcept { return *library_; }
    // For the layer's own classes.
    [[nodiscard]] const std::shared_ptr<detail::Attachment>& attachment() const {
        return attachment_;
    }

private:
    void attach(bool create, unsigned pageSize);

    ClientLibrary* library_;
    ConnectParams params_;
    std::shared_ptr<detail::Attachment> attachment_;
};

}  // namespace tillsetup::db
