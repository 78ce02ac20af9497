/*
 * Stands between the installation's logic and the real window: it offers the same View interface,
 * so the logic need not know that it is being followed. Most calls are forwarded unchanged and
 * leave no trace here. Messages, error windows and progress are also told to the events object,
 * and message processing is combined with a stop condition. The only state of its own is that
 * condition and what has been told about each progress bar; everything that can be read back comes
 * from the wrapped view.
 */
#pragma once

#include <chrono>
#include <functional>
#include <map>
#include <utility>

#include "core/view.h"
#include "install/install_events.h"

namespace tillsetup {

// The view as the logic sees it, told to the installation's followers on the way: the texts
// shown as messages and error windows, each file transfer's size and duration (the download's
// progress runs from 0 to the file's size), and the transfers' and the fill's progress in tenths.
// Its message processing also says stop once a stop was asked for, whatever the window says.
class ObservedView final : public View {
public:
    // Both objects are held by reference and not owned, so they must outlive this one.
    ObservedView(View& view, InstallEvents& events) : view_(view), events_(events) {}

    // Asked after each processing of the window's messages: true once the work is to stop.
    void stopWhen(std::function<bool()> stopRequested) {
        // Replaces an earlier condition; an empty function takes it away again, because
        // processMessages() tests for one before calling it.
        stopRequested_ = std::move(stopRequested);
    }

    void showMessage(const std::string& text) override;
    // Questions and the answers to them pass through untold: the followers get no event for them,
    // here or in askChoice().
    bool askConfirmation(const std::string& question) override {
        return view_.askConfirmation(question);
    }
    DialogButton askChoice(const CustomDialog& dialog) override { return view_.askChoice(dialog); }
    void showErrorWindow(const ErrorWindowContent& content) override;
    bool processMessages() override;
    [[nodiscard]] Page currentPage() const override { return view_.currentPage(); }
    void showPage(Page page) override { view_.showPage(page); }
    [[nodiscard]] std::string text(WindowText which) const override { return view_.text(which); }
    // Texts set on the page are not events either; a text meant for the followers has to go
    // through showMessage() or showErrorWindow().
    void setText(WindowText which, const std::string& text) override { view_.setText(which, text); }
    [[nodiscard]] bool buttonEnabled(WizardButton button) const override {
        return view_.buttonEnabled(button);
    }
    void enableButton(WizardButton button, bool enabled) override {
        view_.enableButton(button, enabled);
    }
    [[nodiscard]] std::string stationKey() const override { return view_.stationKey(); }
    void setStationKey(const std::string& key) override { view_.setStationKey(key); }
    [[nodiscard]] std::vector<std::string> stationSummary() const override {
        return view_.stationSummary();
    }
    void showStationSummary(const std::vector<std::string>& lines) override {
        view_.showStationSummary(lines);
    }
    [[nodiscard]] std::optional<InstallKind> installKind() const override {
        return view_.installKind();
    }
    void chooseInstallKind(InstallKind kind) override { view_.chooseInstallKind(kind); }
    void withdrawInstallKind(InstallKind kind) override { view_.withdrawInstallKind(kind); }
    [[nodiscard]] bool installKindOffered(InstallKind kind) const override {
        return view_.installKindOffered(kind);
    }
    void offerInstallKind(InstallKind kind, bool offered) override {
        view_.offerInstallKind(kind, offered);
    }
    [[nodiscard]] bool stageDone(int stage) const override { return view_.stageDone(stage); }
    void showStageDone(int stage, bool done) override { view_.showStageDone(stage, done); }
    [[nodiscard]] std::string stageName(int stage) const override { return view_.stageName(stage); }
    void nameStage(int stage, const std::string& name) override { view_.nameStage(stage, name); }
    [[nodiscard]] std::string stageHeading() const override { return view_.stageHeading(); }
    void showStageHeading(const std::string& text) override { view_.showStageHeading(text); }
    [[nodiscard]] std::vector<std::string> installInformation() const override {
        return view_.installInformation();
    }
    void showInstallInformation(const std::vector<std::string>& lines) override {
        view_.showInstallInformation(lines);
    }
    void addInstallInformation(const std::string& line) override {
        view_.addInstallInformation(line);
    }
    void setProgressMaximum(Progress which, long long maximum) override;
    void showProgress(Progress which, long long position) override;
    // Read from the window, not from the followed copy, so the logic sees what the view itself
    // holds.
    [[nodiscard]] long long progress(Progress which) const override {
        return view_.progress(which);
    }
    [[nodiscard]] long long progressMaximum(Progress which) const override {
        return view_.progressMaximum(which);
    }
    // Hiding or showing a bar leaves its followed state alone: the tenths go on from where they
    // were.
    void setProgressShown(Progress which, bool shown) override {
        view_.setProgressShown(which, shown);
    }
    void setClipboardText(const std::string& text) override { view_.setClipboardText(text); }
    bool openDocument(const std::string& target) override { return view_.openDocument(target); }
    // Forwarded only. It does not set the stop condition, so processMessages() still depends on
    // the window's answer and on stopWhen().
    void terminate() override { view_.terminate(); }

private:
    // What has been told about one bar since its maximum was last set. setProgressMaximum()
    // replaces the whole record, and showProgress() moves it on.
    struct Followed {
        // Zero or less means that the bar is not followed: its positions reach the window but no
        // event.
        long long maximum = 0;
        int tenth = -1;  // the last tenth told
        // Taken from the steady clock, so a change of the system time during a transfer cannot
        // bend the duration.
        std::chrono::steady_clock::time_point started{};
        // True from setting the download's maximum until its end is told; the other bars never
        // have it set.
        bool transferring = false;
    };

    View& view_;
    InstallEvents& events_;
    std::function<bool()> stopRequested_;
    // One record per bar, made on first use. A bar whose position is shown before its maximum gets
    // the default record, which tells nothing.
    std::map<Progress, Followed> followed_;
};

}  // namespace tillsetup
