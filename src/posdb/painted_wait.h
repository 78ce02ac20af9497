#pragma once

#include <chrono>
#include <future>
#include <utility>

#include "core/work_progress.h"
#include "core/work_stopped.h"

namespace tillsetup {

// How often the window repaints while the database works for it.
inline constexpr std::chrono::milliseconds kRepaintEvery{250};

// Waits for `result`, letting the window process its messages meanwhile; gives what it gives,
// throws what it throws.
template <class T>
T paintedGet(WorkProgress& window, std::future<T>& result) {
    while (result.wait_for(kRepaintEvery) != std::future_status::ready) {
        window.processMessages();
    }
    return result.get();
}

// Runs `work` on a thread of its own and lets the window process its messages meanwhile, so
// that it stays painted however long the work takes. Gives what `work` gives, throws what it
// throws. Nothing else may use the work's connections meanwhile.
template <class Work>
auto whilePainting(WorkProgress& window, Work&& work) {
    return whilePainting(window, std::forward<Work>(work), [] {});
}

// The same, this thread first doing `meanwhile` (which must use other connections than the
// work's and come back well within the repaint interval). A stop asked for meanwhile lets the
// work end, then throws WorkStopped.
template <class Work, class Meanwhile>
auto whilePainting(WorkProgress& window, Work&& work, Meanwhile&& meanwhile) {
    auto done = std::async(std::launch::async, std::forward<Work>(work));
    std::forward<Meanwhile>(meanwhile)();
    bool stopped = false;
    while (done.wait_for(kRepaintEvery) != std::future_status::ready) {
        stopped = !window.processMessages() || stopped;
    }
    auto result = done.get();
    if (stopped) {
        throw WorkStopped{};
    }
    return result;
}

}  // namespace tillsetup
