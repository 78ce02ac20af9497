// Companion command for scripts, fixtures and fake installers that work on a station image.
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "platform/errors.h"
#include "platform/ini_file.h"
#include "platform/platform.h"
#include "platform/posix/image_services.h"
#include "platform/posix/image_setup.h"
#include "platform/posix/station_image.h"
#include "platform/text_case.h"

namespace {

namespace tp = tillsetup::platform;

// Returns the exit code 2, so a caller can end with return usage(); failures of a well-formed
// command give 1 instead. The text goes to standard error and leaves standard output to the
// answers scripts read.
int usage() {
    std::cerr << "Usage: tillsetup-image [--image DIR] COMMAND ...\n"
                 "  init [--computer NAME] [--user NAME] [--fbclient LIBRARY]\n"
                 "                              create or complete the image\n"
                 "  path WINDOWS-PATH           print the host path of a Windows path\n"
                 "  winpath HOST-PATH           print the Windows path of a host path\n"
                 "  reg get ROOT\\KEY VALUE      print a registry value\n"
                 "  reg set ROOT\\KEY VALUE DATA set a registry value\n"
                 "  svc add NAME DISPLAY-NAME [--state N] [--start COMMAND]\n"
                 "                              register a service (state 1 stopped, 4 running)\n"
                 "  svc delete NAME             remove a service\n"
                 "  svc state NAME              print a service's state\n"
                 "  printer list                print the printers: name, port, driver\n"
                 "The image is --image DIR, else $TILLSETUP_IMAGE.\n";
    return 2;
}

// Splits at the first backslash and accepts long or short root names in any case:
// hklm\Software\Pos gives LocalMachine and Software\Pos. A root alone gives an empty key. On
// false, root is untouched but key has already been written.
bool parseRoot(const std::string& full, tp::RegistryRoot& root, std::string& key) {
    const auto slash = full.find('\\');
    const std::string head = full.substr(0, slash);
    key = slash == std::string::npos ? std::string() : full.substr(slash + 1);
    const struct {
        const char* longName;
        const char* shortName;
        tp::RegistryRoot root;
    } roots[] = {
        {"HKEY_LOCAL_MACHINE", "HKLM", tp::RegistryRoot::LocalMachine},
        {"HKEY_CURRENT_USER", "HKCU", tp::RegistryRoot::CurrentUser},
        {"HKEY_CLASSES_ROOT", "HKCR", tp::RegistryRoot::ClassesRoot},
        {"HKEY_USERS", "HKU", tp::RegistryRoot::Users},
    };
    for (const auto& r : roots) {
        if (tp::equalsNoCase(head, r.longName) || tp::equalsNoCase(head, r.shortName)) {
            root = r.root;
            return true;
        }
    }
    return false;
}

int initCommand(const std::filesystem::path& image, const std::vector<std::string>& args) {
    tp::posix::ImageOptions options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        // Every option takes a value, so one in last place has none and is refused. The branches
        // step i over the value, and nothing is created until all arguments have been accepted.
        if (i + 1 >= args.size()) {
            return usage();
        }
        if (args[i] == "--computer") {
            options.computerName = args[++i];
        } else if (args[i] == "--user") {
            options.userName = args[++i];
        } else if (args[i] == "--fbclient") {
            options.firebirdClient = args[++i];
        } else {
            return usage();
        }
    }
    tp::posix::initStationImage(image, options);
    return 0;
}

// Works on the arguments after reg. The counts are tested before any element is read, and an
// unknown root fails its condition and ends at usage, so the registry is touched only with a
// parsed key.
int regCommand(tp::Platform& os, const std::vector<std::string>& args) {
    tp::RegistryRoot root{};
    std::string key;
    if (args.size() >= 3 && args[0] == "get" && parseRoot(args[1], root, key)) {
        const auto value = os.registry().readString(root, key, args[2]);
        if (!value) {
            std::cerr << "tillsetup-image: no value " << args[2] << " under " << args[1] << "\n";
            return 1;
        }
        std::cout << *value << "\n";
        return 0;
    }
    if (args.size() == 4 && args[0] == "set" && parseRoot(args[1], root, key)) {
        if (!os.registry().writeString(root, key, args[2], args[3])) {
            std::cerr << "tillsetup-image: cannot write the registry of the image\n";
            return 1;
        }
        return 0;
    }
    return usage();
}

// Opens the image's services directly instead of through the Platform that main opened.
int svcCommand(const std::filesystem::path& image, const std::vector<std::string>& args) {
    const tp::posix::StationImage station(image);
    tp::posix::ImageServices services(station);
    if (args.size() >= 3 && args[0] == "add") {
        // Without --state the service is registered as stopped, without --start with an empty
        // command. The options begin behind add, NAME and DISPLAY-NAME, at index 3.
        unsigned long state = tp::kServiceStopped;
        std::string start;
        for (std::size_t i = 3; i < args.size(); ++i) {
            if (i + 1 >= args.size()) {
                return usage();
            }
            if (args[i] == "--state") {
                // stoul throws when the text does not start with a number or the number is too
                // large; main turns that into a message and exit code 1, before add has run.
                state = std::stoul(args[++i]);
            } else if (args[i] == "--start") {
                start = args[++i];
            } else {
                return usage();
            }
        }
        services.add(args[1], args[2], static_cast<std::uint32_t>(state), start);
        return 0;
    }
    if (args.size() == 2 && args[0] == "delete") {
        if (!services.remove(args[1])) {
            std::cerr << "tillsetup-image: no service " << args[1] << "\n";
            return 1;
        }
        return 0;
    }
    if (args.size() == 2 && args[0] == "state") {
        const auto state = services.queryState({}, args[1]);
        if (!state) {
            std::cerr << "tillsetup-image: no service " << args[1] << "\n";
            return 1;
        }
        std::cout << *state << "\n";
        return 0;
    }
    return usage();
}

int printerCommand(const std::filesystem::path& image, const std::vector<std::string>& args) {
    if (args.size() != 1 || args[0] != "list") {
        return usage();
    }
    const tp::posix::StationImage station(image);
    const auto ini = tp::IniFile::load(station.printersFile());
    // Each section of the printers file is one printer. A missing PortName or DriverName prints as
    // an empty field, so the line keeps its three tab-separated columns.
    for (const auto& section : ini.sections()) {
        std::cout << section.name << "\t" << ini.get(section.name, "PortName", std::string())
                  << "\t" << ini.get(section.name, "DriverName", std::string()) << "\n";
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::filesystem::path image;
    // --image counts only as the first argument and wins over the environment variable. Both parts
    // are removed, so that args[0] is the command in either case.
    if (args.size() >= 2 && args[0] == "--image") {
        image = args[1];
        args.erase(args.begin(), args.begin() + 2);
    } else if (const char* env = std::getenv("TILLSETUP_IMAGE"); env != nullptr) {
        image = env;
    }
    if (image.empty() || args.empty()) {
        return usage();
    }
    const std::string command = args[0];
    args.erase(args.begin());
    try {
        if (command == "init") {
            // init is handled before the image is opened, as it is the command that creates it.
            return initCommand(image, args);
        }
        // Opened for each remaining command, even svc and printer, which then read the image on
        // their own; an exception here ends any of them with exit code 1.
        auto os = tp::openStationImage(image);
        if (command == "path" && args.size() == 1) {
            std::cout << os->paths().toHost(args[0]).string() << "\n";
            return 0;
        }
        if (command == "winpath" && args.size() == 1) {
            std::cout << os->paths().toWindows(args[0]) << "\n";
            return 0;
        }
        if (command == "reg") {
            return regCommand(*os, args);
        }
        if (command == "svc") {
            return svcCommand(image, args);
        }
        if (command == "printer") {
            return printerCommand(image, args);
        }
    } catch (const std::exception& e) {
        std::cerr << "tillsetup-image: " << e.what() << "\n";
        return 1;
    }
    // Reached by an unknown command, and by path or winpath with other than one argument.
    return usage();
}
