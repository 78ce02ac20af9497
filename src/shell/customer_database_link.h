#pragma once

#include "provisioning/customer_database.h"
#include "transfer/customer_link.h"

namespace tillsetup {

// The customer database's connection as the FTP downloads close and reopen it.
class CustomerDatabaseLink final : public CustomerLink {
public:
    explicit CustomerDatabaseLink(CustomerDatabase& customers) : customers_(customers) {}

    [[nodiscard]] bool isOpen() const override { return customers_.connected(); }
    void close() override { customers_.close(); }
    void reopen() override { customers_.reconnect(); }

private:
    CustomerDatabase& customers_;
};

}  // namespace tillsetup
