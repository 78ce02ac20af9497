#include "support/recording_view.h"

#include <algorithm>
#include <stdexcept>

#include "support/scripted_answers.h"

namespace tillsetup::testing {
namespace {

std::size_t boxIndex(int box) {
    if (box < 1 || box > 12) {
        throw std::out_of_range("stage box " + std::to_string(box));
    }
    return static_cast<std::size_t>(box - 1);
}

template <typename Map, typename Key, typename Value>
Value lookup(const Map& map, const Key& key, Value fallback) {
    const auto it = map.find(key);
    return it == map.end() ? fallback : it->second;
}

}  // namespace

RecordingView::RecordingView() {
    // As the window opens: new installation selected, continue hidden, the extra bars hidden.
    checked_[Control::rbNewInstall] = true;
    visible_[Control::rbContInstall] = false;
    captions_[Control::btEinde] = "Cancel";
    captions_[Control::btVorige] = "Precedent ";
    captions_[Control::btvolgende] = "Next";
    captions_[Control::btLicense] = "Ok";
    captions_[Control::paWelcome] = "Tillora Installation";
    captions_[Control::paInstInfo] = "Install";
    captions_[Control::lblInformatie] = "Informatie:";
    for (const auto bar : {ProgressBar::pb1, ProgressBar::pbfilldb, ProgressBar::pbdata}) {
        barVisible_[bar] = false;
    }
    maximum_[ProgressBar::pb10] = 100;
    maximum_[ProgressBar::pb1] = 100;
    maximum_[ProgressBar::pbfilldb] = 1;
    maximum_[ProgressBar::pbdata] = 1;
}

void RecordingView::showMessage(const std::string& text) {
    messages.push_back(text);
    if (onMessage) {
        onMessage(text);
    }
}

bool RecordingView::confirm(const std::string& question) {
    confirmations.push_back(question);
    return takeAnswer(confirmAnswers, false);
}

DialogButton RecordingView::customMessageDlg(const CustomDialog& dialog) {
    customDialogs.push_back(dialog);
    return takeAnswer(customAnswers,
                      dialog.buttons.empty() ? DialogButton::Cancel : dialog.buttons.back());
}

void RecordingView::showErrorWindow(const ErrorWindowContent& content) {
    errorWindows.push_back(content);
}

bool RecordingView::processMessages() {
    ++processMessagesCalls;
    if (onProcessMessages) {
        onProcessMessages();
    }
    return !terminated;
}

std::string RecordingView::caption(Control control) const {
    return lookup(captions_, control, std::string());
}

void RecordingView::setCaption(Control control, const std::string& text) {
    captions_[control] = text;
}

bool RecordingView::isEnabled(Control control) const {
    return lookup(enabled_, control, true);
}

bool RecordingView::isChecked(Control control) const {
    return lookup(checked_, control, false);
}

void RecordingView::setChecked(Control control, bool checked) {
    constexpr Control kInstallKinds[] = {Control::rbNewInstall, Control::rbContInstall,
                                         Control::rbDelInstall};
    if (checked && std::ranges::find(kInstallKinds, control) != std::end(kInstallKinds)) {
        for (const Control kind : kInstallKinds) {
            checked_[kind] = false;
        }
    }
    checked_[control] = checked;
}

bool RecordingView::isVisible(Control control) const {
    return lookup(visible_, control, true);
}

std::vector<std::string> RecordingView::lines(Control memo) const {
    return lookup(lines_, memo, std::vector<std::string>());
}

void RecordingView::setLines(Control memo, const std::vector<std::string>& lines) {
    lines_[memo] = lines;
}

void RecordingView::appendLine(Control memo, const std::string& line) {
    lines_[memo].push_back(line);
}

bool RecordingView::stageChecked(int box) const {
    return stageChecked_[boxIndex(box)];
}

void RecordingView::setStageChecked(int box, bool checked) {
    stageChecked_[boxIndex(box)] = checked;
}

std::string RecordingView::stageCaption(int box) const {
    return stageCaptions_[boxIndex(box)];
}

void RecordingView::setStageCaption(int box, const std::string& text) {
    stageCaptions_[boxIndex(box)] = text;
}

void RecordingView::setProgressRange(ProgressBar bar, long long maximum) {
    maximum_[bar] = maximum;
}

void RecordingView::setProgress(ProgressBar bar, long long position) {
    position_[bar] = position;
    history_[bar].push_back(position);
}

long long RecordingView::progress(ProgressBar bar) const {
    return lookup(position_, bar, 0LL);
}

long long RecordingView::progressMaximum(ProgressBar bar) const {
    return lookup(maximum_, bar, 100LL);
}

void RecordingView::setProgressVisible(ProgressBar bar, bool visible) {
    barVisible_[bar] = visible;
}

bool RecordingView::progressVisible(ProgressBar bar) const {
    return lookup(barVisible_, bar, true);
}

const std::vector<long long>& RecordingView::progressHistory(ProgressBar bar) const {
    static const std::vector<long long> empty;
    const auto it = history_.find(bar);
    return it == history_.end() ? empty : it->second;
}

bool RecordingView::openDocument(const std::string& target) {
    openedDocuments.push_back(target);
    return true;
}

}  // namespace tillsetup::testing
