#pragma once

#include <QDialog>

#include "core/view.h"

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace tillsetup {

// The error and information window: prepared for a kind, then shown modally.
class ErrorWindowWidget final : public QDialog {
    Q_OBJECT
public:
    explicit ErrorWindowWidget(QWidget* parent = nullptr);

    // Sets caption, text, close button and helpdesk label; shows nothing.
    void apply(const ErrorWindowContent& content);
    // apply(), then the modal showing.
    int showModal(const ErrorWindowContent& content);

    void closeClicked();

private:
    // Sizes the text's box to the text, within the screen; the layout moves what is below it.
    void fitText();

    QPlainTextEdit* details_;
    QLabel* helpdeskLabel_;
    QLabel* infoLabel_;
    QPushButton* closeButton_;
};

}  // namespace tillsetup
