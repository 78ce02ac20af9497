#include "posconfig/station_config.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace tillsetup {
namespace {

struct StationCase {
    const char* name;
    std::function<void(cust_post&)> set;
    const char* section;
    const char* key;
    std::string value;
};

void PrintTo(const StationCase& c, std::ostream* out) {
    *out << c.name;
}

std::string valueOf(const std::vector<ConfigEntry>& entries, const std::string& section,
                    const std::string& key) {
    std::string found = "<not written>";
    for (const auto& entry : entries) {
        if (entry.section == section && entry.key == key) {
            found = entry.value;
        }
    }
    return found;
}

class StationConfigValue : public ::testing::TestWithParam<StationCase> {};

TEST_P(StationConfigValue, FollowsTheRecord) {
    const StationCase& c = GetParam();
    cust_post station;
    c.set(station);
    EXPECT_EQ(valueOf(StationConfigEntries(station), c.section, c.key), c.value);
}

const char* const kCaisse = "Orvalis\\Caisse";
const char* const kOrvalis = "Orvalis";

INSTANTIATE_TEST_SUITE_P(
    Cases, StationConfigValue,
    ::testing::Values(
        StationCase{"COM1", [](cust_post& s) { s.ppo_port = "COM1"; }, kCaisse, "ComNumber", "1"},
        StationCase{"COM2", [](cust_post& s) { s.ppo_port = "COM2"; }, kCaisse, "ComNumber", "2"},
        StationCase{"COM3", [](cust_post& s) { s.ppo_port = "COM3"; }, kCaisse, "ComNumber", "0"},
        StationCase{"LowerCaseCom1", [](cust_post& s) { s.ppo_port = "com1"; }, kCaisse,
                    "ComNumber", "0"},
        StationCase{"Com1WithBlank", [](cust_post& s) { s.ppo_port = "COM1 "; }, kCaisse,
                    "ComNumber", "0"},
        StationCase{"EpsonInCapitals", [](cust_post& s) { s.prt_name = "TM-T20 EPSON 2"; }, kCaisse,
                    "printername", "EPSON"},
        StationCase{"EpsonMixedCase", [](cust_post& s) { s.prt_name = "Epson TM-T20"; }, kCaisse,
                    "printername", "STAR"},
        StationCase{"NoPrinter", [](cust_post&) {}, kCaisse, "printername", "STAR"},
        StationCase{"ConvClientOne", [](cust_post& s) { s.cp_conv_client = "1"; }, kCaisse,
                    "CompteRayons", "100000"},
        StationCase{"ConvClientOther", [](cust_post& s) { s.cp_conv_client = "01"; }, kCaisse,
                    "CompteRayons", "0"},
        StationCase{"GenTextBlanksOnly", [](cust_post& s) { s.CP_GENTEXT = "   "; }, kCaisse,
                    "GenTextPrinter", ""},
        StationCase{"GenTextTrimmed", [](cust_post& s) { s.CP_GENTEXT = " Generic Text "; },
                    kCaisse, "GenTextPrinter", "Generic Text"},
        StationCase{"LanguageNL", [](cust_post& s) { s.cp_lng_code = "NL"; }, kCaisse, "Langlib",
                    "ovcned.dll"},
        StationCase{"LanguageLowerNl", [](cust_post& s) { s.cp_lng_code = "nl"; }, kCaisse,
                    "Langlib", "ovcfra.dll"},
        StationCase{"LanguageFR", [](cust_post& s) { s.cp_lng_code = "FR"; }, kCaisse, "Langlib",
                    "ovcfra.dll"},
        StationCase{"LanguageEmpty", [](cust_post&) {}, kCaisse, "Langlib", "ovcfra.dll"},
        StationCase{"PrintAlwaysOne", [](cust_post& s) { s.CP_PRINT_ALW = 1; }, kCaisse,
                    "printondemand", "1"},
        StationCase{"PrintAlwaysTwo", [](cust_post& s) { s.CP_PRINT_ALW = 2; }, kCaisse,
                    "printondemand", "0"},
        StationCase{"LoginTicket", [](cust_post& s) { s.CP_LOG_TICKET = 1; }, kCaisse, "login",
                    "1"},
        StationCase{"LoginTicketOther", [](cust_post& s) { s.CP_LOG_TICKET = 5; }, kCaisse, "login",
                    "0"},
        StationCase{"LoginSimple", [](cust_post& s) { s.CP_LOG_SIMPLE = 1; }, kCaisse,
                    "loginsimple", "1"},
        StationCase{"LoginSimpleOther", [](cust_post& s) { s.CP_LOG_SIMPLE = -1; }, kCaisse,
                    "loginsimple", "0"},
        StationCase{"FactActifZero", [](cust_post&) {}, kOrvalis, "FACTEXE", ""},
        StationCase{"FactActifOne", [](cust_post& s) { s.CP_FACT_ACTIF = 1; }, kOrvalis, "FACTEXE",
                    "Billdesk.exe"},
        StationCase{"FactActifNegative", [](cust_post& s) { s.CP_FACT_ACTIF = -3; }, kOrvalis,
                    "FACTEXE", "Billdesk.exe"},
        StationCase{"ClientCard", [](cust_post& s) { s.CC_FIDELITYCARD = 7; }, kOrvalis,
                    "ClientCard", "7"},
        StationCase{"FactCentraleZero", [](cust_post&) {}, kOrvalis, "FactCentrale", "0"},
        StationCase{"ServerAlias", [](cust_post& s) { s.CP_NOM_SERVER_ALIAS = "SRV;1=[x]"; },
                    kOrvalis, "NomServerAlias", "SRV;1=[x]"},
        StationCase{"BaseCentrale", [](cust_post& s) { s.CP_BASE_CENTRALE = "h:D:\\c.fdb"; },
                    kOrvalis, "AliasCentrale", "h:D:\\c.fdb"},
        StationCase{"FixedFactcopy", [](cust_post&) {}, kOrvalis, "Factcopy", "1"}),
    [](const auto& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace tillsetup
