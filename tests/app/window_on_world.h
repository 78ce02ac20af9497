#pragma once

#include <QPushButton>
#include <QStackedWidget>
#include <QTest>
#include <memory>

#include "app/close_on_signals.h"
#include "app/wizard_window.h"
#include "fixtures/install_world.h"
#include "qt_test_support.h"
#include "shell/wizard_session.h"
#include "support/shop_tree_suite.h"

namespace tillsetup::testing {

// The real wizard window on a shop ready to install its station, with the program's handling of
// SIGTERM and SIGINT; each openWindow() is a new start of the program on the same world.
class WindowOnWorld : public ShopTreeSuite {
protected:
    WindowOnWorld() : world(tree(), installDigests()) { ensureQtApplication(); }
    ~WindowOnWorld() override { closeWindow(); }

    // `translations`: the program's own; none: its texts in English.
    void openWindow(Dialogs& answering, Translations* translations = nullptr) {
        closeWindow();
        window = std::make_unique<WizardWindow>(answering);
        session = std::make_unique<WizardSession>(world.image.os(), *window, world.settings,
                                                  SessionOptions{.translations = translations});
        window->setWizard(&session->wizard());
        new CloseOnSignals(*window);  // owned by the window
        session->wizard().showKeyPage();
        window->show();
    }
    void closeWindow() {
        session.reset();
        window.reset();
    }
    template <typename T>
    T* child(const char* name) {
        return findNamed<T>(*window, name);
    }
    void click(const char* button) {
        QTest::mouseClick(child<QPushButton>(button), Qt::LeftButton);
    }
    int page() { return child<QStackedWidget>("pages")->currentIndex(); }

    fixtures::InstallWorld world;
    ScriptedDialogs dialogs;
    std::unique_ptr<WizardWindow> window;
    std::unique_ptr<WizardSession> session;
};

}  // namespace tillsetup::testing
