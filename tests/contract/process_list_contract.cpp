/*
 * Starts small child programs with shellOpen() and checks that they show up in the process list
 * and can be ended by process id. As shellOpen() does not wait, tests wait for the entry or for a
 * file the child makes before they go on. The fixture installs lister.exe for each test and ends
 * it afterwards.
 */
#include "contract/child_program.h"
#include "contract/contract_test.h"

namespace tillsetup::contract {
namespace {

class ProcessList : public ContractTest {
protected:
    // Initialised after the base class, so `station` is already usable here.
    std::string lister = station->installChild("lister.exe");

    // The children sleep for 20 seconds; ending them here also covers a test that an ASSERT left
    // early.
    void TearDown() override { endPrograms("lister.exe"); }
};

TEST_F(ProcessList, StartedProgramIsListedAndTerminateEndsIt) {
    ASSERT_TRUE(os().processes().shellOpen({lister, childParameters("sleep 20000"), ""}));
    const auto entry = waitForProgram("lister.exe");
    ASSERT_TRUE(entry.has_value());
    EXPECT_TRUE(os().processes().terminate(entry->pid, 1));
    // Looked up straight after terminate() without a wait, so the program has to be off the list
    // by the time that call returns.
    EXPECT_TRUE(programsNamed("lister.exe").empty());
}

TEST_F(ProcessList, ImageListsAProgramUnderItsWindowsPath) {
    CONTRACT_ONLY_WHERE_LISTED(*station);
    ASSERT_TRUE(os().processes().shellOpen({lister, childParameters("sleep 20000"), ""}));
    const auto entry = waitForProgram("lister.exe");
    ASSERT_TRUE(entry.has_value());
    EXPECT_EQ(entry->exeFile, lister);
}

TEST_F(ProcessList, ImageListsAScriptUnderItsWindowsPath) {
    CONTRACT_ONLY_WHERE_LISTED(*station);
    // The script loops until it is ended. It is expected under its own path, not under that of the
    // shell running it.
    write(at("script.exe"), "#!/bin/sh\nwhile :; do sleep 1; done\n");
    ASSERT_TRUE(os().processes().shellOpen({at("script.exe"), "", ""}));
    const auto entry = waitForProgram("script.exe");
    ASSERT_TRUE(entry.has_value());
    EXPECT_EQ(entry->exeFile, at("script.exe"));
    // TearDown() only ends lister.exe, so the script has to be ended here.
    endPrograms("script.exe");
}

TEST_F(ProcessList, ImageListsOnlyItsOwnProcesses) {
    CONTRACT_ONLY_WHERE_LISTED(*station);
    // The test program itself is certainly running, which makes its id a sure example of a process
    // that must not be listed.
    for (const auto& entry : os().processes().snapshot()) {
        EXPECT_NE(entry.pid, currentProcessId()) << entry.exeFile;
    }
}

TEST_F(ProcessList, TerminatingAMissingProcessFails) {
    // Process ids are multiples of 4 on Windows and below 2^22 on Linux: this one is neither.
    EXPECT_FALSE(os().processes().terminate(0x7FFFFFF3U, 1));
}

TEST_F(ProcessList, ShellOpenReturnsAtOnceAndTheProgramRuns) {
    // shellOpen() gives no exit code, so the file the child creates is the proof that it ran.
    ASSERT_TRUE(os().processes().shellOpen(
        {lister, childParameters("touch 0 \"" + at("opened.txt") + "\""), ""}));
    EXPECT_TRUE(waitForFile(at("opened.txt")));
    EXPECT_FALSE(os().processes().shellOpen({at("missing.exe"), "", ""}));
}

}  // namespace
}  // namespace tillsetup::contract
