#include "app/error_window_widget.h"

#include <algorithm>

#include <QFontMetrics>
#include <QFrame>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTextDocument>
#include <QTextLayout>

namespace tillsetup {
namespace {

QFont pixelFont(int pixels) {
    QFont font;
    font.setPixelSize(pixels);
    return font;
}

// The window's layout at its smallest; the text's box grows below it, and all beneath moves down.
constexpr int kWidth = 526;
constexpr int kHeight = 246;
constexpr int kPanelHeight = 161;
constexpr int kTextWidth = 345;
constexpr int kTextHeight = 73;
constexpr int kHelpdeskTop = 96;
constexpr int kHintTop = 126;
constexpr int kButtonWidth = 121;
constexpr int kButtonHeight = 40;
// Room kept on the screen for the window's frame and title.
constexpr int kScreenMargin = 80;

}  // namespace

ErrorWindowWidget::ErrorWindowWidget(QWidget* parent) : QDialog(parent) {
    setObjectName("errorWindow");
    setWindowTitle("Fout");
    setFixedSize(kWidth, kHeight);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    setStyleSheet("QDialog#errorWindow { background: white; }");

    panel_ = new QFrame(this);
    auto* panel = panel_;
    panel->setObjectName("errorPanel");
    panel->setGeometry(30, 16, 465, kPanelHeight);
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
    fitText();
}

void ErrorWindowWidget::fitText() {
    // The whole reason is read without scrolling: the box grows with the text, within the
    // screen; beyond that it scrolls.
    // Measured as the box lays it out: its own line spacing, wrapped at its viewport's width,
    // which its scroll bar narrows while it is laid out at the smaller size.
    const int margin = static_cast<int>(details_->document()->documentMargin());
    const int width = kTextWidth - 2 * details_->frameWidth() - 2 * margin -
                      details_->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    const QFontMetrics metrics(details_->font());
    QTextOption wrapping;
    wrapping.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    int lines = 0;
    for (const QString& paragraph : details_->toPlainText().split('\n')) {
        QTextLayout layout(paragraph, details_->font());
        layout.setTextOption(wrapping);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(width);
            ++lines;
        }
        layout.endLayout();
    }
    const int needed = lines * metrics.lineSpacing() + 2 * (details_->frameWidth() + margin) + 4;
    const QScreen* shownOn = screen();
    const int room =
        shownOn != nullptr ? shownOn->availableGeometry().height() - kScreenMargin : kHeight * 3;
    const int extra = std::clamp(needed - kTextHeight, 0, std::max(0, room - kHeight));

    setFixedSize(kWidth, kHeight + extra);
    panel_->setGeometry(30, 16, 465, kPanelHeight + extra);
    details_->setGeometry(16, 12, kTextWidth, kTextHeight + extra);
    helpdeskLabel_->setGeometry(16, kHelpdeskTop + extra, 430, 24);
    infoLabel_->setGeometry(16, kHintTop + extra, 430, 20);
    closeButton_->setGeometry(kWidth - kButtonWidth - 30, kHeight + extra - kButtonHeight - 16,
                              kButtonWidth, kButtonHeight);
}

int ErrorWindowWidget::showModal(const ErrorWindowContent& content) {
    apply(content);
    return exec();
}

void ErrorWindowWidget::closeClicked() {
    reject();
}

}  // namespace tillsetup
