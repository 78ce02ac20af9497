/*
 * Turns the recorded failure to open a database into a reason to show and a verdict on installing
 * Firebird.
 */
#include "install/database_fault.h"

namespace tillsetup {

DatabaseFault diagnoseDatabases(const PosDatabases& databases) {
    const auto& failure = databases.lastOpenFailure();
    if (!failure) {
        return {false, "the local or the shop's database could not be opened"};
    }
    const std::string what =
        std::string(failure->local ? "the local database" : "the shop's database") + " (" +
        failure->location + ") could not be opened: " + failure->text;
    // A failure of the shop's database never counts as missing Firebird.
    return {failure->local && firebirdNeedsInstalling(failure->kind), what};
}

}  // namespace tillsetup
