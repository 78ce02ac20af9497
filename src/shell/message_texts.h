#pragma once

#include <string>
#include <vector>

#include "core/view.h"
#include "provisioning/customer_database.h"

namespace tillsetup {

struct MessageRow {
    std::string MSG_CODE;  // blanks removed at both ends
    std::string MSG_LNG_CODE;
    std::string MSG_NAME;  // at most 100 characters
};

struct StatusRow {
    int PS_CODE = 0;
    std::string PS_NAME;   // at most 80 characters
    std::string PSL_NAME;  // at most 80 characters
    std::string PSL_INFO;  // at most 200 characters
};

// The texts of the station's language, looked up by "POS_" codes, and the stage names.
// Rows keep the order in which they were added; lookups walk from the first.
class MessageTexts {
public:
    std::vector<MessageRow> MemMessages;
    std::vector<StatusRow> MemStatus;

    // The text of the first row whose code equals `code` exactly, or `MsgDef`.
    [[nodiscard]] std::string get_message(const std::string& code, const std::string& MsgDef) const;
    // Field `Value` ("PS_NAME", "PSL_NAME", "PSL_INFO") of the stage whose code is `code` read
    // as an integer (0 when not a number); empty when none.
    [[nodiscard]] std::string getstatus(const std::string& code, const std::string& Value) const;

    // Replaces MemMessages with the texts of the language; when the language has none, the
    // earlier texts stay. An error is shown and leaves what was read so far. The result
    // carries no meaning.
    bool get_messages(CustomerDatabase& dm, View& view, const std::string& lang);
    // Replaces MemStatus with the stages and names them on the progress check boxes (codes 10
    // to 120). An error is shown and leaves what was read so far.
    void get_statuses(CustomerDatabase& dm, View& view, const std::string& lang);
    // Sets the window's captions from MemMessages; with no texts loaded nothing changes.
    void loadstrings(View& view) const;
};

}  // namespace tillsetup
