#pragma once

#include "posdb/table_copier.h"

namespace tillsetup {

// The two customer turns of the fill. They copy the same card rows into the same local table;
// the second copy only has work when the first did not copy the cards.
class CustomerCopies {
public:
    explicit CustomerCopies(TableCopier& copier) : copier_(copier) {}

    // The customers and then their cards; the cards only when the customers were copied.
    // Not copied when the count, the customers or the card copy failed (skipped cards do not
    // count).
    CopyOutcome copyCustomersAndCards();
    // The cards once more, when the shop has the table CLIENT_CARD and the customers' turn did
    // not copy them; a card already there is skipped.
    CopyOutcome copyLeftOverCards();

private:
    TableCopier& copier_;
    bool cardsCopied_ = false;
};

}  // namespace tillsetup
