// A station installed through the real window, on the project's Firebird and FTP servers and the
// real 7-Zip.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>

#include "app/wizard_window.h"
#include "fixtures/install_world.h"
#include "qt_test_support.h"
#include "shell/wizard_session.h"
#include "support/shop_tree_suite.h"

namespace tillsetup {
namespace {

class InstallEndToEnd : public testing::ShopTreeSuite {
protected:
    InstallEndToEnd() : world(tree(), installDigests()) {
        testing::ensureQtApplication();
        window = std::make_unique<TfrmTillsetup>(dialogs);
        session = std::make_unique<WizardSession>(world.image.os(), *window, world.settings);
        window->setWizard(&session->wizard());
        session->wizard().FormCreate();
        window->show();
    }
    ~InstallEndToEnd() override {
        session.reset();
        window.reset();
    }

    template <typename T>
    T* child(const char* name) {
        return testing::findNamed<T>(*window, name);
    }
    void click(const char* button) {
        QTest::mouseClick(child<QPushButton>(button), Qt::LeftButton);
    }
    int page() { return child<QStackedWidget>("dxPageControl1")->currentIndex(); }

    fixtures::InstallWorld world;
    testing::ScriptedDialogs dialogs;
    std::unique_ptr<TfrmTillsetup> window;
    std::unique_ptr<WizardSession> session;
};

TEST_F(InstallEndToEnd, NextOnTheInstallationPageInstallsTheStation) {
    QTest::keyClicks(child<QLineEdit>("dxBarCode"), fixtures::InstallWorld::kKey);
    click("btLicense");
    ASSERT_EQ(page(), 1) << ::testing::PrintToString(dialogs.messages);
    click("btvolgende");
    ASSERT_EQ(page(), 2);

    // The buttons while the installation runs, seen from inside it.
    bool nextWasDisabled = false;
    world.ftp->clearCommands();
    QObject::connect(child<QCheckBox>("dxfCheckBox5"), &QCheckBox::toggled, window.get(),
                     [&] { nextWasDisabled = !child<QPushButton>("btvolgende")->isEnabled(); });
    click("btvolgende");

    EXPECT_TRUE(nextWasDisabled);
    EXPECT_EQ(dialogs.messages, std::vector<std::string>{});
    EXPECT_EQ(world.loggedCodes(),
              (std::vector<std::string>{"19", "29", "39", "39", "39", "49", "59", "79", "89", "99",
                                        "109", "119", "120"}));
    EXPECT_EQ(world.centralCode(), "120");
    for (int box = 1; box <= 12; ++box) {
        const std::string name = "dxfCheckBox" + std::to_string(box);
        EXPECT_TRUE(child<QCheckBox>(name.c_str())->isChecked()) << name;
    }
    EXPECT_TRUE(std::filesystem::exists(world.image.host("C:\\Tillora\\orvacaisse.exe")));
    EXPECT_TRUE(std::filesystem::exists(world.image.host("C:\\Tillora\\TILLORA.pos")));
    EXPECT_GT(world.localCount("CLIENT"), 0);

    // The information window in the station's language; closing it closed the program.
    ASSERT_EQ(dialogs.errorWindows.size(), 1U);
    EXPECT_EQ(dialogs.errorWindows[0].caption, session->texts().get_message("POS_24", "Info"));
    EXPECT_EQ(dialogs.errorWindows[0].lines, std::vector<std::string>{session->texts().get_message(
                                                 "POS_22", "Installation Done!")});
    EXPECT_TRUE(window->terminated());
    EXPECT_FALSE(window->QMainWindow::isVisible());
}

}  // namespace
}  // namespace tillsetup
