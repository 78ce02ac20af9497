/*
 * Adds printers to the local print system and tests whether one can be opened by name. Both
 * methods report failure as false, without the Windows error code.
 */
#include "platform/win32/win32_printers.h"

#include <windows.h>
#include <winspool.h>

#include "platform/win32/wide_text.h"

namespace tillsetup::platform::win32 {

bool Win32Printers::addPrinter(const PrinterInfo2& printer) {
    // PRINTER_INFO_2W takes writable strings; these live until the call returns.
    std::wstring name = widen(printer.printerName);
    std::wstring port = widen(printer.portName);
    std::wstring driver = widen(printer.driverName);
    std::wstring comment = widen(printer.comment);
    std::wstring processor = widen(printer.printProcessor);
    std::wstring dataType = widen(printer.dataType);
    // Zeroed first, so the members not set below reach the spooler as null or 0.
    PRINTER_INFO_2W info{};
    info.pPrinterName = name.data();
    info.pPortName = port.data();
    info.pDriverName = driver.data();
    info.pComment = comment.data();
    info.pPrintProcessor = processor.data();
    info.pDatatype = dataType.data();
    info.Attributes = printer.attributes;
    // The null server name means this machine, and the 2 must match the PRINTER_INFO_2W structure
    // passed.
    const HANDLE added = AddPrinterW(nullptr, 2, reinterpret_cast<BYTE*>(&info));
    if (added == nullptr) {
        return false;
    }
    // Closes only the handle; the printer stays installed.
    ClosePrinter(added);
    return true;
}

bool Win32Printers::hasPrinter(const std::string& name) const {
    std::wstring wide = widen(name);
    HANDLE printer = nullptr;
    // OpenPrinterW takes a non-const name, hence the local copy.
    if (!OpenPrinterW(wide.data(), &printer, nullptr)) {
        return false;
    }
    ClosePrinter(printer);
    return true;
}

}  // namespace tillsetup::platform::win32
