/*
 * Checks by table which host texts mean this machine and which mean the station's own server. The
 * second question is wider than the first: it also accepts the station's own name. Both ignore
 * case, surrounding blanks and a port after a slash.
 */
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
        // The quotes in the message make an empty or blank host visible when a case fails.
        EXPECT_EQ(isHostOfThisMachine(c.host), c.here) << '"' << c.host << '"';
    }
}

// The station's local database must be on the station's own server: this machine's hosts, or
// the station's own name; any other host is another machine's server.
TEST(DatabaseHost, HostsOfTheStationsOwnServer) {
    // The name must match as a whole once port, blanks and case are set aside: "till-02/3050" is
    // TILL-02, but "TILL-02.shop.example" is not. With an empty station name a named host such as
    // "shopserver" is still refused.
    const struct {
        const char* host;
        const char* station;
        bool own;
    } cases[] = {
        {"localhost/3050", "TILL-02", true},
        {"127.0.0.1", "TILL-02", true},
        {"", "TILL-02", true},
        {"TILL-02", "TILL-02", true},
        {"till-02/3050", "TILL-02", true},
        {" Till-02 ", "till-02", true},
        {"TILL-03", "TILL-02", false},
        {"TILL-02.shop.example", "TILL-02", false},
        {"shopserver", "TILL-02", false},
        {"shopserver", "", false},
        {"10.0.0.2/3050", "TILL-02", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(isStationsOwnHost(c.host, c.station), c.own)
            << '"' << c.host << "\" on " << c.station;
    }
}

}  // namespace
}  // namespace tillsetup::db
