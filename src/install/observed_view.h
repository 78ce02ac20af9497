#pragma once

#include <chrono>
#include <map>

#include "core/view.h"
#include "install/install_events.h"

namespace tillsetup {

// The view as the logic sees it, told to the installation's followers on the way: the texts
// shown as messages and error windows, each file transfer's size and duration (the transfer
// drives pb10 from 0 to the file's size), and the transfers' and the fill's progress in tenths.
class ObservedView final : public View {
public:
    ObservedView(View& view, InstallEvents& events) : view_(view), events_(events) {}

    void showMessage(const std::string& text) override;
    bool confirm(const std::string& question) override { return view_.confirm(question); }
    DialogButton customMessageDlg(const CustomDialog& dialog) override {
        return view_.customMessageDlg(dialog);
    }
    void showErrorWindow(const ErrorWindowContent& content) override;
    bool processMessages() override { return view_.processMessages(); }
    [[nodiscard]] Page currentPage() const override { return view_.currentPage(); }
    void showPage(Page page) override { view_.showPage(page); }
    [[nodiscard]] std::string caption(Control control) const override {
        return view_.caption(control);
    }
    void setCaption(Control control, const std::string& text) override {
        view_.setCaption(control, text);
    }
    [[nodiscard]] bool isEnabled(Control control) const override {
        return view_.isEnabled(control);
    }
    void setEnabled(Control control, bool enabled) override { view_.setEnabled(control, enabled); }
    [[nodiscard]] bool isChecked(Control control) const override {
        return view_.isChecked(control);
    }
    void setChecked(Control control, bool checked) override { view_.setChecked(control, checked); }
    [[nodiscard]] bool isVisible(Control control) const override {
        return view_.isVisible(control);
    }
    void setVisible(Control control, bool visible) override { view_.setVisible(control, visible); }
    [[nodiscard]] std::vector<std::string> lines(Control memo) const override {
        return view_.lines(memo);
    }
    void setLines(Control memo, const std::vector<std::string>& lines) override {
        view_.setLines(memo, lines);
    }
    void appendLine(Control memo, const std::string& line) override {
        view_.appendLine(memo, line);
    }
    [[nodiscard]] bool stageChecked(int box) const override { return view_.stageChecked(box); }
    void setStageChecked(int box, bool checked) override { view_.setStageChecked(box, checked); }
    [[nodiscard]] std::string stageCaption(int box) const override {
        return view_.stageCaption(box);
    }
    void setStageCaption(int box, const std::string& text) override {
        view_.setStageCaption(box, text);
    }
    void setProgressRange(ProgressBar bar, long long maximum) override;
    void setProgress(ProgressBar bar, long long position) override;
    [[nodiscard]] long long progress(ProgressBar bar) const override { return view_.progress(bar); }
    [[nodiscard]] long long progressMaximum(ProgressBar bar) const override {
        return view_.progressMaximum(bar);
    }
    void setProgressVisible(ProgressBar bar, bool visible) override {
        view_.setProgressVisible(bar, visible);
    }
    void setClipboardText(const std::string& text) override { view_.setClipboardText(text); }
    bool openDocument(const std::string& target) override { return view_.openDocument(target); }
    void terminate() override { view_.terminate(); }

private:
    struct Followed {
        long long maximum = 0;
        int tenth = -1;  // the last tenth told
        std::chrono::steady_clock::time_point started{};
        bool transferring = false;
    };

    View& view_;
    InstallEvents& events_;
    std::map<ProgressBar, Followed> bars_;
};

}  // namespace tillsetup
