#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "contract/differences.h"
#include "contract/station.h"

namespace tillsetup::contract {

// Each case gets a station of this program's backend with an empty scratch folder.
class ContractTest : public ::testing::Test {
protected:
    std::unique_ptr<Station> station = openStation();

    platform::Platform& os() { return station->os(); }
    // A Windows path inside the scratch folder.
    [[nodiscard]] std::string at(const std::string& relative) const {
        return station->scratch() + relative;
    }
    // Writes the bytes to the Windows path, creating its folders.
    void write(const std::string& windowsPath, const std::string& bytes);
    [[nodiscard]] std::string read(const std::string& windowsPath);
    [[nodiscard]] bool exists(const std::string& windowsPath);
    // The snapshot's entries whose program file is named `name` (without regard to case).
    [[nodiscard]] std::vector<platform::ProcessEntry> programsNamed(const std::string& name);
    // Waits up to 5 s until such a program runs; its entry, or nullopt.
    [[nodiscard]] std::optional<platform::ProcessEntry> waitForProgram(const std::string& name);
    // Terminates every program of that name, so that nothing a case started outlives it.
    void endPrograms(const std::string& name);
    // Waits up to 5 s until the Windows path exists.
    [[nodiscard]] bool waitForFile(const std::string& windowsPath);
};

// The last component of a Windows path.
[[nodiscard]] std::string baseName(const std::string& windowsPath);

}  // namespace tillsetup::contract
