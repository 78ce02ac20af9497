/*
 * Takes the location and account of an existing shop connection and tests whether the local server
 * can open that database with them. The test runs a block on the local transaction that reads one
 * row from the shop as an external data source. A database error comes back as text with the
 * password masked, not as an exception.
 */
#include "posdb/external_source.h"

#include "db/error.h"
#include "db/statement.h"

namespace tillsetup {

ExternalSource ExternalSource::of(const db::Connection& shop) {
    const auto& params = shop.params();
    return {params.connectionString(), params.user, params.password};
}

std::optional<std::string> unreachableBecause(db::Transaction& local, const ExternalSource& shop) {
    try {
        db::Statement probe(local,
                            "EXECUTE BLOCK (DS VARCHAR(1024) CHARACTER SET UTF8 = ?, "
                            "USR VARCHAR(128) CHARACTER SET UTF8 = ?, "
                            "PWD VARCHAR(128) CHARACTER SET UTF8 = ?)\r\n"
                            "AS DECLARE ONE INTEGER; BEGIN\r\n"
                            "EXECUTE STATEMENT 'SELECT 1 FROM RDB$DATABASE'\r\n"
                            "ON EXTERNAL DATA SOURCE :DS AS USER :USR PASSWORD :PWD INTO :ONE;\r\n"
                            "END",
                            db::ParamStyle::Positional);
        // Positions count from 0 in the order of the question marks: DS, USR, PWD.
        probe.setAt(0, shop.location);
        probe.setAt(1, shop.user);
        probe.setAt(2, shop.password);
        probe.execute();
        // The block returns no row, so getting past execute is the whole proof.
        return std::nullopt;
    } catch (const db::Error& error) {
        std::string why = error.what();
        if (!shop.password.empty()) {
            for (auto at = why.find(shop.password); at != std::string::npos;
                 at = why.find(shop.password, at)) {
                why.replace(at, shop.password.size(), "***");
            }
        }
        return why;
    }
}

}  // namespace tillsetup
