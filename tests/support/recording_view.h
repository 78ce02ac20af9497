#pragma once

#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/view.h"

namespace tillsetup::testing {

// A view that remembers what the logic showed and answers dialogs from scripted answers.
class RecordingView final : public View {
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
    bool confirm(const std::string& question) override;
    DialogButton customMessageDlg(const CustomDialog& dialog) override;
    void showErrorWindow(const ErrorWindowContent& content) override;
    bool processMessages() override;
    [[nodiscard]] Page currentPage() const override { return page_; }
    void showPage(Page page) override { page_ = page; }
    [[nodiscard]] std::string caption(Control control) const override;
    void setCaption(Control control, const std::string& text) override;
    [[nodiscard]] bool isEnabled(Control control) const override;
    void setEnabled(Control control, bool enabled) override { enabled_[control] = enabled; }
    [[nodiscard]] bool isChecked(Control control) const override;
    // Checking one installation kind clears the other two, as in the window's group.
    void setChecked(Control control, bool checked) override;
    [[nodiscard]] bool isVisible(Control control) const override;
    void setVisible(Control control, bool visible) override { visible_[control] = visible; }
    [[nodiscard]] std::vector<std::string> lines(Control memo) const override;
    void setLines(Control memo, const std::vector<std::string>& lines) override;
    void appendLine(Control memo, const std::string& line) override;
    [[nodiscard]] bool stageChecked(int box) const override;
    void setStageChecked(int box, bool checked) override;
    [[nodiscard]] std::string stageCaption(int box) const override;
    void setStageCaption(int box, const std::string& text) override;
    void setProgressRange(ProgressBar bar, long long maximum) override;
    void setProgress(ProgressBar bar, long long position) override;
    [[nodiscard]] long long progress(ProgressBar bar) const override;
    [[nodiscard]] long long progressMaximum(ProgressBar bar) const override;
    void setProgressVisible(ProgressBar bar, bool visible) override;
    [[nodiscard]] bool progressVisible(ProgressBar bar) const;
    // Every position a bar was given, in order.
    [[nodiscard]] const std::vector<long long>& progressHistory(ProgressBar bar) const;
    void setClipboardText(const std::string& text) override { clipboard = text; }
    bool openDocument(const std::string& target) override;
    void terminate() override { terminated = true; }

private:
    Page page_ = Page::Key;
    std::map<Control, std::string> captions_;
    std::map<Control, bool> enabled_;
    std::map<Control, bool> checked_;
    std::map<Control, bool> visible_;
    std::map<Control, std::vector<std::string>> lines_;
    bool stageChecked_[12] = {};
    std::string stageCaptions_[12];
    std::map<ProgressBar, long long> maximum_;
    std::map<ProgressBar, long long> position_;
    std::map<ProgressBar, bool> barVisible_;
    std::map<ProgressBar, std::vector<long long>> history_;
};

}  // namespace tillsetup::testing
