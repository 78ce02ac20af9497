// What the technician is told between the tries at the local database and of the fill's
// failures, in the texts the station's technicians know.
#include <gtest/gtest.h>

#include "install/database_messages.h"
#include "support/recording_view.h"

namespace tillsetup {
namespace {

// The view is compared inside the loop, after each call: one text after the first reason, both
// after the second. A text shown late, twice or for the wrong reason therefore fails at its own
// step.
TEST(DatabaseMessages, EachRetryShowsItsTextBeforeTheNextTry) {
    const struct {
        LocalRetry why;
        const char* text;
    } cases[] = {
        {LocalRetry::ServiceNotStarted,
         "Le service Firebird ne semble pas d\xC3\xA9marr\xC3\xA9, veuillez le d\xC3\xA9marrer "
         "manuellement et ensuite appuyez sur OK"},
        {LocalRetry::CannotConnect,
         "Connexion impossible, merci de v\xC3\xA9rifier Firebird avant de continuer."},
    };
    testing::RecordingView view;
    const RetryPause pause = retryAfterMessage(view);
    std::vector<std::string> expected;
    for (const auto& c : cases) {
        pause(c.why);
        expected.emplace_back(c.text);
        EXPECT_EQ(view.messages, expected);
    }
}

TEST(DatabaseMessages, AFillFailureIsShownInItsOwnWords) {
    testing::RecordingView view;
    // Both parts of the fill go through the same function, and neither adds a prefix of its own:
    // the text given with the failure is the whole message, in the order the failures came.
    const FillFailures shown = fillFailuresShown(view);
    shown({FillFailure::Part::Copy, "DEVISES : Erreur lock conflict"});
    shown({FillFailure::Part::Counter, "GEN_MODIF_APPROMO is not defined"});
    EXPECT_EQ(view.messages, (std::vector<std::string>{"DEVISES : Erreur lock conflict",
                                                       "GEN_MODIF_APPROMO is not defined"}));
}

}  // namespace
}  // namespace tillsetup
