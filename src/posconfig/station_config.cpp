#include "posconfig/station_config.h"

#include "transfer/helpers.h"

namespace tillsetup {
namespace {

int comNumber(const std::string& port) {
    if (port == "COM1") {
        return 1;
    }
    if (port == "COM2") {
        return 2;
    }
    return 0;
}

}  // namespace

std::vector<ConfigEntry> StationConfigEntries(const StationRecord& station) {
    const std::string caisse = kSectionCaisse;
    const std::string orvalis = kSectionOrvalis;
    return {
        {caisse, "ComNumber", IntValue(comNumber(station.ppo_port))},
        {caisse, "printername",
         station.prt_name.find("EPSON") != std::string::npos ? "EPSON" : "STAR"},
        {caisse, "CompteRayons", IntValue(station.cp_conv_client == "1" ? 100000 : 0)},
        {caisse, "GenTextPrinter", Trim(station.CP_GENTEXT)},
        {caisse, "Langlib", station.cp_lng_code == "NL" ? "ovcned.dll" : "ovcfra.dll"},
        {caisse, "printondemand", station.CP_PRINT_ALW == 1 ? "1" : "0"},
        {caisse, "login", IntValue(station.CP_LOG_TICKET == 1 ? 1 : 0)},
        {caisse, "loginsimple", IntValue(station.CP_LOG_SIMPLE == 1 ? 1 : 0)},
        {orvalis, "Printer", ""},
        {orvalis, "Document", ""},
        {orvalis, "Factcopy", IntValue(1)},
        {orvalis, "FactPoste", IntValue(0)},
        {orvalis, "Autoprint", IntValue(0)},
        {orvalis, "ClientCard", IntValue(station.CC_FIDELITYCARD)},
        {orvalis, "FACTEXE", station.CP_FACT_ACTIF != 0 ? "Billdesk.exe" : ""},
        {orvalis, "NomServerAlias", station.CP_NOM_SERVER_ALIAS},
        {orvalis, "AliasCentrale", station.CP_BASE_CENTRALE},
        {orvalis, "FactCentrale", IntValue(station.CP_FACT_CENTRALE)},
    };
}

bool WriteStationConfig(const StationRecord& station, PosConfigFile& config) {
    return config.WriteEntries(StationConfigEntries(station));
}

}  // namespace tillsetup
