#include "posdb/customer_copies.h"

#include "posdb/copied_tables.h"
#include "posdb/recent_customers.h"

namespace tillsetup {

bool CustomerCopies::copyCustomersAndCards() {
    cardsCopied_ = false;
    const CopyContext context{.movedSince = recentlyMovedSince()};
    if (!copier_.run(copyStep(tableCopy(CopiedTable::Customers), context))) {
        return false;
    }
    cardsCopied_ = copier_.run(copyStep(cardsAfterCustomers(), context));
    return cardsCopied_;
}

bool CustomerCopies::copyLeftOverCards() {
    if (cardsCopied_) {
        // Every card of the shop is there already (or was rejected by the local table):
        // copying again would only meet each one as a duplicate.
        cardsCopied_ = false;
        return true;
    }
    return copier_.run(copyStep(tableCopy(CopiedTable::CustomerCards), {}));
}

}  // namespace tillsetup
