/*
 * Turns a Firebird exception into the layer's Error, its text converted to UTF-8 and its codes
 * read from the status vector.
 */
#include "db/fb_api.h"

#include "db/charset.h"

namespace tillsetup::db::detail {

Error toError(ClientLibrary& library, const Firebird::FbException& failure) {
    Firebird::IStatus* status = failure.getStatus();
    char buffer[2048] = {};
    library.master()->getUtilInterface()->formatStatus(buffer, sizeof buffer, status);
    const std::intptr_t* vector = status->getErrors();
    // The vector starts with a tag and its value; only after isc_arg_gds is that value an error
    // code.
    const std::intptr_t gds = (vector[0] == isc_arg_gds) ? vector[1] : 0;
    std::string text = win1252ToUtf8(buffer);
    while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) {
        text.pop_back();
    }
    return Error(text, gds, library.sqlCode(vector), library.sqlState(vector));
}

}  // namespace tillsetup::db::detail
