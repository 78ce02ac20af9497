/*
 * Builds a zip by generating a small Python script and running it with runHostCommand(). Names and
 * contents travel as arguments, not as script text, so quotes and backslashes need no escaping.
 */
#include "support/make_zip.h"

#include <gtest/gtest.h>

#include "support/host_command.h"

namespace tillsetup::testing {

void makeZip(const std::filesystem::path& zip, const std::vector<ZipEntry>& entries) {
    std::string script = "import sys, zipfile\nz = zipfile.ZipFile(sys.argv[1], 'w')\n";
    std::vector<std::string> argv{"/usr/bin/python3", "-c", "", zip.string()};
    // sys.argv[1] is the zip, so the first entry uses 2 and 3, the second 4 and 5.
    int arg = 2;
    for (const auto& entry : entries) {
        script += "i = zipfile.ZipInfo(sys.argv[" + std::to_string(arg) + "])\n";
        if (entry.link) {
            // Marks a Unix entry whose mode, in the upper 16 bits, is a symbolic link.
            script += "i.create_system = 3\ni.external_attr = 0o120777 << 16\n";
        }
        script += "z.writestr(i, sys.argv[" + std::to_string(arg + 1) + "])\n";
        argv.push_back(entry.name);
        argv.push_back(entry.content);
        arg += 2;
    }
    script += "z.close()\n";
    argv[2] = script;
    ASSERT_EQ(runHostCommand(argv), 0) << "python3 could not build " << zip;
}

}  // namespace tillsetup::testing
