#pragma once

#include <string>
#include <vector>

namespace tillsetup {

// The wizard's pages, by index.
enum class Page { Key = 0, Summary = 1, Install = 2 };

// Controls whose caption, state or visibility the logic sets.
enum class Control {
    paWelcome,
    lblLicensie,
    dxBarCode,
    btLicense,
    paLicInfo,
    lblWelcome,
    memInfoKlant,
    rbNewInstall,
    rbContInstall,
    rbDelInstall,
    paInstInfo,
    LInfos,
    lblInformatie,
    MemInfo,
    btEinde,
    btVorige,
    btvolgende,
};

enum class ProgressBar { pb10, pb1, pbdata, pbfilldb };

// What the error window shows; prepared by the error-window logic, shown modally by the view.
struct ErrorWindowContent {
    std::string caption = "Fout";
    std::vector<std::string> lines{"Er is een fout opgetreden bij de installatie van de kassa:"};
    std::string closeCaption = "Sluiten";
    bool helpdeskVisible = true;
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

// The one narrow door between the logic and the window. The Qt window implements it; tests use
// a recording fake that also answers the dialogs.
class View {
public:
    virtual ~View() = default;

    // Dialogs (modal).
    virtual void showMessage(const std::string& text) = 0;
    virtual bool confirm(const std::string& question) = 0;  // Yes → true
    virtual DialogButton customMessageDlg(const CustomDialog& dialog) = 0;
    virtual void showErrorWindow(const ErrorWindowContent& content) = 0;

    // Lets the window process its pending messages (paint, clicks). Returns false once the
    // application is terminating.
    virtual bool processMessages() = 0;

    // Pages and controls.
    [[nodiscard]] virtual Page currentPage() const = 0;
    virtual void showPage(Page page) = 0;
    [[nodiscard]] virtual std::string caption(Control control) const = 0;
    virtual void setCaption(Control control, const std::string& text) = 0;
    [[nodiscard]] virtual bool isEnabled(Control control) const = 0;
    virtual void setEnabled(Control control, bool enabled) = 0;
    [[nodiscard]] virtual bool isChecked(Control control) const = 0;  // radio buttons
    virtual void setChecked(Control control, bool checked) = 0;
    [[nodiscard]] virtual bool isVisible(Control control) const = 0;
    virtual void setVisible(Control control, bool visible) = 0;
    // Memos (memInfoKlant, MemInfo).
    [[nodiscard]] virtual std::vector<std::string> lines(Control memo) const = 0;
    virtual void setLines(Control memo, const std::vector<std::string>& lines) = 0;
    virtual void appendLine(Control memo, const std::string& line) = 0;

    // The twelve stage check boxes, 1 to 12.
    [[nodiscard]] virtual bool stageChecked(int box) const = 0;
    virtual void setStageChecked(int box, bool checked) = 0;
    [[nodiscard]] virtual std::string stageCaption(int box) const = 0;
    virtual void setStageCaption(int box, const std::string& text) = 0;

    // Progress bars.
    virtual void setProgressRange(ProgressBar bar, long long maximum) = 0;
    virtual void setProgress(ProgressBar bar, long long position) = 0;
    [[nodiscard]] virtual long long progress(ProgressBar bar) const = 0;
    [[nodiscard]] virtual long long progressMaximum(ProgressBar bar) const = 0;
    virtual void setProgressVisible(ProgressBar bar, bool visible) = 0;

    // The desktop.
    virtual void setClipboardText(const std::string& text) = 0;
    // Asks the shell to open a document or web address; false when nothing could open it.
    virtual bool openDocument(const std::string& target) = 0;
    // Ends the application (the message loop returns).
    virtual void terminate() = 0;
};

}  // namespace tillsetup
