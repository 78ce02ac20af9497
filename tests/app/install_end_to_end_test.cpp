// A station installed through the real window, on the project's Firebird and FTP servers and the
// real 7-Zip.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include "window_on_world.h"

namespace tillsetup {
namespace {

class InstallEndToEnd : public testing::WindowOnWorld {
protected:
    InstallEndToEnd() { openWindow(dialogs); }
};

TEST_F(InstallEndToEnd, NextOnTheInstallationPageInstallsTheStation) {
    QTest::keyClicks(child<QLineEdit>("stationKey"), fixtures::InstallWorld::kKey);
    click("confirmKey");
    ASSERT_EQ(page(), 1) << ::testing::PrintToString(dialogs.messages);
    click("next");
    ASSERT_EQ(page(), 2);

    // The buttons while the installation runs, seen from inside it.
    bool nextWasDisabled = false;
    world.ftp->clearCommands();
    QObject::connect(child<QCheckBox>("stage5"), &QCheckBox::toggled, window.get(),
                     [&] { nextWasDisabled = !child<QPushButton>("next")->isEnabled(); });
    click("next");

    EXPECT_TRUE(nextWasDisabled);
    EXPECT_EQ(dialogs.messages, std::vector<std::string>{});
    EXPECT_EQ(world.loggedCodes(),
              (std::vector<std::string>{"19", "29", "39", "39", "39", "49", "59", "79", "89", "99",
                                        "109", "119", "120"}));
    EXPECT_EQ(world.centralCode(), "120");
    for (int box = 1; box <= 12; ++box) {
        const std::string name = "stage" + std::to_string(box);
        EXPECT_TRUE(child<QCheckBox>(name.c_str())->isChecked()) << name;
    }
    EXPECT_TRUE(std::filesystem::exists(world.image.host("C:\\Tillora\\orvacaisse.exe")));
    EXPECT_TRUE(std::filesystem::exists(world.image.host("C:\\Tillora\\TILLORA.pos")));
    EXPECT_GT(world.localCount("CLIENT"), 0);

    // The information window in the station's language; closing it closed the program.
    ASSERT_EQ(dialogs.errorWindows.size(), 1U);
    EXPECT_EQ(dialogs.errorWindows[0].caption, session->texts().message("POS_24", "Info"));
    EXPECT_EQ(dialogs.errorWindows[0].lines,
              std::vector<std::string>{session->texts().message("POS_22", "Installation Done!")});
    EXPECT_TRUE(window->terminated());
    EXPECT_FALSE(window->QMainWindow::isVisible());
}

}  // namespace
}  // namespace tillsetup
