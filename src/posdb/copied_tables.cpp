/*
 * Holds the list of the tables copied from the shop's server to the station's local database, and
 * turns a row of it into the SQL texts and settings of a CopyStep. copyStep() first picks the
 * columns the POS version takes, then derives the select, the insert and the bindings from that
 * one choice, so that names and places agree. The rows are constant and shared: tableCopy() finds
 * one by its enum value and tablesToEmpty() sorts pointers to them. cardsAfterCustomers()
 * describes a second way to fill the cards table and stands outside the list.
 */
#include "posdb/copied_tables.h"

#include <algorithm>

#include "platform/text_number.h"
#include "platform/text_trim.h"

namespace tillsetup {

namespace {

using namespace value_kinds;
constexpr auto KeepNull = NullRule::KeepNull;
constexpr auto BlankToNull = NullRule::BlankToNull;
// Read::All takes the shop's table with a star and binds each value by its column's name.
// Read::Listed names the columns in the select and binds them by place. sourceOf() and
// bindingsOf() both have to keep to this split.
constexpr auto All = TableCopy::Read::All;

// A row's place in this list is its CopiedTable value, because tableCopy() uses the value as an
// index and does not look at the row's `table` field. A row added, removed or moved here needs the
// same change in the enum. The list is built on the first call and lasts until the program ends,
// so references and pointers to its rows stay good.
const std::vector<TableCopy>& rows() {
    // In a column the first text names the local column and the insert's parameter; the second is
    // the expression read on the shop, nullptr where the name serves for both. Rows read with All
    // leave the second text null, since sourceOf() uses it for listed columns only. emptiedAt
    // holds each number from 0 to 13 once, and a new table needs a number of its own that fits the
    // order of emptying.
    static const std::vector<TableCopy> copies = {
        {.table = CopiedTable::Currencies,
         .progressLabel = "devises",
         .messageName = "DEVISES",
         .localTable = "DEVISES",
         .emptiedAt = 13,
         .read = All,
         .columns = {{"CODE_DEVISE"},
                     {"NOM_DEVISE"},
                     {"COEF_OFFICIEL", nullptr, Float},
                     {"COEF_MAGASIN", nullptr, Float},
                     {"TOTAL", nullptr, Float}},
         .from = "DEVISES",
         .everyColumnOf = "DEVISES"},
        {.table = CopiedTable::Cashiers,
         .progressLabel = "caissieres",
         .messageName = "caissi\xC3\xA8res",
         .localTable = "CAISSIERES",
         .emptiedAt = 12,
         .read = All,
         .columns = {{"NUM_CAISSIERE", nullptr, Integer},
                     {"NOM_CAISSIERE"},
                     {"NUM_CLOTURE", nullptr, Integer},
                     {"MOT_DE_PASSE"}},
         .from = "CAISSIERES",
         .everyColumnOf = "CAISSIERES"},
        {.table = CopiedTable::TillKeys,
         .progressLabel = "confcaisse",
         .messageName = "CONFCAISSE",
         .localTable = "CONFCAISSE",
         .emptiedAt = 11,
         .columns = {{"CODE_CLE"},
                     {"CAPTION"},
                     {"HINT"},
                     {"CODE_GROUP"},
                     {"CODE_ACTION"},
                     {"CODE_FUNC"},
                     {"MACRO"},
                     {"BITMAP"},
                     {"INDEX_DLL", nullptr, Integer},
                     {"VALEUR", nullptr, Integer},
                     {"ASK_PRICE", nullptr, Integer},
                     {"FRAIS", nullptr, Integer},
                     {"CLOTURE", nullptr, Integer},
                     {"MONTANT", nullptr, Float},
                     {"ASK_INFO", nullptr, Integer},
                     {"PRINT_TICKET", nullptr, Integer},
                     {"DEVISE"},
                     // No rate is not rate 0.
                     {"CODE_TVA", nullptr, Integer, KeepNull},
                     {"TIROIR", nullptr, Integer},
                     {"CODE_COMPTABILITE"},
                     {"SUPERVISOR", nullptr, Integer}},
         .from = "CONFCAISSE"},
        {.table = CopiedTable::VatRates,
         .progressLabel = "tva",
         .messageName = "TVA",
         .localTable = "TVA",
         .emptiedAt = 10,
         // The rate keeps its fraction (5.5 stays 5.5).
         .columns = {{"CODE_TVA", nullptr, Float}, {"TAUX_TVA", nullptr, Float}},
         .from = "TVA"},
        {.table = CopiedTable::Departments,
         .progressLabel = "rayon",
         .messageName = "RAYON",
         .localTable = "RAYON",
         .emptiedAt = 9,
         .columns = {{"CODE_RAYON", nullptr, Integer},
                     {"CODE_TVA", nullptr, Integer},
                     {"NOM_RAYON"},
                     {"SIGNE_CAISSE", nullptr, Integer}},
         .from = "Rayon"},
        {.table = CopiedTable::CustomerTerms,
         .progressLabel = "conditions",
         .messageName = "CONDITIONS",
         .localTable = "Conditions",
         .emptiedAt = 7,
         .columns = {{"NOM_CONDITIONS"},
                     {"REM_BASE", nullptr, Float},
                     {"REM_EXCEPTION", nullptr, Float},
                     {"REM_FINANNEE", nullptr, Float},
                     {"IND_REM_IMMEDIATE", nullptr, Integer},
                     {"TICKETS_FIDELITE", nullptr, Integer},
                     {"ARTICLES_FIDELITE", nullptr, Integer},
                     {"IND_FIDELITE", nullptr, Integer},
                     {"TYPE_CONDITION", nullptr, Integer}},
         .from = "Conditions"},
        {.table = CopiedTable::Discounts,
         .progressLabel = "remise",
         .messageName = "REMISE",
         .localTable = "REMISE",
         .emptiedAt = 8,
         .columns = {{"NOM_CONDITIONS"},
                     {"CODE_RAYON", nullptr, Integer},
                     {"REM_BASE", nullptr, Float},
                     {"REM_EXCEPTION", nullptr, Float},
                     {"IND_REM_IMMEDIATE", nullptr, Integer}},
         .from = "Remise"},
        {.table = CopiedTable::Customers,
         .progressLabel = "client",
         .messageName = "CLIENT",
         .localTable = "Client",
         .emptiedAt = 5,
         .columns = {{"NUM_CLIENT", "Num_client", Integer},
                     {"NUM_CARTEFIDELITE", "Num_carteFidelite", Text, BlankToNull},
                     {"NBR_ARTICLES", "Nbr_articles", Integer},
                     {"NBR_TICKETS", "nbr_tickets", Integer},
                     {"MTT_DIVIDENDES", "MTT_DIVIDENDES", Float},
                     {"MTT_ACHATS", "MTT_ACHATS", Float},
                     {"DATE_VALIDITE", "DATE_VALIDITE", Date},
                     {"POINTS", "POINTS", Integer},
                     {"NOM_CONDITIONS", "cl.NOM_CONDITIONS", Text, BlankToNull},
                     {"NUM_COMPTECLIENT", "CL.NUM_COMPTECLIENT", Text, BlankToNull},
                     {"COMPTE_LISTROUGE", "co.COMPTE_LISTROUGE", Text, NullRule::EmptyToZero},
                     {"CODE_CIVILITE", "cl.CODE_CIVILITE"},
                     {"NOM_CLIENT", "cl.NOM_CLIENT"},
                     {"PRN_CLIENT", "cl.PRN_CLIENT"},
                     {"TEL_REC_CLIENT", "cl.TEL_REC_CLIENT"},
                     {"NOM_ORGANISATION", "cl.NOM_ORGANISATION"},
                     {"EMAIL", "cl.EMAIL_CLIENT"},
                     {"ADR_LIVRAISON", "cl.ADR_LIVRAISON"},
                     {"VILLE_LIVRAISON", "cl.VILLE_LIVRAISON"},
                     {"CPOST_LIVRAISON", "cl.CPOST_LIVRAISON"},
                     {"PAYS_LIVRAISON", "cl.PAYS_LIVRAISON"},
                     {"NOM_COND_LIV", "co.NOM_CONDITION condLiv", Text, BlankToNull},
                     {"REM_CLIENT", "co.REM_CLIENT", Float}},
         .from = "client cl LEFT OUTER JOIN COMPTE co ON "
                 "(cl.NUM_COMPTECLIENT=co.NUM_COMPTECLIENT)",
         // Card holders, customers with cards, and active customers that moved lately.
         .where = "not cl.NUM_CARTEFIDELITE is null AND cl.NUM_CARTEFIDELITE <>''\r\n"
                  " or (exists (select * from client_card cc where cc.num_client = "
                  "cl.num_client))\r\n"
                  "or ( cl.date_dermouvement >= :datemouv )\r\n"
                  " and cl.actif = 1",
         .orderBy = "cl.num_modif_client",
         .movedSinceParam = "datemouv",
         .counted = "client",
         .commit = CommitRule::WhenInsertsFillCommitWindow,
         .chunkOrder = {"cl.num_modif_client", "cl.num_client"},
         .turn = CopyTurn::CustomersAndCards},
        {.table = CopiedTable::CustomerCards,
         .progressLabel = "clientcard",
         .messageName = "CLIENTCARD",
         .localTable = "client_card",
         .emptiedAt = 4,
         .columns = {{"NUM_CLIENT", "c.num_client", Integer},
                     {"NUM_CARD", "c.num_card"},
                     {"TCC_ROLE", "c.tcc_role", Integer}},
         .from = "client_card c",
         .requiredShopTable = "CLIENT_CARD",
         .commit = CommitRule::WhenInsertsFillCommitWindow,
         .insertFailure = InsertFailure::SkipDuplicate,
         .chunkOrder = {"c.num_client", "c.num_card"},
         .turn = CopyTurn::CardsLeftOver},
        {.table = CopiedTable::Titles,
         .progressLabel = "civilite",
         .messageName = "CIVILITE",
         .localTable = "CIVILITE",
         .emptiedAt = 6,
         .columns = {{"CODE_CIVILITE"}, {"NOM_CIVILITE"}},
         .from = "CIVILITE"},
        {.table = CopiedTable::ValueTypes,
         .progressLabel = "cvtype",
         .messageName = "CVTYPE",
         .localTable = "CVTYPE",
         .emptiedAt = 3,
         .columns = {{"CODE_TYPE"}, {"LIBELLE_TYPE"}, {"DOMAINE"}, {"VALEUR", nullptr, Integer}},
         .from = "CVTYPE"},
        {.table = CopiedTable::PriceLookup,
         .progressLabel = "gestion",
         .messageName = "APPELPRIX",
         .localTable = "AppelPrix",
         .emptiedAt = 2,
         .columns = {{"GCD_INTERNE", "g.GCD_INTERNE"},
                     {"CODE_COURT", "p.CODE_COURT"},
                     {"LIB_PRODUIT", "p.LIB_PRODUIT"},
                     {"CODE_RAYON", "g.CODE_RAYON", Integer},
                     {"PRIX_VTECLI_TTC", "p.PRIX_VTE_PUB", Float},
                     {"PRIX_VTECLIPRO_TTC", "p.PRIX_PROMOTION", Float},
                     {"DATE_DEBPROMOTION", "p.DATE_DEBPROMOTION", Date},
                     {"DATE_FINPROMOTION", "p.DATE_FINPROMOTION", Date},
                     {"CODE_TVA", "p.code_tva", Float},
                     {"REMISEADMIS", "p.REMISEADMIS", Integer},
                     {"REMISEPCTVAL", "p.REMISEPCTVAL", Integer},
                     {"REMISEMTT", "p.REMISEMTT", Float},
                     {"REMISEQTE", "p.REMISEQTE", Integer},
                     {"CODE_TYPEPRODUIT", "p.code_typeproduit", Integer},
                     {"GCD_FABRICANT", "p.GCD_FABRICANT"},
                     {"REF_FOURNISSEUR", "p.ref_fournisseur"},
                     {"CODE_SERIEL", "p.code_seriel"},
                     {"MULTI_TVA", "p.multi_tva"},
                     {"MULTI_TVA_T0", "p.multi_tva_t0", Float},
                     {"MULTI_TVA_T1", "p.multi_tva_t1", Float},
                     {"MULTI_TVA_T2", "p.multi_tva_t2", Float},
                     {"DATE_PUBLICATION", nullptr, Date, KeepNull, true}},
         .from = "gestion g, produit p",
         .where = "g.gcd_fabricant=p.gcd_fabricant",
         .orderBy = "p.NUM_MODIFICATION",
         .everyColumnOf = "p",
         .counted = "gestion",
         .commit = CommitRule::WhenStartedRowsPassCommitWindow,
         .repaintEveryRow = true,
         .chunkOrder = {"p.NUM_MODIFICATION", "g.GCD_INTERNE"},
         .countersReadBefore = true},
        {.table = CopiedTable::LinkedProducts,
         .progressLabel = "produitlies",
         .messageName = "PRODUITSLIES",
         .localTable = "PRODUITSLIES",
         .emptiedAt = 1,
         .read = All,
         .columns = {{"PRODL_PKEY", nullptr, Integer},
                     {"GCD_PRODUIT"},
                     {"GCD_FABRICANT"},
                     {"FOURLIB"},
                     {"FOURREF"},
                     {"ETAT", nullptr, Integer},
                     {"ORDRE", nullptr, Integer},
                     {"COLISAGE", nullptr, Integer},
                     {"EMBALLAGE"},
                     {"DISPO"},
                     {"INFO"},
                     {"DATEDEB", nullptr, Date},
                     {"DATEFIN", nullptr, Date},
                     {"QTFROM", nullptr, Integer},
                     {"QTTO", nullptr, Integer},
                     {"PRIX_ACHAT_HT", nullptr, Float},
                     {"REMISE", nullptr, Float},
                     {"CATALOG"},
                     {"NUM_MODIF", nullptr, Integer},
                     {"DATE_CREAT", nullptr, Date},
                     {"DATE_MODIF", nullptr, Date}},
         .from = "PRODUITSLIES P",
         .orderBy = "P.NUM_MODIF",
         .everyColumnOf = "P",
         .commit = CommitRule::WhenStartedRowsPassCommitWindow,
         .repaintAfterStart = false,
         .repaintEveryRow = true,
         .chunkOrder = {"P.NUM_MODIF", "P.PRODL_PKEY"}},
        {.table = CopiedTable::Promotions,
         .progressLabel = "appromo",
         .messageName = "APPROMO",
         .localTable = "APPROMO",
         .emptiedAt = 0,
         .read = All,
         .columns = {{"APROMO_PKEY", nullptr, Integer},
                     {"GCD_INTERNE_APP"},
                     {"GCD_FABRICANT_APP"},
                     {"LIB_PRODUIT_APP"},
                     {"PRIX_UNIT_APP", nullptr, Float},
                     {"DATE_FROM_APP", nullptr, Date},
                     {"DATE_TO_APP", nullptr, Date},
                     {"QTE_MIN_APP", nullptr, Integer},
                     {"QTE_MAX_APP", nullptr, Integer},
                     {"NUM_MODIF_APP", nullptr, Integer},
                     {"TYPE_CLIENT_APP"}},
         .from = "APPROMO A",
         .where = "A.ACTIVE_APP = 1",
         .orderBy = "A.NUM_MODIF_APP",
         .everyColumnOf = "A",
         .commit = CommitRule::WhenStartedRowsPassCommitWindow,
         .repaintAfterStart = false,
         .repaintEveryRow = true,
         .chunkOrder = {"A.NUM_MODIF_APP", "A.APROMO_PKEY"}},
    };
    return copies;
}

std::string joined(const std::vector<std::string>& parts) {
    std::string text;
    for (const auto& part : parts) {
        // The comma depends on whether the text is still empty, so the first part must not be
        // empty. "A" and "B" give "A,B"; no parts give an empty text.
        text += (text.empty() ? "" : ",") + part;
    }
    return text;
}

// The columns the copy reads and inserts: the newer ones only for a version that takes them.
std::vector<CopiedColumn> columnsFor(const TableCopy& copy, const CopyContext& context) {
    std::vector<CopiedColumn> columns;
    // copy_if keeps the row's order, which the insert and the bindings by place count on. Of the
    // columns above only DATE_PUBLICATION is marked as newer: without publicationDate the price
    // lookup has 21 columns instead of 22, and the other tables stay the same.
    std::copy_if(copy.columns.begin(), copy.columns.end(), std::back_inserter(columns),
                 [&](const CopiedColumn& column) {
                     return !column.newerPosOnly || context.publicationDate;
                 });
    return columns;
}

// A copy that reads All leaves select.columns empty and gets only the star. A listed copy names
// its columns and gets the star besides only when a newer column is taken.
ShopSelect sourceOf(const TableCopy& copy, const std::vector<CopiedColumn>& columns) {
    ShopSelect select{.from = copy.from,
                      .where = copy.where,
                      .orderBy = copy.orderBy,
                      .chunkOrder = copy.chunkOrder};
    bool star = copy.read == TableCopy::Read::All;
    for (const auto& column : columns) {
        if (column.newerPosOnly) {
            // A newer column is not named in the select, because the shop's table may lack it and
            // the server refuses a whole statement that names an unknown column. The star brings
            // the column along where it exists.
            star = true;
        } else if (copy.read == TableCopy::Read::Listed) {
            // The customers' EMAIL is read from cl.EMAIL_CLIENT, for example, while CODE_TVA of
            // the VAT rates has no expression and is read under its own name.
            select.columns.push_back(
                {column.read != nullptr ? column.read : column.name, column.name});
        }
    }
    // The price lookup names p as its star table in every case, but the star may go into the
    // select only when DATE_PUBLICATION is wanted. ChunkSelect::rowsOf() takes an empty
    // everyColumnOf as no star and then insists that the result has just the listed columns.
    if (star) {
        select.everyColumnOf = copy.everyColumnOf;
    }
    return select;
}

// Names and parameters are filled in one loop, so each value stands at its column's place. The VAT
// rates give "INSERT INTO TVA (CODE_TVA,TAUX_TVA)" and "VALUES (:CODE_TVA,:TAUX_TVA)". The
// parameters bear the local names, not the shop's expressions, and the bindings by name rely on
// that.
SqlLines insertOf(const TableCopy& copy, const std::vector<CopiedColumn>& columns) {
    std::vector<std::string> names;
    std::vector<std::string> params;
    for (const auto& column : columns) {
        names.emplace_back(column.name);
        params.push_back(std::string(":") + column.name);
    }
    return {std::string("INSERT INTO ") + copy.localTable + " (" + joined(names) + ")",
            "VALUES (" + joined(params) + ")"};
}

std::vector<Binding> bindingsOf(const TableCopy& copy, const std::vector<CopiedColumn>& columns) {
    std::vector<Binding> bindings;
    for (std::size_t i = 0; i < columns.size(); ++i) {
        const CopiedColumn& column = columns[i];
        if (copy.read == TableCopy::Read::Listed && !column.newerPosOnly) {
            // i counts the columns of the insert, while sourceOf() leaves newer columns out of the
            // listed ones. The two places agree only as long as a newer column stands after all
            // the listed ones, as DATE_PUBLICATION does; put earlier, it would shift each later
            // value by one.
            bindings.push_back(byPosition(i, column.kind, column.nulls));
            continue;
        }
        // Columns that come through a star arrive in the order of the shop's table, which need not
        // be the order here, so they are found by name. The same name serves for the result's
        // column and for the insert's parameter.
        Binding binding = byName(column.name, column.name, column.kind, column.nulls);
        // Marks the one kind of column that the shop's table may lack; the other columns read by
        // name are bound without this allowance.
        binding.onlyWhenColumnExists = column.newerPosOnly;
        bindings.push_back(std::move(binding));
    }
    return bindings;
}

SqlLines countOf(const TableCopy& copy) {
    // A copy that names a `counted` table is counted over that whole table, without its join or
    // condition. The customers' count so needs no :datemouv value, but it can be higher than the
    // number of rows the copy reads. The texts are tested by their first character, so an unused
    // one has to be empty, not null.
    if (*copy.counted != '\0') {
        return {std::string("SELECT count(*) FROM ") + copy.counted};
    }
    // The promotions come here and give "SELECT count(*) FROM APPROMO A WHERE A.ACTIVE_APP = 1".
    // No parameter is set for the count in copyStep(), so a copy whose condition has one should
    // name a `counted` table, as the customers do.
    std::string counted = std::string("SELECT count(*) FROM ") + copy.from;
    if (*copy.where != '\0') {
        counted += std::string(" WHERE ") + copy.where;
    }
    return {counted};
}

}  // namespace

// The card row in this list is the one with the turn CardsLeftOver; the copy from
// cardsAfterCustomers() is not among these.
const std::vector<TableCopy>& fillCopies() {
    return rows();
}

const TableCopy& tableCopy(CopiedTable table) {
    // at() throws std::out_of_range for a value past the end of the list, where [] would read
    // beyond it.
    return rows().at(static_cast<std::size_t>(table));
}

// Differs from the list's card row in more than its texts: it reads the table with a star and
// binds by name, counts as PartOfCopy, and uses SkipRow instead of SkipDuplicate when an insert
// fails. It names no requiredShopTable, so copyStep() gives it no existence query. Because it is
// not in rows(), tablesToEmpty() lists the cards table once, although both carry emptiedAt 4.
const TableCopy& cardsAfterCustomers() {
    static const TableCopy cards{
        .table = CopiedTable::CustomerCards,
        .progressLabel = "clientcard",
        .messageName = "CLIENTCARD",
        .localTable = "CLIENT_CARD",
        .emptiedAt = 4,
        .read = All,
        .columns = {{"NUM_CLIENT", nullptr, Integer}, {"NUM_CARD"}, {"TCC_ROLE", nullptr, Integer}},
        .from = "CLIENT_CARD",
        .everyColumnOf = "CLIENT_CARD",
        // The number of rows of the source, for the progress bar.
        .countMode = CountMode::PartOfCopy,
        .commit = CommitRule::WhenInsertsFillCommitWindow,
        .insertFailure = InsertFailure::SkipRow,
        .repaintAfterStart = false,
        // The server's own order for the copy; the chunks follow the table's key.
        .chunkOrder = {"NUM_CLIENT", "NUM_CARD"}};
    return cards;
}

std::vector<std::string> tablesToEmpty() {
    // Pointers are sorted instead of the rows, since the list is constant and its own order has to
    // match the enum.
    std::vector<const TableCopy*> order;
    for (const auto& copy : rows()) {
        order.push_back(&copy);
    }
    // Gives APPROMO (0) first, then PRODUITSLIES (1) and AppelPrix (2), down to DEVISES (13).
    // std::sort does not keep the order of equal elements, so two tables with the same number
    // would come out in no fixed order.
    std::sort(order.begin(), order.end(),
              [](const TableCopy* a, const TableCopy* b) { return a->emptiedAt < b->emptiedAt; });
    std::vector<std::string> tables;
    for (const TableCopy* copy : order) {
        tables.emplace_back(copy->localTable);
    }
    return tables;
}

bool hasPublicationDate(const std::string& posVersionCode) {
    // The fallback of -1 makes a code that is no number count as a version without the column.
    // "7200" with blanks around it passes, "7199" does not.
    return platform::intOr(platform::trimBlanks(posVersionCode), -1) >= 7200;
}

CopyStep copyStep(const TableCopy& copy, const CopyContext& context) {
    // Chosen once and handed to the select, the insert and the bindings alike: a different choice
    // in one of them would put values under the wrong columns.
    const auto columns = columnsFor(copy, context);
    CopyStep step;
    step.label = std::string(copy.messageName) + " : Erreur ";
    step.count = countOf(copy);
    step.countMode = copy.countMode;
    if (*copy.requiredShopTable != '\0') {
        // Firebird stores unquoted table names in capitals and this compares them as plain text,
        // so requiredShopTable must be written in capitals, as CLIENT_CARD is. The count is 1 when
        // the table exists and 0 when it does not; rdb$system_flag = 0 leaves out the server's own
        // tables.
        step.existence = {
            "select count(*) from rdb$relations where rdb$system_flag =0 and rdb$relation_name = "
            "'" +
            std::string(copy.requiredShopTable) + "'"};
    }
    step.source = sourceOf(copy, columns);
    if (*copy.movedSinceParam != '\0') {
        // Only the customers have such a parameter. Its name is given without the colon and must
        // be the one in the condition, :datemouv; ChunkEnds also declares it under this name in
        // its block, so that the select inside finds it.
        step.sourceParams = {{copy.movedSinceParam, context.movedSince}};
    }
    step.insert = insertOf(copy, columns);
    step.bindings = bindingsOf(copy, columns);
    // The remaining settings are passed on as they are. progressLabel, emptiedAt, turn and
    // countersReadBefore do not go into the step, so code that needs them has to keep the
    // TableCopy at hand.
    step.commit = copy.commit;
    step.insertFailure = copy.insertFailure;
    step.messagesAfterStart = copy.repaintAfterStart;
    step.messagesEveryRow = copy.repaintEveryRow;
    return step;
}

}  // namespace tillsetup
