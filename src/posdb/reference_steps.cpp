/*
 * Describes, as data, how each reference table is copied from the shop to the station: a count, a
 * source select, an insert and the bindings that carry columns to parameters. The functions only
 * build and return a CopyStep; running it is left to the copy code. Bindings by position need the
 * select list and the insert's parameters in the same order, while bindings by name do not. The
 * three longer steps, AppelPrixStep, ProduitsLiesStep and AppromoStep, also set a commit rule and
 * a chunk order, which lets their rows be split into chunks.
 */
#include "posdb/reference_steps.h"

#include "transfer/helpers.h"

namespace tillsetup {

namespace {

using namespace value_kinds;

// One entry feeds both the insert's text and the binding, so a column added to a table's list
// reaches both at once and they cannot drift apart.
struct ColumnParam {
    const char* column;
    const char* param;
    ValueKind kind;
};

// An insert written one column and one parameter per line:
// INSERT INTO T / ( / A, / B / ) / VALUES / ( / :PA, / :PB / )
SqlLines insertOnePerLine(const std::string& table, const std::vector<ColumnParam>& columns,
                          const std::string& valuesLine) {
    SqlLines lines{"INSERT INTO " + table, "("};
    for (std::size_t i = 0; i < columns.size(); ++i) {
        // The comma follows each name but the last: A and B give the lines "A," and "B". The
        // parameter loop below does the same.
        lines.push_back(std::string(columns[i].column) + (i + 1 < columns.size() ? "," : ""));
    }
    // The VALUES line comes from the caller because the two inserts spell it differently, one with
    // a trailing space.
    lines.insert(lines.end(), {")", valuesLine, "("});
    for (std::size_t i = 0; i < columns.size(); ++i) {
        lines.push_back(":" + std::string(columns[i].param) + (i + 1 < columns.size() ? "," : ""));
    }
    lines.push_back(")");
    return lines;
}

// Matches on names, so the order of the shop's columns does not matter, which suits the steps that
// select with a star.
std::vector<Binding> bindByName(const std::vector<ColumnParam>& columns) {
    std::vector<Binding> bindings;
    for (const auto& c : columns) {
        bindings.push_back(byName(c.column, c.param, c.kind));
    }
    return bindings;
}

// Entry i says how column i of the select goes into parameter i of the insert. Adding or moving a
// column therefore means changing the select, the insert and this list together.
std::vector<Binding> bindByPosition(const std::vector<ValueKind>& kinds) {
    std::vector<Binding> bindings;
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        bindings.push_back(byPosition(i, kinds[i]));
    }
    return bindings;
}

}  // namespace

CopyStep DevisesStep() {
    CopyStep step;
    step.label = "DEVISES : Erreur ";
    step.count = {"SELECT count(*) from DEVISES"};
    step.source = {"select * from DEVISES"};
    step.insert = {
        "INSERT INTO DEVISES (CODE_DEVISE,NOM_DEVISE,COEF_OFFICIEL,COEF_MAGASIN,TOTAL) VALUES "
        "(:CODE_DEVISE,:NOM_DEVISE,:COEF_OFFICIEL,:COEF_MAGASIN,:TOT)"};
    // Bound by name, as the star select leaves the column order to the shop's table. TOTAL is the
    // one column here whose parameter has another name, TOT.
    step.bindings = {byName("CODE_DEVISE", "CODE_DEVISE", Text),
                     byName("NOM_DEVISE", "NOM_DEVISE", Text),
                     byName("COEF_OFFICIEL", "COEF_OFFICIEL", Float),
                     byName("COEF_MAGASIN", "COEF_MAGASIN", Float), byName("TOTAL", "TOT", Float)};
    return step;
}

CopyStep CaissieresStep() {
    CopyStep step;
    // The two escapes are the UTF-8 bytes of è. The letter after them is no hexadecimal digit, so
    // the second escape ends where it should.
    step.label = "caissi\xC3\xA8res : Erreur ";
    step.count = {"SELECT count(*) from CAISSIERES"};
    step.source = {"select * from CAISSIERES"};
    step.insert = {
        "INSERT INTO CAISSIERES (NUM_CAISSIERE,NOM_CAISSIERE,NUM_CLOTURE,MOT_DE_PASSE) VALUES "
        "(:NUM_CAISSIERE,:NOM_CAISSIERE,:NUM_CLOTURE,:MOT_DE_PASSE)"};
    step.bindings = {byName("NUM_CAISSIERE", "NUM_CAISSIERE", Integer),
                     byName("NOM_CAISSIERE", "NOM_CAISSIERE", Text),
                     byName("NUM_CLOTURE", "NUM_CLOTURE", Integer),
                     byName("MOT_DE_PASSE", "MOT_DE_PASSE", Text)};
    return step;
}

CopyStep ConfCaisseStep() {
    CopyStep step;
    step.label = "CONFCAISSE : Erreur ";
    step.count = {"SELECT count(*) from CONFCAISSE"};
    step.source = {"select CC.CODE_CLE,CC.CAPTION,CC.HINT ,CC.CODE_GROUP,CC.CODE_ACTION,",
                   "CC.CODE_FUNC,CC.MACRO,CC.BITMAP,CC.INDEX_DLL,CC.VALEUR,",
                   "CC.ASK_PRICE,CC.FRAIS,CC.CLOTURE,CC.MONTANT,CC.ASK_INFO,",
                   "CC.PRINT_TICKET,CC.DEVISE,CC.CODE_TVA,CC.TIROIR,",
                   "CC.CODE_COMPTABILITE,CC.SUPERVISOR from CONFCAISSE CC"};
    // The short parameter names are tied to the select by order alone: :cc is the first column,
    // CODE_CLE, and :super the twenty-first, SUPERVISOR.
    step.insert = {"INSERT INTO CONFCAISSE (",
                   "CODE_CLE,CAPTION,HINT,CODE_GROUP,CODE_ACTION,",
                   "CODE_FUNC,MACRO,BITMAP,INDEX_DLL,VALEUR,",
                   "ASK_PRICE,FRAIS,CLOTURE,MONTANT,ASK_INFO,",
                   "PRINT_TICKET,DEVISE,CODE_TVA,TIROIR,",
                   "CODE_COMPTABILITE,SUPERVISOR",
                   ") VALUES (",
                   ":cc,:capt,:hint,:cg,:ca,:cf,:macro,:bitmap,:idll,:valeur,",
                   ":askP,:frais,:clot,:mtt,:askI,:prn,:dev,:tva,:tiroir,:compta,:super",
                   ")"};
    step.bindings =
        bindByPosition({Text,    Text,    Text,    Text,    Text,    Text, Text, Text,  // 0-7
                        Integer, Integer, Integer, Integer, Integer,                    // 8-12
                        Float,   Integer, Integer, Text,                                // 13-16
                        Integer, Integer, Text,    Integer});                           // 17-20
    // The index counts from 0 in the select list, so a column inserted before CODE_TVA shifts it,
    // and the null rule would then fall on its neighbour.
    step.bindings[17].nulls = NullRule::KeepNull;  // CODE_TVA: no rate is not rate 0
    return step;
}

CopyStep TvaStep() {
    CopyStep step;
    step.label = "TVA : Erreur ";
    step.count = {"SELECT count(*) from TVA"};
    step.source = {"select CODE_TVA,TAUX_TVA from TVA"};
    step.insert = {"INSERT INTO TVA (CODE_TVA,TAUX_TVA) VALUES (:code,:taux)"};
    // The rate keeps its fraction (5.5 stays 5.5).
    step.bindings = bindByPosition({Float, Float});
    return step;
}

CopyStep RayonStep() {
    CopyStep step;
    step.label = "RAYON : Erreur ";
    step.count = {"SELECT count(*) from Rayon"};
    step.source = {"select CODE_RAYON, CODE_TVA, NOM_RAYON,SIGNE_CAISSE from Rayon"};
    step.insert = {"INSERT INTO RAYON (CODE_RAYON, CODE_TVA, NOM_RAYON,SIGNE_CAISSE)",
                   " VALUES (:rayon,:tva,:nom,:sig)"};
    // The list starts with CODE_TVA although the select starts with CODE_RAYON. That is harmless
    // because each binding finds its column and parameter by name; the same list by position would
    // swap the two.
    step.bindings = {byName("CODE_TVA", "tva", Integer), byName("NOM_RAYON", "nom", Text),
                     byName("CODE_RAYON", "rayon", Integer),
                     byName("SIGNE_CAISSE", "sig", Integer)};
    return step;
}

CopyStep ConditionsStep() {
    CopyStep step;
    step.label = "CONDITIONS : Erreur ";
    step.count = {"SELECT count(*) from Conditions"};
    step.source = {"SELECT NOM_CONDITIONS, REM_BASE,REM_EXCEPTION,",
                   "       REM_FINANNEE, IND_REM_IMMEDIATE, ",
                   "       TICKETS_FIDELITE,ARTICLES_FIDELITE,IND_FIDELITE,TYPE_CONDITION",
                   "FROM Conditions"};
    // No comma separates the literal ending in IND_REM_IMMEDIATE from the next, so the compiler
    // joins them into one line; the space at its end keeps the two apart.
    step.insert = {"INSERT INTO Conditions (NOM_CONDITIONS, REM_BASE,REM_EXCEPTION,",
                   "REM_FINANNEE, IND_REM_IMMEDIATE, "
                   "TICKETS_FIDELITE,ARTICLES_FIDELITE,IND_FIDELITE,TYPE_CONDITION)",
                   " VALUES (:nom,:remB,:remX,:rfa,:iRemI,:ticks,:arts,:fidel,:typecond)"};
    // Nine kinds for nine columns: the name, the three REM_ amounts with their fraction, then five
    // whole numbers.
    step.bindings =
        bindByPosition({Text, Float, Float, Float, Integer, Integer, Integer, Integer, Integer});
    return step;
}

CopyStep RemiseStep() {
    CopyStep step;
    step.label = "REMISE : Erreur ";
    step.count = {"SELECT count(*) from Remise"};
    step.source = {
        "select NOM_CONDITIONS, CODE_RAYON, REM_BASE,REM_EXCEPTION, IND_REM_IMMEDIATE from "
        "Remise"};
    step.insert = {
        "INSERT INTO REMISE (NOM_CONDITIONS, CODE_RAYON, REM_BASE,REM_EXCEPTION, "
        "IND_REM_IMMEDIATE)",
        " VALUES (:cond,:rayon,:remB,:remX,:iRemI)"};
    // By position, since the parameters are abbreviated: column 0, NOM_CONDITIONS, goes to :cond
    // and column 1, CODE_RAYON, to :rayon.
    step.bindings = bindByPosition({Text, Integer, Float, Float, Integer});
    return step;
}

CopyStep CivilitesStep() {
    CopyStep step;
    step.label = "CIVILITE : Erreur ";
    step.count = {"SELECT count(*) from CIVILITE"};
    step.source = {"select CODE_CIVILITE,NOM_CIVILITE from CIVILITE"};
    step.insert = {"INSERT INTO CIVILITE (CODE_CIVILITE,NOM_CIVILITE)", "VALUES (:code,:lib)"};
    step.bindings = bindByPosition({Text, Text});
    return step;
}

CopyStep CvTypeStep() {
    CopyStep step;
    step.label = "CVTYPE : Erreur ";
    step.count = {"SELECT count(*) from CVTYPE"};
    step.source = {"select CODE_TYPE,LIBELLE_TYPE,DOMAINE, VALEUR from CVTYPE"};
    step.insert = {"INSERT INTO CVTYPE (CODE_TYPE,LIBELLE_TYPE,DOMAINE, VALEUR)",
                   "VALUES (:code,:lib,:domaine,:valeur)"};
    // VALEUR, the last column, is the only number; the three before it go as text.
    step.bindings = bindByPosition({Text, Text, Text, Integer});
    return step;
}

// Compares the code as a number once the blanks around it are gone: "7200" passes and "7199" does
// not. Text that is no number falls back to -1 and so counts as a version without the date.
bool hasPublicationDate(const std::string& posVersionCode) {
    return intOr(trimBlanks(posVersionCode), -1) >= 7200;
}

CopyStep AppelPrixStep(bool publicationDate) {
    CopyStep step;
    step.label = "APPELPRIX : Erreur ";
    step.count = {"SELECT count(*) from gestion"};
    step.source = {"SELECT g.GCD_INTERNE, p.CODE_COURT, p.LIB_PRODUIT,",
                   "       g.CODE_RAYON,p.PRIX_VTE_PUB,p.PRIX_PROMOTION,",
                   "       p.DATE_DEBPROMOTION,p.DATE_FINPROMOTION,p.code_tva,",
                   "       p.REMISEADMIS,p.REMISEPCTVAL,p.REMISEMTT,p.REMISEQTE,",
                   "       p.code_typeproduit,p.GCD_FABRICANT,p.num_modification,",
                   "p.ref_fournisseur,",
                   "p.code_seriel,",
                   "p.multi_tva,",
                   "p.multi_tva_t0,",
                   "p.multi_tva_t1,",
                   "p.multi_tva_t2"};
    // The star brings DATE_PUBLICATION along if produit has it; naming the column would make the
    // select fail on a shop without it. It goes after the named columns so that the positions used
    // by the bindings below stay as they are.
    if (publicationDate) {
        step.source.push_back(", p.*");
    }
    step.source.insert(step.source.end(),
                       {"FROM gestion g, produit p", "WHERE g.gcd_fabricant=p.gcd_fabricant",
                        "ORDER BY p.NUM_MODIFICATION"});
    step.insert = {"INSERT INTO AppelPrix",
                   "(GCD_INTERNE, CODE_COURT, LIB_PRODUIT, CODE_RAYON,PRIX_VTECLI_TTC,",
                   "PRIX_VTECLIPRO_TTC,DATE_DEBPROMOTION,DATE_FINPROMOTION,Code_TVA,",
                   "REMISEADMIS,REMISEPCTVAL,REMISEMTT,REMISEQTE,CODE_TYPEPRODUIT,",
                   "GCD_FABRICANT,REF_FOURNISSEUR,CODE_SERIEL,MULTI_TVA,MULTI_TVA_T0,",
                   "MULTI_TVA_T1,MULTI_TVA_T2"};
    // Unlike the select, the insert names the column, so with this flag the station's AppelPrix
    // must have it. The column and its parameter are both added last, under the same condition, to
    // keep the two lists equally long.
    if (publicationDate) {
        step.insert.push_back(", DATE_PUBLICATION");
    }
    step.insert.insert(
        step.insert.end(),
        {") VALUES ", "(:gi,:cc,:lp,:cr,:pv,:pvp,:ddp,:dfp,:tva,:radm,:rpct,:rmmt,:rqte,",
         ":typeProduit,:GCDFAB,:ref,:code,:mtva,:mtva0,:mtva1,:mtva2"});
    if (publicationDate) {
        step.insert.push_back(", :DATE_PUBLICATION");
    }
    step.insert.push_back(")");
    // These fifteen kinds cover positions 0 to 14, where the select and the insert run in step
    // although some names differ: column 4, PRIX_VTE_PUB, fills PRIX_VTECLI_TTC.
    step.bindings = bindByPosition({Text, Text, Text, Integer, Float, Float, Date, Date, Float,
                                    Integer, Integer, Float, Integer, Integer, Text});
    // From here on positions no longer agree: the select has num_modification at 15, which is not
    // inserted, so ref_fournisseur is column 16 but parameter 15. Binding by name bridges the gap.
    // When p.* repeats these names, both copies come from the same produit row and hold the same
    // value.
    step.bindings.insert(
        step.bindings.end(),
        {byName("ref_fournisseur", "ref", Text), byName("code_seriel", "code", Text),
         byName("multi_tva", "mtva", Text), byName("multi_tva_t0", "mtva0", Float),
         byName("multi_tva_t1", "mtva1", Float), byName("multi_tva_t2", "mtva2", Float)});
    if (publicationDate) {
        auto date = byName("DATE_PUBLICATION", "DATE_PUBLICATION", Date, NullRule::KeepNull);
        // A shop without the column must not refuse the step: the parameter then stays unset and
        // goes in as null. KeepNull likewise keeps an empty date null in a shop that has the
        // column.
        date.onlyWhenColumnExists = true;
        step.bindings.push_back(date);
    }
    step.commit = CommitRule::WhenStartedRowsPassBatchSize;
    step.messagesEveryRow = true;
    // NUM_MODIFICATION alone, the select's order, may be shared by several rows; GCD_INTERNE
    // orders those, so a chunk can end between two of them. If either is null in some row,
    // PulledCopy declines the step and the rows are copied the ordinary way.
    step.chunkOrder = {"p.NUM_MODIFICATION", "g.GCD_INTERNE"};
    return step;
}

CopyStep ProduitsLiesStep() {
    // Built once, at the first call, and shared by later ones. The first name must be the column's
    // in both databases, since it serves the shop's rows and the local insert; the second only has
    // to be unique within the insert.
    static const std::vector<ColumnParam> columns = {{"PRODL_PKEY", "PRODLPKEY", Integer},
                                                     {"GCD_PRODUIT", "GCDPRODUIT", Text},
                                                     {"GCD_FABRICANT", "GCDFABRICANT", Text},
                                                     {"FOURLIB", "FOURLIB", Text},
                                                     {"FOURREF", "FOURREF", Text},
                                                     {"ETAT", "ETAT", Integer},
                                                     {"ORDRE", "ORDRE", Integer},
                                                     {"COLISAGE", "COLISAGE", Integer},
                                                     {"EMBALLAGE", "EMBALLAGE", Text},
                                                     {"DISPO", "DISPO", Text},
                                                     {"INFO", "INFO", Text},
                                                     {"DATEDEB", "DATEDEB", Date},
                                                     {"DATEFIN", "DATEFIN", Date},
                                                     {"QTFROM", "QTFROM", Integer},
                                                     {"QTTO", "QTTO", Integer},
                                                     {"PRIX_ACHAT_HT", "PRIXACHATHT", Float},
                                                     {"REMISE", "REMISE", Float},
                                                     {"CATALOG", "CATALOG", Text},
                                                     {"NUM_MODIF", "NUMMODIF", Integer},
                                                     {"DATE_CREAT", "DATECREAT", Date},
                                                     {"DATE_MODIF", "DATEMODIF", Date}};
    CopyStep step;
    step.label = "PRODUITSLIES : Erreur ";
    step.count = {"SELECT count(*) from PRODUITSLIES"};
    step.source = {"SELECT * from PRODUITSLIES P", "ORDER BY P.NUM_MODIF"};
    step.insert = insertOnePerLine("PRODUITSLIES", columns, "VALUES");
    step.bindings = bindByName(columns);
    step.commit = CommitRule::WhenStartedRowsPassBatchSize;
    step.messagesAfterStart = false;
    step.messagesEveryRow = true;
    // Both names carry the alias P, which the source's FROM clause defines; renaming it there
    // means renaming it here.
    step.chunkOrder = {"P.NUM_MODIF", "P.PRODL_PKEY"};
    return step;
}

CopyStep AppromoStep() {
    static const std::vector<ColumnParam> columns = {{"APROMO_PKEY", "APROMOPKEY", Integer},
                                                     {"GCD_INTERNE_APP", "GCDINTERNEAPP", Text},
                                                     {"GCD_FABRICANT_APP", "GCDFABRICANTAPP", Text},
                                                     {"LIB_PRODUIT_APP", "LIBPRODUITAPP", Text},
                                                     {"PRIX_UNIT_APP", "PRIXUNITAPP", Float},
                                                     {"DATE_FROM_APP", "DATEFROMAPP", Date},
                                                     {"DATE_TO_APP", "DATETOAPP", Date},
                                                     {"QTE_MIN_APP", "QTEMINAPP", Integer},
                                                     {"QTE_MAX_APP", "QTEMAXAPP", Integer},
                                                     {"NUM_MODIF_APP", "NUMMODIFAPP", Integer},
                                                     {"TYPE_CLIENT_APP", "TYPECLIENTAPP", Text}};
    CopyStep step;
    step.label = "APPROMO : Erreur ";
    // Filters on ACTIVE_APP as the source does, so that the count matches the rows that will be
    // read.
    step.count = {"SELECT count(*) from APPROMO where ACTIVE_APP = 1"};
    // ACTIVE_APP only selects the rows. It is missing from the column list above, so the station
    // receives the active promotions without the flag itself.
    step.source = {"SELECT A.* from APPROMO A", "where A.ACTIVE_APP = 1",
                   "ORDER BY A.NUM_MODIF_APP"};
    step.insert = insertOnePerLine("APPROMO", columns, "VALUES ");
    step.bindings = bindByName(columns);
    step.commit = CommitRule::WhenStartedRowsPassBatchSize;
    step.messagesAfterStart = false;
    step.messagesEveryRow = true;
    // The first name repeats the ORDER BY column and the second breaks ties: two rows with
    // NUM_MODIF_APP 7 are ordered by their APROMO_PKEY.
    step.chunkOrder = {"A.NUM_MODIF_APP", "A.APROMO_PKEY"};
    return step;
}

}  // namespace tillsetup
