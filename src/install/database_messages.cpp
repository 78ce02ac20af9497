/*
 * Builds the callbacks through which database connecting and filling show their trouble in message
 * boxes.
 */
#include "install/database_messages.h"

namespace tillsetup {
namespace {

// The accented letters are written as UTF-8 bytes, independent of the source file's encoding.
const char* const kServiceNotStarted =
    "Le service Firebird ne semble pas d\xC3\xA9marr\xC3\xA9, veuillez le d\xC3\xA9marrer "
    "manuellement et ensuite appuyez sur OK";
const char* const kCannotConnect =
    "Connexion impossible, merci de v\xC3\xA9rifier Firebird avant de continuer.";

}  // namespace

RetryPause retryAfterMessage(View& view) {
    // The view is captured by reference, so it must outlive the returned callback.
    return [&view](LocalRetry why) {
        switch (why) {
            case LocalRetry::ServiceNotStarted:
                view.showMessage(kServiceNotStarted);
                return;
            case LocalRetry::CannotConnect:
                view.showMessage(kCannotConnect);
                return;
        }
    };
}

FillFailures fillFailuresShown(View& view) {
    return [&view](const FillFailure& failure) { view.showMessage(failure.text); };
}

}  // namespace tillsetup
