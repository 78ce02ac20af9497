/*
 * Passes each call on to the wrapped view and turns some of them into events. Messages and error
 * windows are told as text before the view shows them. Progress goes to the view first, then is
 * thinned to tenths against the maximum kept per bar, so setProgressMaximum() has to come before
 * showProgress() for a bar to be followed.
 */
#include "install/observed_view.h"

namespace tillsetup {
namespace {

const char* progressName(Progress which) {
    switch (which) {
        case Progress::Download:
            return "transfer";
        case Progress::Files:
            return "files";
        case Progress::TableRows:
            return "table";
        case Progress::FillSteps:
            return "fill";
    }
    return "progress";
}

std::string joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const auto& line : lines) {
        // Empty lines at the start leave no separator, as the text is still empty then.
        text += (text.empty() ? "" : " | ") + line;
    }
    return text;
}

}  // namespace

void ObservedView::showMessage(const std::string& text) {
    events_.errorShown(text);
    view_.showMessage(text);
}

bool ObservedView::processMessages() {
    // The window's own answer first: processing its messages may be what asks for the stop.
    const bool goOn = view_.processMessages();
    // The stop function is asked only when the window said go on; without one set, the window's
    // answer stands alone.
    return goOn && !(stopRequested_ && stopRequested_());
}

void ObservedView::showErrorWindow(const ErrorWindowContent& content) {
    // Only the information kind hides the helpdesk line: it reports no error.
    const std::string text = content.caption + ": " + joined(content.lines);
    if (content.helpdeskVisible) {
        events_.errorShown(text);
    } else {
        events_.noticeShown(text);
    }
    view_.showErrorWindow(content);
}

void ObservedView::setProgressMaximum(Progress which, long long maximum) {
    Followed& followed = followed_[which];
    // A tenth of -1 differs from every real one, so a bar used again starts afresh, with a new
    // clock.
    followed = {maximum, -1, std::chrono::steady_clock::now(), which == Progress::Download};
    view_.setProgressMaximum(which, maximum);
}

void ObservedView::showProgress(Progress which, long long position) {
    view_.showProgress(which, position);
    Followed& followed = followed_[which];
    // Keeps the division below from a zero maximum, which is also what a bar never set up has.
    if (followed.maximum <= 0) {
        return;
    }
    // With a maximum of 2000, position 1 gives tenth 0 and is told, 150 is still 0 and is not, 200
    // gives 1 and is told.
    const auto tenth = static_cast<int>(position * 10 / followed.maximum);
    if (tenth != followed.tenth && position > 0) {
        followed.tenth = tenth;
        events_.progressed(progressName(which), position, followed.maximum);
    }
    // Clearing the mark tells the end once per maximum set, even if the full position is shown
    // again.
    if (followed.transferring && position >= followed.maximum) {
        followed.transferring = false;
        events_.downloadEnded(position, std::chrono::duration_cast<std::chrono::milliseconds>(
                                            std::chrono::steady_clock::now() - followed.started));
    }
}

}  // namespace tillsetup
