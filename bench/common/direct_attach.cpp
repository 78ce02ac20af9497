#include "common/direct_attach.h"

#include <string>

namespace tillsetup::bench {

Firebird::IAttachment* attachDirectly(Firebird::IMaster* master,
                                      Firebird::ThrowStatusWrapper& wrapper,
                                      const db::ConnectParams& params) {
    auto* util = master->getUtilInterface();
    auto* dpb = util->getXpbBuilder(&wrapper, Firebird::IXpbBuilder::DPB, nullptr, 0);
    dpb->insertString(&wrapper, isc_dpb_user_name, params.user.c_str());
    dpb->insertString(&wrapper, isc_dpb_password, params.password.c_str());
    dpb->insertString(&wrapper, isc_dpb_lc_ctype, "WIN1252");
    auto* provider = master->getDispatcher();
    const std::string where = params.connectionString();
    auto* attachment = provider->attachDatabase(
        &wrapper, where.c_str(), dpb->getBufferLength(&wrapper), dpb->getBuffer(&wrapper));
    provider->release();
    dpb->dispose();
    return attachment;
}

}  // namespace tillsetup::bench
