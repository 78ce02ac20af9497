#include "install/observed_view.h"

namespace tillsetup {
namespace {

const char* barName(ProgressBar bar) {
    switch (bar) {
        case ProgressBar::pb10:
            return "transfer";
        case ProgressBar::pb1:
            return "files";
        case ProgressBar::pbdata:
            return "table";
        case ProgressBar::pbfilldb:
            return "fill";
    }
    return "progress";
}

std::string joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const auto& line : lines) {
        text += (text.empty() ? "" : " | ") + line;
    }
    return text;
}

}  // namespace

void ObservedView::showMessage(const std::string& text) {
    events_.errorShown(text);
    view_.showMessage(text);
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

void ObservedView::setProgressRange(ProgressBar bar, long long maximum) {
    Followed& followed = bars_[bar];
    followed = {maximum, -1, std::chrono::steady_clock::now(), bar == ProgressBar::pb10};
    view_.setProgressRange(bar, maximum);
}

void ObservedView::setProgress(ProgressBar bar, long long position) {
    view_.setProgress(bar, position);
    Followed& followed = bars_[bar];
    if (followed.maximum <= 0) {
        return;
    }
    const auto tenth = static_cast<int>(position * 10 / followed.maximum);
    if (tenth != followed.tenth && position > 0) {
        followed.tenth = tenth;
        events_.progressed(barName(bar), position, followed.maximum);
    }
    if (followed.transferring && position >= followed.maximum) {
        followed.transferring = false;
        events_.downloadEnded(position, std::chrono::duration_cast<std::chrono::milliseconds>(
                                            std::chrono::steady_clock::now() - followed.started));
    }
}

}  // namespace tillsetup
