// A listed name or an archive's listing never crashes the checks: a name passes only when it is
// one Windows component that stays what it says, and an archive's size only grows with entries.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/file_names.h"
#include "transfer/unpacked_size.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    if (tillsetup::platform::isPlainFileName(text) &&
        (text.find_first_of("\\/:<>\"|?*") != std::string::npos || text.size() > 255 ||
         text.back() == '.' || text.back() == ' ')) {
        std::abort();
    }
    if (tillsetup::platform::printableName(text).size() > 120) {
        std::abort();
    }
    const auto listed = tillsetup::listedUnpackedSize(text);
    const auto more = tillsetup::listedUnpackedSize(text + "\nSize = 1\n");
    if (listed && (!more || *more < *listed)) {
        std::abort();
    }
    return 0;
}
