/*
 * Opens, closes and drops one database attachment through Firebird's OO API. connect(),
 * reconnect() and createDatabase() close what is open and go through attach(), which builds the
 * parameter block and stores the handle in the shared detail::Attachment. Detaching or dropping
 * first rolls back the transactions registered there. The generation number in that shared object
 * grows with each successful attach and each detach or drop, so that a handle from an earlier
 * attachment can be told from a current one.
 */
#include "db/connection.h"

#include <utility>

#include "db/charset.h"
#include "db/fb_api.h"

namespace tillsetup::db {
namespace {

using Firebird::IXpbBuilder;

// Owns an XPB builder for the duration of a call.
class Dpb {
public:
    Dpb(Firebird::IMaster* master, detail::Status& status)
        : builder_(master->getUtilInterface()->getXpbBuilder(status.get(), IXpbBuilder::DPB,
                                                             nullptr, 0)) {}
    ~Dpb() { builder_->dispose(); }
    Dpb(const Dpb&) = delete;
    Dpb& operator=(const Dpb&) = delete;
    IXpbBuilder* operator->() const { return builder_; }

private:
    IXpbBuilder* builder_;
};

// Ends the transactions still open on the attachment. The list holds weak pointers, so an entry
// whose owner is gone, or whose transaction has already ended, is skipped.
void rollbackAll(detail::Attachment& attachment, Firebird::IMaster* master) {
    for (auto& weak : attachment.transactions) {
        const auto handle = weak.lock();
        if (!handle || handle->transaction == nullptr) {
            continue;
        }
        try {
            detail::Status status(master);
            handle->transaction->rollback(status.get());
        } catch (const Firebird::FbException&) {
            // A successful rollback gives up the interface itself; after a failed one the
            // reference is still held and has to be released here.
            handle->transaction->release();
        }
        // The handle is shared with its owner, which would otherwise keep a pointer to a released
        // transaction.
        handle->transaction = nullptr;
    }
    attachment.transactions.clear();
}

}  // namespace

std::string ConnectParams::connectionString() const {
    return (server.empty() ? std::string("localhost") : server) + ":" + database;
}

Connection::Connection(ClientLibrary& library)
    : library_(&library), attachment_(std::make_shared<detail::Attachment>()) {
    attachment_->library = library_;
}

Connection::~Connection() {
    close();
}

// The shared Attachment stays where it is and only its owner changes, so whatever else points to
// it remains valid. `other` is left without one, a state connected() and attach() allow for.
Connection::Connection(Connection&& other) noexcept
    : library_(other.library_),
      params_(std::move(other.params_)),
      attachment_(std::move(other.attachment_)) {}

Connection& Connection::operator=(Connection&& other) noexcept {
    if (this != &other) {
        // Overwriting attachment_ alone would drop a reference without detaching, since
        // detail::Attachment has no destructor that does so.
        close();
        library_ = other.library_;
        params_ = std::move(other.params_);
        attachment_ = std::move(other.attachment_);
    }
    return *this;
}

bool Connection::connected() const noexcept {
    return attachment_ && attachment_->attachment != nullptr;
}

void Connection::connect(const ConnectParams& params) {
    close();
    params_ = params;
    attach(false, 0);
}

void Connection::reconnect() {
    close();
    attach(false, 0);
}

void Connection::createDatabase(const ConnectParams& params, unsigned pageSize) {
    close();
    params_ = params;
    attach(true, pageSize);
}

void Connection::attach(bool create, unsigned pageSize) {
    // A moved-from connection has no shared object; a new one makes it usable again.
    if (!attachment_) {
        attachment_ = std::make_shared<detail::Attachment>();
        attachment_->library = library_;
    }
    // Stays outside guarded(), which translates Firebird's exceptions: a library that fails to
    // load already throws Error, and toError() itself needs the master.
    Firebird::IMaster* master = library_->master();
    detail::guarded(*library_, [&] {
        detail::Status status(master);
        Dpb dpb(master, status);
        // The program's texts are UTF-8: without this a path with "é" is read in the system's
        // code page and cannot be transliterated.
        dpb->insertTag(status.get(), isc_dpb_utf8_filename);
        dpb->insertString(status.get(), isc_dpb_user_name, params_.user.c_str());
        dpb->insertString(status.get(), isc_dpb_password, params_.password.c_str());
        dpb->insertString(status.get(), isc_dpb_lc_ctype, params_.charset.c_str());
        if (create) {
            dpb->insertInt(status.get(), isc_dpb_sql_dialect, static_cast<int>(params_.dialect));
            dpb->insertString(status.get(), isc_dpb_set_db_charset, params_.charset.c_str());
            // 0 leaves the page size to the server's default.
            if (pageSize != 0) {
                dpb->insertInt(status.get(), isc_dpb_page_size, static_cast<int>(pageSize));
            }
        }
        Firebird::IProvider* provider = master->getDispatcher();
        const std::string where = params_.connectionString();
        try {
            const auto length = dpb->getBufferLength(status.get());
            const auto* buffer = dpb->getBuffer(status.get());
            attachment_->attachment =
                create ? provider->createDatabase(status.get(), where.c_str(), length, buffer)
                       : provider->attachDatabase(status.get(), where.c_str(), length, buffer);
        } catch (...) {
            // getDispatcher() hands over a counted reference, so it is given back on the failing
            // path as well as on the normal one.
            provider->release();
            throw;
        }
        provider->release();
    });
    attachment_->dialect = params_.dialect;
    // Reached only when the attach succeeded. A first connect() gives 1, disconnect() 2 and
    // reconnect() 3, so a number remembered from the first attachment does not match the third.
    ++attachment_->generation;
}

void Connection::disconnect() {
    if (!connected()) {
        return;
    }
    Firebird::IMaster* master = library_->master();
    rollbackAll(*attachment_, master);
    // The handle is cleared before the detach is tried, so connected() is false even when Firebird
    // refuses and endOrRelease() throws.
    Firebird::IAttachment* handle = std::exchange(attachment_->attachment, nullptr);
    ++attachment_->generation;
    detail::endOrRelease(*library_, handle,
                         [](Firebird::IAttachment& open, Firebird::ThrowStatusWrapper* status) {
                             open.detach(status);
                         });
}

void Connection::close() noexcept {
    try {
        disconnect();
    } catch (...) {  // NOLINT(bugprone-empty-catch): a failed detach is ignored
    }
}

void Connection::dropDatabase() {
    if (!connected()) {
        throw Error("Database not connected");
    }
    Firebird::IMaster* master = library_->master();
    rollbackAll(*attachment_, master);
    Firebird::IAttachment* handle = attachment_->attachment;
    detail::guarded(*library_, [&] {
        detail::Status status(master);
        handle->dropDatabase(status.get());
    });
    // Cleared only after the drop went through: a refused drop throws above and leaves the
    // connection attached, though its transactions have been rolled back by then.
    attachment_->attachment = nullptr;
    ++attachment_->generation;
}

void Connection::executeImmediate(const std::string& sql) {
    if (!connected()) {
        throw Error("Database not connected");
    }
    Firebird::IMaster* master = library_->master();
    Firebird::IAttachment* handle = attachment_->attachment;
    const unsigned dialect = attachment_->dialect;
    detail::guarded(*library_, [&] {
        detail::Status status(master);
        Firebird::ITransaction* transaction = handle->startTransaction(status.get(), 0, nullptr);
        try {
            const std::string text = utf8ToWin1252(sql);
            // The length 0 tells Firebird to read the statement up to its terminating null.
            handle->execute(status.get(), transaction, 0, text.c_str(), dialect, nullptr, nullptr,
                            nullptr, nullptr);
            // Inside the try block, so a failed commit is rolled back like a failed statement.
            transaction->commit(status.get());
        } catch (...) {
            try {
                transaction->rollback(status.get());
            } catch (...) {  // a failed rollback is ignored: the statement's error is the news
                transaction->release();
            }
            throw;
        }
    });
}

}  // namespace tillsetup::db
