#pragma once

#include "provisioning/customer_database.h"
#include "transfer/customer_link.h"

namespace tillsetup {

// The data module's customer connection as the FTP downloads close and reopen it.
class CustomerDatabaseLink final : public CustomerLink {
public:
    explicit CustomerDatabaseLink(CustomerDatabase& dm) : dm_(dm) {}

    [[nodiscard]] bool isOpen() const override { return dm_.connected(); }
    void close() override { dm_.close(); }
    void reopen() override { dm_.reconnect(); }

private:
    CustomerDatabase& dm_;
};

}  // namespace tillsetup
