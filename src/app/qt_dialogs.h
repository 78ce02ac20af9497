#pragma once

#include <memory>

#include "app/dialogs.h"

class QMessageBox;
class QWidget;

namespace tillsetup {

class ErrorWindowWidget;

// The Yes/No question box of confirm(), not yet shown; its buttons speak the toolkit's language.
[[nodiscard]] std::unique_ptr<QMessageBox> questionBox(QWidget* parent,
                                                       const std::string& question);

// The real modal dialogs: the toolkit's message boxes and the error window.
class QtDialogs final : public Dialogs {
public:
    QtDialogs() = default;
    void setParent(QWidget* parent) { parent_ = parent; }
    void setErrorWindow(ErrorWindowWidget* window) { errorWindow_ = window; }

    void message(const std::string& text) override;
    bool confirm(const std::string& question) override;
    DialogButton custom(const CustomDialog& dialog) override;
    void errorWindow(const ErrorWindowContent& content) override;

private:
    QWidget* parent_ = nullptr;
    ErrorWindowWidget* errorWindow_ = nullptr;
};

}  // namespace tillsetup
