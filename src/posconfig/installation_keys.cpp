#include "posconfig/installation_keys.h"

#include "transfer/helpers.h"

namespace tillsetup {

std::string localDatabaseText(const StationRecord& station) {
    return withFinalBackslash(station.PPA_POSPATH2) + station.PPA_POSDB;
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
