#include "support/recording_view.h"

#include <stdexcept>

#include "support/scripted_answers.h"

namespace tillsetup::testing {
namespace {

std::size_t stageIndex(int stage) {
    if (stage < 1 || stage > kStageCount) {
        throw std::out_of_range("stage " + std::to_string(stage));
    }
    return static_cast<std::size_t>(stage - 1);
}

template <typename Map, typename Key, typename Value>
Value lookup(const Map& map, const Key& key, Value fallback) {
    const auto found = map.find(key);
    return found == map.end() ? fallback : found->second;
}

}  // namespace

RecordingView::RecordingView() {
    // As the window opens: its own texts, the extra progress bars hidden.
    texts_[WindowText::CancelButton] = "Cancel";
    texts_[WindowText::PreviousButton] = "Precedent ";
    texts_[WindowText::NextButton] = "Next";
    texts_[WindowText::KeyButton] = "Ok";
    texts_[WindowText::InstallTitle] = "Install";
    texts_[WindowText::InformationTitle] = "Informatie:";
    for (const auto which : {Progress::Files, Progress::FillSteps, Progress::TableRows}) {
        shown_[which] = false;
    }
    maximum_[Progress::Download] = 100;
    maximum_[Progress::Files] = 100;
    maximum_[Progress::FillSteps] = 1;
    maximum_[Progress::TableRows] = 1;
}

void RecordingView::showMessage(const std::string& text) {
    messages.push_back(text);
    if (onMessage) {
        onMessage(text);
    }
}

bool RecordingView::askConfirmation(const std::string& question) {
    confirmations.push_back(question);
    return takeAnswer(confirmAnswers, false);
}

DialogButton RecordingView::askChoice(const CustomDialog& dialog) {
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

std::string RecordingView::text(WindowText which) const {
    return lookup(texts_, which, std::string());
}

bool RecordingView::buttonEnabled(WizardButton button) const {
    return lookup(buttonsEnabled_, button, true);
}

void RecordingView::withdrawInstallKind(InstallKind kind) {
    if (kind_ == kind) {
        kind_.reset();
    }
}

bool RecordingView::installKindOffered(InstallKind kind) const {
    return lookup(offered_, kind, true);
}

bool RecordingView::stageDone(int stage) const {
    return stagesDone_[stageIndex(stage)];
}

void RecordingView::showStageDone(int stage, bool done) {
    stagesDone_[stageIndex(stage)] = done;
}

std::string RecordingView::stageName(int stage) const {
    return stageNames_[stageIndex(stage)];
}

void RecordingView::nameStage(int stage, const std::string& name) {
    stageNames_[stageIndex(stage)] = name;
}

void RecordingView::setProgressMaximum(Progress which, long long maximum) {
    maximum_[which] = maximum;
}

void RecordingView::showProgress(Progress which, long long position) {
    position_[which] = position;
    history_[which].push_back(position);
}

long long RecordingView::progress(Progress which) const {
    return lookup(position_, which, 0LL);
}

long long RecordingView::progressMaximum(Progress which) const {
    return lookup(maximum_, which, 100LL);
}

void RecordingView::setProgressShown(Progress which, bool shown) {
    shown_[which] = shown;
}

bool RecordingView::progressShown(Progress which) const {
    return lookup(shown_, which, true);
}

const std::vector<long long>& RecordingView::progressHistory(Progress which) const {
    static const std::vector<long long> empty;
    const auto found = history_.find(which);
    return found == history_.end() ? empty : found->second;
}

bool RecordingView::openDocument(const std::string& target) {
    openedDocuments.push_back(target);
    return true;
}

}  // namespace tillsetup::testing
