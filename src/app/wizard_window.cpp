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
constexpr int kButtonWidth = 121;
constexpr int kButtonHeight = 40;

QLabel* headerPanel(const QString& name, const QString& text, QWidget* parent) {
    auto* header = new QLabel(text, parent);
    header->setObjectName(name);
    header->setGeometry(0, 0, kClientWidth, 60);
    header->setIndent(16);
    header->setStyleSheet(
        "QLabel { background: #1f4e79; color: white; font-size: 20px; font-weight: bold; }");
    return header;
}

// A bold label that heads a page's contents.
QLabel* boldLabel(const QString& name, const QRect& geometry, int pixelSize, QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setGeometry(geometry);
    QFont font = label->font();
    font.setPixelSize(pixelSize);
    font.setBold(true);
    label->setFont(font);
    return label;
}

// A plain label with its text.
QLabel* textLabel(const QString& name, const QString& text, const QRect& geometry,
                  QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setGeometry(geometry);
    return label;
}

// A memo the program writes and nobody edits.
QPlainTextEdit* readOnlyMemo(const QString& name, const QRect& geometry, QWidget* parent) {
    auto* memo = new QPlainTextEdit(parent);
    memo->setObjectName(name);
    memo->setReadOnly(true);
    memo->setGeometry(geometry);
    return memo;
}

QString qs(const std::string& text) {
    return QString::fromStdString(text);
}

}  // namespace

TfrmTillsetup::TfrmTillsetup(Dialogs& dialogs, QWidget* parent)
    : QMainWindow(parent), dialogs_(dialogs) {
    setObjectName("frmTillsetup");
    setWindowTitle("TillSetup V6.4");

    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    dxPageControl1_ = new QStackedWidget(central);  // a page control whose tabs are hidden
    dxPageControl1_->setObjectName("dxPageControl1");
    const char* pageNames[] = {"dxTabSheet1", "dxTabSheet2", "dxTabSheet3"};
    const int tags[] = {10, 20, 30};
    for (int i = 0; i < 3; ++i) {
        auto* page = new QWidget(dxPageControl1_);
        page->setObjectName(pageNames[i]);
        page->setProperty("Tag", tags[i]);
        dxPageControl1_->addWidget(page);
    }
    buildKeyPage(dxPageControl1_->widget(0));
    buildSummaryPage(dxPageControl1_->widget(1));
    buildInstallPage(dxPageControl1_->widget(2));
    layout->addWidget(dxPageControl1_, 1);

    auto* buttonBar = new QWidget(central);
    buttonBar->setObjectName("paButtons");
    buildButtonBar(buttonBar);
    layout->addWidget(buttonBar);
    setCentralWidget(central);

    auto* status = new QStatusBar(this);
    status->setObjectName("StatusBar1");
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
        move(screen->availableGeometry().center() - rect().center());
    }
    FormCreate();
}

TfrmTillsetup::~TfrmTillsetup() = default;

void TfrmTillsetup::FormCreate() {
    dxPageControl1_->setCurrentIndex(0);
}

void TfrmTillsetup::FormShow() {
    controls_.at(Control::dxBarCode)->setFocus();
}

void TfrmTillsetup::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    FormShow();
}

void TfrmTillsetup::closeEvent(QCloseEvent* event) {
    if (!terminating_ && wizard_ != nullptr && !wizard_->FormCloseQuery()) {
        event->ignore();
        return;
    }
    QMainWindow::closeEvent(event);
}

void TfrmTillsetup::buildKeyPage(QWidget* page) {
    controls_[Control::paWelcome] = headerPanel("paWelcome", "Tillora Installation", page);

    controls_[Control::lblLicensie] =
        textLabel("lblLicensie", "Please type the station key:", QRect(60, 180, 560, 30), page);

    auto* key = new QLineEdit(page);
    key->setObjectName("dxBarCode");
    key->setGeometry(60, 220, 440, 50);
    QFont font = key->font();
    font.setPixelSize(33);
    key->setFont(font);
    // Letters are upper-cased as they are typed, so the key reaches the lookup in capitals.
    connect(key, &QLineEdit::textEdited, key, [key](const QString& text) {
        const QString upper = text.toUpper();
        if (upper != text) {
            const int cursor = key->cursorPosition();
            key->setText(upper);
            key->setCursorPosition(cursor);
        }
    });
    connect(key, &QLineEdit::returnPressed, this, [this] {
        if (wizard_ != nullptr) {
            wizard_->dxBarCodeKeyDown(13);
        }
    });
    controls_[Control::dxBarCode] = key;

    auto* ok = new QPushButton("Ok", page);
    ok->setObjectName("btLicense");
    ok->setGeometry(510, 220, kButtonWidth, 50);
    connect(ok, &QPushButton::clicked, this, [this] {
        if (wizard_ != nullptr) {
            wizard_->btLicenseClick();
        }
    });
    controls_[Control::btLicense] = ok;
}

void TfrmTillsetup::buildSummaryPage(QWidget* page) {
    controls_[Control::paLicInfo] = headerPanel("paLicInfo", "Station", page);

    controls_[Control::lblWelcome] = boldLabel("lblWelcome", QRect(60, 90, 560, 30), 18, page);

    controls_[Control::memInfoKlant] = readOnlyMemo("memInfoKlant", QRect(60, 130, 560, 140), page);

    buildInstallKind(page);
}

void TfrmTillsetup::buildInstallKind(QWidget* page) {
    // One explicit exclusive group, so that the choice stays single whatever else joins the page.
    auto* group = new QButtonGroup(page);
    group->setObjectName("installKind");
    group->setExclusive(true);
    const struct {
        Control control;
        const char* name;
        const char* text;
        int top;
    } radios[] = {
        {Control::rbNewInstall, "rbNewInstall", "New installation", 300},
        {Control::rbContInstall, "rbContInstall", "Continue the installation", 335},
        {Control::rbDelInstall, "rbDelInstall", "Undo the previous installation", 370},
    };
    for (const auto& r : radios) {
        auto* radio = new QRadioButton(r.text, page);
        radio->setObjectName(r.name);
        radio->setGeometry(60, r.top, 560, 28);
        group->addButton(radio);
        controls_[r.control] = radio;
    }
    static_cast<QRadioButton*>(controls_[Control::rbNewInstall])->setChecked(true);
    controls_[Control::rbContInstall]->setVisible(false);

    // Only a click (mouse or keyboard) that selects it starts the undo: neither the program
    // checking it nor a click on it when it is already selected.
    auto* del = static_cast<QRadioButton*>(controls_[Control::rbDelInstall]);
    connect(del, &QAbstractButton::pressed, this,
            [this, del] { delInstallWasChecked_ = del->isChecked(); });
    connect(del, &QAbstractButton::clicked, this, [this](bool checked) {
        if (checked && !delInstallWasChecked_ && wizard_ != nullptr) {
            wizard_->rbDelInstallClick();
        }
    });
}

void TfrmTillsetup::buildInstallPage(QWidget* page) {
    controls_[Control::paInstInfo] = headerPanel("paInstInfo", "Install", page);

    controls_[Control::LInfos] = boldLabel("LInfos", QRect(40, 75, 600, 26), 16, page);

    // The boxes only show progress: their panel is disabled so nobody ticks them by hand.
    auto* boxes = new QFrame(page);
    boxes->setObjectName("paCheckBoxes");
    boxes->setGeometry(40, 105, 600, 250);
    boxes->setEnabled(false);
    for (int i = 0; i < 12; ++i) {
        auto* box = new QCheckBox(boxes);
        box->setObjectName(QString("dxfCheckBox%1").arg(i + 1));
        box->setGeometry(0, (i - 10 < 0 ? 0 : i - 10) * 30, 600, 26);
        box->setVisible(i >= 10);
        stageBoxes_[static_cast<std::size_t>(i)] = box;
    }

    const struct {
        ProgressBar which;
        const char* name;
        int top;
        bool visible;
        long long maximum;
    } barLayout[] = {
        {ProgressBar::pb10, "pb10", 180, true, 100},
        {ProgressBar::pb1, "pb1", 210, false, 100},
        {ProgressBar::pbfilldb, "pbfilldb", 240, false, 1},
        {ProgressBar::pbdata, "pbdata", 270, false, 1},
    };
    for (const auto& layout : barLayout) {
        auto* widget = new QProgressBar(page);
        widget->setObjectName(layout.name);
        widget->setGeometry(40, layout.top, 600, 22);
        widget->setTextVisible(false);
        widget->setVisible(layout.visible);
        bars_[layout.which] = Bar{widget, layout.maximum, 0};
        showBar(bars_[layout.which]);
    }

    controls_[Control::lblInformatie] =
        textLabel("lblInformatie", "Informatie:", QRect(40, 310, 600, 22), page);
    controls_[Control::MemInfo] = readOnlyMemo("MemInfo", QRect(40, 335, 600, 290), page);
}

void TfrmTillsetup::buildButtonBar(QWidget* bar) {
    bar->setFixedHeight(kButtonHeight + 20);
    auto* layout = new QHBoxLayout(bar);
    layout->setContentsMargins(10, 10, 10, 10);
    layout->addStretch(1);
    const struct {
        Control control;
        const char* name;
        const char* text;
    } buttons[] = {
        {Control::btEinde, "btEinde", "Cancel"},
        {Control::btVorige, "btVorige", "Precedent "},
        {Control::btvolgende, "btvolgende", "Next"},
    };
    for (const auto& b : buttons) {
        auto* button = new QPushButton(b.text, bar);
        button->setObjectName(b.name);
        button->setFixedSize(kButtonWidth, kButtonHeight);
        layout->addWidget(button);
        controls_[b.control] = button;
    }
    connect(static_cast<QPushButton*>(controls_[Control::btEinde]), &QPushButton::clicked, this,
            [this] {
                if (wizard_ != nullptr) {
                    wizard_->btEindeClick();
                }
            });
    connect(static_cast<QPushButton*>(controls_[Control::btVorige]), &QPushButton::clicked, this,
            [this] {
                if (wizard_ != nullptr) {
                    wizard_->btVorigeClick();
                }
            });
    connect(static_cast<QPushButton*>(controls_[Control::btvolgende]), &QPushButton::clicked, this,
            [this] {
                if (wizard_ != nullptr) {
                    wizard_->btvolgendeClick();
                }
            });
}

QWidget* TfrmTillsetup::widget(Control control) const {
    return controls_.at(control);
}

bool TfrmTillsetup::closing() const {
    return terminating_ || (wizard_ != nullptr && wizard_->closePending());
}

// Once the window is closing no dialog is opened: nobody is left to answer it, and the work
// that asks must be let through to its end.
void TfrmTillsetup::showMessage(const std::string& text) {
    if (!closing()) {
        dialogs_.message(text);
    }
}

bool TfrmTillsetup::confirm(const std::string& question) {
    return !closing() && dialogs_.confirm(question);
}

DialogButton TfrmTillsetup::customMessageDlg(const CustomDialog& dialog) {
    if (closing()) {
        const bool hasNo = std::find(dialog.buttons.begin(), dialog.buttons.end(),
                                     DialogButton::No) != dialog.buttons.end();
        return hasNo ? DialogButton::No : DialogButton::Cancel;
    }
    return dialogs_.custom(dialog);
}

void TfrmTillsetup::showErrorWindow(const ErrorWindowContent& content) {
    if (!closing()) {
        dialogs_.errorWindow(content);
    }
}

bool TfrmTillsetup::processMessages() {
    TerminationSignals::reclaim();
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    // A pending close stops the running work as termination does.
    return !terminating_ && (wizard_ == nullptr || !wizard_->closePending());
}

Page TfrmTillsetup::currentPage() const {
    return static_cast<Page>(dxPageControl1_->currentIndex());
}

void TfrmTillsetup::showPage(Page page) {
    dxPageControl1_->setCurrentIndex(static_cast<int>(page));
}

std::string TfrmTillsetup::caption(Control control) const {
    const QWidget* w = widget(control);
    if (const auto* label = qobject_cast<const QLabel*>(w)) {
        return label->text().toStdString();
    }
    if (const auto* button = qobject_cast<const QAbstractButton*>(w)) {
        return button->text().toStdString();
    }
    if (const auto* edit = qobject_cast<const QLineEdit*>(w)) {
        return edit->text().toStdString();
    }
    if (const auto* memo = qobject_cast<const QPlainTextEdit*>(w)) {
        return memo->toPlainText().toStdString();
    }
    return {};
}

void TfrmTillsetup::setCaption(Control control, const std::string& text) {
    QWidget* w = widget(control);
    if (auto* label = qobject_cast<QLabel*>(w)) {
        label->setText(qs(text));
    } else if (auto* button = qobject_cast<QAbstractButton*>(w)) {
        button->setText(qs(text));
    } else if (auto* edit = qobject_cast<QLineEdit*>(w)) {
        edit->setText(qs(text));
    } else if (auto* memo = qobject_cast<QPlainTextEdit*>(w)) {
        memo->setPlainText(qs(text));
    }
}

bool TfrmTillsetup::isEnabled(Control control) const {
    return widget(control)->isEnabled();
}

void TfrmTillsetup::setEnabled(Control control, bool enabled) {
    widget(control)->setEnabled(enabled);
}

bool TfrmTillsetup::isChecked(Control control) const {
    const auto* button = qobject_cast<const QAbstractButton*>(widget(control));
    return button != nullptr && button->isChecked();
}

void TfrmTillsetup::setChecked(Control control, bool checked) {
    auto* button = qobject_cast<QAbstractButton*>(widget(control));
    if (button == nullptr) {
        return;
    }
    QButtonGroup* group = button->group();
    if (checked || group == nullptr || !group->exclusive()) {
        button->setChecked(checked);
        return;
    }
    // The checked button of an exclusive group can only be cleared with the exclusivity off.
    group->setExclusive(false);
    button->setChecked(false);
    group->setExclusive(true);
}

bool TfrmTillsetup::isVisible(Control control) const {
    return !widget(control)->isHidden();
}

void TfrmTillsetup::setVisible(Control control, bool visible) {
    widget(control)->setVisible(visible);
}

std::vector<std::string> TfrmTillsetup::lines(Control memo) const {
    std::vector<std::string> out;
    if (const auto* edit = qobject_cast<const QPlainTextEdit*>(widget(memo))) {
        const QString text = edit->toPlainText();
        if (text.isEmpty() && edit->blockCount() <= 1) {
            return out;
        }
        for (const QString& line : text.split('\n')) {
            out.push_back(line.toStdString());
        }
    }
    return out;
}

void TfrmTillsetup::setLines(Control memo, const std::vector<std::string>& lines) {
    if (auto* edit = qobject_cast<QPlainTextEdit*>(widget(memo))) {
        QStringList list;
        for (const auto& line : lines) {
            list << qs(line);
        }
        edit->setPlainText(list.join('\n'));
    }
}

void TfrmTillsetup::appendLine(Control memo, const std::string& line) {
    if (auto* edit = qobject_cast<QPlainTextEdit*>(widget(memo))) {
        edit->appendPlainText(qs(line));
    }
}

bool TfrmTillsetup::stageChecked(int box) const {
    return stageBoxes_.at(static_cast<std::size_t>(box - 1))->isChecked();
}

void TfrmTillsetup::setStageChecked(int box, bool checked) {
    stageBoxes_.at(static_cast<std::size_t>(box - 1))->setChecked(checked);
}

std::string TfrmTillsetup::stageCaption(int box) const {
    return stageBoxes_.at(static_cast<std::size_t>(box - 1))->text().toStdString();
}

void TfrmTillsetup::setStageCaption(int box, const std::string& text) {
    stageBoxes_.at(static_cast<std::size_t>(box - 1))->setText(qs(text));
}

TfrmTillsetup::Bar& TfrmTillsetup::bar(ProgressBar which) {
    return bars_.at(which);
}

const TfrmTillsetup::Bar& TfrmTillsetup::bar(ProgressBar which) const {
    return bars_.at(which);
}

void TfrmTillsetup::showBar(Bar& bar) {
    // QProgressBar counts in int; large byte counts are scaled down to fit.
    constexpr long long kLimit = std::numeric_limits<int>::max();
    const long long divisor = bar.maximum > kLimit ? bar.maximum / kLimit + 1 : 1;
    bar.widget->setRange(0, static_cast<int>(bar.maximum / divisor));
    const long long position = std::clamp(bar.position, 0LL, bar.maximum);
    bar.widget->setValue(static_cast<int>(position / divisor));
}

void TfrmTillsetup::setProgressRange(ProgressBar which, long long maximum) {
    Bar& b = bar(which);
    b.maximum = std::max(0LL, maximum);
    showBar(b);
}

void TfrmTillsetup::setProgress(ProgressBar which, long long position) {
    Bar& b = bar(which);
    b.position = position;
    showBar(b);
}

long long TfrmTillsetup::progress(ProgressBar which) const {
    return bar(which).position;
}

long long TfrmTillsetup::progressMaximum(ProgressBar which) const {
    return bar(which).maximum;
}

void TfrmTillsetup::setProgressVisible(ProgressBar which, bool visible) {
    bar(which).widget->setVisible(visible);
}

void TfrmTillsetup::setClipboardText(const std::string& text) {
    QGuiApplication::clipboard()->setText(qs(text));
}

bool TfrmTillsetup::openDocument(const std::string& target) {
    return QDesktopServices::openUrl(QUrl::fromUserInput(qs(target)));
}

void TfrmTillsetup::terminate() {
    terminating_ = true;
    close();
    QCoreApplication::quit();
}

}  // namespace tillsetup
