/*
 * Derives the POS program's settings from a station record and writes them in list order through
 * PosConfigFile. Record fields are either copied as text or reduced to one of a few fixed values.
 * writeDefaultConfig erases both sections used here and sets ComNumber, printername and
 * printondemand itself, so it has to run before writeStationConfig.
 */
#include "posconfig/station_config.h"

#include "platform/text_trim.h"

namespace tillsetup {
namespace {

// The match is exact: "COM3" and "com1" both give 0.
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

std::vector<ConfigEntry> stationConfigEntries(const StationRecord& station) {
    const std::string caisse = kSectionCaisse;
    const std::string orvalis = kSectionOrvalis;
    // Flags are tested in two ways: a value of 2 in CP_PRINT_ALW gives "0", as only 1 counts,
    // while in CP_FACT_ACTIF it gives "Billdesk.exe", as anything but 0 does.
    return {
        {caisse, "ComNumber", intText(comNumber(station.ppo_port))},
        {caisse, "printername",
         station.prt_name.find("EPSON") != std::string::npos ? "EPSON" : "STAR"},
        {caisse, "CompteRayons", intText(station.cp_conv_client == "1" ? 100000 : 0)},
        {caisse, "GenTextPrinter", platform::trimBlanks(station.CP_GENTEXT)},
        {caisse, "Langlib", station.cp_lng_code == "NL" ? "ovcned.dll" : "ovcfra.dll"},
        {caisse, "printondemand", station.CP_PRINT_ALW == 1 ? "1" : "0"},
        {caisse, "login", intText(station.CP_LOG_TICKET == 1 ? 1 : 0)},
        {caisse, "loginsimple", intText(station.CP_LOG_SIMPLE == 1 ? 1 : 0)},
        {orvalis, "Printer", ""},
        {orvalis, "Document", ""},
        {orvalis, "Factcopy", intText(1)},
        {orvalis, "FactPoste", intText(0)},
        {orvalis, "Autoprint", intText(0)},
        {orvalis, "ClientCard", intText(station.CC_FIDELITYCARD)},
        {orvalis, "FACTEXE", station.CP_FACT_ACTIF != 0 ? "Billdesk.exe" : ""},
        {orvalis, "NomServerAlias", station.CP_NOM_SERVER_ALIAS},
        {orvalis, "AliasCentrale", station.CP_BASE_CENTRALE},
        {orvalis, "FactCentrale", intText(station.CP_FACT_CENTRALE)},
    };
}

bool writeStationConfig(const StationRecord& station, PosConfigFile& config) {
    return config.writeEntries(stationConfigEntries(station));
}

}  // namespace tillsetup
