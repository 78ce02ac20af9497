/*
 * Shows the program's messages and questions as modal Qt boxes over one parent widget, and hands
 * choices and errors to the project's own windows.
 */
#include "app/qt_dialogs.h"

#include <QApplication>
#include <QMessageBox>

#include "app/choice_dialog.h"
#include "app/error_window_widget.h"

namespace tillsetup {

void QtDialogs::message(const std::string& text) {
    QMessageBox::information(parent_, QApplication::applicationDisplayName(),
                             QString::fromStdString(text));
}

std::unique_ptr<QMessageBox> questionBox(QWidget* parent, const std::string& question) {
    return std::make_unique<QMessageBox>(
        QMessageBox::Question, QApplication::applicationDisplayName(),
        QString::fromStdString(question), QMessageBox::Yes | QMessageBox::No, parent);
}

// exec() blocks until the box is answered; anything but Yes counts as no.
bool QtDialogs::confirm(const std::string& question) {
    return questionBox(parent_, question)->exec() == QMessageBox::Yes;
}

DialogButton QtDialogs::custom(const CustomDialog& dialog) {
    return showChoiceDialog(dialog, parent_);
}

// Does nothing until an error window is set.
void QtDialogs::errorWindow(const ErrorWindowContent& content) {
    if (errorWindow_ != nullptr) {
        errorWindow_->showModal(content);
    }
}

}  // namespace tillsetup
