#pragma once

#include <firebird/Interface.h>

#include "db/connection.h"

namespace tillsetup::bench {

// Attaches to the database of `params` directly on Firebird's OO API, with the same user,
// password and character set the database layer uses, for loops that bypass the layer.
[[nodiscard]] Firebird::IAttachment* attachDirectly(Firebird::IMaster* master,
                                                    Firebird::ThrowStatusWrapper& wrapper,
                                                    const db::ConnectParams& params);

// Switches the database's forced writes (each page write waits for the disk) on or off; the
// setting stays with the database file.
void setForcedWrites(Firebird::IMaster* master, Firebird::ThrowStatusWrapper& wrapper,
                     const db::ConnectParams& params, bool on);

}  // namespace tillsetup::bench
