/*
 * Fills in a Binding for one of the two match modes; the fields of the other mode keep their
 * defaults, and onlyWhenColumnExists stays false unless the caller sets it afterwards.
 */
#include "posdb/copy_step.h"

namespace tillsetup {

Binding byName(std::string column, std::string param, ValueKind kind, NullRule nulls) {
    Binding binding;
    binding.match = Binding::Match::ByName;
    binding.column = std::move(column);
    binding.param = std::move(param);
    binding.kind = kind;
    binding.nulls = nulls;
    return binding;
}

Binding byPosition(std::size_t position, ValueKind kind, NullRule nulls) {
    Binding binding;
    binding.match = Binding::Match::ByPosition;
    binding.position = position;
    binding.kind = kind;
    binding.nulls = nulls;
    return binding;
}

}  // namespace tillsetup
