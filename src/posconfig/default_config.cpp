#include "posconfig/default_config.h"

namespace tillsetup {

std::vector<ConfigEntry> DefaultConfigEntries(const std::string& configFolder) {
    const std::string caisse = kSectionCaisse;
    std::vector<ConfigEntry> entries = {
        {caisse, "GridAccess", BoolValue(true)},
        {caisse, "Arrondis", BoolValue(false)},
        {caisse, "TitlesTicket", BoolValue(true)},
        {caisse, "Taskbar", BoolValue(true)},
        {caisse, "RayonFrais", ""},
        {caisse, "Distant Parking", ""},
        {caisse, "Centimes", IntValue(0)},
        {caisse, "Caissiere", IntValue(1)},
        {caisse, "AsyncPrint", BoolValue(true)},
        {caisse, "ComNumber", IntValue(1)},
        {caisse, "Baud", IntValue(9600)},
        {caisse, "BufferPrn", IntValue(1024)},
        {caisse, "HWFlow", BoolValue(false)},
        {caisse, "RegTicketApp", "TILLUPD.EXE"},
        {caisse, "LogFile", "TILLERR.LOG"},
        {caisse, "Editor", "WRITE.EXE"},
        {caisse, "Connect Timer", IntValue(30)},
        {caisse, "Update Time", IntValue(5)},
        {caisse, "ChequeFile", configFolder + "PAYCHK.TXT"},
        {caisse, "AvoirFile", configFolder + "CREDIT.TXT"},
        {caisse, "gridfontsize", "13"},
        {caisse, "printondemand", "1"},
        {caisse, "printername", "STAR"},
        {caisse, "bbtaccompte", IntValue(1)},
        {caisse, "StartFile", configFolder + "OPENING.TXT"},
        {caisse, "CloseTicketFile", configFolder + "RECEIPT.TXT"},
        {caisse, "TicketFile", ""},
        {caisse, "FunctionDLL", "OVCaisse.DLL"},
        {caisse, "CopyAlways", IntValue(1)},
        {caisse, "Copy Ticket Timer", IntValue(15)},
        {caisse, "Debug", BoolValue(false)},
        {caisse, "InfoVisible", BoolValue(false)},
        {caisse, "NoTicket", IntValue(1)},
        {caisse, "NoCloture", IntValue(1)},
    };
    for (const char* key :
         {"MNOM", "MNM2", "MTEL", "MFAX", "MAD1", "MAD2", "MAD3", "MINF", "MVIL", "MPB1", "MPB2"}) {
        entries.push_back({kSectionMagasin, key, ""});
    }
    entries.push_back({kSectionAcomptes, "Coefficient Montant", RealValue(1.0)});
    entries.push_back({kSectionAcomptes,
                       "D\xC3\xA9"
                       "but Acompte Emis",
                       "28"});
    entries.push_back({kSectionAcomptes,
                       "D\xC3\xA9"
                       "but Acompte Rendu",
                       "29"});
    entries.push_back({kSectionCarte,
                       "D\xC3\xA9"
                       "but carte",
                       "22"});
    return entries;
}

bool WriteDefaultConfig(PosConfigFile& config) {
    using Kind = platform::ProfileEdit::Kind;
    std::vector<platform::ProfileEdit> edits{{Kind::EraseSection, kSectionCaisse, "", ""},
                                             {Kind::EraseSection, kSectionOrvalis, "", ""}};
    for (auto& entry : DefaultConfigEntries(config.configFolder())) {
        edits.push_back({Kind::WriteString, std::move(entry.section), std::move(entry.key),
                         std::move(entry.value)});
    }
    try {
        platform::checkProfileEdits(edits);
    } catch (const platform::ProfileError&) {
        return false;
    }
    // One replacement of the file: a disk that fills half-way leaves the old file whole.
    config.Apply(edits);
    return true;
}

}  // namespace tillsetup
