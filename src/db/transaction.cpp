/*
 * Runs one Firebird transaction at a time on the connection's shared attachment. start() stores
 * the Firebird pointer in a handle that the attachment also lists, and notes the attachment's
 * generation. handle(), commit() and rollback() go through active(), so a transaction from before
 * a reopening counts as ended.
 */
#include "db/transaction.h"

#include <utility>

#include "db/connection.h"
#include "db/fb_api.h"

namespace tillsetup::db {
namespace {

std::vector<unsigned char> buildTpb(const TransactionOptions& options) {
    std::vector<unsigned char> tpb{
        isc_tpb_version3,
        static_cast<unsigned char>(options.readOnly ? isc_tpb_read : isc_tpb_write),
        isc_tpb_read_committed, isc_tpb_rec_version,
        static_cast<unsigned char>(options.wait ? isc_tpb_wait : isc_tpb_nowait)};
    // The timeout goes in as a length byte and four value bytes, lowest first: 300 seconds become
    // 4, 44, 1, 0, 0.
    if (options.wait && options.lockTimeoutSeconds != 0) {
        const unsigned seconds = options.lockTimeoutSeconds;
        tpb.push_back(isc_tpb_lock_timeout);
        tpb.push_back(4);
        for (unsigned shift = 0; shift < 32; shift += 8) {
            tpb.push_back(static_cast<unsigned char>((seconds >> shift) & 0xFFu));
        }
    }
    return tpb;
}

}  // namespace

Transaction::Transaction(Connection& connection, TransactionOptions options)
    : attachment_(connection.attachment()),
      options_(options),
      handle_(std::make_shared<detail::TransactionHandle>()) {
    if (!attachment_) {
        throw Error("Transaction on a moved-from connection");
    }
}

Transaction::~Transaction() {
    rollbackQuietly();
}

// The source is left with null pointers, so active() is false for it and its destructor has
// nothing to roll back.
Transaction::Transaction(Transaction&& other) noexcept
    : attachment_(std::move(other.attachment_)),
      options_(other.options_),
      handle_(std::move(other.handle_)),
      generation_(other.generation_) {}

Transaction& Transaction::operator=(Transaction&& other) noexcept {
    if (this != &other) {
        // Must come before the members are replaced: the rollback needs the old attachment and its
        // library.
        rollbackQuietly();
        attachment_ = std::move(other.attachment_);
        options_ = other.options_;
        handle_ = std::move(other.handle_);
        generation_ = other.generation_;
    }
    return *this;
}

bool Transaction::active() const noexcept {
    return handle_ && handle_->transaction != nullptr && attachment_ &&
           generation_ == attachment_->generation;
}

void Transaction::start() {
    if (active()) {
        throw Error("Transaction is already active");
    }
    if (attachment_->attachment == nullptr) {
        throw Error("Database not connected");
    }
    ClientLibrary& library = *attachment_->library;
    const auto tpb = buildTpb(options_);
    // An exception leaves the handle null, so a failed start does not count as active.
    handle_->transaction = detail::guarded(library, [&] {
        detail::Status status(library.master());
        return attachment_->attachment->startTransaction(
            status.get(), static_cast<unsigned>(tpb.size()), tpb.data());
    });
    generation_ = attachment_->generation;
    auto& live = attachment_->transactions;
    // The list holds weak references, so entries of destroyed transactions are dropped here before
    // the new one is added.
    std::erase_if(live, [](const auto& weak) { return weak.expired(); });
    live.push_back(handle_);
}

Firebird::ITransaction* Transaction::handle() const {
    if (!active()) {
        throw Error("Transaction is not active");
    }
    return handle_->transaction;
}

void Transaction::commit() {
    Firebird::ITransaction* transaction = handle();
    ClientLibrary& library = *attachment_->library;
    detail::guarded(library, [&] {
        detail::Status status(library.master());
        transaction->commit(status.get());
    });
    // Reached only after a successful commit; when it throws, the transaction stays active and can
    // still be rolled back.
    handle_->transaction = nullptr;
}

void Transaction::rollback() {
    if (!active()) {
        return;
    }
    // Unlike in commit(), the handle is emptied first, so a rollback that throws still leaves the
    // object inactive and is not tried twice.
    Firebird::ITransaction* transaction = std::exchange(handle_->transaction, nullptr);
    detail::endOrRelease(*attachment_->library, transaction,
                         [](Firebird::ITransaction& open, Firebird::ThrowStatusWrapper* status) {
                             open.rollback(status);
                         });
}

void Transaction::rollbackQuietly() noexcept {
    try {
        rollback();
    } catch (...) {  // NOLINT(bugprone-empty-catch): an unfinished transaction is discarded
    }
}

}  // namespace tillsetup::db
