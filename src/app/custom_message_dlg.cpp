/*
 * Builds a message box from a CustomDialog, shows it and finds which of the caller's buttons
 * closed it. Buttons are added in the caller's order and captions are matched to them by position.
 * The same button translation serves both ends: creating the Qt buttons and comparing the clicked
 * one with the caller's list.
 */
#include "app/custom_message_dlg.h"

#include <QAbstractButton>
#include <QMessageBox>
#include <QPushButton>

namespace tillsetup {
namespace {

QMessageBox::StandardButton toStandard(DialogButton button) {
    switch (button) {
        case DialogButton::Yes:
            return QMessageBox::Yes;
        case DialogButton::No:
            return QMessageBox::No;
        case DialogButton::Ok:
            return QMessageBox::Ok;
        case DialogButton::Cancel:
            return QMessageBox::Cancel;
        case DialogButton::Abort:
            return QMessageBox::Abort;
        case DialogButton::Retry:
            return QMessageBox::Retry;
        case DialogButton::Ignore:
            return QMessageBox::Ignore;
        case DialogButton::All:
            return QMessageBox::YesToAll;
        case DialogButton::NoToAll:
            return QMessageBox::NoToAll;
        case DialogButton::YesToAll:
            return QMessageBox::YesToAll;
        case DialogButton::Help:
            return QMessageBox::Help;
    }
    // Reached only by a value that has no case above. Leaving out a default label lets compilers
    // warn when a new enumerator is not handled.
    return QMessageBox::Ok;
}

QMessageBox::Icon toIcon(DialogType type) {
    switch (type) {
        case DialogType::Warning:
            return QMessageBox::Warning;
        case DialogType::Error:
            return QMessageBox::Critical;
        case DialogType::Information:
            return QMessageBox::Information;
        case DialogType::Confirmation:
            return QMessageBox::Question;
        case DialogType::Custom:
            return QMessageBox::NoIcon;
    }
    return QMessageBox::NoIcon;
}

}  // namespace

// The caller owns the box. With a parent given, the box must be destroyed before that parent,
// which would otherwise delete it as well.
std::unique_ptr<QMessageBox> buildCustomMessageDlg(const CustomDialog& dialog, QWidget* parent) {
    auto box = std::make_unique<QMessageBox>(
        toIcon(dialog.type), QString::fromStdString(dialog.caption),
        QString::fromStdString(dialog.message), QMessageBox::NoButton, parent);
    box->setWindowFlag(Qt::WindowStaysOnTopHint, true);
    std::size_t index = 0;
    for (const DialogButton button : dialog.buttons) {
        QPushButton* push = box->addButton(toStandard(button));
        // There may be fewer captions than buttons: with three buttons and two captions the third
        // keeps Qt's own text. Surplus captions are ignored.
        if (index < dialog.captions.size()) {
            push->setText(QString::fromStdString(dialog.captions[index]));
        }
        ++index;
    }
    return box;
}

DialogButton CustomMessageDlg(const CustomDialog& dialog, QWidget* parent) {
    auto box = buildCustomMessageDlg(dialog, parent);
    box->exec();
    const auto pressed = box->standardButton(box->clickedButton());
    for (const DialogButton button : dialog.buttons) {
        if (toStandard(button) == pressed) {
            return button;
        }
    }
    // No listed button matched, as when the box closed without a clicked button.
    return DialogButton::Cancel;
}

}  // namespace tillsetup
