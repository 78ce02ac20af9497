#include "install/install_sequence.h"

#include <algorithm>
#include <chrono>

#include "core/work_stopped.h"
#include "install/install_texts.h"
#include "install/kill_process.h"
#include "install/progress_display.h"
#include "platform/text_number.h"

namespace tillsetup {
namespace {

constexpr int kNotANumberStart = 0;
constexpr int kNotANumberInLoop = 99;
constexpr int kInstalled = 120;

// The POS programs that must not run while their files are replaced.
constexpr const char* kPosPrograms[] = {"orvacaisse.exe", "tpos.exe", "catalog.exe",
                                        "receipts.exe"};

bool anyFlag(const InstallFlags& flags) {
    return flags.failed || flags.cancelled || flags.done;
}

// The step that a failure code (x8) names: the one that reports it, or else the one of its
// stage (68, which no step reports, has always meant the templates); none for other codes.
const StepRow* failedStep(int code) {
    if (code % 10 != 8 || code < 20) {
        return nullptr;
    }
    const auto& rows = installSteps();
    auto row = std::find_if(rows.begin(), rows.end(), [code](const StepRow& r) {
        return r.failing != Failing::None && r.failureCode == code;
    });
    if (row == rows.end()) {
        row = std::find_if(rows.begin(), rows.end(),
                           [code](const StepRow& r) { return r.stage == code / 10; });
    }
    return row == rows.end() ? nullptr : &*row;
}

}  // namespace

InstallSequence::InstallSequence(InstallParts parts)
    : parts_(std::move(parts)),
      reports_(parts_.customers, parts_.state, parts_.view),
      steps_(parts_) {}

void InstallSequence::setEvents(InstallEvents& events) {
    events_ = &events;
    reports_.setEvents(events);
}

int InstallSequence::continuesAt(const std::string& code) {
    const int value = platform::intOr(code, kNotANumberInLoop);
    if (const StepRow* failed = failedStep(value)) {
        return failed->entries.back();
    }
    if (value == 120) {
        return 10;
    }
    return findStep(value) != nullptr ? value : 0;
}

StepResult InstallSequence::judge(const StepRow& row, const StepOutcome& outcome) const {
    if (parts_.state.flags.failed) {
        return StepResult::Failed;
    }
    if (outcome.stopped()) {
        return StepResult::Cancelled;
    }
    const int code = platform::intOr(reports_.code(), kNotANumberInLoop);
    const bool entry = std::find(row.entries.begin(), row.entries.end(), code) != row.entries.end();
    return entry && !parts_.state.flags.done ? StepResult::Repeats : StepResult::Ok;
}

void InstallSequence::startRun() {
    parts_.window.setInstalling(false);
    try {
        for (const char* program : kPosPrograms) {
            killProcessesNamed(parts_.os.processes(), program);
        }
    } catch (const std::exception&) {
        // A program that cannot be ended shows itself when its files are replaced.
    }
    parts_.state.flags = {};
    lastRow_ = nullptr;
    runsOfRow_ = 0;
    lastWhy_.clear();
    details_.clear();
    warnings_.clear();

    const int stored = platform::intOr(reports_.code(), kNotANumberStart);
    const StepRow* failed = failedStep(stored);
    if (failed == nullptr) {
        // A step that judges its parts keeps its code where the central record holds its
        // failure: it runs again as after a restart, with the same re-entry report.
        const StepRow* centrally = failedStep(platform::intOr(reports_.stored(), kNotANumberStart));
        if (centrally != nullptr && centrally == findStep(stored)) {
            failed = centrally;
        }
    }
    if (stored == 120) {
        reports_.setCode(10);
        resetProgress(parts_.view);
        showStoredProgress(parts_.view, "10");
        parts_.window.updateButtons();
        reports_.report(10);
    }
    // Files in the work folder belong to this installation only once its downloads began.
    constexpr int kDownloadsBegin = 29;
    steps_.setContinuing(parts_.view.installKind() != InstallKind::New &&
                         stored >= kDownloadsBegin && stored != kInstalled);
    if (parts_.view.installKind() == InstallKind::New) {
        reports_.setCode(10);
    } else if (failed != nullptr) {
        // The failed step runs again, as 68 always continued with the templates at 60.
        const int again = failed->entries.back();
        reports_.setCode(again);
        if (again != failed->successCode) {
            reports_.report(again);  // the final report is the step itself, made once
        }
    }
}

void InstallSequence::tick(int code) {
    const int stage = code / 10;
    const int rest = code % 10;
    if (stage < 1 || stage > kStageCount || (rest != 0 && rest != 8 && rest != 9)) {
        return;
    }
    parts_.view.showStageDone(stage, true);
    parts_.view.showStageHeading(parts_.view.stageName(std::min(stage + 1, kStageCount)));
}

std::string InstallSequence::stageName(int stage) const {
    const int shown = std::clamp(stage, 1, kStageCount);
    const std::string name = parts_.view.stageName(shown);
    return name.empty() ? say(parts_.window, texts::kStepNumber, {std::to_string(shown)}) : name;
}

std::vector<std::string> InstallSequence::failureDetails(int stage, const std::string& why) const {
    std::vector<std::string> details{
        say(parts_.window, texts::kStepWithStatus, {stageName(stage), reports_.stored()})};
    if (!why.empty()) {
        details.push_back(why);
    }
    return details;
}

bool InstallSequence::runStep(const StepRow& row, int current) {
    parts_.view.showInstallInformation({parts_.window.statusInfo(row.textCode)});
    const std::string name = parts_.view.stageName(row.stage);
    events_->stepStarted(current, name);
    const auto started = std::chrono::steady_clock::now();
    StepOutcome outcome(row, reports_, parts_.window);
    bool cutShort = false;
    const auto ended = [&] {
        for (const std::string& note : outcome.notes()) {
            events_->noted(note);
        }
        lastWhy_ = outcome.why();
        events_->stepEnded(current, name, judge(row, outcome),
                           std::chrono::duration_cast<std::chrono::milliseconds>(
                               std::chrono::steady_clock::now() - started),
                           lastWhy_);
        for (const std::string& warning : outcome.warnings()) {
            // A step tried again warns again of what it already missed: one line is enough.
            std::string line = say(parts_.window, texts::kMissing, {warning});
            if (std::find(warnings_.begin(), warnings_.end(), line) == warnings_.end()) {
                events_->warned(warning);
                warnings_.push_back(std::move(line));
            }
        }
    };
    try {
        try {
            (steps_.*(row.work))(outcome);
        } catch (const WorkStopped&) {
            // Cut short by the stop: nothing is reported, the stored code stays where it was.
            parts_.state.flags.cancelled = true;
            outcome.cutShort();
            cutShort = true;
        } catch (const ReportError&) {
            throw;  // nothing more can be reported
        } catch (const std::exception& e) {
            // An error of the step's work is the step's failure, reported as any other.
            outcome.because(e.what());
            outcome.failed();
        }
    } catch (const std::exception& e) {
        parts_.state.flags.failed = true;
        outcome.because(e.what());
        ended();
        details_ = failureDetails(row.stage, lastWhy_);
        throw;
    }
    ended();
    if (parts_.state.flags.failed) {
        details_ = failureDetails(row.stage, lastWhy_);
    }
    return !cutShort;
}

void InstallSequence::pass() {
    parts_.window.setInstalling(true);
    parts_.view.processMessages();
    if (anyFlag(parts_.state.flags)) {
        return;  // cancelled between two steps
    }
    const int current = platform::intOr(reports_.code(), kNotANumberInLoop);
    // In memory, 120 names the final step still to run: only its report ticks "installed".
    showStoredProgress(parts_.view,
                       std::to_string(current == kInstalled ? kInstalled - 1 : current));

    const StepRow* row = findStep(current);
    if (row == nullptr) {
        parts_.state.flags.failed = true;
        details_ = failureDetails(current / 10,
                                  say(parts_.window, texts::kNoStepContinues, {reports_.code()}));
        tick(current);
        return;
    }
    runsOfRow_ = row == lastRow_ ? runsOfRow_ + 1 : 1;
    lastRow_ = row;
    if (runsOfRow_ > kMaxRunsOfOneStep) {
        parts_.state.flags.failed = true;
        details_ = failureDetails(row->stage, say(parts_.window, texts::kTriedTimes,
                                                  {lastWhy_, std::to_string(kMaxRunsOfOneStep)}));
        return;
    }
    const bool ran = runStep(*row, current);
    const InstallFlags& flags = parts_.state.flags;
    const bool stays = findStep(platform::intOr(reports_.code(), kNotANumberInLoop)) == row;
    if (!ran || flags.failed || (stays && !flags.done)) {
        // A step that failed, was cut short, or runs again is not done: the heading keeps
        // naming it.
        parts_.view.showStageHeading(stageName(row->stage));
        return;
    }
    tick(current);
}

std::string InstallSequence::nextCaption() const {
    // The caption without the arrows that decorate it ("< Back", "Next >").
    const std::string caption = parts_.view.text(WindowText::NextButton);
    const auto first = caption.find_first_not_of("<> ");
    if (first == std::string::npos) {
        return "Next";
    }
    return caption.substr(first, caption.find_last_not_of("<> ") - first + 1);
}

std::string InstallSequence::whatNextDoes() const {
    const int next = continuesAt(reports_.code());
    if (next == 0 || next == 10) {
        return say(parts_.window, texts::kNextNewInstallation, {nextCaption()});
    }
    const bool stopped = parts_.state.flags.cancelled && !parts_.state.flags.failed;
    return say(parts_.window, stopped ? texts::kNextContinuesAfterStop : texts::kNextContinuesAt,
               {stageName(findStep(next)->stage), nextCaption()});
}

void InstallSequence::endRun() {
    parts_.window.setInstalling(false);
    const InstallFlags& flags = parts_.state.flags;
    const bool installed = flags.done && !flags.failed;
    events_->runEnded(flags.failed      ? "failed"
                      : flags.cancelled ? "cancelled"
                                        : "installed",
                      reports_.stored());
    if (flags.failed) {
        // The reason stays in view once the error window is closed.
        for (const std::string& line : details_) {
            parts_.view.addInstallInformation(line);
        }
    }
    if (!installed) {
        parts_.view.addInstallInformation(whatNextDoes());
    }
    if (flags.failed) {
        std::vector<std::string> lines = details_;
        lines.insert(lines.end(), warnings_.begin(), warnings_.end());
        lines.push_back(whatNextDoes());
        parts_.window.showErrorWindow(lines);
    }
    if (installed) {
        parts_.window.showInfoWindow(warnings_);
        parts_.view.terminate();  // closing the information window ends the program
    }
}

void InstallSequence::run() {
    try {
        events_->runStarted(reports_.stored());
        startRun();
        while (!anyFlag(parts_.state.flags)) {
            pass();
        }
    } catch (const WorkStopped&) {
        parts_.state.flags.cancelled = true;
    } catch (const std::exception& e) {
        // Nothing more is reported: the stored code stays, so Next resumes where this run
        // stopped.
        parts_.state.flags.failed = true;
        if (details_.empty()) {
            details_ = {e.what()};
        }
    }
    endRun();
}

}  // namespace tillsetup
