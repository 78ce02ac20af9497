#include "posdb/connections.h"

namespace tillsetup {

PosConnections::PosConnections(db::ClientLibrary& library)
    : OV_CAISSE(library),
      OV_SERVER(library),
      TR_CAISSE(OV_CAISSE),
      TR_Server(OV_SERVER),
      TR_Server_PS(OV_SERVER) {}

}  // namespace tillsetup
