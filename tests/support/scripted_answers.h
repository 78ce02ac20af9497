#pragma once

#include <deque>

namespace tillsetup::testing {

// The next of a test's scripted answers, taken off the queue; `fallback` once they run out.
template <class Answer>
[[nodiscard]] Answer takeAnswer(std::deque<Answer>& answers, Answer fallback) {
    if (answers.empty()) {
        return fallback;
    }
    const Answer answer = answers.front();
    answers.pop_front();
    return answer;
}

}  // namespace tillsetup::testing
