/*
 * Checks registry strings by writing them through os().registry() and reading them back under the
 * same or a differently spelled key. The fixture's key carries the process id and is the base of
 * each path used here. Writes are asserted, since a read after a failed write would prove nothing.
 * Absence is expected as nullopt rather than as an empty string or an exception.
 */
#include "contract/contract_test.h"
#include "platform/text_case.h"

namespace tillsetup::contract {
namespace {

using platform::RegistryRoot;

class Registry : public ContractTest {
protected:
    // A key of this run's own, so that runs on one machine do not meet.
    std::string key = "SOFTWARE\\TillSetup Contract\\Run " + std::to_string(currentProcessId());
};

TEST_F(Registry, WrittenStringReadsBackWithoutRegardToCase) {
    for (const RegistryRoot root : {RegistryRoot::LocalMachine, RegistryRoot::CurrentUser}) {
        SCOPED_TRACE(platform::registryRootName(root));
        ASSERT_TRUE(os().registry().writeString(root, key, "DefaultInstance",
                                                "C:\\Program Files\\Firebird\\"));
        // Both the key path and the value name are respelled here, so each lookup has to ignore
        // case on its own.
        EXPECT_EQ(os().registry().readString(root, platform::upperAscii(key), "defaultinstance"),
                  "C:\\Program Files\\Firebird\\");
    }
}

TEST_F(Registry, RewrittenValueKeepsTheLastTextInUtf8) {
    ASSERT_TRUE(os().registry().writeString(RegistryRoot::LocalMachine, key, "Shop", "first"));
    ASSERT_TRUE(os().registry().writeString(RegistryRoot::LocalMachine, key, "Shop",
                                            "Boulangerie D\xC3\xA9mo"));
    EXPECT_EQ(os().registry().readString(RegistryRoot::LocalMachine, key, "Shop"),
              "Boulangerie D\xC3\xA9mo");
}

TEST_F(Registry, MissingKeyOrValueIsAbsent) {
    // The key must exist for the first read to be about a missing value; the second read then asks
    // for a missing subkey, using a value name that does exist one level up.
    ASSERT_TRUE(os().registry().writeString(RegistryRoot::LocalMachine, key, "Present", "1"));
    EXPECT_EQ(os().registry().readString(RegistryRoot::LocalMachine, key, "Absent"), std::nullopt);
    EXPECT_EQ(os().registry().readString(RegistryRoot::LocalMachine, key + "\\Absent", "Present"),
              std::nullopt);
}

TEST_F(Registry, WindowsThirtyTwoBitViewSeesSoftwareAsWow6432Node) {
    CONTRACT_ONLY_WHERE_LISTED(*station);
    ASSERT_TRUE(os().registry().writeString(RegistryRoot::LocalMachine, key, "View", "32"));
    // Cutting the first 8 characters leaves the backslash in place: "SOFTWARE\TillSetup
    // Contract\Run 42" becomes "SOFTWARE\WOW6432Node\TillSetup Contract\Run 42".
    const std::string wowKey = "SOFTWARE\\WOW6432Node" + key.substr(std::string("SOFTWARE").size());
    EXPECT_EQ(os().registry().readString(RegistryRoot::LocalMachine, wowKey, "View"), "32");
}

}  // namespace
}  // namespace tillsetup::contract
