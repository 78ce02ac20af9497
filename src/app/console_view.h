#pragma once

#include <functional>
#include <string>

#include "core/headless_view.h"

namespace tillsetup {

// The unattended mode's view: no widget and no display. It keeps the state the logic reads back
// and answers every dialog by a fixed policy: messages and error windows are acknowledged at once
// (the installation's followers print and log them), the Cancel question is answered Yes, the
// undo question Yes only when the undo was asked for.
class ConsoleView final : public HeadlessView {
public:
    // `confirmUndo`: the answer to the undo question. `onInterrupt`: called once, from the
    // message processing, when SIGINT or SIGTERM arrived (it asks the wizard to close).
    ConsoleView(bool confirmUndo, std::function<void()> onInterrupt);

    void showMessage(const std::string& text) override;
    bool askConfirmation(const std::string& question) override;
    DialogButton askChoice(const CustomDialog& dialog) override;
    void showErrorWindow(const ErrorWindowContent& content) override;
    bool processMessages() override;
    void setClipboardText(const std::string& /*text*/) override {}
    bool openDocument(const std::string& /*target*/) override { return false; }
    void terminate() override { terminated_ = true; }

    [[nodiscard]] bool terminated() const { return terminated_; }
    // SIGINT or SIGTERM arrived.
    [[nodiscard]] bool interrupted() const;

private:
    bool confirmUndo_;
    std::function<void()> onInterrupt_;
    bool interruptHandled_ = false;
    bool terminated_ = false;
};

}  // namespace tillsetup
