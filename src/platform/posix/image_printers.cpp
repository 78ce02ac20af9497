/*
 * Keeps the image's printers in an ini file. Adding checks the text fields first, then loads the
 * file, refuses a name already present, fills a new section in memory and saves once. Nothing is
 * cached between calls, and file errors are reported as false.
 */
#include "platform/posix/image_printers.h"

#include <algorithm>
#include <stdexcept>
#include <string_view>
#include <utility>

#include "platform/ini_file.h"

namespace tillsetup::platform::posix {
namespace {

// A line break inside a field would split its line in the ini file. The cast keeps UTF-8 bytes
// from 0x80 up from turning negative where char is signed and being taken for control characters.
bool hasControlCharacter(std::string_view text) {
    return std::any_of(text.begin(), text.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte < 0x20 || byte == 0x7F;
    });
}

// The name is the section header: "]" would end it and blanks at either end would be lost on
// reading; Windows itself refuses "\" and "," in printer names.
bool isAcceptableName(std::string_view name) {
    return !name.empty() && name.find_first_of("]\\,") == std::string_view::npos &&
           name.front() != ' ' && name.back() != ' ';
}

}  // namespace

bool ImagePrinters::addPrinter(const PrinterInfo2& printer) {
    const std::string_view fields[] = {printer.printerName,    printer.portName,
                                       printer.driverName,     printer.comment,
                                       printer.printProcessor, printer.dataType};
    // The name must pass both checks; the other fields may be empty or hold "]", as they are
    // written as values.
    if (!isAcceptableName(printer.printerName) ||
        std::any_of(std::begin(fields), std::end(fields), hasControlCharacter)) {
        return false;
    }
    try {
        IniFile ini = IniFile::load(image_.printersFile());
        if (std::as_const(ini).findSection(printer.printerName) != nullptr) {
            return false;  // ERROR_PRINTER_ALREADY_EXISTS
        }
        const std::string& name = printer.printerName;
        ini.set(name, "PortName", printer.portName);
        ini.set(name, "DriverName", printer.driverName);
        ini.set(name, "Comment", printer.comment);
        ini.set(name, "PrintProcessor", printer.printProcessor);
        ini.set(name, "DataType", printer.dataType);
        ini.set(name, "Attributes", std::to_string(printer.attributes));
        ini.save(image_.printersFile());
        return true;
    } catch (const std::runtime_error&) {
        return false;
    }
}

bool ImagePrinters::hasPrinter(const std::string& name) const {
    try {
        const IniFile ini = IniFile::load(image_.printersFile());
        return ini.findSection(name) != nullptr;
    } catch (const std::runtime_error&) {
        // An unreadable file looks the same as a missing printer.
        return false;
    }
}

}  // namespace tillsetup::platform::posix
