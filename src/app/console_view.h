#pragma once

#include <array>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/view.h"

namespace tillsetup {

// The unattended mode's view: no widget and no display. It keeps the state the logic reads back
// (captions, choices, stage boxes, bars) and answers every dialog by a fixed policy: messages and
// error windows are acknowledged at once (the installation's followers print and log them), the
// Cancel question is answered Yes, the undo question Yes only when the undo was asked for.
class ConsoleView final : public View {
public:
    // `confirmUndo`: the answer to the undo question. `onInterrupt`: called once, from the
    // message processing, when SIGINT or SIGTERM arrived (it asks the wizard to close).
    ConsoleView(bool confirmUndo, std::function<void()> onInterrupt);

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
    void setEnabled(Control control, bool enabled) override;
    [[nodiscard]] bool isChecked(Control control) const override;
    // The three installation kinds are one exclusive group, as in the window.
    void setChecked(Control control, bool checked) override;
    [[nodiscard]] bool isVisible(Control control) const override;
    void setVisible(Control control, bool visible) override;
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
    void setProgressVisible(ProgressBar /*bar*/, bool /*visible*/) override {}
    void setClipboardText(const std::string& /*text*/) override {}
    bool openDocument(const std::string& /*target*/) override { return false; }
    void terminate() override { terminated_ = true; }

    [[nodiscard]] bool terminated() const { return terminated_; }
    // SIGINT or SIGTERM arrived.
    [[nodiscard]] bool interrupted() const;

private:
    struct ControlState {
        std::string caption;
        bool enabled = true;
        bool checked = false;
        bool visible = true;
        std::vector<std::string> lines;
    };
    struct Stage {
        bool checked = false;
        std::string caption;
    };
    struct Bar {
        long long maximum = 100;
        long long position = 0;
    };

    [[nodiscard]] const ControlState& state(Control control) const;
    [[nodiscard]] Stage& stage(int box);
    [[nodiscard]] const Stage& stage(int box) const;

    bool confirmUndo_;
    std::function<void()> onInterrupt_;
    bool interruptHandled_ = false;
    bool terminated_ = false;
    Page page_ = Page::Key;
    std::map<Control, ControlState> controls_;
    std::array<Stage, 12> stages_{};
    std::map<ProgressBar, Bar> bars_;
};

}  // namespace tillsetup
