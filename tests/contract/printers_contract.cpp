/*
 * Checks adding and finding printers through the platform layer. Tests start from one valid
 * printer description, change a field or two in a copy and look at whether addPrinter() takes it.
 * The tests limited by CONTRACT_ONLY_WHERE_LISTED cover the image, which keeps its printers in an
 * ini file that is read back as text.
 */
#include <fstream>
#include <sstream>
#include "contract/contract_test.h"
#include "platform/text_case.h"

namespace tillsetup::contract {
namespace {

using platform::PrinterInfo2;

// The description below is filled by position: printer name, port, driver, comment, print
// processor, data type, attributes. A change in the order of the fields in PrinterInfo2 would
// silently mix up the texts.
class Printers : public ContractTest {
protected:
    // A text printer as the installation adds it; the name is this run's own.
    PrinterInfo2 printer{"Contract Ticket " + std::to_string(currentProcessId()),
                         "COM1",
                         "Generic / Text Only",
                         "Tillora",
                         "WinPrint",
                         "RAW",
                         0};
};

TEST_F(Printers, AddedPrinterCannotBeAddedAgainUnderAnySpelling) {
    CONTRACT_UNLESS_WINE_GAP();
    // Stops the test if the first add fails, since the refusals after it would then prove nothing
    // about duplicates.
    ASSERT_TRUE(os().printers().addPrinter(printer));
    EXPECT_FALSE(os().printers().addPrinter(printer));
    PrinterInfo2 upper = printer;
    upper.printerName = platform::upperAscii(upper.printerName);
    EXPECT_FALSE(os().printers().addPrinter(upper));
    EXPECT_TRUE(os().printers().hasPrinter(printer.printerName));
    EXPECT_TRUE(os().printers().hasPrinter(upper.printerName));
    // The whole name has to match: a longer name that begins with that of an existing printer is
    // not found.
    EXPECT_FALSE(os().printers().hasPrinter(printer.printerName + " 2"));
}

// Everything but the name stays valid, so a refusal can only come from the empty name, the comma
// or the backslash.
TEST_F(Printers, NamesWindowsRefusesAreRefused) {
    for (const char* name : {"", "Ticket,COM1", "Ticket\\Left"}) {
        SCOPED_TRACE(name);
        PrinterInfo2 invalid = printer;
        invalid.printerName = name;
        EXPECT_FALSE(os().printers().addPrinter(invalid));
    }
}

TEST_F(Printers, ImageRefusesWhatItsPrinterFileCannotHold) {
    CONTRACT_ONLY_WHERE_LISTED(*station);
    // Returns a changed copy and leaves `printer` as it is, so that each case below has exactly
    // one bad field.
    const auto with = [&](auto change) {
        PrinterInfo2 changed = printer;
        change(changed);
        return changed;
    };
    // The name is stored as a section header in brackets, so a bracket inside it would close the
    // header early. In the same way a line break in the comment would start a new line of the
    // file.
    EXPECT_FALSE(os().printers().addPrinter(with([](auto& p) { p.printerName = "Ticket]"; })));
    EXPECT_FALSE(os().printers().addPrinter(with([](auto& p) { p.printerName = " Ticket"; })));
    EXPECT_FALSE(os().printers().addPrinter(with([](auto& p) { p.printerName = "Ticket "; })));
    EXPECT_FALSE(os().printers().addPrinter(with([](auto& p) { p.comment = "line\nbreak"; })));
    EXPECT_FALSE(os().printers().addPrinter(with([](auto& p) { p.portName = "COM1\t"; })));
}

// The image does not look up port, driver or print processor, so names that exist nowhere are
// accepted.
TEST_F(Printers, ImageTakesAnyPortDriverAndPrintProcessor) {
    CONTRACT_ONLY_WHERE_LISTED(*station);
    PrinterInfo2 unknown = printer;
    unknown.portName = "NOPORT9:";
    unknown.driverName = "No Such Driver";
    unknown.printProcessor = "NoSuchProcessor";
    EXPECT_TRUE(os().printers().addPrinter(unknown));
}

TEST_F(Printers, ImageKeepsTheLevel2FieldsInItsPrinterFile) {
    CONTRACT_ONLY_WHERE_LISTED(*station);
    ASSERT_TRUE(os().printers().addPrinter(printer));
    std::ostringstream text;
    // If the file cannot be opened the text stays empty, and every search below fails with the
    // line it looked for.
    text << std::ifstream(station->image()->root() / "printers.ini").rdbuf();
    for (const std::string& line :
         {"[" + printer.printerName + "]", std::string("PortName=COM1"),
          std::string("DriverName=Generic / Text Only"), std::string("Comment=Tillora"),
          std::string("PrintProcessor=WinPrint"), std::string("DataType=RAW"),
          std::string("Attributes=0")}) {
        // The line end is part of the search, so PortName=COM10 would not pass for PortName=COM1.
        EXPECT_NE(text.str().find(line + "\n"), std::string::npos) << line;
    }
}

}  // namespace
}  // namespace tillsetup::contract
