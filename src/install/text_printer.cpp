/*
 * Fills in a printer description and hands it to the spooler, whose answer is returned.
 */
#include "install/text_printer.h"

namespace tillsetup {
namespace {

// The Windows flag for a local printer.
constexpr std::uint32_t kPrinterAttributeLocal = 0x40;

}  // namespace

bool AddTextPrinter(platform::Printers& printers, const std::string& printerName,
                    const std::string& portName, const std::string& driverName,
                    const std::string& comment) {
    platform::PrinterInfo2 printer;
    printer.printerName = printerName;
    printer.portName = portName;
    printer.driverName = driverName;
    printer.comment = comment;
    printer.printProcessor = "WinPrint";
    // RAW has the spooler pass the bytes on unchanged, so the ticket text reaches the port as
    // written.
    printer.dataType = "RAW";
    printer.attributes = kPrinterAttributeLocal;
    return printers.addPrinter(printer);
}

}  // namespace tillsetup
