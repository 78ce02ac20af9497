/*
 * Checks how a station record's fields turn into configuration entries, one key at a time and
 * without writing a file. Each case alters a default record through its `set` function; the test
 * builds all entries from that record, and `valueOf` picks the one entry the case is about. Cases
 * with an empty `set` pin down what a default record gives.
 */
#include "posconfig/station_config.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace tillsetup {
namespace {

// `name` becomes part of the test's name in GoogleTest, so it must be unique and hold only
// letters, digits and underscores. `section` and `key` must match the entry exactly, including
// case.
struct StationCase {
    const char* name;
    std::function<void(StationRecord&)> set;
    const char* section;
    const char* key;
    std::string value;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// StationCase. It makes a failure show the case's name instead of the raw bytes of the struct.
void PrintTo(const StationCase& c, std::ostream* out) {
    *out << c.name;
}

// The last entry with the same section and key wins. The marker for a missing entry differs from
// empty text, so a case that expects "" still requires the key to be written, as FACTEXE is when
// CP_FACT_ACTIF is 0.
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

// The record starts from its defaults for each case, so no value set by one case reaches another.
TEST_P(StationConfigValue, FollowsTheRecord) {
    const StationCase& c = GetParam();
    StationRecord station;
    c.set(station);
    EXPECT_EQ(valueOf(stationConfigEntries(station), c.section, c.key), c.value);
}

// Sections are compared whole, so "Orvalis" does not pick up entries of "Orvalis\Caisse".
const char* const kCaisse = "Orvalis\\Caisse";
const char* const kOrvalis = "Orvalis";

// Many cases sit right beside a match to fix how strict it is. Port texts must be equal: "COM1"
// gives 1, but "com1" and "COM1 " give 0. EPSON is found anywhere in the printer name, in capitals
// only, so "Epson TM-T20" falls back to STAR. cp_conv_client is compared as text, so "01" does not
// count as "1". The print and login flags are on for exactly 1, so 2, 5 and -1 give "0", while
// CP_FACT_ACTIF is on for any non-zero value, so -3 still names Billdesk.exe.
INSTANTIATE_TEST_SUITE_P(
    Cases, StationConfigValue,
    ::testing::Values(
        StationCase{"COM1", [](StationRecord& s) { s.ppo_port = "COM1"; }, kCaisse, "ComNumber",
                    "1"},
        StationCase{"COM2", [](StationRecord& s) { s.ppo_port = "COM2"; }, kCaisse, "ComNumber",
                    "2"},
        StationCase{"COM3", [](StationRecord& s) { s.ppo_port = "COM3"; }, kCaisse, "ComNumber",
                    "0"},
        StationCase{"LowerCaseCom1", [](StationRecord& s) { s.ppo_port = "com1"; }, kCaisse,
                    "ComNumber", "0"},
        StationCase{"Com1WithBlank", [](StationRecord& s) { s.ppo_port = "COM1 "; }, kCaisse,
                    "ComNumber", "0"},
        StationCase{"EpsonInCapitals", [](StationRecord& s) { s.prt_name = "TM-T20 EPSON 2"; },
                    kCaisse, "printername", "EPSON"},
        StationCase{"EpsonMixedCase", [](StationRecord& s) { s.prt_name = "Epson TM-T20"; },
                    kCaisse, "printername", "STAR"},
        StationCase{"NoPrinter", [](StationRecord&) {}, kCaisse, "printername", "STAR"},
        StationCase{"ConvClientOne", [](StationRecord& s) { s.cp_conv_client = "1"; }, kCaisse,
                    "CompteRayons", "100000"},
        StationCase{"ConvClientOther", [](StationRecord& s) { s.cp_conv_client = "01"; }, kCaisse,
                    "CompteRayons", "0"},
        StationCase{"GenTextBlanksOnly", [](StationRecord& s) { s.CP_GENTEXT = "   "; }, kCaisse,
                    "GenTextPrinter", ""},
        StationCase{"GenTextTrimmed", [](StationRecord& s) { s.CP_GENTEXT = " Generic Text "; },
                    kCaisse, "GenTextPrinter", "Generic Text"},
        StationCase{"LanguageNL", [](StationRecord& s) { s.cp_lng_code = "NL"; }, kCaisse,
                    "Langlib", "ovcned.dll"},
        StationCase{"LanguageLowerNl", [](StationRecord& s) { s.cp_lng_code = "nl"; }, kCaisse,
                    "Langlib", "ovcfra.dll"},
        StationCase{"LanguageFR", [](StationRecord& s) { s.cp_lng_code = "FR"; }, kCaisse,
                    "Langlib", "ovcfra.dll"},
        StationCase{"LanguageEmpty", [](StationRecord&) {}, kCaisse, "Langlib", "ovcfra.dll"},
        StationCase{"PrintAlwaysOne", [](StationRecord& s) { s.CP_PRINT_ALW = 1; }, kCaisse,
                    "printondemand", "1"},
        StationCase{"PrintAlwaysTwo", [](StationRecord& s) { s.CP_PRINT_ALW = 2; }, kCaisse,
                    "printondemand", "0"},
        StationCase{"LoginTicket", [](StationRecord& s) { s.CP_LOG_TICKET = 1; }, kCaisse, "login",
                    "1"},
        StationCase{"LoginTicketOther", [](StationRecord& s) { s.CP_LOG_TICKET = 5; }, kCaisse,
                    "login", "0"},
        StationCase{"LoginSimple", [](StationRecord& s) { s.CP_LOG_SIMPLE = 1; }, kCaisse,
                    "loginsimple", "1"},
        StationCase{"LoginSimpleOther", [](StationRecord& s) { s.CP_LOG_SIMPLE = -1; }, kCaisse,
                    "loginsimple", "0"},
        StationCase{"FactActifZero", [](StationRecord&) {}, kOrvalis, "FACTEXE", ""},
        StationCase{"FactActifOne", [](StationRecord& s) { s.CP_FACT_ACTIF = 1; }, kOrvalis,
                    "FACTEXE", "Billdesk.exe"},
        StationCase{"FactActifNegative", [](StationRecord& s) { s.CP_FACT_ACTIF = -3; }, kOrvalis,
                    "FACTEXE", "Billdesk.exe"},
        StationCase{"ClientCard", [](StationRecord& s) { s.CC_FIDELITYCARD = 7; }, kOrvalis,
                    "ClientCard", "7"},
        StationCase{"FactCentraleZero", [](StationRecord&) {}, kOrvalis, "FactCentrale", "0"},
        StationCase{"ServerAlias", [](StationRecord& s) { s.CP_NOM_SERVER_ALIAS = "SRV;1=[x]"; },
                    kOrvalis, "NomServerAlias", "SRV;1=[x]"},
        StationCase{"BaseCentrale", [](StationRecord& s) { s.CP_BASE_CENTRALE = "h:D:\\c.fdb"; },
                    kOrvalis, "AliasCentrale", "h:D:\\c.fdb"},
        StationCase{"FixedFactcopy", [](StationRecord&) {}, kOrvalis, "Factcopy", "1"}),
    [](const auto& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace tillsetup
