/*
 * Names the backends for display and copies the running test program into the scratch folder under
 * a chosen name, replacing an earlier copy.
 */
#include "contract/station.h"

namespace tillsetup::contract {

const char* backendName(Backend backend) {
    return backend == Backend::Image ? "station image" : "Windows";
}

std::string Station::installChild(const std::string& name) {
    const std::string program = scratch() + name;
    std::filesystem::copy_file(currentProgram(), host(program),
                               std::filesystem::copy_options::overwrite_existing);
    return program;
}

}  // namespace tillsetup::contract
