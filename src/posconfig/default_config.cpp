/*
 * Builds the POS program's default settings as a list of entries and writes them to its
 * configuration file in a single replacement. writeDefaultConfig puts two section erasures before
 * the entries, has the edits checked, and only then applies them. Running it drops what other code
 * wrote to those two sections, so station values and database keys have to be written afterwards.
 */
#include "posconfig/default_config.h"

namespace tillsetup {

// configFolder is put straight before the file names, so it needs its final backslash: "C:\POS\"
// gives "C:\POS\PAYCHK.TXT", but "C:\POS" gives "C:\POSPAYCHK.TXT".
std::vector<ConfigEntry> defaultConfigEntries(const std::string& configFolder) {
    const std::string caisse = kSectionCaisse;
    std::vector<ConfigEntry> entries = {
        {caisse, "GridAccess", boolText(true)},
        {caisse, "Arrondis", boolText(false)},
        {caisse, "TitlesTicket", boolText(true)},
        {caisse, "Taskbar", boolText(true)},
        {caisse, "RayonFrais", ""},
        {caisse, "Distant Parking", ""},
        {caisse, "Centimes", intText(0)},
        {caisse, "Caissiere", intText(1)},
        {caisse, "AsyncPrint", boolText(true)},
        {caisse, "ComNumber", intText(1)},
        {caisse, "Baud", intText(9600)},
        {caisse, "BufferPrn", intText(1024)},
        {caisse, "HWFlow", boolText(false)},
        {caisse, "RegTicketApp", "TILLUPD.EXE"},
        {caisse, "LogFile", "TILLERR.LOG"},
        {caisse, "Editor", "WRITE.EXE"},
        {caisse, "Connect Timer", intText(30)},
        {caisse, "Update Time", intText(5)},
        {caisse, "ChequeFile", configFolder + "PAYCHK.TXT"},
        {caisse, "AvoirFile", configFolder + "CREDIT.TXT"},
        {caisse, "gridfontsize", "13"},
        {caisse, "printondemand", "1"},
        {caisse, "printername", "STAR"},
        {caisse, "bbtaccompte", intText(1)},
        {caisse, "StartFile", configFolder + "OPENING.TXT"},
        {caisse, "CloseTicketFile", configFolder + "RECEIPT.TXT"},
        {caisse, "TicketFile", ""},
        {caisse, "FunctionDLL", "OVCaisse.DLL"},
        {caisse, "CopyAlways", intText(1)},
        {caisse, "Copy Ticket Timer", intText(15)},
        {caisse, "Debug", boolText(false)},
        {caisse, "InfoVisible", boolText(false)},
        {caisse, "NoTicket", intText(1)},
        {caisse, "NoCloture", intText(1)},
    };
    for (const char* key :
         {"MNOM", "MNM2", "MTEL", "MFAX", "MAD1", "MAD2", "MAD3", "MINF", "MVIL", "MPB1", "MPB2"}) {
        entries.push_back({kSectionMagasin, key, ""});
    }
    entries.push_back({kSectionAcomptes, "Coefficient Montant", realText(1.0)});
    // The literal is split after the accented letter because a hex escape takes in every hex digit
    // that follows, and the b of "but" is one.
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

bool writeDefaultConfig(PosConfigFile& config) {
    using Kind = platform::ProfileEdit::Kind;
    // The erasures stand first in the list; after the writes, they would remove the new Caisse
    // values too.
    std::vector<platform::ProfileEdit> edits{{Kind::eraseSection, kSectionCaisse, "", ""},
                                             {Kind::eraseSection, kSectionOrvalis, "", ""}};
    // The loop keeps the returned vector alive, so its strings can be moved out rather than
    // copied.
    for (auto& entry : defaultConfigEntries(config.configFolder())) {
        edits.push_back({Kind::WriteString, std::move(entry.section), std::move(entry.key),
                         std::move(entry.value)});
    }
    // applyEdits stays outside the try, so that a failure to write is not mistaken for text the
    // file cannot hold.
    try {
        platform::checkProfileEdits(edits);
    } catch (const platform::ProfileError&) {
        return false;
    }
    // One replacement of the file: a disk that fills half-way leaves the old file whole.
    config.applyEdits(edits);
    return true;
}

}  // namespace tillsetup
