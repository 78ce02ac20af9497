#pragma once

#include <optional>
#include <type_traits>

#include "db/statement.h"
#include "db/transaction.h"
#include "posdb/sql_text.h"

namespace tillsetup {

// The one transaction discipline of the local and shop databases.

// Discards whatever an earlier step left open, then starts the transaction.
void restartTransaction(db::Transaction& transaction);
// Commits the transaction if it is still active.
void commitIfActive(db::Transaction& transaction);
// Gives a statement component a new text: the old statement is closed and freed, the new one
// prepared on `transaction`.
db::Statement& setSql(std::optional<db::Statement>& component, db::Transaction& transaction,
                      const SqlLines& lines);

// Runs `work` as one unit of work: restart, work, commit if active. A failure rolls the
// transaction back when it came after the start, and is passed on to the caller, which decides
// what to show and count.
template <class Work>
auto unitOfWork(db::Transaction& transaction, Work&& work) -> std::invoke_result_t<Work&> {
    bool started = false;
    try {
        restartTransaction(transaction);
        started = true;
        if constexpr (std::is_void_v<std::invoke_result_t<Work&>>) {
            work();
            commitIfActive(transaction);
        } else {
            auto result = work();
            commitIfActive(transaction);
            return result;
        }
    } catch (...) {
        // Nothing is ignored: every failure is passed on, after the rollback.
        if (started) {
            transaction.rollbackQuietly();
        }
        throw;
    }
}

// One unit of work that runs a statement without a result.
void executeInUnitOfWork(db::Transaction& transaction, std::optional<db::Statement>& component,
                         const SqlLines& lines);
// One unit of work that reads the first column of the first row as an integer (0 when null or
// when there is no row).
long long readIntegerInUnitOfWork(db::Transaction& transaction,
                                  std::optional<db::Statement>& component, const SqlLines& lines);
// The first column of the first row of the open statement's result, as above.
long long firstInteger(db::Statement& statement);

}  // namespace tillsetup
