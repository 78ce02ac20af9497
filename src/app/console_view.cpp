#include "app/console_view.h"

#include "app/termination_signals.h"

namespace tillsetup {

ConsoleView::ConsoleView(bool confirmUndo, std::function<void()> onInterrupt)
    : confirmUndo_(confirmUndo), onInterrupt_(std::move(onInterrupt)) {}

void ConsoleView::showMessage(const std::string& /*text*/) {}

bool ConsoleView::askConfirmation(const std::string& /*question*/) {
    return true;
}

DialogButton ConsoleView::askChoice(const CustomDialog& /*dialog*/) {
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

namespace {

template <typename Map, typename Key, typename Value>
Value lookup(const Map& map, const Key& key, Value fallback) {
    const auto found = map.find(key);
    return found == map.end() ? fallback : found->second;
}

}  // namespace

std::string ConsoleView::text(WindowText which) const {
    return lookup(texts_, which, std::string());
}

bool ConsoleView::buttonEnabled(WizardButton button) const {
    return lookup(buttonsEnabled_, button, true);
}

void ConsoleView::withdrawInstallKind(InstallKind kind) {
    if (kind_ == kind) {
        kind_.reset();
    }
}

bool ConsoleView::installKindOffered(InstallKind kind) const {
    return lookup(offered_, kind, true);
}

ConsoleView::Stage& ConsoleView::stage(int number) {
    return stages_.at(static_cast<std::size_t>(number - 1));
}

const ConsoleView::Stage& ConsoleView::stage(int number) const {
    return stages_.at(static_cast<std::size_t>(number - 1));
}

bool ConsoleView::stageDone(int number) const {
    return stage(number).done;
}

void ConsoleView::showStageDone(int number, bool done) {
    stage(number).done = done;
}

std::string ConsoleView::stageName(int number) const {
    return stage(number).name;
}

void ConsoleView::nameStage(int number, const std::string& name) {
    stage(number).name = name;
}

void ConsoleView::setProgressMaximum(Progress which, long long maximum) {
    bars_[which].maximum = maximum;
}

void ConsoleView::showProgress(Progress which, long long position) {
    bars_[which].position = position;
}

long long ConsoleView::progress(Progress which) const {
    const auto found = bars_.find(which);
    return found == bars_.end() ? 0 : found->second.position;
}

long long ConsoleView::progressMaximum(Progress which) const {
    const auto found = bars_.find(which);
    return found == bars_.end() ? 100 : found->second.maximum;
}

}  // namespace tillsetup
