/*
 * Ties each transaction to its connection; the three statements stay empty until a text is set.
 */
#include "posdb/connections.h"

namespace tillsetup {

PosConnections::PosConnections(db::ClientLibrary& library)
    : localConnection(library),
      shopConnection(library),
      localTransaction(localConnection),
      shopTransaction(shopConnection),
      shopProcedureTransaction(shopConnection) {}

}  // namespace tillsetup
