/*
 * Reads the first three fields of /proc/loadavg as text and joins them with blanks.
 */
#include "common/load_average.h"

#include <fstream>

namespace tillsetup::bench {

std::string loadAverage() {
    std::ifstream file("/proc/loadavg");
    std::string one, five, fifteen;
    file >> one >> five >> fifteen;
    return one + " " + five + " " + fifteen;
}

}  // namespace tillsetup::bench
