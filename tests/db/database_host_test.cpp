#include "db/database_host.h"

#include <gtest/gtest.h>

namespace tillsetup::db {
namespace {

TEST(DatabaseHost, HostsOfThisMachine) {
    const struct {
        const char* host;
        bool here;
    } cases[] = {
        {"", true},
        {"  ", true},
        {"localhost", true},
        {"LOCALHOST", true},
        {"LocalHost/3051", true},
        {" 127.0.0.1 ", true},
        {"127.0.0.1/3050", true},
        {"127.1.2.3/3050", true},
        {"::1", true},
        {"[::1]/3050", true},
        {"central", false},
        {"central/3050", false},
        {"10.0.0.1", false},
        {"224.0.0.1", false},
        {"128.0.0.1", false},
        {"1127.0.0.1", false},
        {"127.example.com", false},
        {"localhost.example", false},
        {"mylocalhost", false},
        {"::2", false},
        {"[::2]/3050", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(isHostOfThisMachine(c.host), c.here) << '"' << c.host << '"';
    }
}

}  // namespace
}  // namespace tillsetup::db
