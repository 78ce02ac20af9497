#pragma once

#include <string>
#include <vector>

namespace tillsetup {

// What the installation needs of the wizard window beyond the view: its navigation state, its
// texts and its error window. The wizard shell implements it.
class InstallWindow {
public:
    virtual ~InstallWindow() = default;

    // Next and Previous disabled while true; Cancel then asks before it cancels.
    virtual void setInstalling(bool value) = 0;
    // Refreshes the buttons (and the summary, on the summary page).
    virtual void updateButtons() = 0;
    // A message text of the station's language; `fallback` when the table lacks the code.
    [[nodiscard]] virtual std::string message(const std::string& code,
                                              const std::string& fallback = {}) const = 0;
    // The information text of a status code; empty when the status list lacks it.
    [[nodiscard]] virtual std::string statusInfo(int code) const = 0;
    // The error window in its error kind, modally; `details` follow the kind's text.
    virtual void showErrorWindow(const std::vector<std::string>& details) = 0;
    // The error window in its information kind, modally; `notes` follow its text.
    virtual void showInfoWindow(const std::vector<std::string>& notes) = 0;
};

}  // namespace tillsetup
