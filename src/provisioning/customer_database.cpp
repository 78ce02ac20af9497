#include "provisioning/customer_database.h"

#include "transfer/helpers.h"

namespace tillsetup {

TDmtillsetup::TDmtillsetup(db::ClientLibrary& library, const Settings& settings, View& view)
    : settings_(settings),
      view_(view),
      CVCUST_DB_(library),
      CustTrans_Select_(CVCUST_DB_),
      CustTrans_Update_(CVCUST_DB_) {}

void TDmtillsetup::runSelect(const std::vector<std::string>& lines, const Params& params) {
    CloseSelect();
    CustTrans_Select_.start();
    std::string sql;
    for (const auto& line : lines) {
        sql += line;
        sql += '\n';
    }
    // Statement handles are not kept between reads: each read prepares its own.
    QCust_Select_.reset();
    QCust_Select_.emplace(CustTrans_Select_, sql);
    for (const auto& [name, value] : params) {
        QCust_Select_->set(name, value);
    }
    selectRows_ = QCust_Select_->fetchAll();
}

bool TDmtillsetup::runList(const std::vector<std::string>& lines, const Params& params) {
    runSelect(lines, params);
    if (selectRows_.empty()) {
        CloseSelect();
        return false;
    }
    return true;
}

void TDmtillsetup::CloseSelect() {
    selectRows_.clear();
    QCust_Select_.reset();
    if (CustTrans_Select_.active()) {
        CustTrans_Select_.rollback();
    }
}

void TDmtillsetup::runUpdate(const std::string& sql, const Params& params) {
    QCust_Update_.reset();
    if (CustTrans_Update_.active()) {
        CustTrans_Update_.rollback();
    }
    CustTrans_Update_.start();
    QCust_Update_.emplace(CustTrans_Update_, sql);
    for (const auto& [name, value] : params) {
        QCust_Update_->set(name, value);
    }
    QCust_Update_->execute();
    if (CustTrans_Update_.active()) {
        CustTrans_Update_.commit();
    }
}

void TDmtillsetup::CloseCustomer() noexcept {
    QCust_Select_.reset();
    QCust_Update_.reset();
    selectRows_.clear();
    CVCUST_DB_.close();
}

void TDmtillsetup::ReconnectCustomer() {
    if (!CVCUST_DB_.connected()) {
        CVCUST_DB_.reconnect();
    }
}

}  // namespace tillsetup
