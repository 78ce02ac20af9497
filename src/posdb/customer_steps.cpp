/*
 * Describes the copies of customers and their cards as CopyStep data and works out the date from
 * which a customer counts as recent. Nothing here touches a database: each function fills in the
 * statements, bindings and failure rules, and whoever runs the step acts on them. The cutoff
 * reaches the customer select as a parameter, while both card steps copy the whole card table and
 * differ in how they count, bind and treat refused rows.
 */
#include "posdb/customer_steps.h"

#include <chrono>

namespace tillsetup {

using namespace value_kinds;

// Goes through a day count, so month lengths and leap years come out right: 10 March 2024 less 180
// days is 12 September 2023. Only year, month and day are replaced; the time of day stays that of
// `moment`. The month must be a real one, since a zero date-time has no defined day count.
db::DateTime daysBefore(const db::DateTime& moment, int days) {
    using namespace std::chrono;
    const year_month_day date{year{moment.year}, month{static_cast<unsigned>(moment.month)},
                              day{static_cast<unsigned>(moment.day)}};
    // The parameter `days` hides the chrono type of that name, so the type has to be written in
    // full here.
    const year_month_day earlier{sys_days{date} - std::chrono::days{days}};
    db::DateTime result = moment;
    result.year = static_cast<int>(earlier.year());
    result.month = static_cast<int>(static_cast<unsigned>(earlier.month()));
    result.day = static_cast<int>(static_cast<unsigned>(earlier.day()));
    return result;
}

// The cutoff keeps the current time of day rather than starting at midnight, and each call reads
// the clock again, so two calls can differ slightly.
db::DateTime recentlyMovedSince() {
    constexpr int kRecentDays = 180;
    return daysBefore(db::DateTime::now(), kRecentDays);
}

CopyStep ClientStep(const db::DateTime& movedSince) {
    CopyStep step;
    step.label = "CLIENT : Erreur ";
    // Counts the whole table without the source's conditions, so the progress range can be larger
    // than the number of rows copied.
    step.count = {"SELECT count(*) from client"};
    // AND binds tighter than OR, so `actif = 1` limits only the recently moved customers; holders
    // of a card are taken whether active or not. The outer join keeps customers without an
    // account, whose COMPTE columns then arrive as null.
    step.source = {
        "SELECT Num_client, ",
        "  Num_carteFidelite,Nbr_articles, nbr_tickets,",
        "  MTT_DIVIDENDES,MTT_ACHATS, DATE_VALIDITE, POINTS, cl.NOM_CONDITIONS,",
        "  CL.NUM_COMPTECLIENT, co.COMPTE_LISTROUGE,cl.CODE_CIVILITE,",
        "  cl.NOM_CLIENT, cl.PRN_CLIENT,cl.TEL_REC_CLIENT,cl.NOM_ORGANISATION,",
        "  cl.EMAIL_CLIENT, cl.ADR_LIVRAISON, cl.VILLE_LIVRAISON, "
        "cl.CPOST_LIVRAISON,cl.PAYS_LIVRAISON,",
        "  co.NOM_CONDITION condLiv, co.REM_CLIENT",
        "FROM client cl LEFT OUTER JOIN COMPTE co ON (cl.NUM_COMPTECLIENT=co.NUM_COMPTECLIENT)",
        "WHERE not cl.NUM_CARTEFIDELITE is null AND cl.NUM_CARTEFIDELITE <>''",
        " or (exists (select * from client_card cc where cc.num_client = cl.num_client))",
        "or ( cl.date_dermouvement >= :datemouv )",
        " and cl.actif = 1",
        "ORDER by cl.num_modif_client"};
    // The name must match `:datemouv` in the select above.
    step.sourceParams = {{"datemouv", movedSince}};
    step.insert = {"INSERT INTO Client (Num_client, Num_carteFidelite,Nbr_articles, nbr_tickets,",
                   "  MTT_DIVIDENDES,MTT_ACHATS, DATE_VALIDITE, POINTS, NOM_CONDITIONS,",
                   "  NUM_COMPTECLIENT, COMPTE_LISTROUGE,CODE_CIVILITE,",
                   "  NOM_CLIENT, PRN_CLIENT,TEL_REC_CLIENT,NOM_ORGANISATION,",
                   "  EMAIL,ADR_LIVRAISON,VILLE_LIVRAISON, CPOST_LIVRAISON, PAYS_LIVRAISON,",
                   "  NOM_COND_LIV, REM_CLIENT)",
                   " VALUES (:num,:numcarte,:art,:tick,:div,:achat,:valid,:points,:cond,",
                   "  :compte,:listrouge,:civ,:nom,:prn,:telrec,:org,",
                   "  :email, :adr, :ville, :cpost, :pays,",
                   "  :condLiv, :rem)"};
    const auto blankToNull = NullRule::BlankToNull;
    // Position n is the n-th column of the select and also the n-th insert parameter, so the
    // select list, the VALUES list and these 23 entries must change together. For a customer
    // without an account, position 21 stays null and position 22 becomes 0.0.
    step.bindings = {byPosition(0, Integer),
                     byPosition(1, Text, blankToNull),
                     byPosition(2, Integer),
                     byPosition(3, Integer),
                     byPosition(4, Float),
                     byPosition(5, Float),
                     byPosition(6, Date),
                     byPosition(7, Integer),
                     byPosition(8, Text, blankToNull),
                     byPosition(9, Text, blankToNull),
                     byPosition(10, Text, NullRule::EmptyToZero),
                     byPosition(11, Text),
                     byPosition(12, Text),
                     byPosition(13, Text),
                     byPosition(14, Text),
                     byPosition(15, Text),
                     byPosition(16, Text),
                     byPosition(17, Text),
                     byPosition(18, Text),
                     byPosition(19, Text),
                     byPosition(20, Text),
                     byPosition(21, Text, blankToNull),
                     byPosition(22, Float)};
    step.commit = CommitRule::WhenInsertsReachBatchSize;
    step.chunkOrder = {"cl.num_modif_client", "cl.num_client"};
    return step;
}

CopyStep ClientCardsAfterClientsStep() {
    CopyStep step;
    step.label = "CLIENTCARD : Erreur ";
    // The number of rows of the source, for the progress bar.
    step.count = {"select count(*) from CLIENT_CARD"};
    step.countMode = CountMode::PartOfCopy;
    step.source = {"select * from CLIENT_CARD"};
    step.insert = {
        "Insert into CLIENT_CARD( num_client , NUM_CARD , TCC_ROLE) values ( :num , :card , "
        ":role)"};
    // The source is `select *`, whose column order is that of the shop's table, so the values are
    // matched by name.
    step.bindings = {byName("NUM_CLIENT", "num", Integer), byName("NUM_CARD", "card", Text),
                     byName("TCC_ROLE", "role", Integer)};
    step.commit = CommitRule::WhenInsertsReachBatchSize;
    // Any refused card is passed over, whatever the reason, so one bad row does not end the copy.
    step.insertFailure = InsertFailure::SkipRow;
    step.messagesAfterStart = false;
    // The server's own order for the copy; the chunks follow the table's key.
    step.chunkOrder = {"NUM_CLIENT", "NUM_CARD"};
    return step;
}

CopyStep ClientCardStep() {
    CopyStep step;
    step.label = "CLIENTCARD : Erreur ";
    step.count = {"SELECT count(*) from client_card"};
    // Firebird lists its tables in rdb$relations and stores unquoted names in upper case, hence
    // 'CLIENT_CARD'. A result of 0 ends the step before the select could fail on a missing table.
    step.existence = {
        "select count(*) from rdb$relations where rdb$system_flag =0 and rdb$relation_name = "
        "'CLIENT_CARD'"};
    step.source = {"select c.num_client, c.num_card, c.tcc_role from client_card c "};
    step.insert = {"INSERT INTO client_card (Num_client, num_card,tcc_role)",
                   " VALUES (:numcl,:numcard,:role)"};
    step.bindings = {byPosition(0, Integer), byPosition(1, Text), byPosition(2, Integer)};
    step.commit = CommitRule::WhenInsertsReachBatchSize;
    // Narrower than the rule in the step above: only a card already present is passed over, and
    // another failure ends the step.
    step.insertFailure = InsertFailure::SkipDuplicate;
    step.chunkOrder = {"c.num_client", "c.num_card"};
    return step;
}

}  // namespace tillsetup
