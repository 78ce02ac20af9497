#pragma once

#include "platform/posix/station_image.h"
#include "platform/printers.h"

namespace tillsetup::platform::posix {

// The spooler of the station image: printers.ini, one section per printer name with the
// level-2 fields (PortName, DriverName, Comment, PrintProcessor, DataType, Attributes).
class ImagePrinters final : public Printers {
public:
    explicit ImagePrinters(const StationImage& image) : image_(image) {}

    bool addPrinter(const PrinterInfo2& printer) override;
    [[nodiscard]] bool hasPrinter(const std::string& name) const override;

private:
    const StationImage& image_;
};

}  // namespace tillsetup::platform::posix
