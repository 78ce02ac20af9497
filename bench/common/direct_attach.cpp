/*
 * Opens attachments on the raw Firebird OO API from the connection parameters of the database
 * layer. Both public functions go through one helper that packs user, password and character set
 * into a parameter block. They differ in the forced-writes value they hand it and in who ends the
 * attachment: attachDirectly leaves that to its caller, setForcedWrites detaches at once.
 */
#include "common/direct_attach.h"

#include <string>

namespace tillsetup::bench {

namespace {

Firebird::IAttachment* attach(Firebird::IMaster* master, Firebird::ThrowStatusWrapper& wrapper,
                              const db::ConnectParams& params, int forcedWrites) {
    auto* util = master->getUtilInterface();
    auto* dpb = util->getXpbBuilder(&wrapper, Firebird::IXpbBuilder::DPB, nullptr, 0);
    dpb->insertString(&wrapper, isc_dpb_user_name, params.user.c_str());
    dpb->insertString(&wrapper, isc_dpb_password, params.password.c_str());
    dpb->insertString(&wrapper, isc_dpb_lc_ctype, "WIN1252");
    // A negative value leaves the setting out of the block, so a plain attach does not alter the
    // database.
    if (forcedWrites >= 0) {
        dpb->insertInt(&wrapper, isc_dpb_force_write, forcedWrites);
    }
    auto* provider = master->getDispatcher();
    const std::string where = params.connectionString();
    auto* attachment = provider->attachDatabase(
        &wrapper, where.c_str(), dpb->getBufferLength(&wrapper), dpb->getBuffer(&wrapper));
    provider->release();
    dpb->dispose();
    return attachment;
}

}  // namespace

Firebird::IAttachment* attachDirectly(Firebird::IMaster* master,
                                      Firebird::ThrowStatusWrapper& wrapper,
                                      const db::ConnectParams& params) {
    return attach(master, wrapper, params, -1);
}

void setForcedWrites(Firebird::IMaster* master, Firebird::ThrowStatusWrapper& wrapper,
                     const db::ConnectParams& params, bool on) {
    attach(master, wrapper, params, on ? 1 : 0)->detach(&wrapper);
}

}  // namespace tillsetup::bench
