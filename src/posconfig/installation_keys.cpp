#include "posconfig/installation_keys.h"

#include "transfer/helpers.h"

namespace tillsetup {

std::string LocalDatabaseText(const StationRecord& station) {
    return AddBackslash(station.PPA_POSPATH2) + station.PPA_POSDB;
}

void WriteLocalDatabase(PosConfigFile& config, const StationRecord& station) {
    config.WriteConfigString(kSectionCaisse, "dbf", LocalDatabaseText(station));
}

void WriteServerDatabase(PosConfigFile& config, const StationRecord& station) {
    config.WriteConfigString(kSectionOrvalis, "dbf", station.cus_base_pos);
}

void WritePoste(PosConfigFile& config, int stationNumber) {
    config.WriteConfigString(kSectionOrvalis, "Poste", IntValue(stationNumber));
}

bool SetNumCloture(PosConfigFile& config, int number) {
    return config.WriteEntries({{kSectionCaisse, "NumCloture", IntValue(number)},
                                {kSectionTillora, "NumCloture", IntValue(number)}});
}

}  // namespace tillsetup
