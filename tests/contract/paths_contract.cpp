/*
 * Checks how Windows paths are turned into host paths and back. Files are written and read through
 * the fixture under varying spellings, or put straight on the host where two names differ only in
 * case. Further tests cover paths that are refused with a PathError, the telling apart of files
 * and folders, and short names.
 */
#include <fstream>

#include "contract/contract_test.h"
#include "platform/errors.h"
#include "platform/text_case.h"

namespace tillsetup::contract {
namespace {

using platform::equalsNoCase;

class Paths : public ContractTest {};

TEST_F(Paths, ExistingComponentsMatchWithoutRegardToCase) {
    write(at("Package\\FireBird25.zip"), "zip");
    for (const char* spelling :
         {"Package\\FireBird25.zip", "package\\firebird25.zip", "PACKAGE\\FIREBIRD25.ZIP"}) {
        SCOPED_TRACE(spelling);
        EXPECT_EQ(read(at(spelling)), "zip");
    }
    // A new file goes into the existing folder, whatever the spelling of its name.
    write(at("PACKAGE\\new.txt"), "new");
    EXPECT_EQ(read(at("Package\\New.TXT")), "new");
}

// Two files whose names differ only in case need a host that tells them apart.
TEST_F(Paths, ExactSpellingWinsOverAnotherCase) {
    CONTRACT_ONLY_WHERE_LISTED(*station);
    // Written beside each other on the host: through the OS layer both would be one file.
    const std::filesystem::path folder = station->host(at(""));
    // Each stream is a temporary that is closed at the end of its statement, so the content is on
    // disk before it is read.
    std::ofstream(folder / "setup.EXE", std::ios::binary) << "other case";
    std::ofstream(folder / "Setup.exe", std::ios::binary) << "exact";
    // Both spellings are read, since a lookup that took the first match without regard to case
    // would get one of them right by chance.
    EXPECT_EQ(read(at("Setup.exe")), "exact");
    EXPECT_EQ(read(at("setup.EXE")), "other case");
}

TEST_F(Paths, WindowsPathRoundTripsThroughTheHost) {
    write(at("Round Trip\\file.txt"), "x");
    const std::string path = at("Round Trip\\file.txt");
    // Case is ignored, as the way back may give the spelling found on disk rather than the one
    // passed in.
    EXPECT_TRUE(equalsNoCase(os().paths().toWindows(station->host(path)), path));
}

TEST_F(Paths, PathStartingWithSlashIsAHostPath) {
    CONTRACT_ONLY_WHERE_LISTED(*station);
    const std::filesystem::path hostFile = station->host(at("host.txt"));
    write(at("host.txt"), "host");
    // generic_string() writes the path with forward slashes; one that begins with a slash is
    // expected back unchanged from toHost().
    const std::string asHostPath = hostFile.generic_string();
    EXPECT_EQ(os().paths().toHost(asHostPath), hostFile);
}

TEST_F(Paths, UncRelativeAndEscapingPathsAreRefusedByName) {
    CONTRACT_ONLY_WHERE_LISTED(*station);
    for (const char* path : {"\\\\server\\share\\pos.ini", "relative\\pos.ini", "C:\\..\\pos.ini",
                             "C:\\Tillora\\..\\..\\pos.ini"}) {
        SCOPED_TRACE(path);
        try {
            // Only the exception matters, so the result is discarded; getting past this call is
            // the failure.
            static_cast<void>(os().paths().toHost(path));
            ADD_FAILURE() << "not refused";
        } catch (const platform::PathError& error) {
            // The message has to contain the path exactly as it was passed in, so that a user can
            // find the wrong entry.
            EXPECT_NE(std::string(error.what()).find(path), std::string::npos) << error.what();
        }
    }
}

// A missing path is neither file nor folder, so both answers are false, also when a folder above
// it is missing. A folder may be named with or without a trailing backslash.
TEST_F(Paths, FilesAndFoldersAreToldApartInAnySpelling) {
    write(at("Pos\\TILLORA.pos"), "[A]\r\n");
    const struct {
        std::string path;
        bool file;
        bool folder;
    } rows[] = {{at("pos\\tillora.POS"), true, false},
                {at("POS"), false, true},
                {at("POS\\"), false, true},
                {at("Pos\\missing.pos"), false, false},
                {at("Missing\\TILLORA.pos"), false, false}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.path);
        EXPECT_EQ(os().paths().isFile(row.path), row.file);
        EXPECT_EQ(os().paths().isFolder(row.path), row.folder);
    }
}

// An empty string is how shortPathName() reports failure; callers have to check for it before
// using the result.
TEST_F(Paths, ShortNameOfAMissingPathIsEmpty) {
    EXPECT_EQ(os().paths().shortPathName(at("no such folder\\no such file.txt")), "");
}

// The form of the name is left open, as a system may return the long path itself. What has to hold
// is that the result opens the same file.
TEST_F(Paths, ShortNameNamesTheSameFile) {
    const std::string path = at("Long Folder Name\\A Long File Name.text");
    write(path, "long");
    const std::string shortName = os().paths().shortPathName(path);
    ASSERT_FALSE(shortName.empty());
    EXPECT_EQ(read(shortName), "long");
}

TEST_F(Paths, ShortNameIsThePathAsGiven) {
    CONTRACT_ONLY_WHERE_LISTED(*station);
    const std::string path = at("Long Folder Name\\A Long File Name.text");
    write(path, "long");
    EXPECT_EQ(os().paths().shortPathName(path), path);
}

}  // namespace
}  // namespace tillsetup::contract
