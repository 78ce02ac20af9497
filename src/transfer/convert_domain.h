#pragma once

#include <string>

#include "platform/paths.h"

namespace tillsetup {

// The host-mapping file fetched into the work folder; section "SRV" maps host names.
inline constexpr const char* kServerMappingFile = "serveurs.cfg";

// The database location ("host:path") with its host replaced by the entry of that
// host in section "SRV" of serveurs.cfg in `workFolder` (section and key without regard to case,
// as Windows reads an INI file). Unchanged without the file, without an entry, without ":", or
// on any error. Only the host part is replaced; the database path is left alone.
[[nodiscard]] std::string convertDomain(const platform::Paths& paths, const std::string& workFolder,
                                        const std::string& location);

}  // namespace tillsetup
