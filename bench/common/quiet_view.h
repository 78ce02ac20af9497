#pragma once

#include <string>
#include <vector>

#include "core/view.h"

namespace tillsetup::bench {

// A window that draws and keeps nothing, so that the benchmark's own memory stays out of the
// figures. A benchmark overrides only what it counts or notes.
class QuietView : public View {
public:
    void showMessage(const std::string&) override {}
    bool confirm(const std::string&) override { return false; }
    DialogButton customMessageDlg(const CustomDialog&) override { return DialogButton::Ok; }
    void showErrorWindow(const ErrorWindowContent&) override {}
    bool processMessages() override { return true; }
    [[nodiscard]] Page currentPage() const override { return Page::Install; }
    void showPage(Page) override {}
    [[nodiscard]] std::string caption(Control) const override { return {}; }
    void setCaption(Control, const std::string&) override {}
    [[nodiscard]] bool isEnabled(Control) const override { return true; }
    void setEnabled(Control, bool) override {}
    [[nodiscard]] bool isChecked(Control) const override { return false; }
    void setChecked(Control, bool) override {}
    [[nodiscard]] bool isVisible(Control) const override { return true; }
    void setVisible(Control, bool) override {}
    [[nodiscard]] std::vector<std::string> lines(Control) const override { return {}; }
    void setLines(Control, const std::vector<std::string>&) override {}
    void appendLine(Control, const std::string&) override {}
    [[nodiscard]] bool stageChecked(int) const override { return false; }
    void setStageChecked(int, bool) override {}
    [[nodiscard]] std::string stageCaption(int) const override { return {}; }
    void setStageCaption(int, const std::string&) override {}
    void setProgressRange(ProgressBar, long long) override {}
    void setProgress(ProgressBar, long long) override {}
    [[nodiscard]] long long progress(ProgressBar) const override { return 0; }
    [[nodiscard]] long long progressMaximum(ProgressBar) const override { return 0; }
    void setProgressVisible(ProgressBar, bool) override {}
    void setClipboardText(const std::string&) override {}
    bool openDocument(const std::string&) override { return false; }
    void terminate() override {}
};

}  // namespace tillsetup::bench
