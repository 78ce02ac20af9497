#include "app/error_window_widget.h"

#include <QFrame>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

namespace tillsetup {
namespace {

QFont pixelFont(int pixels) {
    QFont font;
    font.setPixelSize(pixels);
    return font;
}

}  // namespace

ErrorWindowWidget::ErrorWindowWidget(QWidget* parent) : QDialog(parent) {
    setObjectName("errorWindow");
    setWindowTitle("Fout");
    setFixedSize(526, 246);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    setStyleSheet("QDialog#errorWindow { background: white; }");

    auto* panel = new QFrame(this);
    panel->setObjectName("errorPanel");
    panel->setGeometry(30, 16, 465, 161);
    panel->setStyleSheet("QFrame#errorPanel { background: #d8d8d8; }");

    details_ = new QPlainTextEdit(panel);
    details_->setObjectName("errorDetails");
    details_->setGeometry(16, 12, 345, 73);
    details_->setFrameStyle(QFrame::NoFrame);
    // Read-only yet enabled, so that a long text (a database location has no blanks) wraps
    // anywhere and can be scrolled, selected and copied.
    details_->setReadOnly(true);
    details_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    details_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    details_->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    details_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    details_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    details_->setFont(pixelFont(15));
    details_->setStyleSheet("QPlainTextEdit { background: transparent; color: black; }");
    details_->setPlainText("Er is een fout opgetreden bij de installatie van de kassa:");

    helpdeskLabel_ = new QLabel("Please Contact Helpdesk  Corvane !!!", panel);
    helpdeskLabel_->setObjectName("helpdesk");
    helpdeskLabel_->setGeometry(16, 96, 430, 24);
    helpdeskLabel_->setFont(pixelFont(15));

    infoLabel_ = new QLabel(panel);
    infoLabel_->setObjectName("errorHint");
    infoLabel_->setGeometry(16, 126, 430, 20);

    closeButton_ = new QPushButton("Sluiten", this);
    closeButton_->setObjectName("close");
    closeButton_->setGeometry(526 - 121 - 30, 246 - 40 - 16, 121, 40);
    closeButton_->setFlat(true);
    closeButton_->setAutoFillBackground(true);
    connect(closeButton_, &QPushButton::clicked, this, &ErrorWindowWidget::closeClicked);
}

void ErrorWindowWidget::apply(const ErrorWindowContent& content) {
    setWindowTitle(QString::fromStdString(content.caption));
    QStringList lines;
    for (const auto& line : content.lines) {
        lines << QString::fromStdString(line);
    }
    details_->setPlainText(lines.join('\n'));
    closeButton_->setText(QString::fromStdString(content.closeCaption));
    helpdeskLabel_->setText(QString::fromStdString(content.helpdeskLine));
    helpdeskLabel_->setVisible(content.helpdeskVisible);
}

int ErrorWindowWidget::showModal(const ErrorWindowContent& content) {
    apply(content);
    return exec();
}

void ErrorWindowWidget::closeClicked() {
    reject();
}

}  // namespace tillsetup
