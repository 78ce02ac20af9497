#pragma once

#include <vector>

#include "install/install_texts.h"

namespace tillsetup {

// The wizard's texts beside the installation's: the error window's kinds (by their message
// codes) and the fixed texts no message code names (an empty code).
namespace texts {
inline constexpr InstallText kErrorCaption{"POS_23", "Error"};
inline constexpr InstallText kInfoCaption{"POS_24", "Info"};
inline constexpr InstallText kInstallError{"POS_19",
                                           "There was a error found when installing Tillora:"};
inline constexpr InstallText kStartError{"POS_18",
                                         "There was a error found when starting Tillora:"};
inline constexpr InstallText kInstallDone{"POS_22", "Installation Done!"};
inline constexpr InstallText kFirebirdError{
    "POS_25",
    "Firebird n'a pas \xC3\xA9t\xC3\xA9 trouv\xC3\xA9 ou sa version est "
    "inf\xC3\xA9rieure \xC3\xA0 2.5.Veuillez installer une bonne version."};
inline constexpr InstallText kCloseButton{"POS_47", "Close"};
inline constexpr InstallText kFixedCloseButton{"", "Close"};
inline constexpr InstallText kHelpdesk{"", "Please Contact Helpdesk  Corvane !!!"};
inline constexpr InstallText kCancelQuestion{"", "Do you want to cancel the installation ?"};
}  // namespace texts

// Every text the program's translations cover: the installation's and the wizard's.
[[nodiscard]] std::vector<InstallText> programTexts();

}  // namespace tillsetup
