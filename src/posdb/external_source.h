#pragma once

#include <optional>
#include <string>

#include "db/connection.h"
#include "db/transaction.h"

namespace tillsetup {

// The shop's database as the station's own server reaches it: the location and account the
// program itself connected with. They reach the server as parameters only.
struct ExternalSource {
    std::string location;
    std::string user;
    std::string password;

    [[nodiscard]] static ExternalSource of(const db::Connection& shop);
};

// Why the server of `local` cannot read the shop's database itself (no external data sources,
// a firewall, refused credentials); none when it can. The password never shows in the text.
[[nodiscard]] std::optional<std::string> unreachableBecause(db::Transaction& local,
                                                            const ExternalSource& shop);

}  // namespace tillsetup
