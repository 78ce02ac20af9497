#include "posdb/customer_copies.h"

#include "posdb/customer_steps.h"

namespace tillsetup {

namespace {
constexpr int kRecentDays = 180;
}

bool CopyClient(TableCopier& copier) {
    if (!copier.run(ClientStep(daysBefore(db::DateTime::now(), kRecentDays)))) {
        return false;
    }
    return copier.run(ClientCardsAfterClientsStep());
}

bool CopyClientCard(TableCopier& copier) {
    return copier.run(ClientCardStep());
}

}  // namespace tillsetup
