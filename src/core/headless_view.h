/*
 * Keeps the window's state in plain members, so that the installation logic runs the same with no
 * window on screen. What a setter stores, the matching getter gives back; values not yet set read
 * as defaults that stand for a freshly opened window. The class stays abstract: dialogs, message
 * processing, the clipboard, opening documents and terminating are left to derived classes. There
 * is no locking, so calls from several threads need their own order.
 */
#pragma once

#include <array>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/view.h"

namespace tillsetup {

// A view without widgets that keeps what the logic shows (texts, the chosen kind, stages,
// progress) so that the logic can read it back. The unattended mode's view and the tests' fake
// add the dialogs and the message processing.
class HeadlessView : public View {
public:
    [[nodiscard]] Page currentPage() const override { return page_; }
    void showPage(Page page) override { page_ = page; }
    [[nodiscard]] std::string text(WindowText which) const override;
    void setText(WindowText which, const std::string& text) override { texts_[which] = text; }
    [[nodiscard]] bool buttonEnabled(WizardButton button) const override;
    void enableButton(WizardButton button, bool enabled) override {
        buttonsEnabled_[button] = enabled;
    }
    [[nodiscard]] std::string stationKey() const override { return stationKey_; }
    void setStationKey(const std::string& key) override { stationKey_ = key; }
    [[nodiscard]] std::vector<std::string> stationSummary() const override { return summary_; }
    void showStationSummary(const std::vector<std::string>& lines) override { summary_ = lines; }
    [[nodiscard]] std::optional<InstallKind> installKind() const override { return kind_; }
    // Stored without consulting offered_, so a caller that cares must ask installKindOffered
    // first. Likewise, ending the offer of the chosen kind leaves it chosen until
    // withdrawInstallKind is called.
    void chooseInstallKind(InstallKind kind) override { kind_ = kind; }
    void withdrawInstallKind(InstallKind kind) override;
    [[nodiscard]] bool installKindOffered(InstallKind kind) const override;
    void offerInstallKind(InstallKind kind, bool offered) override { offered_[kind] = offered; }
    [[nodiscard]] bool stageDone(int stage) const override;
    void showStageDone(int stage, bool done) override;
    [[nodiscard]] std::string stageName(int stage) const override;
    void nameStage(int stage, const std::string& name) override;
    [[nodiscard]] std::string stageHeading() const override { return heading_; }
    void showStageHeading(const std::string& text) override { heading_ = text; }
    [[nodiscard]] std::vector<std::string> installInformation() const override {
        return information_;
    }
    // Replaces all earlier lines, whereas addInstallInformation appends to them.
    void showInstallInformation(const std::vector<std::string>& lines) override {
        information_ = lines;
    }
    void addInstallInformation(const std::string& line) override { information_.push_back(line); }
    void setProgressMaximum(Progress which, long long maximum) override;
    void showProgress(Progress which, long long position) override;
    [[nodiscard]] long long progress(Progress which) const override;
    [[nodiscard]] long long progressMaximum(Progress which) const override;
    void setProgressShown(Progress which, bool shown) override;
    // Not part of View, which can set this state but not ask for it; only code that holds a
    // HeadlessView can read it.
    [[nodiscard]] bool progressShown(Progress which) const;

private:
    struct Stage {
        bool done = false;
        std::string name;
    };

    // The pair of overloads lets const getters and setters share one range check; both throw
    // std::out_of_range for a number outside 1 to kStageCount.
    [[nodiscard]] Stage& stage(int number);
    [[nodiscard]] const Stage& stage(int number) const;

    Page page_ = Page::Key;
    std::map<WindowText, std::string> texts_;
    // Holds only buttons that were set; one without an entry counts as enabled.
    std::map<WizardButton, bool> buttonsEnabled_;
    std::string stationKey_;
    std::vector<std::string> summary_;
    // As the window opens: a new installation is the choice, continuing is not offered.
    std::optional<InstallKind> kind_ = InstallKind::New;
    // Only Continue needs an entry, because a kind without one counts as offered.
    std::map<InstallKind, bool> offered_{{InstallKind::Continue, false}};
    std::string heading_;
    std::vector<std::string> information_;
    std::array<Stage, kStageCount> stages_{};
    // Maximum and position are stored independently, with no clamping: a position of 150 against a
    // maximum of 100 reads back as 150. Without an entry they read as 100 and 0.
    std::map<Progress, long long> maximum_;
    std::map<Progress, long long> position_;
    std::map<Progress, bool> shown_;
};

}  // namespace tillsetup
