#include "posconfig/installation_keys.h"

#include <gtest/gtest.h>

#include <string>

namespace tillsetup {
namespace {

struct JoinCase {
    const char* folder;
    const char* joined;
};

// The local database's folder names a folder on its database server, which reads its own style:
// a Linux server's folder joined with a backslash names a file that is not there.
TEST(LocalDatabaseText, JoinsTheFolderInItsServersOwnStyle) {
    const JoinCase cases[] = {
        {R"(localhost:C:\Tillora\Data)", R"(localhost:C:\Tillora\Data\TILLORA.FDB)"},
        {R"(localhost:C:\Tillora\Data\)", R"(localhost:C:\Tillora\Data\TILLORA.FDB)"},
        {"shop/3051:/var/lib/tillsetup-test", "shop/3051:/var/lib/tillsetup-test/TILLORA.FDB"},
        {"localhost:/var/lib/tillsetup-test/", "localhost:/var/lib/tillsetup-test/TILLORA.FDB"},
        {"localhost:C:/Tillora/Data", "localhost:C:/Tillora/Data/TILLORA.FDB"},
        {R"(localhost:C:/Tillora\Data)", R"(localhost:C:/Tillora\Data\TILLORA.FDB)"},
        {R"(C:\Tillora)", R"(C:\Tillora\TILLORA.FDB)"},
        {"localhost:", R"(localhost:\TILLORA.FDB)"},
        {"", R"(\TILLORA.FDB)"},
    };
    for (const auto& c : cases) {
        StationRecord station;
        station.PPA_POSPATH2 = c.folder;
        station.PPA_POSDB = "TILLORA.FDB";
        EXPECT_EQ(localDatabaseText(station), c.joined) << c.folder;
    }
}

}  // namespace
}  // namespace tillsetup
