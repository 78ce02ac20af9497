#pragma once

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "db/value.h"
#include "posdb/shop_select.h"
#include "posdb/sql_text.h"

namespace tillsetup {

// How many rows the long copies insert between two commits.
inline constexpr int kCommitWindowRows = 5000;

// The kind a source column is read in; a null becomes "", 0, 0.0 or the zero date-time.
enum class ValueKind { Text, Integer, Float, DateTime };

// Short names for the kinds, for the step tables.
namespace value_kinds {
inline constexpr auto Text = ValueKind::Text;
inline constexpr auto Integer = ValueKind::Integer;
inline constexpr auto Float = ValueKind::Float;
inline constexpr auto Date = ValueKind::DateTime;
}  // namespace value_kinds

// Exceptions to that null handling.
enum class NullRule {
    KindDefault,  // null reads as the kind's empty value
    KeepNull,     // null stays null
    BlankToNull,  // text: null when it is empty once trimmed, otherwise the text as read
    EmptyToZero,  // text: "0" when it is empty (not trimmed)
};

// Where a parameter's value comes from.
struct Binding {
    enum class Match { ByName, ByPosition };
    Match match = Match::ByName;
    std::size_t position = 0;  // by position: source column n gives the n-th parameter
    std::string column;        // by name: the source column ...
    std::string param;         // ... and the parameter
    ValueKind kind = ValueKind::Text;
    NullRule nulls = NullRule::KindDefault;
    // Bound only when the source rows have the column; otherwise the parameter stays unset.
    bool onlyWhenColumnExists = false;
};

[[nodiscard]] Binding byName(std::string column, std::string param, ValueKind kind,
                             NullRule nulls = NullRule::KindDefault);
[[nodiscard]] Binding byPosition(std::size_t position, ValueKind kind,
                                 NullRule nulls = NullRule::KindDefault);

// When the local inserts are committed.
enum class CommitRule {
    AtEnd,  // once, after the last row
    // Rows are counted as they start; the commit follows the row that takes the count past
    // kCommitWindowRows: after rows 5001, 10002, ...
    WhenStartedRowsPassCommitWindow,
    // Successful inserts are counted; the commit follows the insert that brings the count to
    // kCommitWindowRows (after 5000, 10000, ... inserts) and lets the window repaint.
    WhenInsertsFillCommitWindow,
};

// What a failing insert does.
enum class InsertFailure {
    EndsStep,       // the step ends with its failure message
    SkipRow,        // the row is skipped silently
    SkipDuplicate,  // a row the local table already holds is skipped; other failures end it
};

// How the progress bar's range is found.
enum class CountMode {
    // A unit of work before the copy; a failure is silent, the copy runs, the step fails.
    SilentUnitOfWork,
    // A statement of the copy's own server transaction, once both transactions restarted; a
    // failure ends the step with its message.
    PartOfCopy,
};

// One table copy, described as data and run by the one copier.
struct CopyStep {
    std::string label;  // starts every failure message, ends in " : Erreur "
    SqlLines count;
    CountMode countMode = CountMode::SilentUnitOfWork;
    // A count on the server run before the copy; 0 ends the step without copying anything
    // (both transactions are then left active for the next unit of work to discard).
    SqlLines existence;
    ShopSelect source;
    std::vector<std::pair<std::string, db::Value>> sourceParams;
    SqlLines insert;
    std::vector<Binding> bindings;
    CommitRule commit = CommitRule::AtEnd;
    InsertFailure insertFailure = InsertFailure::EndsStep;
    bool messagesAfterStart = true;  // the window repaints once the transactions restarted
    bool messagesEveryRow = false;   // ... and at every row
};

}  // namespace tillsetup
