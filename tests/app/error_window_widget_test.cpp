/*
 * Fills the real error dialog through apply, shows it, and reads its child widgets back by object
 * name to check texts, visibility and geometry. Each test applies several contents to one window,
 * so it also shows that nothing of the former content stays behind. The fixed figures are the
 * places and sizes with a short text; a longer text moves or enlarges parts from there, up to the
 * height of the screen.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>

#include "app/error_window_widget.h"
#include "qt_app.h"

namespace tillsetup {
namespace {

TEST(ErrorWindowWidget, ShowsThePreparedContentAndClosesWithCancel) {
    testing::qtApp();
    ErrorWindowWidget window;
    EXPECT_EQ(window.windowTitle(), "Fout");
    EXPECT_EQ(window.size(), QSize(526, 246));
    // findChild matches both the object name and the type, so renaming a part or changing its
    // class gives a null pointer here.
    auto* memo = window.findChild<QPlainTextEdit*>("errorDetails");
    auto* helpdesk = window.findChild<QLabel*>("helpdesk");
    auto* close = window.findChild<QPushButton*>("close");
    ASSERT_NE(memo, nullptr);
    ASSERT_NE(helpdesk, nullptr);
    ASSERT_NE(close, nullptr);
    EXPECT_EQ(helpdesk->text(), "Please Contact Helpdesk  Corvane !!!");

    const struct {
        ErrorWindowContent content;
        QString text;
    } cases[] = {
        {{"Error",
          {"Please contact Corvane, Customer database are not available (h:/db)"},
          "Close",
          true},
         "Please contact Corvane, Customer database are not available (h:/db)"},
        {{"Info", {"Installation Done!"}, "Fermer", false}, "Installation Done!"},
        {{"Erreur", {"line one", "line two"}, "Close", true}, "line one\nline two"},
    };
    for (const auto& c : cases) {
        window.apply(c.content);
        // Shown again in each round, because the click at the end hides it. The helpdesk label's
        // isVisible can be true only while its window is visible too.
        window.show();
        EXPECT_EQ(window.windowTitle().toStdString(), c.content.caption);
        EXPECT_EQ(memo->toPlainText(), c.text);
        EXPECT_EQ(close->text().toStdString(), c.content.closeCaption);
        EXPECT_EQ(helpdesk->isVisible(), c.content.helpdeskVisible);
        close->click();
        EXPECT_FALSE(window.isVisible());
        // Closing the dialog counts as a cancel, so code that looks at the result does not read
        // this button as an acceptance.
        EXPECT_EQ(window.result(), QDialog::Rejected);
    }
}

// Where a part of the window lies in it.
QRect placeIn(const QWidget& window, const char* name) {
    const auto* part = window.findChild<QWidget*>(name);
    EXPECT_NE(part, nullptr) << name;
    // mapTo gives the position in the window even for a part nested in another widget, where
    // geometry() would be relative to the parent. A missing part gives an empty rectangle and a
    // recorded failure.
    return part == nullptr ? QRect() : QRect(part->mapTo(&window, QPoint(0, 0)), part->size());
}

TEST(ErrorWindowWidget, ThePartsKeepTheirPlacesAndALongHelpdeskLineWraps) {
    testing::qtApp();
    ErrorWindowWidget window;
    const struct {
        const char* name;
        QRect place;
    } cases[] = {
        {"errorPanel", {30, 16, 465, 161}}, {"errorDetails", {46, 28, 345, 73}},
        {"helpdesk", {46, 112, 430, 24}},   {"errorHint", {46, 142, 430, 20}},
        {"close", {375, 190, 121, 40}},
    };
    // Hiding the helpdesk line must not let the layout close up: the same places are expected with
    // and without it.
    for (const bool helpdeskShown : {true, false}) {
        window.apply({"Info", {"Installation Done!"}, "Close", helpdeskShown});
        window.show();
        QCoreApplication::processEvents();
        EXPECT_EQ(window.size(), QSize(526, 246));
        for (const auto& c : cases) {
            EXPECT_EQ(placeIn(window, c.name), c.place) << c.name << " " << helpdeskShown;
        }
    }

    // A helpdesk line that a translation made longer wraps; the window grows to show it.
    window.apply({"Error",
                  {"one line"},
                  "Close",
                  true,
                  "Veuillez contacter le service d'assistance de Corvane en indiquant le nom de "
                  "la station et le message ci-dessus, il vous aidera !!!"});
    QCoreApplication::processEvents();
    const QRect helpdesk = placeIn(window, "helpdesk");
    EXPECT_GT(helpdesk.height(), 24);
    EXPECT_EQ(helpdesk.width(), 430);
    EXPECT_GT(window.height(), 246);
    // QRect::bottom() is top + height - 1, so 1 is added to get the lower edge. With a short text
    // the sum is 190 + 40 + 16 = 246; the 16 pixels under the button must stay when the window
    // grows.
    EXPECT_EQ(placeIn(window, "close").bottom() + 1 + 16, window.height());
    window.close();
}

TEST(ErrorWindowWidget, ALongReasonIsShownWholeWithoutScrolling) {
    testing::qtApp();
    ErrorWindowWidget window;
    auto* memo = window.findChild<QPlainTextEdit*>("errorDetails");
    ASSERT_NE(memo, nullptr);
    const std::string location =
        "dbserver.shop-with-a-long-name.example:/var/lib/firebird/3.0/data/customers/"
        "a/folder/deep/enough/to/need/three/lines/CUSTMASTER.FDB";
    window.apply(
        {"Error",
         {"Please contact Corvane, Customer database are not available (" + location + ")"},
         "Close",
         true});
    window.show();
    QCoreApplication::processEvents();

    EXPECT_EQ(memo->width(), 345);
    EXPECT_GT(memo->height(), 73) << "the box grows with the text";
    EXPECT_TRUE(memo->isEnabled()) << "a disabled memo cannot be scrolled or selected";
    EXPECT_TRUE(memo->isReadOnly());
    EXPECT_TRUE(memo->textInteractionFlags() & Qt::TextSelectableByMouse);
    // The location, which has no blank, wraps instead of running out of sight.
    EXPECT_EQ(memo->horizontalScrollBar()->maximum(), 0);
    EXPECT_EQ(memo->verticalScrollBar()->maximum(), 0) << "the whole text is in view";
    // What was below the text moved down with it, inside the window.
    auto* close = window.findChild<QPushButton*>("close");
    auto* helpdesk = window.findChild<QLabel*>("helpdesk");
    // Both points are mapped to the window, so the top of the helpdesk line is compared with the
    // lower edge of the memo in the same coordinates.
    EXPECT_GT(helpdesk->mapTo(&window, QPoint(0, 0)).y(),
              memo->mapTo(&window, QPoint(0, memo->height())).y());
    EXPECT_LE(close->geometry().bottom(), window.height());
    memo->selectAll();
    // Soft wrapping adds no characters to the document, so the location is still found in one
    // piece in the selection.
    EXPECT_NE(memo->textCursor().selectedText().toStdString().find(location), std::string::npos);

    // Many wrapped lines, as a failed step's reason with its hint and log line has them.
    window.apply({"Error",
                  {"Une erreur est survenue pendant l'installation de Tillora :",
                   "Copie du programme (statut 49)",
                   "les fichiers du programme n'ont pas pu être copiés dans C:\\Tillora\\ "
                   "(C:\\Tillora\\: Not a directory) (3 essais)",
                   "Manquant : l'imprimante de tickets 'Ticket,Left' (port COM1, pilote Generic / "
                   "Text Only) a été refusée par le spouleur d'impression",
                   "Corrigez la cause puis cliquez sur « Terminer » pour reprendre à « Copie du "
                   "programme ».",
                   "Journal d'installation : /tmp/ci/.run/test-home/data/tillsetup/logs/"
                   "DEMO-0001.log"},
                  "Fermer",
                  true});
    QCoreApplication::processEvents();
    EXPECT_EQ(memo->verticalScrollBar()->maximum(), 0) << "every wrapped line is in view";

    // A short text again: the window is back at its size.
    window.apply({"Error", {"one line"}, "Close", true});
    // No events are processed in between: apply has to bring the window back to its size before it
    // returns.
    EXPECT_EQ(window.size(), QSize(526, 246));
    EXPECT_EQ(memo->size(), QSize(345, 73));

    // A text longer than the screen stays within it and scrolls.
    std::vector<std::string> many(400, "a line of the reason");
    // With 400 lines the limit of the screen has to win over the growth, so a scroll range above
    // zero is expected here, where the other texts must give none.
    window.apply({"Error", many, "Close", true});
    QCoreApplication::processEvents();
    ASSERT_NE(window.screen(), nullptr);
    EXPECT_LE(window.height(), window.screen()->availableGeometry().height());
    EXPECT_GT(memo->verticalScrollBar()->maximum(), 0);
    window.close();
}

}  // namespace
}  // namespace tillsetup
