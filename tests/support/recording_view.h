#pragma once

#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/headless_view.h"

namespace tillsetup::testing {

// A view that remembers what the logic showed and answers dialogs from scripted answers.
class RecordingView final : public HeadlessView {
public:
    RecordingView();

    // What was shown, in order.
    std::vector<std::string> messages;
    std::vector<std::string> confirmations;
    std::vector<CustomDialog> customDialogs;
    std::vector<ErrorWindowContent> errorWindows;
    std::vector<std::string> openedDocuments;
    std::string clipboard;
    int processMessagesCalls = 0;
    bool terminated = false;

    // Answers for the dialogs; an empty queue answers No (confirm) or the last button (custom).
    std::deque<bool> confirmAnswers;
    std::deque<DialogButton> customAnswers;
    // Called on every processMessages(); lets a test click while the logic runs.
    std::function<void()> onProcessMessages;
    // Called once a message box was shown; lets a test act while the user would read it.
    std::function<void(const std::string&)> onMessage;

    void showMessage(const std::string& text) override;
    bool askConfirmation(const std::string& question) override;
    DialogButton askChoice(const CustomDialog& dialog) override;
    void showErrorWindow(const ErrorWindowContent& content) override;
    bool processMessages() override;
    void showProgress(Progress which, long long position) override;
    // Every position a progress was given, in order.
    [[nodiscard]] const std::vector<long long>& progressHistory(Progress which) const;
    void setClipboardText(const std::string& text) override { clipboard = text; }
    bool openDocument(const std::string& target) override;
    void terminate() override { terminated = true; }

private:
    std::map<Progress, std::vector<long long>> history_;
};

}  // namespace tillsetup::testing
