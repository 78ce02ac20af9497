/*
 * Checks that printers added through the image's platform layer end up as sections of
 * printers.ini, and that a refused printer leaves that file untouched. The tests add through the
 * interface and then read the file itself, once parsed and once as plain text.
 */
#include <gtest/gtest.h>

#include "platform/ini_file.h"
#include "support/temp_image.h"

namespace tillsetup {
namespace {

using platform::PrinterInfo2;
using testing::readFile;
using testing::TempImage;

// A complete printer in which only the name varies, so a test can rebuild the expected fields from
// a section's name.
PrinterInfo2 ticketPrinter(std::string name) {
    return {std::move(name), "USB001:", "Generic / Text Only", "Ticket printer", "WinPrint",
            "RAW",           0x40};
}

// The leading colons matter: inside tillsetup, plain testing means the project's own helpers, not
// GoogleTest's namespace. For the same reason the interface is written platform::Printers, as this
// class has its name.
class Printers : public ::testing::Test {
protected:
    TempImage image;
    platform::Printers& printers() { return image.os().printers(); }
    [[nodiscard]] std::filesystem::path file() const { return image.root() / "printers.ini"; }
};

TEST_F(Printers, AddsEachPrinterAsASectionOfItsFields) {
    // The second name holds characters that often mean a comment or a key in INI files; in a
    // section name they must stay plain text.
    for (const std::string name : {"TICKET", "Ticket; 80 mm = A #1"}) {
        ASSERT_TRUE(printers().addPrinter(ticketPrinter(name))) << name;
    }
    const auto ini = platform::IniFile::load(file());
    // Must stop the test when it fails, since the second section is indexed below.
    ASSERT_EQ(ini.sections().size(), 2U);
    EXPECT_TRUE(ini.problems().empty());
    for (const auto& section : ini.sections()) {
        const PrinterInfo2 expected = ticketPrinter(section.name);
        // Attributes are written in decimal: 0x40 becomes 64.
        const struct {
            const char* key;
            std::string value;
        } fields[] = {
            {"PortName", expected.portName}, {"DriverName", expected.driverName},
            {"Comment", expected.comment},   {"PrintProcessor", expected.printProcessor},
            {"DataType", expected.dataType}, {"Attributes", "64"},
        };
        for (const auto& field : fields) {
            EXPECT_EQ(ini.get(section.name, field.key), field.value)
                << section.name << " " << field.key;
        }
    }
    // The loop builds its expectations from the name it read, so a damaged name would pass there;
    // it is checked here.
    EXPECT_EQ(ini.sections()[1].name, "Ticket; 80 mm = A #1");
}

TEST_F(Printers, RefusesDuplicatesAndWhatWouldBreakTheFileLeavingItAsItWas) {
    ASSERT_TRUE(printers().addPrinter(ticketPrinter("TICKET")));
    const std::string before = readFile(file());

    // Kitchen is not in the file yet, so a refusal of these printers cannot come from the check
    // for duplicates.
    auto withComment = [](std::string comment) {
        auto printer = ticketPrinter("Kitchen");
        printer.comment = std::move(comment);
        return printer;
    };
    auto withPort = [](std::string port) {
        auto printer = ticketPrinter("Kitchen");
        printer.portName = std::move(port);
        return printer;
    };
    // The explicit lengths, 11 and 6, keep the zero byte in the string; without them the text
    // would end in front of it.
    const PrinterInfo2 refused[] = {
        ticketPrinter("ticket"),  // already there: names do not differ by case
        ticketPrinter(""),
        ticketPrinter("Kitchen\r\n[Injected]"),
        ticketPrinter("Kitchen\nTwo"),
        ticketPrinter(std::string("Kitchen\0Two", 11)),
        ticketPrinter("Kitchen]"),
        ticketPrinter("\\\\server\\Kitchen"),
        ticketPrinter("Kitchen,Bar"),
        ticketPrinter(" Kitchen"),
        withComment("first line\r\nAttributes=0"),
        withComment("tab\there"),
        withPort(std::string("LPT1:\0", 6)),
    };
    for (const auto& printer : refused) {
        EXPECT_FALSE(printers().addPrinter(printer))
            << printer.printerName << "/" << printer.comment;
    }
    EXPECT_EQ(readFile(file()), before);
}

}  // namespace
}  // namespace tillsetup
