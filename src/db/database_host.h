#pragma once

#include <string>

namespace tillsetup::db {

// True for a database host that is this machine: empty (a local connection), "localhost" in any
// case, a 127.x.x.x address or "::1" (also as "[::1]"), with or without a "/port" (the Firebird
// TCP/IP form) and blanks around it. A database on such a host lies on the station's own disks,
// and a silent server there is the station's own.
[[nodiscard]] bool isHostOfThisMachine(const std::string& host);

// As isHostOfThisMachine, and also the station's own computer name (any case, with or without
// a "/port"): the hosts whose server is the station's own.
[[nodiscard]] bool isStationsOwnHost(const std::string& host, const std::string& computerName);

}  // namespace tillsetup::db
