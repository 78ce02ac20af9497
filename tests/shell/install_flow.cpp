/*
 * Drives the wizard from its form creation to the install page, for tests that start at the
 * installation itself.
 */
#include "install_flow.h"

namespace tillsetup::testing {

InstallFlow::InstallFlow() : world(tree(), installDigests()) {
    session = std::make_unique<WizardSession>(world.image.os(), view, world.settings,
                                              SessionOptions{logFile()});
    session->wizard().FormCreate();
}

InstallFlow::~InstallFlow() {
    // The session was handed parts of world and view, so it ends before either of them.
    session.reset();
}

// A failed ASSERT leaves only this function, so callers must check for a fatal failure before they
// go on.
void InstallFlow::openStation() {
    view.setStationKey(fixtures::InstallWorld::kKey);
    session->wizard().btLicenseClick();
    ASSERT_EQ(view.currentPage(), Page::Summary) << ::testing::PrintToString(view.messages);
    session->wizard().btvolgendeClick();
    ASSERT_EQ(view.currentPage(), Page::Install);
}

}  // namespace tillsetup::testing
