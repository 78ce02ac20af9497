#pragma once

// Private to the database layer: Firebird's OO API and the glue around it.
#include <firebird/Interface.h>

#include <memory>
#include <string>
#include <vector>

#include "db/client_library.h"
#include "db/error.h"

namespace tillsetup::db::detail {

// A status object for one call sequence; throws Firebird::FbException on errors.
class Status {
public:
    explicit Status(Firebird::IMaster* master) : raw_(master->getStatus()), wrapper_(raw_) {}
    ~Status() { raw_->dispose(); }
    Status(const Status&) = delete;
    Status& operator=(const Status&) = delete;
    Firebird::ThrowStatusWrapper* get() { return &wrapper_; }

private:
    Firebird::IStatus* raw_;
    Firebird::ThrowStatusWrapper wrapper_;
};

// Firebird's own text and codes of a failed call.
[[nodiscard]] Error toError(ClientLibrary& library, const Firebird::FbException& failure);

// Runs `work`, turning Firebird's exceptions into Error.
template <class Work>
auto guarded(ClientLibrary& library, Work&& work) -> decltype(work()) {
    try {
        return work();
    } catch (const Firebird::FbException& failure) {
        throw toError(library, failure);
    }
}

// Ends `handle` with `end` (a detach, a rollback); where that fails, the handle is released all
// the same, and the failure goes on as Error.
template <class Handle, class End>
void endOrRelease(ClientLibrary& library, Handle* handle, End&& end) {
    guarded(library, [&] {
        Status status(library.master());
        try {
            end(*handle, status.get());
        } catch (...) {
            handle->release();
            throw;
        }
    });
}

// The attachment shared by a connection and the transactions and statements made on it.
// `generation` changes with every detach, so that objects made on an earlier attachment
// notice that their handles are gone.
struct TransactionHandle {
    Firebird::ITransaction* transaction = nullptr;
};

struct Attachment {
    ClientLibrary* library = nullptr;
    Firebird::IAttachment* attachment = nullptr;
    unsigned generation = 0;
    unsigned dialect = 3;
    // Transactions started on this attachment; rolled back before a detach.
    std::vector<std::weak_ptr<TransactionHandle>> transactions;
};

}  // namespace tillsetup::db::detail
