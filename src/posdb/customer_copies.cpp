#include "posdb/customer_copies.h"

#include "posdb/copied_tables.h"
#include "posdb/recent_customers.h"

namespace tillsetup {

CopyOutcome CustomerCopies::copyCustomersAndCards() {
    cardsCopied_ = false;
    const CopyContext context{.movedSince = recentlyMovedSince()};
    if (CopyOutcome customers = copier_.run(copyStep(tableCopy(CopiedTable::Customers), context));
        !customers) {
        return customers;
    }
    CopyOutcome cards = copier_.run(copyStep(cardsAfterCustomers(), context));
    cardsCopied_ = cards.copied;
    return cards;
}

CopyOutcome CustomerCopies::copyLeftOverCards() {
    if (cardsCopied_) {
        // Every card of the shop is there already (or was rejected by the local table):
        // copying again would only meet each one as a duplicate.
        cardsCopied_ = false;
        return {};
    }
    return copier_.run(copyStep(tableCopy(CopiedTable::CustomerCards), {}));
}

}  // namespace tillsetup
