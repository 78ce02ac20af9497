#pragma once

#include <string>
#include <vector>

#include "db/value.h"
#include "posdb/copy_step.h"

namespace tillsetup {

// The tables the fill copies from the shop into the local database, in the order it copies them.
enum class CopiedTable {
    Currencies,
    Cashiers,
    TillKeys,
    VatRates,
    Departments,
    CustomerTerms,
    Discounts,
    Customers,
    CustomerCards,
    Titles,
    ValueTypes,
    PriceLookup,
    LinkedProducts,
    Promotions,
};

// One column of a copied table.
struct CopiedColumn {
    const char* name;            // the local column; its insert parameter bears its name
    const char* read = nullptr;  // what the shop's select lists for it; none: `name`
    ValueKind kind = ValueKind::Text;
    NullRule nulls = NullRule::KindDefault;
    // Read by name from the shop's extra `... .*` columns, only for a POS version that takes it
    // and only when the shop has it.
    bool newerPosOnly = false;
};

// Whose turn a copy is in the fill.
enum class CopyTurn {
    Table,              // the table alone
    CustomersAndCards,  // the customers, then their cards when they were copied
    CardsLeftOver,      // the cards, unless the customers' turn copied them
};

// Everything about one table copy: the statements, the progress label and the emptying are
// derived from it.
struct TableCopy {
    CopiedTable table;
    const char* progressLabel;  // the fill's line in the information memo
    const char* messageName;    // a failure shows "<messageName> : Erreur <error>"
    const char* localTable;     // inserted into, and emptied before the fill
    int emptiedAt;              // the place in the emptying order
    // Listed: the select reads `columns` in order, each binds by position. All: `select *`,
    // each column binds by name.
    enum class Read { Listed, All } read = Read::Listed;
    std::vector<CopiedColumn> columns;
    const char* from;          // the shop's FROM, with aliases
    const char* where = "";    // the shop's condition, none when empty
    const char* orderBy = "";  // the order the rows come in, none when empty
    // The table (its alias) whose `*` the select reads: every column when read All, the
    // newerPosOnly columns otherwise.
    const char* everyColumnOf = "";
    const char* movedSinceParam = "";  // the select's parameter for the recent customers
    const char* counted = "";          // what the count reads when not the copied rows
    CountMode countMode = CountMode::SilentUnitOfWork;
    const char* requiredShopTable = "";  // the copy is skipped when the shop lacks it
    CommitRule commit = CommitRule::AtEnd;
    InsertFailure insertFailure = InsertFailure::EndsStep;
    bool repaintAfterStart = true;
    bool repaintEveryRow = false;
    ChunkOrder chunkOrder = {};
    CopyTurn turn = CopyTurn::Table;
    bool countersReadBefore = false;  // the fill reads its counters just before this copy
};

// The fill's copies, in the order they run.
[[nodiscard]] const std::vector<TableCopy>& fillCopies();
[[nodiscard]] const TableCopy& tableCopy(CopiedTable table);
// The cards as they follow the customers: every card of the shop, a card the local table
// refuses skipped.
[[nodiscard]] const TableCopy& cardsAfterCustomers();
// The local tables in the order they are emptied.
[[nodiscard]] std::vector<std::string> tablesToEmpty();

// What a copy's statements take beyond its table.
struct CopyContext {
    db::DateTime movedSince{};     // customers that moved since then are copied
    bool publicationDate = false;  // the POS version takes the price table's publication date
};

// POS versions from 7200 on take the price table's publication date.
[[nodiscard]] bool hasPublicationDate(const std::string& posVersionCode);

// The copy as the copier runs it.
[[nodiscard]] CopyStep copyStep(const TableCopy& copy, const CopyContext& context);

}  // namespace tillsetup
