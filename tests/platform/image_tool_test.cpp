/*
 * Drives the image tool as a separate program and judges it by its exit code, its output and the
 * files it leaves in the image. Most state passes from one run to the next through the image
 * folder alone, so a value set by one command and read by another has been stored on disk. The
 * printer test crosses the two sides: it adds printers through the library and lists them with the
 * tool.
 */
#include <gtest/gtest.h>

#include "support/host_command.h"
#include "support/temp_image.h"

namespace tillsetup {
namespace {

// The arguments are joined on as they stand, so callers put single quotes round anything with
// blanks or backslashes.
testing::CommandResult run(const std::string& arguments) {
    return testing::runCommand(std::string(TILLSETUP_IMAGE_TOOL) + " " + arguments);
}

TEST(ImageTool, InitPathAndRegistry) {
    testing::TempDir dir;
    const std::string image = "'" + (dir.path() / "img").string() + "'";
    ASSERT_EQ(run("--image " + image + " init --computer POS7 --user Tech").code, 0);
    EXPECT_TRUE(
        std::filesystem::is_directory(dir.path() / "img/drives/c/Users/Tech/AppData/Local/Temp"));

    // The lookup ignores case, and the answer carries the spelling of the folders on disk.
    const auto mapped = run("--image " + image + " path 'c:\\users\\tech\\desktop'");
    EXPECT_EQ(mapped.code, 0);
    EXPECT_EQ(mapped.output, (dir.path() / "img/drives/c/Users/Tech/Desktop").string() + "\n");

    EXPECT_EQ(run("--image " + image +
                  " reg set 'HKLM\\SOFTWARE\\Firebird Project\\Firebird Server\\Instances' "
                  "DefaultInstance 'C:\\Program Files\\Firebird\\'")
                  .code,
              0);
    // Short and long root names, and names in either case, must lead to the same value.
    const auto read = run("--image " + image +
                          " reg get 'HKEY_LOCAL_MACHINE\\software\\firebird project\\firebird "
                          "server\\instances' defaultinstance");
    EXPECT_EQ(read.output, "C:\\Program Files\\Firebird\\\n");

    // The way back from the host's path to the Windows one, for the same folder as above.
    EXPECT_EQ(run("--image " + image + " winpath '" +
                  (dir.path() / "img/drives/c/Users/Tech/Desktop").string() + "'")
                  .output,
              "C:\\Users\\Tech\\Desktop\n");

    // A network path has no place in the image: the command fails and its output names the path.
    const auto unc = run("--image " + image + " path '\\\\srv\\share'");
    EXPECT_NE(unc.code, 0);
    EXPECT_NE(unc.output.find("\\\\srv\\share"), std::string::npos);
    // A value that is not there gives 1, an unknown command 2.
    EXPECT_EQ(run("--image " + image + " reg get 'HKLM\\Nothing' Value").code, 1);
    EXPECT_EQ(run("frobnicate").code, 2);
}

TEST(ImageTool, ServicesAreAddedQueriedAndDeleted) {
    testing::TempDir dir;
    const std::string image = "--image '" + (dir.path() / "img").string() + "' ";
    ASSERT_EQ(run(image + "init").code, 0);
    EXPECT_EQ(
        run(image + "svc add FirebirdGuardianDefaultInstance 'Firebird Guardian - DefaultInstance' "
                    "--start 'C:\\fb\\guard.exe -x'")
            .code,
        0);
    // Without --state a new service is in state 1, and its name is found in any case.
    EXPECT_EQ(run(image + "svc state firebirdguardiandefaultinstance").output, "1\n");
    EXPECT_EQ(run(image + "svc add Other Other --state 4").code, 0);
    EXPECT_EQ(run(image + "svc state Other").output, "4\n");
    EXPECT_EQ(run(image + "svc delete Other").code, 0);
    EXPECT_EQ(run(image + "svc state Other").code, 1);
    EXPECT_EQ(run(image + "svc delete Other").code, 1);
    EXPECT_EQ(run(image + "svc add X Y --state nine").code, 1);
    // The start command is kept whole, arguments included.
    EXPECT_NE(testing::readFile(dir.path() / "img/services.ini").find("Start=C:\\fb\\guard.exe -x"),
              std::string::npos);
}

TEST(ImageTool, ListsThePrintersAdded) {
    testing::TempImage image;
    const std::string tool = "--image '" + image.root().string() + "' ";
    EXPECT_EQ(run(tool + "printer list").output, "");
    for (const char* name : {"TICKET", "Kitchen Printer"}) {
        ASSERT_TRUE(image.os().printers().addPrinter(
            {name, "COM1:", "Generic / Text Only", "", "WinPrint", "RAW", 0x40}));
    }
    EXPECT_EQ(run(tool + "printer list").output,
              "TICKET\tCOM1:\tGeneric / Text Only\nKitchen Printer\tCOM1:\tGeneric / Text Only\n");
}

}  // namespace
}  // namespace tillsetup
