#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/work_progress.h"

namespace tillsetup {

// The wizard's pages, by index.
enum class Page { Key = 0, Summary = 1, Install = 2 };

// The installation's stages, numbered from 1.
inline constexpr int kStageCount = 12;

// The installation kinds the summary page offers.
enum class InstallKind { New, Continue, Undo };

// The buttons below every page.
enum class WizardButton { Cancel, Previous, Next };

// The window's fixed texts, replaced by the station's language once it is known.
enum class WindowText {
    KeyPrompt,
    KeyButton,
    SummaryTitle,
    Welcome,  // the station's customer once a station is loaded
    NewInstall,
    ContinueInstall,
    UndoInstall,
    InstallTitle,
    InformationTitle,
    CancelButton,
    PreviousButton,
    NextButton,
};

// What the error window shows; prepared by the error-window logic, shown modally by the view.
struct ErrorWindowContent {
    std::string caption = "Fout";
    std::vector<std::string> lines{"Er is een fout opgetreden bij de installatie van de kassa:"};
    std::string closeCaption = "Sluiten";
    bool helpdeskVisible = true;
    std::string helpdeskLine = "Please Contact Helpdesk  Corvane !!!";
};

enum class DialogType { Warning, Error, Information, Confirmation, Custom };
enum class DialogButton { Yes, No, Ok, Cancel, Abort, Retry, Ignore, All, NoToAll, YesToAll, Help };

// A standard message dialog with the caller's window caption and button captions.
struct CustomDialog {
    std::string message;
    DialogType type = DialogType::Warning;
    std::vector<DialogButton> buttons;
    std::vector<std::string> captions;
    std::string caption;
    std::string defaultButtonName;
};

// The one narrow door between the logic and the window, in what the logic means to show or ask.
// The Qt window implements it; tests use a recording fake that also answers the dialogs.
class View : public WorkProgress {
public:
    // Dialogs (modal).
    virtual void showMessage(const std::string& text) = 0;
    virtual bool askConfirmation(const std::string& question) = 0;  // Yes → true
    virtual DialogButton askChoice(const CustomDialog& dialog) = 0;
    virtual void showErrorWindow(const ErrorWindowContent& content) = 0;

    [[nodiscard]] virtual Page currentPage() const = 0;
    virtual void showPage(Page page) = 0;

    // The window's fixed texts.
    [[nodiscard]] virtual std::string text(WindowText which) const = 0;
    virtual void setText(WindowText which, const std::string& text) = 0;
    [[nodiscard]] virtual bool buttonEnabled(WizardButton button) const = 0;
    virtual void enableButton(WizardButton button, bool enabled) = 0;

    // The key page: the station key as typed.
    [[nodiscard]] virtual std::string stationKey() const = 0;
    virtual void setStationKey(const std::string& key) = 0;

    // The summary page: what is known of the station, and the installation kind to run.
    [[nodiscard]] virtual std::vector<std::string> stationSummary() const = 0;
    virtual void showStationSummary(const std::vector<std::string>& lines) = 0;
    [[nodiscard]] virtual std::optional<InstallKind> installKind() const = 0;
    virtual void chooseInstallKind(InstallKind kind) = 0;
    // Leaves no kind chosen when `kind` is the chosen one.
    virtual void withdrawInstallKind(InstallKind kind) = 0;
    [[nodiscard]] virtual bool installKindOffered(InstallKind kind) const = 0;
    virtual void offerInstallKind(InstallKind kind, bool offered) = 0;

    // The install page: the stages (1 to kStageCount), the heading naming the one at work and
    // the information on what runs.
    [[nodiscard]] virtual bool stageDone(int stage) const = 0;
    virtual void showStageDone(int stage, bool done) = 0;
    [[nodiscard]] virtual std::string stageName(int stage) const = 0;
    virtual void nameStage(int stage, const std::string& name) = 0;
    [[nodiscard]] virtual std::string stageHeading() const = 0;
    virtual void showStageHeading(const std::string& text) = 0;
    [[nodiscard]] virtual std::vector<std::string> installInformation() const = 0;

    // Progress, by what it tracks.
    [[nodiscard]] virtual long long progress(Progress which) const = 0;
    [[nodiscard]] virtual long long progressMaximum(Progress which) const = 0;

    // The desktop.
    virtual void setClipboardText(const std::string& text) = 0;
    // Asks the shell to open a document or web address; false when nothing could open it.
    virtual bool openDocument(const std::string& target) = 0;
    // Ends the application (the message loop returns).
    virtual void terminate() = 0;
};

}  // namespace tillsetup
