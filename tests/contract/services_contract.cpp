/*
 * Exercises service queries, the service list, and the sc and regsvr32 commands as a caller of the
 * OS layer sees them. SetUp registers one stopped service through the station, and the tests look
 * it up, list it or add further ones. Tests that start something use a copy of the test program as
 * the service's command, so its exit code and running time can be chosen. Commands go through
 * os().processes(), and their effect is then read back through the services, the registry or the
 * file system.
 */
#include <algorithm>

#include "contract/child_program.h"
#include "contract/contract_test.h"
#include "platform/text_case.h"
#include "platform/text_encoding.h"

namespace tillsetup::contract {
namespace {

using platform::ServiceStatus;

// What one service takes in the enumeration buffer of a 32-bit program: SERVICE_STATUS, two
// pointers, and both names in UTF-16 with their zeros.
std::size_t bytesOf(const ServiceStatus& service) {
    // SERVICE_STATUS is seven 4-byte fields, 28 bytes, and the two pointers add 8, which makes 36.
    // A service "abc" shown as "Abc D" takes 36 + 6 + 2 + 10 + 2 = 56 bytes.
    return 36 + platform::utf8ToUtf16le(service.name).size() + 2 +
           platform::utf8ToUtf16le(service.displayName).size() + 2;
}

// Passed where a test wants the whole list; the test of a short buffer works out its own smaller
// sizes.
constexpr std::size_t kProgramsBuffer = 147492;

class Services : public ContractTest {
protected:
    // Without spaces, so that sc() can put it into a command line unquoted; the process id keeps
    // simultaneous runs apart.
    std::string name = "TillSetupContract" + std::to_string(currentProcessId());
    std::string displayName = "TillSetup Contract " + std::to_string(currentProcessId());

    void SetUp() override {
        // image() is null on Windows, where there is no such setting. On the image the list is
        // refused without it, as EnumerationNeedsAdministratorRights shows.
        if (ImageControl* image = station->image()) {
            image->setStationValue("Administrator", "1");
        }
        station->addService(name, displayName);
    }
    // A service whose command is the child, installed as `program`, doing `what`; its name.
    std::string addChildService(const std::string& program, const std::string& what) {
        // The part before the dot makes the name unique within a test: in process 42, "guard.exe"
        // gives TillSetupContract42guard.
        const std::string service = name + program.substr(0, program.find('.'));
        // The program's path is quoted because the scratch folder may contain spaces, and the
        // child's parameters follow outside the quotes.
        station->addService(service, displayName + " " + program,
                            "\"" + station->installChild(program) + "\" " + childParameters(what));
        return service;
    }
    int sc(const std::string& parameters) {
        return os().processes().runAndWait({"sc", parameters, ""}, [] { return true; }).exitCode;
    }
};

TEST_F(Services, StoppedServiceReportsItsStateUnderAnySpelling) {
    EXPECT_EQ(os().services().queryState("", name), platform::kServiceStopped);
    EXPECT_EQ(os().services().queryState("", platform::foldCase(name)), platform::kServiceStopped);
}

TEST_F(Services, MissingServiceHasNoState) {
    EXPECT_EQ(os().services().queryState("", name + "Missing"), std::nullopt);
}

TEST_F(Services, ThisComputersNameIsThisComputer) {
    // Naming this computer must give the same answer as the empty machine name used elsewhere.
    EXPECT_EQ(os().services().queryState(os().systemInfo().computerName(), name),
              platform::kServiceStopped);
}

TEST_F(Services, AnotherMachineCannotBeReached) {
    CONTRACT_UNLESS_WINE_GAP();
    // An unreachable machine is reported as nullopt, which queryState also returns for a missing
    // service, so a caller cannot tell the two apart.
    EXPECT_EQ(os().services().queryState("NO-SUCH-STATION-42", name), std::nullopt);
    EXPECT_EQ(os().services().enumerate("NO-SUCH-STATION-42", kProgramsBuffer), std::nullopt);
}

TEST_F(Services, EnumerationListsEveryServiceWithItsDisplayName) {
    const auto services = os().services().enumerate("", kProgramsBuffer);
    ASSERT_TRUE(services.has_value());
    const auto found = std::find_if(services->begin(), services->end(),
                                    [&](const ServiceStatus& s) { return s.name == name; });
    // Asserted, as the lines below dereference the iterator.
    ASSERT_NE(found, services->end());
    EXPECT_EQ(found->displayName, displayName);
    EXPECT_EQ(found->state, platform::kServiceStopped);
}

TEST_F(Services, EnumerationKeepsWhatFitsIntoTheBuffer) {
    // Together with the service from SetUp this guarantees the two entries that the sizes below
    // are taken from.
    station->addService(name + "B", displayName + " B");
    const auto all = os().services().enumerate("", kProgramsBuffer);
    ASSERT_TRUE(all.has_value());
    ASSERT_GE(all->size(), 2U);
    // Measured on whichever two services head the list, which need not be the test's own. One byte
    // less than both need must drop the second entry whole, while the exact sum keeps both.
    const std::size_t two = bytesOf((*all)[0]) + bytesOf((*all)[1]);
    const auto first = os().services().enumerate("", two - 1);
    ASSERT_TRUE(first.has_value());
    ASSERT_EQ(first->size(), 1U);
    EXPECT_EQ((*first)[0].name, (*all)[0].name);
    EXPECT_EQ(os().services().enumerate("", two)->size(), 2U);
    // Too small for even one entry still gives a list, an empty one, and not the nullopt of a
    // failed call.
    EXPECT_TRUE(os().services().enumerate("", bytesOf((*all)[0]) - 1)->empty());
}

TEST_F(Services, EnumerationNeedsAdministratorRights) {
    CONTRACT_ONLY_WHERE_LISTED(*station);
    station->image()->setStationValue("Administrator", "0");
    EXPECT_EQ(os().services().enumerate("", kProgramsBuffer), std::nullopt);
    // Asking for a single service by name needs no such rights, so only the list is lost.
    EXPECT_EQ(os().services().queryState("", name), platform::kServiceStopped);
}

TEST_F(Services, ScReportsAMissingService) {
    CONTRACT_UNLESS_WINE_GAP();
    // 1060 is the Windows error for a service that does not exist; sc passes it on as its exit
    // code.
    EXPECT_EQ(sc("query " + name + "Missing"), 1060);
    EXPECT_EQ(sc("start " + name + "Missing"), 1060);
}

TEST_F(Services, ScQueryFindsAService) {
    CONTRACT_UNLESS_WINE_GAP();
    EXPECT_EQ(sc("query " + name), 0);
}

TEST_F(Services, ScStartRunsTheStartCommandOnce) {
    CONTRACT_ONLY_WHERE_LISTED(*station);
    const std::string marker = at("started.txt");
    const std::string service = addChildService("guardian.exe", "touch 0 \"" + marker + "\"");
    EXPECT_EQ(sc("start " + service), 0);
    EXPECT_TRUE(exists(marker));
    EXPECT_EQ(os().services().queryState("", service), platform::kServiceRunning);
    // 1056 means that an instance is already running, so a second start is refused.
    EXPECT_EQ(sc("start " + service), 1056);
}

TEST_F(Services, ScStartLeavesALongRunningCommandRunning) {
    CONTRACT_ONLY_WHERE_LISTED(*station);
    const std::string service = addChildService("guard.exe", "sleep 20000");
    EXPECT_EQ(sc("start " + service), 0);
    EXPECT_EQ(os().services().queryState("", service), platform::kServiceRunning);
    // Shows that sc came back while the command was still going, rather than after it had
    // finished.
    EXPECT_FALSE(programsNamed("guard.exe").empty());
    // The child would otherwise sleep on after the test.
    endPrograms("guard.exe");
}

TEST_F(Services, ScStartOfAFailingCommandReports1053) {
    CONTRACT_ONLY_WHERE_LISTED(*station);
    const std::string service = addChildService("failing.exe", "exit 2");
    // 1053 is the Windows error for a service that did not answer the start request in time; the
    // service must then still count as stopped.
    EXPECT_EQ(sc("start " + service), 1053);
    EXPECT_EQ(os().services().queryState("", service), platform::kServiceStopped);
}

TEST_F(Services, Regsvr32OfAMissingLibraryGives3) {
    CONTRACT_UNLESS_WINE_GAP();
    // /s keeps regsvr32 from showing a message box that someone would have to close. Exit code 3
    // means that the library could not be loaded.
    const auto outcome = os().processes().runAndWait(
        {"regsvr32", "/s \"" + at("missing.dll") + "\"", ""}, [] { return true; });
    EXPECT_EQ(outcome.exitCode, 3);
}

TEST_F(Services, ImageRecordsRegsvr32Registrations) {
    CONTRACT_ONLY_WHERE_LISTED(*station);
    // Plain text will do, which shows that the image notes the registration without loading the
    // library.
    write(at("midas.dll"), "library");
    const std::string key = "SOFTWARE\\TillSetup Station Image\\Registered Servers";
    const auto run = [&](const std::string& parameters) {
        return os().processes().runAndWait({"regsvr32", parameters, ""}, [] { return true; });
    };
    EXPECT_EQ(run("/s \"" + at("midas.dll") + "\"").exitCode, 0);
    EXPECT_EQ(
        os().registry().readString(platform::RegistryRoot::LocalMachine, key, at("midas.dll")),
        "1");
    // Unregistering keeps the entry and sets it to "0", so a library that was once registered can
    // be told from one that never was.
    EXPECT_EQ(run("/s /u \"" + at("midas.dll") + "\"").exitCode, 0);
    EXPECT_EQ(
        os().registry().readString(platform::RegistryRoot::LocalMachine, key, at("midas.dll")),
        "0");
    // A bare library name is the one in System32.
    write("C:\\Windows\\System32\\bare.dll", "library");
    EXPECT_EQ(run("/s bare.dll").exitCode, 0);
    EXPECT_EQ(os().registry().readString(platform::RegistryRoot::LocalMachine, key,
                                         "C:\\Windows\\System32\\bare.dll"),
              "1");
}

}  // namespace
}  // namespace tillsetup::contract
