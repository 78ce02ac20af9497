/*
 * Runs parameterised SQL on one connection, with reading and writing kept in separate
 * transactions. A read copies its whole result into readRows_ and leaves its transaction open
 * until closeRows or the next read; a write commits before it returns. So a status can be written,
 * or a failed write rolled back, without disturbing the rows last read.
 */
#include "provisioning/customer_database.h"

namespace tillsetup {

CustomerDatabase::CustomerDatabase(db::ClientLibrary& library, const Settings& settings)
    : settings_(settings),
      connection_(library),
      readTransaction_(connection_),
      writeTransaction_(connection_) {}

void CustomerDatabase::read(const std::vector<std::string>& lines, const Params& params) {
    // Also ends the previous read's transaction, so the start below finds none active.
    closeRows();
    readTransaction_.start();
    std::string sql;
    for (const auto& line : lines) {
        sql += line;
        sql += '\n';
    }
    // Statement handles are not kept between reads: each read prepares its own.
    readQuery_.reset();
    readQuery_.emplace(readTransaction_, sql);
    for (const auto& [name, value] : params) {
        readQuery_->set(name, value);
    }
    readRows_ = readQuery_->fetchAll();
}

bool CustomerDatabase::readList(const std::vector<std::string>& lines, const Params& params) {
    read(lines, params);
    if (readRows_.empty()) {
        // Ends the transaction at once, as there are no rows for a caller to use.
        closeRows();
        return false;
    }
    return true;
}

void CustomerDatabase::closeRows() {
    readRows_.clear();
    readQuery_.reset();
    if (readTransaction_.active()) {
        readTransaction_.rollback();
    }
}

void CustomerDatabase::write(const std::string& sql, const Params& params) {
    writeQuery_.reset();
    // A write that threw may have left its transaction active.
    if (writeTransaction_.active()) {
        writeTransaction_.rollback();
    }
    writeTransaction_.start();
    writeQuery_.emplace(writeTransaction_, sql);
    for (const auto& [name, value] : params) {
        writeQuery_->set(name, value);
    }
    writeQuery_->execute();
    if (writeTransaction_.active()) {
        writeTransaction_.commit();
    }
}

void CustomerDatabase::close() noexcept {
    // Statements are released before the connection they were prepared on is closed.
    readQuery_.reset();
    writeQuery_.reset();
    readRows_.clear();
    connection_.close();
}

void CustomerDatabase::reconnect() {
    // Does nothing on an open connection, so callers need not test first.
    if (!connection_.connected()) {
        connection_.reconnect();
    }
}

}  // namespace tillsetup
