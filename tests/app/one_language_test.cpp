// A French station whose central database has no texts for the program's own codes: what the
// technician reads around a stop is French all the same, from the translations built into the
// program, and Qt's own buttons too. The windows are the real ones, kept as pictures in the
// test's output folder.
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <filesystem>
#include <iostream>

#include "app/error_window_widget.h"
#include "app/qt_dialogs.h"
#include "app/qt_translations.h"
#include "window_on_world.h"

namespace tillsetup {
namespace {

// The real error window and question box, shown (not modally: nobody is there to close them),
// read back from their widgets and kept as pictures; the question is answered Yes.
class ShownDialogs final : public Dialogs {
public:
    struct Seen {
        std::string title;
        std::string text;
        std::string button;
        std::string helpdesk;  // empty when hidden
    };
    struct Question {
        std::string text;
        std::string yes;
        std::string no;
    };
    std::vector<Seen> errorWindows;
    std::vector<Question> questions;
    std::vector<std::string> messages;

    explicit ShownDialogs(std::filesystem::path folder) : folder_(std::move(folder)) {
        std::filesystem::create_directories(folder_);
    }

    void message(const std::string& text) override { messages.push_back(text); }
    bool confirm(const std::string& question) override {
        const auto box = questionBox(nullptr, question);
        box->show();
        QCoreApplication::processEvents();
        questions.push_back({box->text().toStdString(),
                             box->button(QMessageBox::Yes)->text().toStdString(),
                             box->button(QMessageBox::No)->text().toStdString()});
        keep(*box, "cancel-question");
        box->close();
        return true;
    }
    DialogButton custom(const CustomDialog& dialog) override {
        return dialog.buttons.empty() ? DialogButton::Cancel : dialog.buttons.front();
    }
    void errorWindow(const ErrorWindowContent& content) override {
        ErrorWindowWidget window;
        window.apply(content);
        window.show();
        QCoreApplication::processEvents();
        const auto* helpdesk = window.findChild<QLabel*>("helpdesk");
        auto* close = window.findChild<QPushButton*>("close");
        errorWindows.push_back(
            {window.windowTitle().toStdString(),
             window.findChild<QPlainTextEdit*>("errorDetails")->toPlainText().toStdString(),
             close->text().toStdString(),
             helpdesk->isVisible() ? helpdesk->text().toStdString() : std::string{}});
        keep(window, "error-window-" + std::to_string(errorWindows.size()));
        close->click();
    }

private:
    void keep(QWidget& widget, const std::string& name) {
        const auto file = folder_ / (name + ".png");
        EXPECT_TRUE(widget.grab().save(QString::fromStdString(file.string()))) << file;
        std::cout << "picture: " << file.string() << "\n";
    }

    std::filesystem::path folder_;
};

class OneLanguage : public testing::WindowOnWorld {
protected:
    void SetUp() override {
        // The central database knows the wizard's codes in French, none of the program's own.
        world.customer.customer().execute({
            fixtures::deleteInstallTexts(),
            // Windows allows no comma in a printer's name: the spooler refuses it.
            "update cust_post set CP_GENTEXT = 'Ticket,Left' where cp_pkey = '1'",
        });
    }

    ShownDialogs shown{std::filesystem::path(TILLSETUP_TEST_OUTPUT) / "one-language"};
    QtTranslations translations;
};

TEST_F(OneLanguage, AFrenchStationReadsFrenchAroundAStopWithoutCentralTexts) {
    openWindow(shown, &translations);
    QTest::keyClicks(child<QLineEdit>("stationKey"), fixtures::InstallWorld::kKey);
    click("confirmKey");
    ASSERT_EQ(page(), 1);
    click("next");
    ASSERT_EQ(page(), 2);

    // Cancel while a file downloads: the question and Qt's buttons are French.
    bool cancelled = false;
    QObject::connect(child<QProgressBar>("downloadProgress"), &QProgressBar::valueChanged,
                     window.get(), [this, &cancelled] {
                         if (!cancelled) {
                             cancelled = true;
                             click("cancel");
                         }
                     });
    click("next");
    ASSERT_TRUE(cancelled) << "no download moved its progress bar";
    ASSERT_EQ(shown.questions.size(), 1U);
    EXPECT_EQ(shown.questions[0].text, "Voulez-vous annuler l'installation ?");
    EXPECT_EQ(shown.questions[0].yes, "&Oui");
    EXPECT_EQ(shown.questions[0].no, "&Non");
    EXPECT_TRUE(shown.errorWindows.empty()) << "a stop is no failure";
    EXPECT_NE(world.centralCode(), "120");

    // The program folder cannot be made: the error window names the reason in French.
    testing::writeFile(world.image.host("C:\\Tillora"), "in the way");
    click("next");
    ASSERT_EQ(shown.errorWindows.size(), 1U) << ::testing::PrintToString(shown.messages);
    const ShownDialogs::Seen& error = shown.errorWindows[0];
    EXPECT_EQ(error.title, "Erreur");
    EXPECT_EQ(error.button, "Fermer");
    EXPECT_EQ(error.helpdesk, "Veuillez contacter le helpdesk Corvane !!!");
    EXPECT_EQ(error.text.rfind("Une erreur est survenue pendant l'installation de Tillora :", 0),
              0U)
        << error.text;
    EXPECT_NE(error.text.find("les fichiers du programme n'ont pas pu \xC3\xAAtre copi\xC3\xA9s "
                              "dans C:\\Tillora\\"),
              std::string::npos)
        << error.text;
    EXPECT_NE(error.text.find("Journal d'installation : "), std::string::npos) << error.text;
    EXPECT_EQ(error.text.find("Missing"), std::string::npos) << error.text;
    const auto missing = error.text.find("Manquant : ");
    EXPECT_NE(missing, std::string::npos) << error.text;
    EXPECT_EQ(error.text.find("Manquant : ", missing + 1), std::string::npos)
        << "the printer is missed once, whatever the step's tries: " << error.text;

    // Continued to the end: the final window says in French what the station misses.
    std::filesystem::remove(world.image.host("C:\\Tillora"));
    click("next");
    EXPECT_EQ(world.centralCode(), "120") << ::testing::PrintToString(world.loggedCodes());
    ASSERT_EQ(shown.errorWindows.size(), 2U);
    const ShownDialogs::Seen& final = shown.errorWindows[1];
    EXPECT_EQ(final.title, "Information");
    EXPECT_EQ(final.button, "Fermer");
    EXPECT_EQ(final.helpdesk, "");
    EXPECT_NE(final.text.find("\nManquant : l'imprimante de tickets 'Ticket,Left' (port COM1, "
                              "pilote "),
              std::string::npos)
        << final.text;
    EXPECT_NE(final.text.find(") a \xC3\xA9t\xC3\xA9 refus\xC3\xA9"
                              "e par le spouleur d'impression"),
              std::string::npos)
        << final.text;
}

}  // namespace
}  // namespace tillsetup
