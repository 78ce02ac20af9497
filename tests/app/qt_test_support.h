#pragma once

#include <gtest/gtest.h>

#include <QWidget>
#include <deque>
#include <string>
#include <vector>

#include "app/dialogs.h"
#include "support/scripted_answers.h"

namespace tillsetup::testing {

// One QApplication for the whole test program, on the offscreen platform.
void ensureQtApplication();

// The window's child of that name; a failure of the test when there is none.
template <typename T>
T* findNamed(const QWidget& window, const char* name) {
    T* found = window.findChild<T*>(name);
    EXPECT_NE(found, nullptr) << name;
    return found;
}

// Dialogs answered by the test instead of a person.
class ScriptedDialogs final : public Dialogs {
public:
    std::vector<std::string> messages;
    std::vector<std::string> questions;
    std::vector<ErrorWindowContent> errorWindows;
    std::vector<CustomDialog> customDialogs;
    std::deque<bool> answers;                // for confirm(); empty answers No
    std::deque<DialogButton> customAnswers;  // for custom(); empty answers the first button

    void message(const std::string& text) override { messages.push_back(text); }
    bool confirm(const std::string& question) override {
        questions.push_back(question);
        return takeAnswer(answers, false);
    }
    DialogButton custom(const CustomDialog& dialog) override {
        customDialogs.push_back(dialog);
        return takeAnswer(customAnswers,
                          dialog.buttons.empty() ? DialogButton::Cancel : dialog.buttons.front());
    }
    void errorWindow(const ErrorWindowContent& content) override {
        errorWindows.push_back(content);
    }
};

}  // namespace tillsetup::testing
