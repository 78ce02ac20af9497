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
    bool askConfirmation(const std::string& question) override;
    DialogButton askChoice(const CustomDialog& dialog) override;
    void showErrorWindow(const ErrorWindowContent& content) override;
    bool processMessages() override;
    [[nodiscard]] Page currentPage() const override { return page_; }
    void showPage(Page page) override { page_ = page; }
    [[nodiscard]] std::string text(WindowText which) const override;
    void setText(WindowText which, const std::string& text) override { texts_[which] = text; }
    [[nodiscard]] bool buttonEnabled(WizardButton button) const override;
    void enableButton(WizardButton button, bool enabled) override {
        buttonsEnabled_[button] = enabled;
    }
    [[nodiscard]] std::string stationKey() const override { return stationKey_; }
    void setStationKey(const std::string& key) override { stationKey_ = key; }
    [[nodiscard]] std::vector<std::string> stationSummary() const override { return summary_; }
    void showStationSummary(const std::vector<std::string>& lines) override { summary_ = lines; }
    [[nodiscard]] std::optional<InstallKind> installKind() const override { return kind_; }
    void chooseInstallKind(InstallKind kind) override { kind_ = kind; }
    void withdrawInstallKind(InstallKind kind) override;
    [[nodiscard]] bool installKindOffered(InstallKind kind) const override;
    void offerInstallKind(InstallKind kind, bool offered) override { offered_[kind] = offered; }
    [[nodiscard]] bool stageDone(int stage) const override;
    void showStageDone(int stage, bool done) override;
    [[nodiscard]] std::string stageName(int stage) const override;
    void nameStage(int stage, const std::string& name) override;
    [[nodiscard]] std::string stageHeading() const override { return heading_; }
    void showStageHeading(const std::string& text) override { heading_ = text; }
    [[nodiscard]] std::vector<std::string> installInformation() const override {
        return information_;
    }
    void showInstallInformation(const std::vector<std::string>& lines) override {
        information_ = lines;
    }
    void addInstallInformation(const std::string& line) override { information_.push_back(line); }
    void setProgressMaximum(Progress which, long long maximum) override;
    void showProgress(Progress which, long long position) override;
    [[nodiscard]] long long progress(Progress which) const override;
    [[nodiscard]] long long progressMaximum(Progress which) const override;
    void setProgressShown(Progress which, bool shown) override;
    [[nodiscard]] bool progressShown(Progress which) const;
    // Every position a progress was given, in order.
    [[nodiscard]] const std::vector<long long>& progressHistory(Progress which) const;
    void setClipboardText(const std::string& text) override { clipboard = text; }
    bool openDocument(const std::string& target) override;
    void terminate() override { terminated = true; }

private:
    Page page_ = Page::Key;
    std::map<WindowText, std::string> texts_;
    std::map<WizardButton, bool> buttonsEnabled_;
    std::string stationKey_;
    std::vector<std::string> summary_;
    // As the window opens: a new installation is the choice, continuing is not offered.
    std::optional<InstallKind> kind_ = InstallKind::New;
    std::map<InstallKind, bool> offered_{{InstallKind::Continue, false}};
    std::string heading_;
    std::vector<std::string> information_;
    bool stagesDone_[kStageCount] = {};
    std::string stageNames_[kStageCount];
    std::map<Progress, long long> maximum_;
    std::map<Progress, long long> position_;
    std::map<Progress, bool> shown_;
    std::map<Progress, std::vector<long long>> history_;
};

}  // namespace tillsetup::testing
