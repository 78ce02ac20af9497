/*
 * Decides whether the running test case is skipped on the current backend, and with what
 * explanation. Two constant tables are keyed by "Suite.Case": one holds cases that apply to a
 * single backend, the other cases that Wine cannot run. The skip macros ask for a reason, the name
 * of the running case is taken from GoogleTest and looked up, and an empty answer lets the case
 * run. The same tables feed the printed list, so a row added for a skip is also reported there.
 */
#include "contract/differences.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>

namespace tillsetup::contract {
namespace {

constexpr Backend kImage = Backend::Image;
constexpr Backend kWindows = Backend::Windows;

// Shared by the three sc start rows below, so a change of wording reaches all of them. The rows
// keep only a view of the text, which works because string literals last as long as the program.
constexpr std::string_view kPlainCommandServices =
    "a Windows service program must answer the service manager; an image service is a plain "
    "command";

// Deliberate differences between the station image and Windows.
constexpr Difference kDifferences[] = {
    {"Paths.ExactSpellingWinsOverAnotherCase", kImage,
     "a Windows folder cannot hold two names that differ only in case; the image's host folder "
     "can, and then the exact spelling is taken"},
    {"Paths.PathStartingWithSlashIsAHostPath", kImage,
     "host paths exist only beside an image; on Windows such a path is on the current drive"},
    {"Paths.UncRelativeAndEscapingPathsAreRefusedByName", kImage,
     "Windows takes shares and relative paths as they are; the image cannot place them"},
    {"Paths.ShortNameIsThePathAsGiven", kImage,
     "the image has no 8.3 names; Windows gives its own (PROGRA~1)"},
    {"Folders.ImageShellFoldersAreItsShellFoldersValues", kImage,
     "Windows keeps the Shell Folders values only for old programs and answers from its own "
     "store"},
    {"SystemInfo.ImageFactsComeFromItsStationFile", kImage,
     "an image's station facts are its station.ini; Windows reports the machine's own"},
    {"Processes.WindowsExitCodeKeepsAll32Bits", kWindows,
     "a POSIX exit status has 8 bits (the image's built-in sc and regsvr32 give their codes "
     "whole)"},
    {"Processes.ImageRunsAScriptWithoutItsRunBit", kImage,
     "an image program is a host program; Windows runs no #! scripts"},
    {"Processes.ProgramSeesTheImageInItsEnvironment", kImage,
     "TILLSETUP_IMAGE tells a program where its image is, as WINEPREFIX does under Wine"},
    {"ProcessList.ImageListsAProgramUnderItsWindowsPath", kImage,
     "the toolhelp snapshot names the file only; callers compare the last component"},
    {"ProcessList.ImageListsAScriptUnderItsWindowsPath", kImage, "Windows runs no #! scripts"},
    {"ProcessList.ImageListsOnlyItsOwnProcesses", kImage,
     "Windows lists every process; the image only its own, so terminating never reaches a host "
     "process"},
    {"Registry.WindowsThirtyTwoBitViewSeesSoftwareAsWow6432Node", kWindows,
     "the image keeps one registry without views; the program reads the plain and the "
     "WOW6432Node key itself"},
    {"Services.EnumerationNeedsAdministratorRights", kImage,
     "a running Windows program cannot drop its rights (Wine gives every program "
     "administrator rights); the image takes them from station.ini"},
    {"Services.ScStartRunsTheStartCommandOnce", kImage, kPlainCommandServices},
    {"Services.ScStartLeavesALongRunningCommandRunning", kImage, kPlainCommandServices},
    {"Services.ScStartOfAFailingCommandReports1053", kImage, kPlainCommandServices},
    {"Services.ImageRecordsRegsvr32Registrations", kImage,
     "Windows' regsvr32 calls the library's DllRegisterServer; the image records the call"},
    {"ShellLinks.LnkinfoReadsTheTargetAndFolder", kImage,
     "lnkinfo is a Linux program; it reads the image's links on the host"},
    {"ShellLinks.LinkPathStartingWithSlashIsOnDriveC", kImage,
     "on Windows the current drive decides; the image's programs start on drive C:"},
    {"Printers.ImageRefusesWhatItsPrinterFileCannotHold", kImage,
     "the spooler takes such names and fields; the image's printers.ini cannot hold them"},
    {"Printers.ImageTakesAnyPortDriverAndPrintProcessor", kImage,
     "the spooler refuses an unknown driver (1797) or port; the image has neither drivers nor "
     "ports to check against"},
    {"Printers.ImageKeepsTheLevel2FieldsInItsPrinterFile", kImage,
     "printers.ini is the image's spooler; Windows keeps printers in its own store"},
    {"FileAttributes.ImageHidesANameStartingWithADot", kImage,
     "the image keeps no attributes of its own, so a leading dot stands for hidden (as Wine's "
     "default does); on Windows only the attribute hides"},
    {"FileAttributes.WindowsHiddenAttributeIsRead", kWindows,
     "the image has no hidden attribute to set; its hidden entries are the names starting with "
     "\".\""},
};

// One explanation for the seven rows whose cases need a symbolic link: six about folder trees and
// one about program output.
constexpr std::string_view kWineLinks =
    "Wine 8's CreateSymbolicLinkW reports success and makes nothing, so a program under Wine "
    "cannot make a link to test with (a link made on the host shows as a folder with the "
    "reparse-point bit, 0x410, or as a plain file)";

// APIs Wine lacks or implements differently from Windows.
constexpr WineGap kWineGaps[] = {
    {"Folders.TempDirIsAppDataLocalTemp",
     "Wine 8 sets TEMP to %USERPROFILE%\\Temp, Windows to %USERPROFILE%\\AppData\\Local\\Temp"},
    {"Services.AnotherMachineCannotBeReached",
     "Wine's OpenSCManagerW ignores the machine name and opens this computer's manager"},
    {"Services.ScReportsAMissingService",
     "Wine's sc ends with 1 instead of the error number (1060) for every failure"},
    {"Profile.ReadOnlyFileIsAnError",
     "Wine keeps the read-only attribute as the Unix write bits, which root does not heed"},
    {"FileAttributes.WriteProtectedFolderIsReadOnly",
     "Wine ignores the read-only attribute given to a folder (Windows keeps it)"},
    {"FolderTree.FileLinkIsAnEntryNotWhatItNames", kWineLinks},
    {"FolderTree.FolderLinkIsNeverEntered", kWineLinks},
    {"FolderTree.LinkAtTheRootIsRefusedAndNothingBehindItChanges", kWineLinks},
    {"FolderTree.LoopEndsAndIsRemovedAsALink", kWineLinks},
    {"FolderTree.LinkAboveTheFolderIsRefusedAndNothingBehindItChanges", kWineLinks},
    {"FolderTree.RemovedTreeTakesEverythingAndLinksGoAsLinks", kWineLinks},
    {"Processes.OutputGoesToTheNamedFileAndNeverThroughALink", kWineLinks},
    {"Printers.AddedPrinterCannotBeAddedAgainUnderAnySpelling",
     "a headless Wine prefix has no printer driver: AddPrinterW fails with 1797 (unknown "
     "printer driver)"},
};

// Builds the key used by both tables, for example "FileAttributes.WindowsHiddenAttributeIsRead".
// For a TEST_F case the suite name is the name of the fixture class, so renaming a fixture or a
// case means renaming its rows as well. Outside a running case GoogleTest has no test info, and
// the empty string returned then matches no row.
std::string currentCase() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    return info == nullptr ? std::string()
                           : std::string(info->test_suite_name()) + "." + info->name();
}

// Works for both row types because it needs only their testCase member. The table is taken by
// reference to keep its array type, which std::begin and std::end need; a plain pointer would have
// lost the length. The match is exact, including case, and the first of two equal rows would win.
template <typename Table>
auto findRow(const Table& table, const std::string& testCase) -> decltype(&table[0]) {
    const auto it = std::find_if(std::begin(table), std::end(table),
                                 [&](const auto& row) { return row.testCase == testCase; });
    // The result points into the constant table itself, so it stays valid after the call; null
    // means that the case is not listed.
    return it == std::end(table) ? nullptr : &*it;
}

}  // namespace

void printDifferences() {
    std::cout << "Deliberate differences between the station image and Windows:\n";
    for (const Difference& row : kDifferences) {
        std::cout << "  " << row.testCase << " (only on " << backendName(row.holdsOn)
                  << "): " << row.reason << "\n";
    }
    std::cout << "Wine gaps (skipped under Wine):\n";
    for (const WineGap& row : kWineGaps) {
        std::cout << "  " << row.testCase << ": " << row.reason << "\n";
    }
}

// Expects to be called from inside a running case. Three outcomes are possible: an unlisted case
// is marked as failed, a case listed for this backend gets an empty string and runs, and a case
// listed for the other backend gets the text to skip with. For a row that holds on Windows, a call
// with Backend::Image therefore returns a reason and a call with Backend::Windows returns none.
std::string otherBackendReason(Backend backend) {
    const std::string testCase = currentCase();
    const Difference* row = findRow(kDifferences, testCase);
    if (row == nullptr) {
        // ADD_FAILURE records the failure without leaving the function. The empty string that
        // follows means "do not skip", so the body of the case still runs, but the case counts as
        // failed whatever it finds.
        ADD_FAILURE() << testCase << " is not listed among the deliberate differences";
        return {};
    }
    if (row->holdsOn == backend) {
        return {};
    }
    return "Deliberate difference, holds on the " + std::string(backendName(row->holdsOn)) +
           " only: " + std::string(row->reason);
}

std::string wineGapReason() {
    // Asked first, so the table has no effect on any other backend and a listed gap still runs on
    // real Windows.
    if (!runningUnderWine()) {
        return {};
    }
    // Unlike otherBackendReason, a case without a row is no error here: it simply runs under Wine.
    const WineGap* row = findRow(kWineGaps, currentCase());
    return row == nullptr ? std::string() : "Wine gap: " + std::string(row->reason);
}

}  // namespace tillsetup::contract
