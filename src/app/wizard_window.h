#pragma once

#include <QMainWindow>
#include <array>
#include <map>
#include <memory>

#include "app/dialogs.h"
#include "core/view.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QStackedWidget;

namespace tillsetup {

class Wizard;

// The wizard window: three pages with hidden tabs, the button bar and the status bar.
// It only shows; what the buttons do lives in Wizard and the subsystems, reached through View.
class TfrmTillsetup final : public QMainWindow, public View {
    Q_OBJECT
public:
    explicit TfrmTillsetup(Dialogs& dialogs, QWidget* parent = nullptr);
    ~TfrmTillsetup() override;

    void setWizard(Wizard* wizard) { wizard_ = wizard; }
    [[nodiscard]] bool terminated() const { return terminating_; }

    // View
    void showMessage(const std::string& text) override;
    bool confirm(const std::string& question) override;
    DialogButton customMessageDlg(const CustomDialog& dialog) override;
    void showErrorWindow(const ErrorWindowContent& content) override;
    bool processMessages() override;
    [[nodiscard]] Page currentPage() const override;
    void showPage(Page page) override;
    [[nodiscard]] std::string caption(Control control) const override;
    void setCaption(Control control, const std::string& text) override;
    [[nodiscard]] bool isEnabled(Control control) const override;
    void setEnabled(Control control, bool enabled) override;
    [[nodiscard]] bool isChecked(Control control) const override;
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
    void setProgressVisible(ProgressBar bar, bool visible) override;
    void setClipboardText(const std::string& text) override;
    bool openDocument(const std::string& target) override;
    void terminate() override;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    struct Bar {
        QProgressBar* widget = nullptr;
        long long maximum = 100;
        long long position = 0;
    };

    void FormCreate();
    void FormShow();
    // Terminating, or a close waits for the running work to end.
    [[nodiscard]] bool closing() const;
    void buildKeyPage(QWidget* page);
    void buildSummaryPage(QWidget* page);
    void buildInstallKind(QWidget* page);
    void buildInstallPage(QWidget* page);
    void buildButtonBar(QWidget* bar);
    [[nodiscard]] QWidget* widget(Control control) const;
    [[nodiscard]] Bar& bar(ProgressBar which);
    [[nodiscard]] const Bar& bar(ProgressBar which) const;
    static void showBar(Bar& bar);

    Dialogs& dialogs_;
    Wizard* wizard_ = nullptr;
    bool terminating_ = false;
    bool delInstallWasChecked_ = false;  // when rbDelInstall was pressed
    QStackedWidget* dxPageControl1_ = nullptr;
    std::map<Control, QWidget*> controls_;
    std::array<QCheckBox*, 12> stageBoxes_{};
    std::map<ProgressBar, Bar> bars_;
};

}  // namespace tillsetup
