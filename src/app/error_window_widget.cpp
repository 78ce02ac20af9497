#include "app/error_window_widget.h"

#include <algorithm>

#include <QFontMetrics>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTextDocument>
#include <QTextLayout>
#include <QVBoxLayout>

namespace tillsetup {
namespace {

QFont pixelFont(int pixels) {
    QFont font;
    font.setPixelSize(pixels);
    return font;
}

// The window at its smallest (526 x 246); the text's box grows below its first height, and the
// layout moves all beneath it down and makes the window as tall as that needs.
constexpr int kHeight = 246;
constexpr int kPanelWidth = 465;
constexpr int kTextWidth = 345;
constexpr int kTextHeight = 73;
constexpr int kLabelWidth = 430;
constexpr int kButtonWidth = 121;
constexpr int kButtonHeight = 40;
// Room kept on the screen for the window's frame and title.
constexpr int kScreenMargin = 80;

// A label of the panel that wraps a long text and grows downwards with it.
QLabel* wrappingLabel(const QString& name, int height, QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setFixedWidth(kLabelWidth);
    label->setMinimumHeight(height);
    label->setWordWrap(true);
    return label;
}

}  // namespace

ErrorWindowWidget::ErrorWindowWidget(QWidget* parent) : QDialog(parent) {
    setObjectName("errorWindow");
    setWindowTitle("Fout");
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    setStyleSheet("QDialog#errorWindow { background: white; }");

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(30, 16, 30, 16);
    column->setSpacing(0);
    // The window is as large as its contents: it grows with the text's box.
    column->setSizeConstraint(QLayout::SetFixedSize);

    auto* panel = new QFrame(this);
    panel->setObjectName("errorPanel");
    panel->setFixedWidth(kPanelWidth);
    panel->setStyleSheet("QFrame#errorPanel { background: #d8d8d8; }");
    auto* panelColumn = new QVBoxLayout(panel);
    panelColumn->setContentsMargins(16, 12, 19, 15);
    panelColumn->setSpacing(0);

    details_ = new QPlainTextEdit(panel);
    details_->setObjectName("errorDetails");
    details_->setFixedSize(kTextWidth, kTextHeight);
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

    panelColumn->addWidget(details_);
    panelColumn->addSpacing(11);

    helpdeskLabel_ = wrappingLabel("helpdesk", 24, panel);
    helpdeskLabel_->setText("Please Contact Helpdesk  Corvane !!!");
    helpdeskLabel_->setFont(pixelFont(15));
    // Hidden in the information kind, it keeps its place: the hint stays where it was.
    QSizePolicy keepsRoom = helpdeskLabel_->sizePolicy();
    keepsRoom.setRetainSizeWhenHidden(true);
    helpdeskLabel_->setSizePolicy(keepsRoom);
    panelColumn->addWidget(helpdeskLabel_);
    panelColumn->addSpacing(6);

    infoLabel_ = wrappingLabel("errorHint", 20, panel);
    panelColumn->addWidget(infoLabel_);

    // The panel ends a pixel short of the button's right edge.
    auto* panelRow = new QHBoxLayout;
    panelRow->addWidget(panel);
    panelRow->addSpacing(1);
    column->addLayout(panelRow);
    column->addSpacing(13);

    closeButton_ = new QPushButton("Sluiten", this);
    closeButton_->setObjectName("close");
    closeButton_->setFixedSize(kButtonWidth, kButtonHeight);
    column->addWidget(closeButton_, 0, Qt::AlignRight);
    closeButton_->setFlat(true);
    closeButton_->setAutoFillBackground(true);
    connect(closeButton_, &QPushButton::clicked, this, &ErrorWindowWidget::closeClicked);
    column->activate();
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

    details_->setFixedHeight(kTextHeight + extra);
    layout()->activate();
}

int ErrorWindowWidget::showModal(const ErrorWindowContent& content) {
    apply(content);
    return exec();
}

void ErrorWindowWidget::closeClicked() {
    reject();
}

}  // namespace tillsetup
