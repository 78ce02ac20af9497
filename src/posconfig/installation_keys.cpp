#include "posconfig/installation_keys.h"

#include "platform/paths.h"

namespace tillsetup {

std::string joinServerFolder(const std::string& folder, const std::string& name) {
    if (!folder.empty() && (folder.back() == '\\' || folder.back() == '/')) {
        return folder + name;
    }
    // The folder lies on the database server, which may not be Windows: a server folder written
    // with slashes alone is joined with a slash, as its server reads it.
    const auto colon = folder.find(':');
    const auto path = colon == std::string::npos ? folder : folder.substr(colon + 1);
    const bool slashes =
        path.find('/') != std::string::npos && path.find('\\') == std::string::npos;
    return slashes ? folder + "/" + name : platform::withFinalBackslash(folder) + name;
}

std::string localDatabaseText(const StationRecord& station) {
    return joinServerFolder(station.PPA_POSPATH2, station.PPA_POSDB);
}

void writeLocalDatabase(PosConfigFile& config, const StationRecord& station) {
    config.writeValue(kSectionCaisse, "dbf", localDatabaseText(station));
}

void writeShopDatabase(PosConfigFile& config, const StationRecord& station) {
    config.writeValue(kSectionOrvalis, "dbf", station.cus_base_pos);
}

void writeStationNumber(PosConfigFile& config, int stationNumber) {
    config.writeValue(kSectionOrvalis, "Poste", intText(stationNumber));
}

bool writeClosureNumbers(PosConfigFile& config, int number) {
    return config.writeEntries({{kSectionCaisse, "NumCloture", intText(number)},
                                {kSectionTillora, "NumCloture", intText(number)}});
}

}  // namespace tillsetup
