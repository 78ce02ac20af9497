// The installation's own calls into the system: ending the POS programs, the text printer and
// the runtime library's registration, on a real station image with real host processes.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "install/kill_process.h"
#include "install/runtime_library.h"
#include "install/text_printer.h"
#include "platform/ini_file.h"
#include "platform/posix/image_builtins.h"
#include "support/host_command.h"
#include "support/recording_view.h"
#include "support/temp_image.h"
#include "transfer/sha256.h"

namespace tillsetup {
namespace {

using namespace std::chrono_literals;

// A POS program that runs until it is ended, and says when it has started.
void placeProgram(testing::TempImage& image, const std::string& windowsPath) {
    // The script creates an empty file named after its own path plus ".started", which the test
    // waits for, then loops until it is killed.
    testing::writeFile(image.host(windowsPath),
                       "#!/bin/sh\n: >\"$0.started\"\nwhile :; do sleep 1; done\n");
}

// Matches the end of the path, with case respected. "orvacaisse.exe" would therefore also find
// "xorvacaisse.exe"; a caller who wants the exact file name puts a backslash before it.
bool running(platform::Processes& processes, const std::string& fileName) {
    for (const auto& process : processes.snapshot()) {
        // The length is compared first because the subtraction below is unsigned and would wrap
        // around for a path shorter than the name.
        if (process.exeFile.size() >= fileName.size() &&
            process.exeFile.compare(process.exeFile.size() - fileName.size(), fileName.size(),
                                    fileName) == 0) {
            return true;
        }
    }
    return false;
}

bool waitUntilGone(platform::Processes& processes, const std::string& fileName) {
    // Polls at most 100 times, 50 ms apart, so it gives up after about five seconds. The check
    // after the loop decides the result, whether the process went away or the time ran out.
    for (int i = 0; i < 100 && running(processes, fileName); ++i) {
        std::this_thread::sleep_for(50ms);
    }
    return !running(processes, fileName);
}

TEST(KillProcesses, EndsEveryProcessOfThatProgramAndNoOther) {
    testing::TempImage image;
    auto& processes = image.os().processes();
    // Whatever the assertions say, nothing started here outlives the test.
    struct EndAll {
        platform::Processes& processes;
        // Runs on a failed ASSERT too, as that returns from the test body. Declared after the
        // image, this object is destroyed first, while the process list still exists.
        ~EndAll() {
            for (const auto& process : processes.snapshot()) {
                processes.terminate(process.pid, 0);
            }
        }
    } endAll{processes};
    // Two programs share a name but differ in folder and case, and both must end. The third only
    // ends in the same letters and must survive.
    placeProgram(image, "C:\\corvane\\tillora\\orvacaisse.exe");
    placeProgram(image, "C:\\Tillora\\ORVACAISSE.EXE");
    placeProgram(image, "C:\\Tillora\\xorvacaisse.exe");
    for (const char* program : {"C:\\corvane\\tillora\\orvacaisse.exe",
                                "C:\\Tillora\\ORVACAISSE.EXE", "C:\\Tillora\\xorvacaisse.exe"}) {
        ASSERT_TRUE(processes.shellOpen({program, "", ""})) << program;
        // Without this wait the kill could take its snapshot before the program is really running
        // and miss it.
        ASSERT_TRUE(testing::waitForFile(image.host(std::string(program) + ".started")));
    }

    EXPECT_TRUE(killProcessesNamed(processes, "orvacaisse.exe"));

    // The backslash keeps the surviving "xorvacaisse.exe" from matching. Each spelling is checked
    // separately because the helper respects case.
    EXPECT_TRUE(waitUntilGone(processes, "\\orvacaisse.exe"));
    EXPECT_TRUE(waitUntilGone(processes, "\\ORVACAISSE.EXE"));
    EXPECT_TRUE(running(processes, "xorvacaisse.exe"));
    // No process has this name, so there is nothing to end and the result is false.
    EXPECT_FALSE(killProcessesNamed(processes, "tpos.exe"));

    // The survivor was started under a lower-case name, so this shows again that the kill ignores
    // case.
    EXPECT_TRUE(killProcessesNamed(processes, "XORVACAISSE.EXE"));
    EXPECT_TRUE(waitUntilGone(processes, "xorvacaisse.exe"));
}

TEST(AddTextPrinter, AddsALocalRawPrinterOnce) {
    testing::TempImage image;
    auto& printers = image.os().printers();

    EXPECT_TRUE(AddTextPrinter(printers, "Ticket", "COM2", kTextPrinterDriver, "CV:Ticket_COM2"));
    // The name is already taken, so the call is refused although port and comment differ. The
    // entry read below must still hold COM2 from the first call.
    EXPECT_FALSE(AddTextPrinter(printers, "Ticket", "COM1", kTextPrinterDriver, "CV:Ticket_COM1"));

    const auto ini = platform::IniFile::load(image.root() / "printers.ini");
    EXPECT_EQ(ini.get("Ticket", "PortName", ""), "COM2");
    EXPECT_EQ(ini.get("Ticket", "DriverName", ""), "Generic / Text Only");
    EXPECT_EQ(ini.get("Ticket", "Comment", ""), "CV:Ticket_COM2");
    EXPECT_EQ(ini.get("Ticket", "PrintProcessor", ""), "WinPrint");
    EXPECT_EQ(ini.get("Ticket", "DataType", ""), "RAW");
    EXPECT_EQ(ini.get("Ticket", "Attributes", ""), "64");
}

TEST(RuntimeLibrary, RegistersOnlyATrustedLibraryAndSaysWhyNot) {
    testing::TempImage image;
    const std::string library = "C:\\Program Files\\Till ora\\midas.dll";
    testing::writeFile(image.host(library), "runtime library");
    const auto registered = [&] {
        return image.os()
            .registry()
            .readString(platform::RegistryRoot::LocalMachine,
                        platform::posix::kRegisteredServersKey, library)
            .value_or("<none>");
    };
    Settings settings;
    settings.File = "/etc/tillsetup/station.ini";
    testing::RecordingView view;
    // Computed from the file just written, so the expected message and the later TrustedDigests
    // entry both follow its content.
    const std::string digest = *sha256File(image.host(library));

    EXPECT_FALSE(registerRuntimeLibrary(image.os(), view, settings, library));
    EXPECT_EQ(registered(), "<none>");
    EXPECT_EQ(view.messages,
              std::vector<std::string>{
                  "C:\\Program Files\\Till ora\\midas.dll was not used: its SHA-256 " + digest +
                  " is not one of the TrustedDigests. If this file is genuine, add the digest to "
                  "TrustedDigests in the settings file /etc/tillsetup/station.ini and try again."});
    // A missing library was reported by whatever should have brought it.
    EXPECT_FALSE(registerRuntimeLibrary(image.os(), view, settings, "C:\\missing\\midas.dll"));
    EXPECT_EQ(view.messages.size(), 1U);

    // The same file that was refused above is accepted once its digest is listed; nothing else has
    // changed.
    settings.TrustedDigests = {digest};
    EXPECT_TRUE(registerRuntimeLibrary(image.os(), view, settings, library));
    EXPECT_EQ(registered(), "1");
    // Success adds no message: the one counted here is still the first refusal.
    EXPECT_EQ(view.messages.size(), 1U);
}

}  // namespace
}  // namespace tillsetup
