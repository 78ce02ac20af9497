/*
 * Builds and runs the installer's main window: a stack of three pages for the key, the summary and
 * the installation, above a shared button bar and a status bar. The constructor creates the
 * widgets and records those needed later under their enum values or stage numbers, where the
 * getters and setters find them. Clicks and the Return key go the other way, through lambdas to
 * wizard_, and are dropped while it is null. processMessages() lets running work keep the window
 * alive and returns false when that work should stop. Once the window is closing, dialogs are
 * answered or skipped without being shown.
 */
#include "app/wizard_window.h"

#include <algorithm>

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QClipboard>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStackedWidget>
#include <QStatusBar>
#include <QUrl>
#include <QVBoxLayout>
#include <limits>

#include "app/termination_signals.h"
#include "shell/wizard.h"

namespace tillsetup {
namespace {

constexpr int kClientWidth = 687;
constexpr int kClientHeight = 702;
constexpr int kHeaderHeight = 60;
constexpr int kButtonWidth = 121;
constexpr int kButtonHeight = 40;

// A page: its header across the top, then a column of contents within `margins`. The column's
// widgets are placed by the caller with explicit gaps, so that the pages keep their look at the
// window's first size while texts and the window may grow.
QVBoxLayout* pageColumn(QWidget* page, QLabel* header, const QMargins& margins) {
    auto* outer = new QVBoxLayout(page);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    outer->addWidget(header);
    auto* column = new QVBoxLayout;
    column->setContentsMargins(margins);
    column->setSpacing(0);
    outer->addLayout(column, 1);
    return column;
}

QLabel* headerPanel(const QString& name, const QString& text, QWidget* parent) {
    auto* header = new QLabel(text, parent);
    header->setObjectName(name);
    header->setFixedHeight(kHeaderHeight);
    header->setIndent(16);
    header->setStyleSheet(
        "QLabel { background: #1f4e79; color: white; font-size: 20px; font-weight: bold; }");
    return header;
}

// A label that wraps a text too long for one line and grows downwards with it.
QLabel* wrappingLabel(const QString& name, const QString& text, int height, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setWordWrap(true);
    label->setMinimumHeight(height);
    return label;
}

// A bold label that heads a page's contents.
QLabel* boldLabel(const QString& name, int height, int pixelSize, QWidget* parent) {
    QLabel* label = wrappingLabel(name, {}, height, parent);
    QFont font = label->font();
    font.setPixelSize(pixelSize);
    font.setBold(true);
    label->setFont(font);
    return label;
}

// A memo the program writes and nobody edits.
QPlainTextEdit* readOnlyMemo(const QString& name, QWidget* parent) {
    auto* memo = new QPlainTextEdit(parent);
    memo->setObjectName(name);
    memo->setReadOnly(true);
    return memo;
}

// A widget that is shown and hidden in place: hidden, it keeps its room, so nothing below moves.
void keepRoomWhenHidden(QWidget* widget) {
    QSizePolicy policy = widget->sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    widget->setSizePolicy(policy);
}

QString qs(const std::string& text) {
    return QString::fromStdString(text);
}

// Qt gives an empty memo and a memo with one empty line the same single block and no text. Both
// come back as an empty list, where split() alone would give one empty string. The text "a\n"
// gives two lines, "a" and an empty one.
std::vector<std::string> memoLines(const QPlainTextEdit& memo) {
    std::vector<std::string> lines;
    const QString text = memo.toPlainText();
    if (text.isEmpty() && memo.blockCount() <= 1) {
        return lines;
    }
    for (const QString& line : text.split('\n')) {
        lines.push_back(line.toStdString());
    }
    return lines;
}

// Replaces the whole text. memoLines() reads the same list back, unless a line itself contains a
// newline or the list is a single empty line.
void setMemoLines(QPlainTextEdit& memo, const std::vector<std::string>& lines) {
    QStringList list;
    for (const auto& line : lines) {
        list << qs(line);
    }
    memo.setPlainText(list.join('\n'));
}

}  // namespace

WizardWindow::WizardWindow(Dialogs& dialogs, QWidget* parent)
    : QMainWindow(parent), dialogs_(dialogs) {
    setObjectName("wizardWindow");
    setWindowTitle("TillSetup V6.4");

    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    pages_ = new QStackedWidget(central);  // a page control whose tabs are hidden
    pages_->setObjectName("pages");
    // The position in this list is the page's index in the stack. showKeyPage() uses 0, and
    // currentPage() and showPage() cast between index and Page, so a new order here must be
    // matched in that enum and in the three build calls below.
    const char* pageNames[] = {"keyPage", "summaryPage", "installPage"};
    const int tags[] = {10, 20, 30};
    for (int i = 0; i < 3; ++i) {
        auto* page = new QWidget(pages_);
        page->setObjectName(pageNames[i]);
        page->setProperty("Tag", tags[i]);
        pages_->addWidget(page);
    }
    buildKeyPage(pages_->widget(0));
    buildSummaryPage(pages_->widget(1));
    buildInstallPage(pages_->widget(2));
    layout->addWidget(pages_, 1);

    auto* buttonBar = new QWidget(central);
    buttonBar->setObjectName("buttonBar");
    buildButtonBar(buttonBar);
    layout->addWidget(buttonBar);
    setCentralWidget(central);

    auto* status = new QStatusBar(this);
    status->setObjectName("statusBar");
    status->setSizeGripEnabled(false);
    for (int width : {680, 50}) {
        // Panels wider than the window are clipped, not allowed to widen it.
        auto* panel = new QLabel(status);
        panel->setProperty("panelWidth", width);
        panel->setMinimumWidth(0);
        panel->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        status->addWidget(panel, width);
    }
    setStatusBar(status);

    resize(kClientWidth, kClientHeight + status->sizeHint().height());
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        // rect() starts at 0,0, so its centre is the offset from the window's corner to its
        // middle; subtracting it puts that middle on the centre of the usable screen area.
        move(screen->availableGeometry().center() - rect().center());
    }
    showKeyPage();
}

WizardWindow::~WizardWindow() = default;

void WizardWindow::showKeyPage() {
    pages_->setCurrentIndex(0);
}

void WizardWindow::focusStationKey() {
    stationKeyEdit_->setFocus();
}

void WizardWindow::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    focusStationKey();
}

// The wizard decides whether the window may go, and ignoring the event keeps it open. It is not
// asked once terminate() has set terminating_, so a request to end the program cannot be refused
// here.
void WizardWindow::closeEvent(QCloseEvent* event) {
    if (!terminating_ && wizard_ != nullptr && !wizard_->mayClose()) {
        event->ignore();
        return;
    }
    QMainWindow::closeEvent(event);
}

void WizardWindow::buildKeyPage(QWidget* page) {
    QVBoxLayout* column =
        pageColumn(page, headerPanel("keyHeader", "Tillora Installation", page), {60, 120, 56, 0});

    QLabel* prompt = wrappingLabel("stationKeyPrompt", "Please type the station key:", 30, page);
    texts_[WindowText::KeyPrompt] = prompt;
    column->addWidget(prompt);
    column->addSpacing(10);

    auto* key = new QLineEdit(page);
    key->setObjectName("stationKey");
    key->setFixedHeight(50);
    QFont font = key->font();
    font.setPixelSize(33);
    key->setFont(font);
    // Letters are upper-cased as they are typed, so the key reaches the lookup in capitals.
    connect(key, &QLineEdit::textEdited, key, [key](const QString& text) {
        const QString upper = text.toUpper();
        // Replaced only when it differs, because setText() also clears the field's undo history.
        if (upper != text) {
            // setText() moves the cursor to the end, which would throw out a user typing in the
            // middle, so the old position is put back. It does not emit textEdited, so this
            // handler does not call itself.
            const int cursor = key->cursorPosition();
            key->setText(upper);
            key->setCursorPosition(cursor);
        }
    });
    connect(key, &QLineEdit::returnPressed, this, [this] {
        if (wizard_ != nullptr) {
            wizard_->enterPressed(stationKey());
        }
    });
    stationKeyEdit_ = key;

    auto* ok = new QPushButton("Ok", page);
    ok->setObjectName("confirmKey");
    ok->setFixedSize(kButtonWidth, 50);
    auto* row = new QHBoxLayout;
    row->setSpacing(10);
    row->addWidget(key, 1);
    row->addWidget(ok);
    column->addLayout(row);
    column->addStretch(1);
    connect(ok, &QPushButton::clicked, this, [this] {
        if (wizard_ != nullptr) {
            wizard_->confirmKey(stationKey());
        }
    });
    texts_[WindowText::KeyButton] = ok;
}

void WizardWindow::buildSummaryPage(QWidget* page) {
    QLabel* header = headerPanel("summaryHeader", "Station", page);
    texts_[WindowText::SummaryTitle] = header;
    QVBoxLayout* column = pageColumn(page, header, {60, 30, 67, 0});

    QLabel* welcome = boldLabel("welcome", 30, 18, page);
    texts_[WindowText::Welcome] = welcome;
    column->addWidget(welcome);
    column->addSpacing(10);

    summaryMemo_ = readOnlyMemo("stationSummary", page);
    summaryMemo_->setFixedHeight(140);
    column->addWidget(summaryMemo_);
    column->addSpacing(30);

    buildInstallKind(page, column);
    column->addStretch(1);
}

void WizardWindow::buildInstallKind(QWidget* page, QVBoxLayout* column) {
    // One explicit exclusive group, so that the choice stays single whatever else joins the page.
    auto* group = new QButtonGroup(page);
    group->setObjectName("installKind");
    group->setExclusive(true);
    const struct {
        InstallKind kind;
        WindowText text;
        const char* name;
        const char* caption;
    } choices[] = {
        {InstallKind::New, WindowText::NewInstall, "newInstall", "New installation"},
        {InstallKind::Continue, WindowText::ContinueInstall, "continueInstall",
         "Continue the installation"},
        {InstallKind::Undo, WindowText::UndoInstall, "undoInstall",
         "Undo the previous installation"},
    };
    for (const auto& choice : choices) {
        auto* radio = new QRadioButton(choice.caption, page);
        radio->setObjectName(choice.name);
        radio->setFixedHeight(28);
        // The choices keep their places whichever of them is offered.
        keepRoomWhenHidden(radio);
        if (choice.kind != InstallKind::New) {
            column->addSpacing(7);
        }
        column->addWidget(radio);
        group->addButton(radio);
        kinds_[choice.kind] = radio;
        texts_[choice.text] = radio;
    }
    kindButton(InstallKind::New)->setChecked(true);
    // Continue stays hidden until offerInstallKind() shows it; its room is kept, so Undo does not
    // move when it appears.
    kindButton(InstallKind::Continue)->setVisible(false);
    // The summary says what Next will do with the kind chosen.
    for (const InstallKind kind : {InstallKind::New, InstallKind::Continue}) {
        connect(kindButton(kind), &QAbstractButton::clicked, this, [this] {
            if (wizard_ != nullptr) {
                wizard_->updateButtons();
            }
        });
    }

    // Only a click (mouse or keyboard) that selects it starts the undo: neither the program
    // checking it nor a click on it when it is already selected.
    QRadioButton* undo = kindButton(InstallKind::Undo);
    // pressed arrives before the radio button changes state and clicked after it, so
    // undoWasChosen_ holds the state from before the click. A first click stores false, then
    // reports checked as true, and the undo starts. A second click stores true, and nothing
    // happens.
    connect(undo, &QAbstractButton::pressed, this,
            [this, undo] { undoWasChosen_ = undo->isChecked(); });
    connect(undo, &QAbstractButton::clicked, this, [this](bool checked) {
        if (checked && !undoWasChosen_ && wizard_ != nullptr) {
            wizard_->undoChosen();
        }
    });
}

void WizardWindow::buildInstallPage(QWidget* page) {
    QLabel* header = headerPanel("installHeader", "Install", page);
    texts_[WindowText::InstallTitle] = header;
    QVBoxLayout* column = pageColumn(page, header, {40, 15, 47, 17});

    stageHeading_ = boldLabel("stageHeading", 26, 16, page);
    column->addWidget(stageHeading_);
    column->addSpacing(4);

    // The boxes only show progress: their panel is disabled so nobody ticks them by hand.
    auto* boxes = new QFrame(page);
    boxes->setObjectName("stages");
    boxes->setEnabled(false);
    auto* boxColumn = new QVBoxLayout(boxes);
    boxColumn->setContentsMargins(0, 0, 0, 0);
    boxColumn->setSpacing(4);
    for (int i = 0; i < kStageCount; ++i) {
        auto* box = new QCheckBox(boxes);
        box->setObjectName(QString("stage%1").arg(i + 1));
        box->setFixedHeight(26);
        box->setVisible(i >= 10);
        boxColumn->addWidget(box);
        stageBoxes_[static_cast<std::size_t>(i)] = box;
    }
    column->addWidget(boxes);
    column->addSpacing(19);

    const struct {
        Progress which;
        const char* name;
        bool visible;
        long long maximum;
    } barLayout[] = {
        {Progress::Download, "downloadProgress", true, 100},
        {Progress::Files, "filesProgress", false, 100},
        {Progress::FillSteps, "fillStepsProgress", false, 1},
        {Progress::TableRows, "tableRowsProgress", false, 1},
    };
    for (const auto& layout : barLayout) {
        auto* widget = new QProgressBar(page);
        widget->setObjectName(layout.name);
        widget->setFixedHeight(22);
        widget->setTextVisible(false);
        // Each bar has its own place, shown or not.
        keepRoomWhenHidden(widget);
        widget->setVisible(layout.visible);
        if (layout.which != Progress::Download) {
            column->addSpacing(8);
        }
        column->addWidget(widget);
        // The entry must exist before the progress methods are called, since they look it up with
        // at(). Maximum and position are kept here in full, because the widget may hold
        // scaled-down values.
        bars_[layout.which] = Bar{widget, layout.maximum, 0};
        showBar(bars_[layout.which]);
    }
    column->addSpacing(18);

    QLabel* information = wrappingLabel("informationLabel", "Informatie:", 22, page);
    texts_[WindowText::InformationTitle] = information;
    column->addWidget(information);
    column->addSpacing(3);
    // The memo takes what the window has left.
    informationMemo_ = readOnlyMemo("installInformation", page);
    column->addWidget(informationMemo_, 1);
}

void WizardWindow::buildButtonBar(QWidget* bar) {
    // The 40 pixels of a button plus the layout's margins of 10 above and below: 60 in all.
    bar->setFixedHeight(kButtonHeight + 20);
    auto* layout = new QHBoxLayout(bar);
    layout->setContentsMargins(10, 10, 10, 10);
    layout->addStretch(1);
    const struct {
        WizardButton button;
        WindowText text;
        const char* name;
        const char* caption;
        void (*click)(Wizard&);
    } buttons[] = {
        {WizardButton::Cancel, WindowText::CancelButton, "cancel", "Cancel",
         [](Wizard& wizard) { wizard.cancelClicked(); }},
        {WizardButton::Previous, WindowText::PreviousButton, "previous", "Precedent ",
         [](Wizard& wizard) { wizard.previousClicked(); }},
        {WizardButton::Next, WindowText::NextButton, "next", "Next",
         [](Wizard& wizard) { wizard.nextClicked(); }},
    };
    for (const auto& entry : buttons) {
        auto* button = new QPushButton(entry.caption, bar);
        button->setObjectName(entry.name);
        button->setFixedSize(kButtonWidth, kButtonHeight);
        layout->addWidget(button);
        buttons_[entry.button] = button;
        texts_[entry.text] = button;
        // click is copied into the lambda because the table is gone when this method returns.
        // wizard_ is read at each click, not now, so the buttons work with whichever wizard is set
        // by then.
        connect(button, &QPushButton::clicked, this, [this, click = entry.click] {
            if (wizard_ != nullptr) {
                click(*wizard_);
            }
        });
    }
}

// Stages count from 1: stage 1 is index 0, and kStageCount is the last. Stage 0 would become -1, a
// huge std::size_t, which at() rejects with an exception.
QCheckBox* WizardWindow::stageBox(int stage) const {
    return stageBoxes_.at(static_cast<std::size_t>(stage - 1));
}

QRadioButton* WizardWindow::kindButton(InstallKind kind) const {
    return kinds_.at(kind);
}

// True from terminate() on, and while the wizard reports a pending close. The dialog methods below
// ask it first; processMessages() returns the opposite of the same condition.
bool WizardWindow::closing() const {
    return terminating_ || (wizard_ != nullptr && wizard_->closePending());
}

// Once the window is closing no dialog is opened: nobody is left to answer it, and the work
// that asks must be let through to its end.
void WizardWindow::showMessage(const std::string& text) {
    if (!closing()) {
        dialogs_.message(text);
    }
}

// While closing, the answer is no without a question, so nothing is confirmed that the user has
// not seen. The order of the operands matters: the dialog opens only when closing() is false.
bool WizardWindow::askConfirmation(const std::string& question) {
    return !closing() && dialogs_.confirm(question);
}

DialogButton WizardWindow::askChoice(const CustomDialog& dialog) {
    if (closing()) {
        // No is preferred as the answer that declines. A list with No and Cancel gives No; a list
        // without No gives Cancel, whether or not Cancel is in it.
        const bool hasNo = std::find(dialog.buttons.begin(), dialog.buttons.end(),
                                     DialogButton::No) != dialog.buttons.end();
        return hasNo ? DialogButton::No : DialogButton::Cancel;
    }
    return dialogs_.custom(dialog);
}

void WizardWindow::showErrorWindow(const ErrorWindowContent& content) {
    if (!closing()) {
        dialogs_.errorWindow(content);
    }
}

bool WizardWindow::processMessages() {
    // Done before the events are processed, so that a signal arriving from here on reaches the
    // program's own handler even if a library replaced it since the last call.
    TerminationSignals::reclaim();
    // Code run by these events may call terminate() or leave a close pending, so the result is
    // worked out only afterwards. Callers must expect re-entry: a click can run wizard code while
    // the work that called this is still on the stack.
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    // A pending close stops the running work as termination does.
    return !terminating_ && (wizard_ == nullptr || !wizard_->closePending());
}

Page WizardWindow::currentPage() const {
    return static_cast<Page>(pages_->currentIndex());
}

void WizardWindow::showPage(Page page) {
    pages_->setCurrentIndex(static_cast<int>(page));
}

// Labels and buttons share one map but have no common base with a text, so the holder's kind is
// found by casting. A holder of neither kind reads as empty, and setText() leaves it alone.
std::string WizardWindow::text(WindowText which) const {
    const QWidget* holder = texts_.at(which);
    if (const auto* label = qobject_cast<const QLabel*>(holder)) {
        return label->text().toStdString();
    }
    if (const auto* button = qobject_cast<const QAbstractButton*>(holder)) {
        return button->text().toStdString();
    }
    return {};
}

void WizardWindow::setText(WindowText which, const std::string& text) {
    QWidget* holder = texts_.at(which);
    if (auto* label = qobject_cast<QLabel*>(holder)) {
        label->setText(qs(text));
    } else if (auto* button = qobject_cast<QAbstractButton*>(holder)) {
        button->setText(qs(text));
    }
}

bool WizardWindow::buttonEnabled(WizardButton button) const {
    return buttons_.at(button)->isEnabled();
}

void WizardWindow::enableButton(WizardButton button, bool enabled) {
    buttons_.at(button)->setEnabled(enabled);
}

std::string WizardWindow::stationKey() const {
    return stationKeyEdit_->text().toStdString();
}

void WizardWindow::setStationKey(const std::string& key) {
    stationKeyEdit_->setText(qs(key));
}

std::vector<std::string> WizardWindow::stationSummary() const {
    return memoLines(*summaryMemo_);
}

void WizardWindow::showStationSummary(const std::vector<std::string>& lines) {
    setMemoLines(*summaryMemo_, lines);
}

// Empty when no choice is checked, as after withdrawInstallKind() has cleared the chosen one. The
// group lets at most one be checked, so the order of the map does not matter.
std::optional<InstallKind> WizardWindow::installKind() const {
    for (const auto& [kind, radio] : kinds_) {
        if (radio->isChecked()) {
            return kind;
        }
    }
    return std::nullopt;
}

// The group clears the previous choice by itself. setChecked() emits neither pressed nor clicked,
// so choosing Undo here does not start the undo.
void WizardWindow::chooseInstallKind(InstallKind kind) {
    kindButton(kind)->setChecked(true);
}

void WizardWindow::withdrawInstallKind(InstallKind kind) {
    QRadioButton* radio = kindButton(kind);
    QButtonGroup* group = radio->group();
    // Outside an exclusive group a button can be unchecked directly, and the steps below would
    // switch on an exclusivity that was not there.
    if (group == nullptr || !group->exclusive()) {
        radio->setChecked(false);
        return;
    }
    // The checked button of an exclusive group can only be cleared with the exclusivity off.
    group->setExclusive(false);
    radio->setChecked(false);
    group->setExclusive(true);
}

// Continuing is offered by showing its choice; the other two are always shown.
bool WizardWindow::installKindOffered(InstallKind kind) const {
    const QRadioButton* radio = kindButton(kind);
    // isHidden() tells whether the choice itself was hidden. isVisible() would also be false while
    // another page is on top, and the offer would seem withdrawn.
    return kind == InstallKind::Continue ? !radio->isHidden() : radio->isEnabled();
}

// When withdrawn, Continue is hidden as well as disabled; New and Undo stay in view, greyed out.
// The checked state is left alone, so installKind() can still return a kind that is no longer
// offered.
void WizardWindow::offerInstallKind(InstallKind kind, bool offered) {
    QRadioButton* radio = kindButton(kind);
    if (kind == InstallKind::Continue) {
        radio->setVisible(offered);
    }
    radio->setEnabled(offered);
}

bool WizardWindow::stageDone(int stage) const {
    return stageBox(stage)->isChecked();
}

void WizardWindow::showStageDone(int stage, bool done) {
    // The disabled panel blocks the user's input, not this call.
    stageBox(stage)->setChecked(done);
}

std::string WizardWindow::stageName(int stage) const {
    return stageBox(stage)->text().toStdString();
}

void WizardWindow::nameStage(int stage, const std::string& name) {
    stageBox(stage)->setText(qs(name));
}

std::string WizardWindow::stageHeading() const {
    return stageHeading_->text().toStdString();
}

void WizardWindow::showStageHeading(const std::string& text) {
    stageHeading_->setText(qs(text));
}

std::vector<std::string> WizardWindow::installInformation() const {
    return memoLines(*informationMemo_);
}

void WizardWindow::showInstallInformation(const std::vector<std::string>& lines) {
    setMemoLines(*informationMemo_, lines);
}

void WizardWindow::addInstallInformation(const std::string& line) {
    informationMemo_->appendPlainText(qs(line));
}

void WizardWindow::showBar(Bar& bar) {
    // QProgressBar counts in int; large byte counts are scaled down to fit.
    constexpr long long kLimit = std::numeric_limits<int>::max();
    // Dividing by maximum / kLimit + 1 brings the maximum within int. For 5,000,000,000 the
    // quotient is 2, the divisor 3 and the range ends at 1,666,666,666; position 2,500,000,000 is
    // drawn as 833,333,333, still half way. Up to 2,147,483,647 the divisor is 1 and nothing is
    // scaled.
    const long long divisor = bar.maximum > kLimit ? bar.maximum / kLimit + 1 : 1;
    bar.widget->setRange(0, static_cast<int>(bar.maximum / divisor));
    // Only the drawn value is clamped; bar.position keeps what the caller gave. std::clamp needs
    // an upper bound not below the lower one, which setProgressMaximum() ensures by raising a
    // negative maximum to 0.
    const long long position = std::clamp(bar.position, 0LL, bar.maximum);
    bar.widget->setValue(static_cast<int>(position / divisor));
}

// The position is kept and drawn again against the new maximum. Position 150 with maximum 100
// shows a full bar; raising the maximum to 200 then shows it at 150. A maximum of 0 gives the
// range 0 to 0, which Qt draws as a busy indicator.
void WizardWindow::setProgressMaximum(Progress which, long long maximum) {
    Bar& shown = bars_.at(which);
    shown.maximum = std::max(0LL, maximum);
    showBar(shown);
}

void WizardWindow::showProgress(Progress which, long long position) {
    Bar& shown = bars_.at(which);
    shown.position = position;
    showBar(shown);
}

// The position as it was given, neither clamped nor scaled, so it may exceed progressMaximum().
long long WizardWindow::progress(Progress which) const {
    return bars_.at(which).position;
}

long long WizardWindow::progressMaximum(Progress which) const {
    return bars_.at(which).maximum;
}

void WizardWindow::setProgressShown(Progress which, bool shown) {
    bars_.at(which).widget->setVisible(shown);
}

void WizardWindow::setClipboardText(const std::string& text) {
    QGuiApplication::clipboard()->setText(qs(text));
}

bool WizardWindow::openDocument(const std::string& target) {
    // fromUserInput() accepts more than full URLs: an absolute path, for example, becomes a file
    // URL.
    return QDesktopServices::openUrl(QUrl::fromUserInput(qs(target)));
}

void WizardWindow::terminate() {
    // Set before close(), because closeEvent() reads it to let the window go without asking the
    // wizard. Nothing here resets it, so closing() stays true, no further dialog opens, and
    // processMessages() tells running work to stop.
    terminating_ = true;
    close();
    QCoreApplication::quit();
}

}  // namespace tillsetup
