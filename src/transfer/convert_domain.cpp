/*
 * Swaps the host in a "host:path" location for its entry in a mapping file. The result starts as
 * the given location and changes only once an entry is found, so the early exits and a caught
 * exception all hand back the input.
 */
#include "transfer/convert_domain.h"

#include <exception>
#include <filesystem>

#include "platform/ini_file.h"

namespace tillsetup {
namespace {

// GetPrivateProfileString drops one pair of quotes around a value.
std::string unquoted(const std::string& value) {
    // The length test comes first: front() and back() are undefined on an empty string, and a lone
    // quote would pass as its own pair.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
        value.back() == value.front()) {
        return value.substr(1, value.size() - 2);
    }
    return value;
}

}  // namespace

std::string convertDomain(const platform::Paths& paths, const std::string& workFolder,
                          const std::string& location) {
    std::string result = location;
    try {
        const auto file = paths.toHost(workFolder + kServerMappingFile);
        if (!std::filesystem::is_regular_file(file)) {
            return result;
        }
        const auto colon = result.find(':');
        if (colon == std::string::npos || colon == 0) {
            return result;
        }
        const std::string host = result.substr(0, colon);
        const auto mapped =
            platform::IniFile::load(file, platform::IniFile::Dialect::Windows).get("SRV", host);
        if (mapped) {
            // The tail keeps its colon: with "alpha" mapped to "beta", "alpha:c:\data" becomes
            // "beta:c:\data". The split is at the first colon, so the drive's colon stays in the
            // path.
            result = unquoted(*mapped) + result.substr(colon);
        }
    } catch (const std::exception&) {
        // a broken mapping leaves the location as it was
    }
    return result;
}

}  // namespace tillsetup
