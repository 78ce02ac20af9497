/*
 * Checks the error window first as constructed, then with three prepared contents in turn. One
 * window serves all the cases, so each apply has to replace what the previous one left, including
 * the helpdesk line that goes from visible to hidden and back. Closing through the button must
 * hide the window and give the Rejected result.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

#include "app/tfrmerrwindow.h"
#include "qt_app.h"

namespace tillsetup {
namespace {

TEST(TfrmErrwindow, ShowsThePreparedContentAndClosesWithCancel) {
    testing::qtApp();
    TfrmErrwindow window;
    EXPECT_EQ(window.windowTitle(), "Fout");
    EXPECT_EQ(window.size(), QSize(526, 246));
    auto* memo = window.findChild<QPlainTextEdit*>("memInfo");
    auto* helpdesk = window.findChild<QLabel*>("lblContactCv");
    auto* close = window.findChild<QPushButton*>("btClose");
    // These stop the test on a missing child, since the pointers are dereferenced below.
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
        // The window is shown before the checks because isVisible is false for a child of a hidden
        // window, whatever its own setting.
        window.show();
        EXPECT_EQ(window.windowTitle().toStdString(), c.content.caption);
        // The content's lines are joined by a line break, with none at the end: "line one" and
        // "line two" read as "line one\nline two".
        EXPECT_EQ(memo->toPlainText(), c.text);
        EXPECT_EQ(close->text().toStdString(), c.content.closeCaption);
        EXPECT_EQ(helpdesk->isVisible(), c.content.helpdeskVisible);
        close->click();
        EXPECT_FALSE(window.isVisible());
        EXPECT_EQ(window.result(), QDialog::Rejected);
    }
}

}  // namespace
}  // namespace tillsetup
