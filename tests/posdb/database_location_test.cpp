// Which database strings name a file on the station's own disks.
#include <gtest/gtest.h>

#include "posdb/database_location.h"
#include "support/temp_image.h"

namespace tillsetup::testing {
namespace {

// Passes location strings to connectParams and checks the database it returns. An empty host,
// localhost in either case or a numeric 127 address, with or without a port, must give the path
// inside the temporary image.
TEST(DatabaseLocation, EveryHostOfThisMachineReachesTheStationsFile) {
    TempImage image;
    const auto& paths = image.os().paths();
    const std::string station = image.host("C:\\Tillora\\Data\\TILLORA.FDB").string();
    const struct {
        const char* location;
        std::string database;
    } cases[] = {
        {":C:\\Tillora\\Data\\TILLORA.FDB", station},
        {"localhost:C:\\Tillora\\Data\\TILLORA.FDB", station},
        {"LOCALHOST/3050:C:\\Tillora\\Data\\TILLORA.FDB", station},
        {"127.0.0.1:C:\\Tillora\\Data\\TILLORA.FDB", station},
        {"127.0.1.1/3051:C:\\Tillora\\Data\\TILLORA.FDB", station},
        {"127.example.com:C:\\Tillora\\Data\\TILLORA.FDB", "C:\\Tillora\\Data\\TILLORA.FDB"},
        {"localhost.example:C:\\Tillora\\Data\\TILLORA.FDB", "C:\\Tillora\\Data\\TILLORA.FDB"},
    };
    // The last two rows rule out matching by prefix: 127.example.com starts like a loopback
    // address but is a name, so its path comes back as written.
    for (const auto& c : cases) {
        EXPECT_EQ(connectParams(c.location, "pw", paths).database, c.database) << c.location;
    }
}

}  // namespace
}  // namespace tillsetup::testing
