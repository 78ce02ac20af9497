// What the INI reader makes of any text (serveurs.cfg arrives by FTP) is written back by the
// INI writer into a text that reads back the same, in both dialects.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/ini_file.h"

using tillsetup::platform::IniFile;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    for (const auto dialect : {IniFile::Dialect::Settings, IniFile::Dialect::Windows}) {
        const IniFile ini = IniFile::parse(text, dialect);
        const IniFile again = IniFile::parse(ini.text(), dialect);
        if (again.sections().size() != ini.sections().size()) {
            std::abort();
        }
        for (const auto& section : ini.sections()) {
            for (const auto& entry : section.entries) {
                if (again.get(section.name, entry.key) != entry.value) {
                    std::abort();
                }
            }
        }
    }
    return 0;
}
