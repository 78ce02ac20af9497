/*
 * Turns a "host:path" location into connection parameters and renames an older local database file
 * to the name now expected. Paths go through Paths::toHost before they are used on this machine.
 */
#include "posdb/database_location.h"

#include <filesystem>
#include <system_error>

#include "db/database_host.h"
#include "platform/text_case.h"
#include "platform/text_split.h"

namespace tillsetup {

namespace {

bool isDrivePath(const std::string& path) {
    return path.size() >= 2 && path[1] == ':' &&
           ((path[0] >= 'A' && path[0] <= 'Z') || (path[0] >= 'a' && path[0] <= 'z'));
}

// The first occurrence of `what` in `text` removed or replaced.
std::string replaceFirst(std::string text, const std::string& what, const std::string& with) {
    const auto at = text.find(what);
    if (at != std::string::npos) {
        text.replace(at, what.size(), with);
    }
    return text;
}

}  // namespace

// Only the first colon separates, so "localhost:C:\data\a.fdb" gives host "localhost" and path
// "C:\data\a.fdb".
DatabaseLocation splitLocation(const std::string& text) {
    return {platform::beforeFirst(text, ":"), platform::afterFirst(text, ":")};
}

db::ConnectParams connectParams(const std::string& location, const std::string& password,
                                const platform::Paths& paths) {
    const auto parts = splitLocation(location);
    db::ConnectParams params;
    params.server = parts.host;
    params.database = parts.path;
    // Only a drive path or one starting with '/' on this machine is translated; a remote path or
    // any other form, such as an alias, is passed on as written.
    if (db::isHostOfThisMachine(parts.host) &&
        (isDrivePath(parts.path) || parts.path.rfind('/', 0) == 0)) {
        params.database = paths.toHost(parts.path).string();
    }
    params.user = "SYSDBA";
    params.password = password;
    params.charset = "WIN1252";
    params.dialect = 3;
    return params;
}

// For "localhost:C:\data\tillora.fdb" the target is C:\DATA\TILLORA.FDB and the source
// C:\DATA\TILLORA25.FDB. A location without TILLORA.FDB leaves both equal, and nothing is done.
void migrateLocalDatabaseFile(const std::string& location, const platform::Paths& paths) {
    const std::string target =
        platform::upperAscii(replaceFirst(platform::upperAscii(location), "LOCALHOST:", ""));
    const std::string source = replaceFirst(target, "TILLORA.FDB", "TILLORA25.FDB");
    if (source == target) {
        return;
    }
    try {
        const auto from = paths.toHost(source);
        const auto to = paths.toHost(target);
        std::error_code ignored;
        // A move does not replace a file that is already there.
        if (!std::filesystem::is_regular_file(from, ignored) ||
            std::filesystem::exists(to, ignored)) {
            return;
        }
        // On POSIX systems a rename replaces an existing target, so the check above has to come
        // first. A failed rename is silent and leaves the old file in place.
        std::filesystem::rename(from, to, ignored);
    } catch (const std::exception&) {
        // A path that cannot be placed has no file to move.
    }
}

}  // namespace tillsetup
