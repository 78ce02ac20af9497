#include "posdb/customer_copies.h"

#include "posdb/customer_steps.h"

namespace tillsetup {

bool CustomerCopies::CopyClient() {
    cardsCopied_ = false;
    if (!copier_.run(ClientStep(recentlyMovedSince()))) {
        return false;
    }
    cardsCopied_ = copier_.run(ClientCardsAfterClientsStep());
    return cardsCopied_;
}

bool CustomerCopies::CopyClientCard() {
    if (cardsCopied_) {
        // Every card of the server is there already (or was rejected by the local table):
        // copying again would only meet each one as a duplicate.
        cardsCopied_ = false;
        return true;
    }
    return copier_.run(ClientCardStep());
}

}  // namespace tillsetup
