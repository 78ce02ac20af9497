#pragma once

#include "provisioning/customer_database.h"
#include "transfer/customer_link.h"

namespace tillsetup {

// The data module's customer connection as the FTP downloads close and reopen it.
class CustomerDatabaseLink final : public CustomerLink {
public:
    explicit CustomerDatabaseLink(TDmtillsetup& dm) : dm_(dm) {}

    [[nodiscard]] bool isOpen() const override { return dm_.CustomerConnected(); }
    void close() override { dm_.CloseCustomer(); }
    void reopen() override { dm_.ReconnectCustomer(); }

private:
    TDmtillsetup& dm_;
};

}  // namespace tillsetup
