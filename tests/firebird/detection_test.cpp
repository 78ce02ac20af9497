/*
 * Drives the detection functions against a throwaway station image instead of a real Windows
 * machine. A test first puts registry values, files, folders, services or station settings into a
 * TempImage, then asks its question through image.os(), so the answer can depend on nothing but
 * what that test planted. The root folder test builds a new image for each row. The service and
 * processor tests keep one image and change it step by step, so the order of their statements
 * matters.
 */
#include "firebird/detection.h"

#include <gtest/gtest.h>

#include "firebird/firebird_names.h"
#include "platform/ini_file.h"
#include "platform/posix/image_services.h"
#include "support/temp_image.h"

namespace tillsetup {
namespace {

using testing::TempImage;
using testing::writeFile;

// Two kinds of candidates pass different checks. A registry value must end in a backslash and have
// bin\fbclient.dll below it; a fixed folder needs just its bin sub-folder. So "C:\FB\" with an
// empty C:\FB\bin is passed over and the second key's "C:\FB64\", which has the library, wins. In
// the rows about precedence the winner is listed last, so the order of creation cannot explain the
// result.
TEST(FirebirdDetection, RootFolderFromTheRegistryThenTheFixedFolders) {
    const struct {
        const char* name;
        std::string firstKey;   // DefaultInstance under the first key; empty: none
        std::string secondKey;  // under the WOW6432Node key
        // Written with a dummy text: the lookup accepts the library by its presence, not its
        // content.
        std::vector<std::string> files;
        // Created empty, which is enough for the fixed folders.
        std::vector<std::string> folders;
        // Ends in a backslash when a root is found, and is empty when none is.
        std::string expected;
    } cases[] = {
        {"nothing installed", "", "", {}, {}, ""},
        {"first key", "C:\\FB\\", "", {"C:\\FB\\bin\\fbclient.dll"}, {}, "C:\\FB\\"},
        {"value trimmed", "  C:\\FB\\ ", "", {"C:\\FB\\bin\\fbclient.dll"}, {}, "C:\\FB\\"},
        {"no backslash: rejected", "C:\\FB", "", {"C:\\FB\\bin\\fbclient.dll"}, {}, ""},
        {"no backslash: fallback",
         "C:\\FB",
         "",
         {"C:\\FB\\bin\\fbclient.dll"},
         {"C:\\Program Files\\Firebird\\bin"},
         "C:\\Program Files\\Firebird\\"},
        {"no client library: second key",
         "C:\\FB\\",
         "C:\\FB64\\",
         {"C:\\FB64\\bin\\fbclient.dll"},
         {"C:\\FB\\bin"},
         "C:\\FB64\\"},
        {"second key alone", "", "C:\\FB64\\", {"C:\\FB64\\bin\\fbclient.dll"}, {}, "C:\\FB64\\"},
        {"network path in the registry",
         "\\\\srv\\fb\\",
         "",
         {},
         {"C:\\Program Files\\Firebird\\Firebird_1_5\\bin"},
         "C:\\Program Files\\Firebird\\Firebird_1_5\\"},
        {"install folder of the wizard",
         "",
         "",
         {},
         {"C:\\Program Files\\Firebird\\bin"},
         "C:\\Program Files\\Firebird\\"},
        {"2.5 before 3.0",
         "",
         "",
         {},
         {"C:\\Program Files\\Firebird\\Firebird_3_0\\bin",
          "C:\\Program Files\\Firebird\\Firebird_2_5\\bin"},
         "C:\\Program Files\\Firebird\\Firebird_2_5\\"},
        {"32-bit 2.5 before 3.0",
         "",
         "",
         {},
         {"C:\\Program Files\\Firebird\\Firebird_3_0\\bin",
          "C:\\Program Files (x86)\\Firebird\\Firebird_2_5\\bin"},
         "C:\\Program Files (x86)\\Firebird\\Firebird_2_5\\"},
        {"3.0 before 1.5",
         "",
         "",
         {},
         {"C:\\Program Files\\Firebird\\Firebird_1_5\\bin",
          "C:\\Program Files\\Firebird\\Firebird_3_0\\bin"},
         "C:\\Program Files\\Firebird\\Firebird_3_0\\"},
        {"1.5 before Firebird\\Firebird",
         "",
         "",
         {},
         {"C:\\Program Files\\Firebird\\Firebird\\bin",
          "C:\\Program Files\\Firebird\\Firebird_1_5\\bin"},
         "C:\\Program Files\\Firebird\\Firebird_1_5\\"},
        {"Firebird\\Firebird before Firebird",
         "",
         "",
         {},
         {"C:\\Program Files\\Firebird\\bin", "C:\\Program Files\\Firebird\\Firebird\\bin"},
         "C:\\Program Files\\Firebird\\Firebird\\"},
        {"no 32-bit 3.0 folder",
         "",
         "",
         {},
         {"C:\\Program Files (x86)\\Firebird\\Firebird_3_0\\bin"},
         ""},
        {"a root without bin does not count",
         "",
         "",
         {},
         {"C:\\Program Files\\Firebird\\Firebird_2_5"},
         ""},
    };
    for (const auto& c : cases) {
        // A new image for each row, or the keys and folders of earlier rows would answer for later
        // ones.
        TempImage image;
        auto& registry = image.os().registry();
        // An empty text leaves the value out of the registry altogether instead of writing an
        // empty one.
        if (!c.firstKey.empty()) {
            registry.writeString(platform::RegistryRoot::LocalMachine, kFirebirdInstancesKey,
                                 kFirebirdInstanceValue, c.firstKey);
        }
        if (!c.secondKey.empty()) {
            registry.writeString(platform::RegistryRoot::LocalMachine, kFirebirdInstancesKeyWow64,
                                 kFirebirdInstanceValue, c.secondKey);
        }
        for (const auto& file : c.files) {
            writeFile(image.host(file), "client");
        }
        for (const auto& folder : c.folders) {
            std::filesystem::create_directories(image.host(folder));
        }
        EXPECT_EQ(firebirdRootFolder(image.os()), c.expected) << c.name;
    }
}

TEST(FirebirdDetection, ServiceProbes) {
    TempImage image;
    platform::posix::StationImage station(image.root());
    platform::posix::ImageServices services(station);
    auto& os = image.os();

    // The second argument names the machine, empty for this station. An unknown service gives 0,
    // the same answer as a service asked for on another machine below.
    EXPECT_EQ(serviceState(os, "", kGuardianServiceName), 0U);
    EXPECT_FALSE(guardianRunning(os));
    EXPECT_FALSE(serviceRegistered(os, kGuardianDisplayName));

    // State 1 is a stopped service and 4 a running one, the numbers Windows uses. Stopped is
    // enough for serviceRegistered, not for guardianRunning.
    services.add(kGuardianServiceName, kGuardianDisplayName, 1, {});
    EXPECT_EQ(serviceState(os, "", kGuardianServiceName), 1U);
    EXPECT_EQ(serviceState(os, "ANOTHER-PC", kGuardianServiceName), 0U);
    EXPECT_FALSE(guardianRunning(os));
    // The display name matches without regard to case but as a whole: the start of the name is not
    // enough.
    EXPECT_TRUE(serviceRegistered(os, "firebird guardian - defaultinstance"));
    EXPECT_FALSE(serviceRegistered(os, "Firebird Guardian"));
    EXPECT_FALSE(serviceRegistered(os, kGuardianServiceName));  // the display name counts

    // Adding the same name again puts the new state in place of the old one.
    services.add(kGuardianServiceName, kGuardianDisplayName, 4, {});
    EXPECT_TRUE(guardianRunning(os));

    // Without administrator rights serviceRegistered answers false although the service is there,
    // while guardianRunning still sees it. A caller cannot take that false as proof that no
    // service exists.
    image.setStation("Administrator", "0");
    EXPECT_FALSE(serviceRegistered(os, kGuardianDisplayName));
    EXPECT_TRUE(guardianRunning(os));
}

TEST(FirebirdDetection, ProcessorCountFromTheStation) {
    TempImage image;
    const struct {
        std::string configured;
        std::int32_t expected;  // 0: the host's count
    } cases[] = {{"1", 1}, {"6", 6}, {"0", 0}, {"many", 0}};
    // The rows share one image, so each count also shows that the setting is read at the call and
    // not remembered from the row before.
    for (const auto& c : cases) {
        image.setStation("Processors", c.configured);
        const std::int32_t count = processorCount(image.os());
        if (c.expected != 0) {
            EXPECT_EQ(count, c.expected) << c.configured;
        } else {
            // The number of processors differs between test machines, so an unusable setting ("0"
            // or "many") can only be held to the lower bound of 1.
            EXPECT_GE(count, 1) << c.configured;
        }
    }
}

}  // namespace
}  // namespace tillsetup
