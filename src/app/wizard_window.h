/*
 * Puts the View interface onto Qt widgets, so that logic written against View can read and change
 * a real window without knowing its widgets. Calls name their target by an enum value such as
 * WindowText or Progress, and maps keyed by those enums hold the widget pointers. The Wizard
 * pointer is null until setWizard is called, so that call belongs before user input can reach the
 * window. Long work calls back into processMessages, so clicks and close requests can arrive while
 * that work is still on the stack.
 */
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
class QVBoxLayout;

namespace tillsetup {

class Wizard;

// The wizard window: three pages with hidden tabs, the button bar and the status bar.
// It only shows; what the buttons do lives in Wizard and the subsystems, reached through View.
class WizardWindow final : public QMainWindow, public View {
    Q_OBJECT
public:
    explicit WizardWindow(Dialogs& dialogs, QWidget* parent = nullptr);
    ~WizardWindow() override;

    // Separate from the constructor, so the window can exist before its Wizard does. The pointer
    // is stored as given, and the Wizard must live as long as the window may use it.
    void setWizard(Wizard* wizard) { wizard_ = wizard; }
    // Reports terminating_ alone; a close that still waits for running work does not count here,
    // unlike in closing().
    [[nodiscard]] bool terminated() const { return terminating_; }

    // View
    void showMessage(const std::string& text) override;
    bool askConfirmation(const std::string& question) override;
    DialogButton askChoice(const CustomDialog& dialog) override;
    void showErrorWindow(const ErrorWindowContent& content) override;
    // A false return reaches runForOutcome as the order to stop, and it then throws WorkStopped to
    // unwind the work.
    bool processMessages() override;
    [[nodiscard]] Page currentPage() const override;
    void showPage(Page page) override;
    [[nodiscard]] std::string text(WindowText which) const override;
    void setText(WindowText which, const std::string& text) override;
    [[nodiscard]] bool buttonEnabled(WizardButton button) const override;
    void enableButton(WizardButton button, bool enabled) override;
    [[nodiscard]] std::string stationKey() const override;
    void setStationKey(const std::string& key) override;
    [[nodiscard]] std::vector<std::string> stationSummary() const override;
    void showStationSummary(const std::vector<std::string>& lines) override;
    [[nodiscard]] std::optional<InstallKind> installKind() const override;
    void chooseInstallKind(InstallKind kind) override;
    void withdrawInstallKind(InstallKind kind) override;
    [[nodiscard]] bool installKindOffered(InstallKind kind) const override;
    void offerInstallKind(InstallKind kind, bool offered) override;
    [[nodiscard]] bool stageDone(int stage) const override;
    void showStageDone(int stage, bool done) override;
    [[nodiscard]] std::string stageName(int stage) const override;
    void nameStage(int stage, const std::string& name) override;
    [[nodiscard]] std::string stageHeading() const override;
    void showStageHeading(const std::string& text) override;
    [[nodiscard]] std::vector<std::string> installInformation() const override;
    void showInstallInformation(const std::vector<std::string>& lines) override;
    void addInstallInformation(const std::string& line) override;
    void setProgressMaximum(Progress which, long long maximum) override;
    void showProgress(Progress which, long long position) override;
    [[nodiscard]] long long progress(Progress which) const override;
    [[nodiscard]] long long progressMaximum(Progress which) const override;
    void setProgressShown(Progress which, bool shown) override;
    void setClipboardText(const std::string& text) override;
    bool openDocument(const std::string& target) override;
    void terminate() override;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    // QProgressBar counts in int, so the real figures are kept beside the widget in 64 bits. A
    // download of 3000000000 bytes fits here but exceeds the int limit of 2147483647.
    struct Bar {
        QProgressBar* widget = nullptr;
        long long maximum = 100;
        long long position = 0;
    };

    void showKeyPage();
    void focusStationKey();
    // Terminating, or a close waits for the running work to end.
    [[nodiscard]] bool closing() const;
    void buildKeyPage(QWidget* page);
    void buildSummaryPage(QWidget* page);
    void buildInstallKind(QWidget* page, QVBoxLayout* column);
    void buildInstallPage(QWidget* page);
    void buildButtonBar(QWidget* bar);
    [[nodiscard]] QCheckBox* stageBox(int stage) const;
    [[nodiscard]] QRadioButton* kindButton(InstallKind kind) const;
    // Static because a Bar carries its widget together with its figures, so nothing else of the
    // window is needed.
    static void showBar(Bar& bar);

    // Held by reference, so the Dialogs object must outlive the window.
    Dialogs& dialogs_;
    Wizard* wizard_ = nullptr;
    bool terminating_ = false;
    bool undoWasChosen_ = false;  // when the undo choice was pressed
    // Page runs from 0 to 2, and QStackedWidget also counts from 0, so the two numberings agree
    // only while pages are added in the order of the enum.
    QStackedWidget* pages_ = nullptr;
    QLineEdit* stationKeyEdit_ = nullptr;
    QPlainTextEdit* summaryMemo_ = nullptr;
    QLabel* stageHeading_ = nullptr;
    QPlainTextEdit* informationMemo_ = nullptr;
    // The texts include prompts, titles and button captions, so the value type is the common base
    // QWidget, which has no text of its own; the concrete widget type must be found before a
    // caption is read or set.
    std::map<WindowText, QWidget*> texts_;
    std::map<WizardButton, QPushButton*> buttons_;
    std::map<InstallKind, QRadioButton*> kinds_;
    // Indexes run from 0 to 11 while View numbers stages from 1 to 12, so a stage number must not
    // be used as an index unchanged.
    std::array<QCheckBox*, kStageCount> stageBoxes_{};
    std::map<Progress, Bar> bars_;
};

}  // namespace tillsetup
