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
#include "support/temp_image.h"
#include "transfer/sha256.h"

namespace tillsetup {
namespace {

using namespace std::chrono_literals;

// A POS program that runs until it is ended, and says when it has started.
void placeProgram(testing::TempImage& image, const std::string& windowsPath) {
    testing::writeFile(image.host(windowsPath),
                       "#!/bin/sh\n: >\"$0.started\"\nwhile :; do sleep 1; done\n");
}

bool running(platform::Processes& processes, const std::string& fileName) {
    for (const auto& process : processes.snapshot()) {
        if (process.exeFile.size() >= fileName.size() &&
            process.exeFile.compare(process.exeFile.size() - fileName.size(), fileName.size(),
                                    fileName) == 0) {
            return true;
        }
    }
    return false;
}

bool waitUntilGone(platform::Processes& processes, const std::string& fileName) {
    for (int i = 0; i < 100 && running(processes, fileName); ++i) {
        std::this_thread::sleep_for(50ms);
    }
    return !running(processes, fileName);
}

TEST(KillProcessByName, EndsEveryProcessOfThatProgramAndNoOther) {
    testing::TempImage image;
    auto& processes = image.os().processes();
    // Whatever the assertions say, nothing started here outlives the test.
    struct EndAll {
        platform::Processes& processes;
        ~EndAll() {
            for (const auto& process : processes.snapshot()) {
                processes.terminate(process.pid, 0);
            }
        }
    } endAll{processes};
    placeProgram(image, "C:\\corvane\\tillora\\orvacaisse.exe");
    placeProgram(image, "C:\\Tillora\\ORVACAISSE.EXE");
    placeProgram(image, "C:\\Tillora\\xorvacaisse.exe");
    for (const char* program : {"C:\\corvane\\tillora\\orvacaisse.exe",
                                "C:\\Tillora\\ORVACAISSE.EXE", "C:\\Tillora\\xorvacaisse.exe"}) {
        ASSERT_TRUE(processes.shellOpen({program, "", ""})) << program;
        ASSERT_TRUE(testing::waitForFile(image.host(std::string(program) + ".started")));
    }

    EXPECT_TRUE(KillProcessByName(processes, "orvacaisse.exe"));

    EXPECT_TRUE(waitUntilGone(processes, "\\orvacaisse.exe"));
    EXPECT_TRUE(waitUntilGone(processes, "\\ORVACAISSE.EXE"));
    EXPECT_TRUE(running(processes, "xorvacaisse.exe"));
    EXPECT_FALSE(KillProcessByName(processes, "tpos.exe"));

    EXPECT_TRUE(KillProcessByName(processes, "XORVACAISSE.EXE"));
    EXPECT_TRUE(waitUntilGone(processes, "xorvacaisse.exe"));
}

TEST(AddTextPrinter, AddsALocalRawPrinterOnce) {
    testing::TempImage image;
    auto& printers = image.os().printers();

    EXPECT_TRUE(AddTextPrinter(printers, "Ticket", "COM2", kTextPrinterDriver, "CV:Ticket_COM2"));
    EXPECT_FALSE(AddTextPrinter(printers, "Ticket", "COM1", kTextPrinterDriver, "CV:Ticket_COM1"));

    const auto ini = platform::IniFile::load(image.root() / "printers.ini");
    EXPECT_EQ(ini.get("Ticket", "PortName", ""), "COM2");
    EXPECT_EQ(ini.get("Ticket", "DriverName", ""), "Generic / Text Only");
    EXPECT_EQ(ini.get("Ticket", "Comment", ""), "CV:Ticket_COM2");
    EXPECT_EQ(ini.get("Ticket", "PrintProcessor", ""), "WinPrint");
    EXPECT_EQ(ini.get("Ticket", "DataType", ""), "RAW");
    EXPECT_EQ(ini.get("Ticket", "Attributes", ""), "64");
}

TEST(RegisterRuntimeLibrary, RegistersOnlyATrustedLibrary) {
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

    EXPECT_FALSE(RegisterRuntimeLibrary(image.os(), settings, library));
    EXPECT_EQ(registered(), "<none>");
    EXPECT_FALSE(RegisterRuntimeLibrary(image.os(), settings, "C:\\missing\\midas.dll"));

    settings.TrustedDigests = {*sha256File(image.host(library))};
    EXPECT_TRUE(RegisterRuntimeLibrary(image.os(), settings, library));
    EXPECT_EQ(registered(), "1");
}

}  // namespace
}  // namespace tillsetup
