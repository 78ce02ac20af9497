#pragma once

#include <exception>
#include <string>

#include "db/client_library.h"

namespace tillsetup {

// Why a Firebird database could not be opened, as far as it decides whether the station's own
// Firebird must be installed again.
enum class FirebirdFailure {
    ClientMissing,      // the client library cannot be loaded
    LocalServerSilent,  // nothing answers on this machine
    ServerUnreachable,  // a server on another machine cannot be reached
    Refused,            // a server answered and refused (login, unknown database, ...)
};

// Classifies the failure of a connection to `host` by Firebird's error code. The library
// state decides about the client: a library that is not loaded after a failed attempt could
// not be loaded.
[[nodiscard]] FirebirdFailure classifyFirebirdFailure(const std::exception& failure,
                                                      const db::ClientLibrary& library,
                                                      const std::string& host);

// Only a missing client or a silent local server is mended by installing Firebird: anything
// else would be an uninstallation that cannot help.
[[nodiscard]] inline bool firebirdNeedsInstalling(FirebirdFailure failure) {
    return failure == FirebirdFailure::ClientMissing ||
           failure == FirebirdFailure::LocalServerSilent;
}

}  // namespace tillsetup
