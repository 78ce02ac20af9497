#include "install/install_sequence.h"

#include <algorithm>
#include <chrono>

#include "install/kill_process.h"
#include "install/progress_display.h"
#include "transfer/helpers.h"

namespace tillsetup {
namespace {

constexpr int kStageBoxes = 12;
constexpr int kNotANumberStart = 0;
constexpr int kNotANumberInLoop = 99;

// The POS programs that must not run while their files are replaced.
constexpr const char* kPosPrograms[] = {"orvacaisse.exe", "tpos.exe", "catalog.exe",
                                        "receipts.exe"};

bool anyFlag(const InstallFlags& flags) {
    return flags.InstallError || flags.InstallCancelled || flags.InstallDone;
}

}  // namespace

InstallSequence::InstallSequence(InstallParts parts)
    : p_(std::move(parts)), reports_(p_.dm, p_.state), steps_(p_) {}

void InstallSequence::setEvents(InstallEvents& events) {
    events_ = &events;
    reports_.setEvents(events);
}

StepResult InstallSequence::judge(const StepRow& row) const {
    if (p_.state.flags.InstallError) {
        return StepResult::Failed;
    }
    const int code = StrToIntDef(reports_.code(), kNotANumberInLoop);
    const bool entry = std::find(row.entries.begin(), row.entries.end(), code) != row.entries.end();
    return entry && !p_.state.flags.InstallDone ? StepResult::Repeats : StepResult::Ok;
}

void InstallSequence::startRun() {
    p_.window.Setis_installing(false);
    try {
        for (const char* program : kPosPrograms) {
            KillProcessByName(p_.os.processes(), program);
        }
    } catch (const std::exception&) {
        // A program that cannot be ended shows itself when its files are replaced.
    }
    p_.state.flags = {};
    lastRow_ = nullptr;
    runsOfRow_ = 0;
    lastWhy_.clear();
    details_.clear();

    switch (StrToIntDef(reports_.code(), kNotANumberStart)) {
        case 68:
            reports_.setCode(60);
            reports_.report(60);
            break;
        case 120:
            reports_.setCode(10);
            resetprogress(p_.view);
            showprogress(p_.view, "10");
            p_.window.checkbuttons();
            reports_.report(10);
            break;
        default:
            break;
    }
    if (p_.view.isChecked(Control::rbNewInstall)) {
        reports_.setCode(10);
    }
}

void InstallSequence::tick(int code) {
    const int box = code / 10;
    const int rest = code % 10;
    if (box < 1 || box > kStageBoxes || (rest != 0 && rest != 8 && rest != 9)) {
        return;
    }
    p_.view.setStageChecked(box, true);
    p_.view.setCaption(Control::LInfos, p_.view.stageCaption(std::min(box + 1, kStageBoxes)));
}

std::vector<std::string> InstallSequence::failureDetails(int code, const std::string& why) const {
    const int box = std::clamp(code / 10, 1, kStageBoxes);
    const std::string stage = p_.view.stageCaption(box);
    std::vector<std::string> details{(stage.empty() ? "Step " + std::to_string(box) : stage) +
                                     " (status " + reports_.code() + ")"};
    if (!why.empty()) {
        details.push_back(why);
    }
    return details;
}

void InstallSequence::pass() {
    p_.window.Setis_installing(true);
    p_.view.processMessages();
    if (anyFlag(p_.state.flags)) {
        return;  // cancelled between two steps
    }
    const int current = StrToIntDef(reports_.code(), kNotANumberInLoop);
    showprogress(p_.view, std::to_string(current));

    const StepRow* row = findStep(current);
    if (row == nullptr) {
        p_.state.flags.InstallError = true;
        details_ = failureDetails(current,
                                  "No step continues from this status: choose a new installation.");
        tick(current);
        return;
    }
    runsOfRow_ = row == lastRow_ ? runsOfRow_ + 1 : 1;
    lastRow_ = row;
    if (runsOfRow_ > kMaxRunsOfOneStep) {
        p_.state.flags.InstallError = true;
        details_ = failureDetails(
            current, lastWhy_ + " (tried " + std::to_string(kMaxRunsOfOneStep) +
                         " times). Press Next to try again once the cause is removed.");
        return;
    }
    p_.view.setLines(Control::MemInfo, {p_.window.statusInfo(row->textCode)});
    const std::string name = p_.view.stageCaption(row->box);
    events_->stepStarted(current, name);
    const auto started = std::chrono::steady_clock::now();
    StepOutcome outcome(*row, reports_);
    (steps_.*(row->work))(outcome);
    lastWhy_ = outcome.why();
    events_->stepEnded(current, name, judge(*row),
                       std::chrono::duration_cast<std::chrono::milliseconds>(
                           std::chrono::steady_clock::now() - started),
                       lastWhy_);
    if (p_.state.flags.InstallError) {
        details_ = failureDetails(current, lastWhy_);
    }
    tick(current);
}

void InstallSequence::endRun() {
    p_.window.Setis_installing(false);
    const InstallFlags& flags = p_.state.flags;
    events_->runEnded(flags.InstallError       ? "failed"
                      : flags.InstallCancelled ? "cancelled"
                                               : "installed",
                      reports_.code());
    if (p_.state.flags.InstallError) {
        p_.window.showErrorWindow(details_);
    }
    if (p_.state.flags.InstallDone) {
        p_.window.showInfoWindow();
        p_.view.terminate();  // closing the information window ends the program
    }
}

void InstallSequence::Install() {
    try {
        events_->runStarted(reports_.code());
        startRun();
        while (!anyFlag(p_.state.flags)) {
            pass();
        }
    } catch (const std::exception& e) {
        // Nothing is reported: the stored code stays, so Next resumes where this run stopped.
        p_.state.flags.InstallError = true;
        details_ = {e.what()};
    }
    endRun();
}

}  // namespace tillsetup
