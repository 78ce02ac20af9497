/*
 * Stands in for the window in tests: it stores what the logic shows and answers questions from the
 * scripted queues through takeAnswer(), so nothing waits for a user. Progress goes on to
 * HeadlessView and is also logged per bar. The two callbacks hand control to the test in the
 * middle of the logic's run.
 */
#include "support/recording_view.h"

#include "support/scripted_answers.h"

namespace tillsetup::testing {

RecordingView::RecordingView() {
    // As the window opens: its own texts, the extra progress bars hidden.
    setText(WindowText::CancelButton, "Cancel");
    setText(WindowText::PreviousButton, "Precedent ");
    setText(WindowText::NextButton, "Next");
    setText(WindowText::KeyButton, "Ok");
    setText(WindowText::InstallTitle, "Install");
    setText(WindowText::InformationTitle, "Informatie:");
    for (const auto which : {Progress::Files, Progress::FillSteps, Progress::TableRows}) {
        setProgressShown(which, false);
    }
    setProgressMaximum(Progress::FillSteps, 1);
    setProgressMaximum(Progress::TableRows, 1);
}

void RecordingView::showMessage(const std::string& text) {
    messages.push_back(text);
    // The text is stored first, so the callback already finds it in messages.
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
    // A dialog without buttons falls back to Cancel, because back() on an empty vector is
    // undefined.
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
    // Read after the callback, so a test that terminates the view inside it gets false from this
    // same call.
    return !terminated;
}

void RecordingView::showProgress(Progress which, long long position) {
    HeadlessView::showProgress(which, position);
    history_[which].push_back(position);
}

const std::vector<long long>& RecordingView::progressHistory(Progress which) const {
    // Static, so that the reference returned for a bar without history stays valid.
    static const std::vector<long long> empty;
    const auto found = history_.find(which);
    return found == history_.end() ? empty : found->second;
}

bool RecordingView::openDocument(const std::string& target) {
    openedDocuments.push_back(target);
    return true;
}

}  // namespace tillsetup::testing
