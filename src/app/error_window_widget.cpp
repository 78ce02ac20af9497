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
    setObjectName("frmErrwindow");
    setWindowTitle("Fout");
    setFixedSize(526, 246);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    setStyleSheet("QDialog#frmErrwindow { background: white; }");

    auto* panel = new QFrame(this);
    panel->setObjectName("paError");
    panel->setGeometry(30, 16, 465, 161);
    panel->setStyleSheet("QFrame#paError { background: #d8d8d8; }");

    memInfo_ = new QPlainTextEdit(panel);
    memInfo_->setObjectName("memInfo");
    memInfo_->setGeometry(16, 12, 345, 73);
    memInfo_->setFrameStyle(QFrame::NoFrame);
    // Read-only yet enabled, so that a long text (a database location has no blanks) wraps
    // anywhere and can be scrolled, selected and copied.
    memInfo_->setReadOnly(true);
    memInfo_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    memInfo_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    memInfo_->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    memInfo_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    memInfo_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    memInfo_->setFont(pixelFont(15));
    memInfo_->setStyleSheet("QPlainTextEdit { background: transparent; color: black; }");
    memInfo_->setPlainText("Er is een fout opgetreden bij de installatie van de kassa:");

    lblContactCv_ = new QLabel("Please Contact Helpdesk  Corvane !!!", panel);
    lblContactCv_->setObjectName("lblContactCv");
    lblContactCv_->setGeometry(16, 96, 430, 24);
    lblContactCv_->setFont(pixelFont(15));

    lblInfo_ = new QLabel(panel);
    lblInfo_->setObjectName("lblInfo");
    lblInfo_->setGeometry(16, 126, 430, 20);

    btClose_ = new QPushButton("Sluiten", this);
    btClose_->setObjectName("btClose");
    btClose_->setGeometry(526 - 121 - 30, 246 - 40 - 16, 121, 40);
    btClose_->setFlat(true);
    btClose_->setAutoFillBackground(true);
    connect(btClose_, &QPushButton::clicked, this, &ErrorWindowWidget::closeClicked);
}

void ErrorWindowWidget::apply(const ErrorWindowContent& content) {
    setWindowTitle(QString::fromStdString(content.caption));
    QStringList lines;
    for (const auto& line : content.lines) {
        lines << QString::fromStdString(line);
    }
    memInfo_->setPlainText(lines.join('\n'));
    btClose_->setText(QString::fromStdString(content.closeCaption));
    lblContactCv_->setVisible(content.helpdeskVisible);
}

int ErrorWindowWidget::showModal(const ErrorWindowContent& content) {
    apply(content);
    return exec();
}

void ErrorWindowWidget::closeClicked() {
    reject();
}

}  // namespace tillsetup
