#include "app/console_view.h"

#include <algorithm>

#include "app/termination_signals.h"

namespace tillsetup {

ConsoleView::ConsoleView(bool confirmUndo, std::function<void()> onInterrupt)
    : confirmUndo_(confirmUndo), onInterrupt_(std::move(onInterrupt)) {
    // As the window opens: a new installation is the choice, continuing is hidden.
    controls_[Control::rbNewInstall].checked = true;
    controls_[Control::rbContInstall].visible = false;
}

void ConsoleView::showMessage(const std::string& /*text*/) {}

bool ConsoleView::confirm(const std::string& /*question*/) {
    return true;
}

DialogButton ConsoleView::customMessageDlg(const CustomDialog& /*dialog*/) {
    return confirmUndo_ ? DialogButton::Yes : DialogButton::No;
}

void ConsoleView::showErrorWindow(const ErrorWindowContent& /*content*/) {}

bool ConsoleView::interrupted() const {
    return TerminationSignals::received();
}

bool ConsoleView::processMessages() {
    TerminationSignals::reclaim();
    if (interrupted() && !interruptHandled_) {
        interruptHandled_ = true;
        if (onInterrupt_) {
            onInterrupt_();
        }
    }
    return !terminated_;
}

const ConsoleView::ControlState& ConsoleView::state(Control control) const {
    static const ControlState kUntouched;
    const auto it = controls_.find(control);
    return it == controls_.end() ? kUntouched : it->second;
}

std::string ConsoleView::caption(Control control) const {
    return state(control).caption;
}

void ConsoleView::setCaption(Control control, const std::string& text) {
    controls_[control].caption = text;
}

bool ConsoleView::isEnabled(Control control) const {
    return state(control).enabled;
}

void ConsoleView::setEnabled(Control control, bool enabled) {
    controls_[control].enabled = enabled;
}

bool ConsoleView::isChecked(Control control) const {
    return state(control).checked;
}

void ConsoleView::setChecked(Control control, bool checked) {
    constexpr std::array kKinds{Control::rbNewInstall, Control::rbContInstall,
                                Control::rbDelInstall};
    if (checked && std::find(kKinds.begin(), kKinds.end(), control) != kKinds.end()) {
        for (const Control kind : kKinds) {
            controls_[kind].checked = false;
        }
    }
    controls_[control].checked = checked;
}

bool ConsoleView::isVisible(Control control) const {
    return state(control).visible;
}

void ConsoleView::setVisible(Control control, bool visible) {
    controls_[control].visible = visible;
}

std::vector<std::string> ConsoleView::lines(Control memo) const {
    return state(memo).lines;
}

void ConsoleView::setLines(Control memo, const std::vector<std::string>& lines) {
    controls_[memo].lines = lines;
}

void ConsoleView::appendLine(Control memo, const std::string& line) {
    controls_[memo].lines.push_back(line);
}

ConsoleView::Stage& ConsoleView::stage(int box) {
    return stages_.at(static_cast<std::size_t>(box - 1));
}

const ConsoleView::Stage& ConsoleView::stage(int box) const {
    return stages_.at(static_cast<std::size_t>(box - 1));
}

bool ConsoleView::stageChecked(int box) const {
    return stage(box).checked;
}

void ConsoleView::setStageChecked(int box, bool checked) {
    stage(box).checked = checked;
}

std::string ConsoleView::stageCaption(int box) const {
    return stage(box).caption;
}

void ConsoleView::setStageCaption(int box, const std::string& text) {
    stage(box).caption = text;
}

void ConsoleView::setProgressRange(ProgressBar bar, long long maximum) {
    bars_[bar].maximum = maximum;
}

void ConsoleView::setProgress(ProgressBar bar, long long position) {
    bars_[bar].position = position;
}

long long ConsoleView::progress(ProgressBar bar) const {
    const auto it = bars_.find(bar);
    return it == bars_.end() ? 0 : it->second.position;
}

long long ConsoleView::progressMaximum(ProgressBar bar) const {
    const auto it = bars_.find(bar);
    return it == bars_.end() ? 100 : it->second.maximum;
}

}  // namespace tillsetup
