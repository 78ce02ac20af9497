#pragma once

#include <optional>
#include <string>

#include "db/param_type.h"
#include "db/value.h"
#include "posdb/copy_step.h"

namespace tillsetup {

// How a source value becomes an insert parameter's value: its kind and its null rule, written
// twice, once as the program reads a row and once in SQL for the local server that pulls the
// rows itself. The two stand side by side here: a row must end the same whichever path copied it.

// A source value read in its kind, with the binding's null rule applied.
[[nodiscard]] db::Value readAs(const db::Value& source, ValueKind kind, NullRule nulls);
// The same into `target`, reusing the room a text there already has.
void readInto(const db::Value& source, ValueKind kind, NullRule nulls, db::Value& target);

// The same in SQL, for the value `column` (an expression) of a source column of `family`; none
// where SQL would convert it otherwise than the program does. A blank test reads the pattern
// `:BLANK`, which `blankPattern` declares and sets.
[[nodiscard]] std::optional<std::string> sqlValue(const std::string& column, db::TypeFamily family,
                                                  ValueKind kind, NullRule nulls);
// The declaration of :BLANK and its assignment, for a block's DECLARE part and its body.
[[nodiscard]] std::string blankDeclaration();
[[nodiscard]] std::string blankAssignment();

}  // namespace tillsetup
