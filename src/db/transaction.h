#pragma once

#include <memory>

namespace Firebird {
class ITransaction;
}

namespace tillsetup::db {

class Connection;
namespace detail {
struct Attachment;
struct TransactionHandle;
}  // namespace detail

struct TransactionOptions {
    bool readOnly = false;
    // Wait for locks held by others (false: fail at once).
    bool wait = true;
    // With wait: give up after this many seconds; 0 waits as long as it takes.
    unsigned lockTimeoutSeconds = 0;
};

// A read-committed transaction (record versions) on a connection; move-only. It can be
// started again after commit or rollback, also after the connection was reopened.
// The destructor rolls back what is still active.
class Transaction final {
public:
    explicit Transaction(Connection& connection, TransactionOptions options = {});
    ~Transaction();
    Transaction(Transaction&&) noexcept;
    Transaction& operator=(Transaction&&) noexcept;
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    // Error when already active or when the connection is not connected.
    void start();
    [[nodiscard]] bool active() const noexcept;
    void commit();
    // Rolls back; a no-op when not active.
    void rollback();
    // As rollback(), swallowing errors.
    void rollbackQuietly() noexcept;

    // For the layer's statements.
    [[nodiscard]] const std::shared_ptr<detail::Attachment>& attachment() const noexcept {
        return attachment_;
    }
    // The active Firebird transaction (Error when not active).
    [[nodiscard]] Firebird::ITransaction* handle() const;

private:
    std::shared_ptr<detail::Attachment> attachment_;
    TransactionOptions options_;
    std::shared_ptr<detail::TransactionHandle> handle_;
    unsigned generation_ = 0;
};

}  // namespace tillsetup::db
