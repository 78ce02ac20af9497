/*
 * Supplies the steps that the unitOfWork template runs in order: roll back what is open, start, do
 * the work, commit. The statement lives in the caller's optional, so it outlasts the unit of work
 * that filled it, until setSql replaces it.
 */
#include "posdb/unit_of_work.h"

namespace tillsetup {

void restartTransaction(db::Transaction& transaction) {
    if (transaction.active()) {
        transaction.rollback();
    }
    transaction.start();
}

void commitIfActive(db::Transaction& transaction) {
    if (transaction.active()) {
        transaction.commit();
    }
}

db::Statement& setSql(std::optional<db::Statement>& component, db::Transaction& transaction,
                      const SqlLines& lines) {
    // Emptied first, so a text that fails to prepare leaves the component empty instead of still
    // holding the earlier statement.
    component.reset();
    return component.emplace(transaction, joinLines(lines));
}

void executeInUnitOfWork(db::Transaction& transaction, std::optional<db::Statement>& component,
                         const SqlLines& lines) {
    unitOfWork(transaction, [&] { setSql(component, transaction, lines).execute(); });
}

long long firstInteger(db::Statement& statement) {
    statement.open();
    if (!statement.fetch()) {
        return 0;
    }
    // Turned into a number while the statement is still open; the close then ends the result.
    const long long value = db::toInteger(statement.row().value(std::size_t{0}));
    statement.close();
    return value;
}

long long readIntegerInUnitOfWork(db::Transaction& transaction,
                                  std::optional<db::Statement>& component, const SqlLines& lines) {
    return unitOfWork(transaction,
                      [&] { return firstInteger(setSql(component, transaction, lines)); });
}

}  // namespace tillsetup
