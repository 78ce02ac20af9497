/*
 * Starts a wizard session on its key page and leads it to the installation page.
 */
#include "install_flow.h"

namespace tillsetup::testing {

InstallFlow::InstallFlow() : world(tree(), installDigests()) {
    session = std::make_unique<WizardSession>(world.image.os(), view, world.settings,
                                              SessionOptions{logFile()});
    session->wizard().showKeyPage();
}

InstallFlow::~InstallFlow() {
    session.reset();
}

void InstallFlow::openStation() {
    session->wizard().confirmKey(fixtures::InstallWorld::kKey);
    // A failed ASSERT returns only from this method, so the calling test still runs on.
    ASSERT_EQ(view.currentPage(), Page::Summary) << ::testing::PrintToString(view.messages);
    session->wizard().nextClicked();
    ASSERT_EQ(view.currentPage(), Page::Install);
}

}  // namespace tillsetup::testing
