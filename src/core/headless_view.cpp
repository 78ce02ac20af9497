/*
 * Implements the HeadlessView members that need a default or a range check. Map getters go through
 * lookup, which gives a default for a key not yet set and leaves the map unchanged. Stage members
 * go through stage(), which relies on stageIndex to refuse numbers outside the range.
 */
#include "core/headless_view.h"

#include <stdexcept>

namespace tillsetup {
namespace {

// Value is deduced from the fallback alone, so the fallback must have the stored type: a plain 0
// instead of 0LL would make it int and narrow a stored long long.
template <typename Map, typename Key, typename Value>
Value lookup(const Map& map, const Key& key, Value fallback) {
    const auto found = map.find(key);
    return found == map.end() ? fallback : found->second;
}

// Stage 1 gives index 0 and stage 12 gives 11; 0 and 13 throw. The check comes before the cast
// because -1 would turn into a huge unsigned value.
std::size_t stageIndex(int stage) {
    if (stage < 1 || stage > kStageCount) {
        throw std::out_of_range("stage " + std::to_string(stage));
    }
    return static_cast<std::size_t>(stage - 1);
}

}  // namespace

std::string HeadlessView::text(WindowText which) const {
    return lookup(texts_, which, std::string());
}

bool HeadlessView::buttonEnabled(WizardButton button) const {
    return lookup(buttonsEnabled_, button, true);
}

// Withdrawing a kind other than the chosen one changes nothing, and offered_ is not touched in
// either case.
void HeadlessView::withdrawInstallKind(InstallKind kind) {
    if (kind_ == kind) {
        kind_.reset();
    }
}

bool HeadlessView::installKindOffered(InstallKind kind) const {
    return lookup(offered_, kind, true);
}

HeadlessView::Stage& HeadlessView::stage(int number) {
    return stages_.at(stageIndex(number));
}

const HeadlessView::Stage& HeadlessView::stage(int number) const {
    return stages_.at(stageIndex(number));
}

bool HeadlessView::stageDone(int number) const {
    return stage(number).done;
}

void HeadlessView::showStageDone(int number, bool done) {
    stage(number).done = done;
}

std::string HeadlessView::stageName(int number) const {
    return stage(number).name;
}

void HeadlessView::nameStage(int number, const std::string& name) {
    stage(number).name = name;
}

void HeadlessView::setProgressMaximum(Progress which, long long maximum) {
    maximum_[which] = maximum;
}

void HeadlessView::showProgress(Progress which, long long position) {
    position_[which] = position;
}

long long HeadlessView::progress(Progress which) const {
    return lookup(position_, which, 0LL);
}

long long HeadlessView::progressMaximum(Progress which) const {
    return lookup(maximum_, which, 100LL);
}

void HeadlessView::setProgressShown(Progress which, bool shown) {
    shown_[which] = shown;
}

bool HeadlessView::progressShown(Progress which) const {
    return lookup(shown_, which, true);
}

}  // namespace tillsetup
