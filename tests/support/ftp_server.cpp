/*
 * Runs scripts/ftpserver.py as a child process and gives tests its port and its command log. The
 * constructor turns the options into switches, spawns the script, then polls the port file until a
 * number appears, the child ends or time runs out. The two sides share files in dir_: the port,
 * the log that commands() reads back, and the child's output, which is quoted when the start
 * fails.
 */
#include "support/ftp_server.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <fstream>
#include <stdexcept>
#include <thread>

#include "support/host_command.h"

extern char** environ;  // NOLINT: POSIX interface

namespace tillsetup::testing {
namespace {

constexpr auto kStartTimeout = std::chrono::seconds(30);

}  // namespace

FtpServer::FtpServer(const FtpServerOptions& options) {
    const std::string python = "/usr/bin/python3";
    // Port 0 leaves the choice of a free port to the other side, so the real number has to come
    // back through the port file.
    std::vector<std::string> args{python,        sourcePath("scripts/ftpserver.py"),
                                  "--root",      options.root.string(),
                                  "--port",      "0",
                                  "--port-file", (dir_.path() / "port").string(),
                                  "--log",       (dir_.path() / "commands.log").string()};
    for (const auto& user : options.users) {
        args.insert(args.end(), {"--user", user});
    }
    for (const auto& given : options.breaks) {
        args.insert(args.end(), {"--break", given});
    }
    for (const auto& name : options.extraNames) {
        args.insert(args.end(), {"--extra-name", name});
    }
    for (const auto& given : options.claimedSizes) {
        args.insert(args.end(), {"--claim-size", given});
    }
    if (options.endlessList) {
        args.emplace_back("--endless-list");
    }
    for (const auto& given : options.drips) {
        args.insert(args.end(), {"--drip", given});
    }
    if (options.greetingDelaySeconds > 0) {
        args.insert(args.end(), {"--greeting-delay", std::to_string(options.greetingDelaySeconds)});
    }
    if (options.noSize) {
        args.emplace_back("--no-size");
    }
    if (options.refusePassive) {
        args.emplace_back("--refuse-passive");
    }
    if (options.refuseActive) {
        args.emplace_back("--refuse-active");
    }
    // These pointers refer into the strings of args, so args must not change from here until the
    // spawn. The closing null marks the end of the list.
    std::vector<char*> argv;
    for (auto& a : args) {
        argv.push_back(a.data());
    }
    argv.push_back(nullptr);

    const std::string output = (dir_.path() / "server.out").string();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Descriptor 1 is opened on the file before it is copied to 2; the other way round, standard
    // error would stay on the test's own.
    posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    const int rc = ::posix_spawn(&pid_, python.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) {
        throw std::runtime_error("FTP test server: cannot start " + python +
                                 " (Debian packages python3 and python3-pyftpdlib, "
                                 "scripts/packages.d/transfer.txt)");
    }
    const auto deadline = std::chrono::steady_clock::now() + kStartTimeout;
    while (std::chrono::steady_clock::now() < deadline) {
        std::ifstream portFile(dir_.path() / "port");
        // A missing or empty file makes the read fail, which counts as not ready yet, and the next
        // pass opens the file afresh.
        if (portFile >> port_ && port_ > 0) {
            return;
        }
        int status = 0;
        // With WNOHANG the call gives 0 while the child runs. Its pid means it has ended and is
        // reaped, so an early failure is reported at once instead of after 30 seconds.
        if (::waitpid(pid_, &status, WNOHANG) == pid_) {
            pid_ = -1;
            throw std::runtime_error(
                "FTP test server (scripts/ftpserver.py, needs python3-pyftpdlib) ended at "
                "start:\n" +
                readFile(output));
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    ::kill(pid_, SIGTERM);
    // A constructor that throws gets no destructor call, so the child is stopped and reaped here.
    int status = 0;
    ::waitpid(pid_, &status, 0);
    pid_ = -1;
    throw std::runtime_error("FTP test server did not report its port in time:\n" +
                             readFile(output));
}

FtpServer::~FtpServer() {
    if (pid_ > 0) {
        ::kill(pid_, SIGTERM);
        // Waiting leaves no zombie, and the child is gone before dir_ is destroyed after this
        // body.
        int status = 0;
        ::waitpid(pid_, &status, 0);
    }
}

std::string FtpServer::host() const {
    return "127.0.0.1:" + std::to_string(port_);
}

std::vector<std::string> FtpServer::commands() const {
    std::vector<std::string> lines;
    std::ifstream in(dir_.path() / "commands.log");
    std::string line;
    while (std::getline(in, line)) {
        lines.push_back(line);
    }
    return lines;
}

std::vector<std::string> FtpServer::arguments(const std::string& verb) const {
    std::vector<std::string> found;
    for (const auto& command : commands()) {
        // The added space matches whole verbs only: for "RETR", the line "RETR a.txt" yields
        // "a.txt", while a command without an argument is not found.
        if (command.rfind(verb + " ", 0) == 0) {
            found.push_back(command.substr(verb.size() + 1));
        }
    }
    return found;
}

void FtpServer::clearCommands() const {
    std::ofstream(dir_.path() / "commands.log", std::ios::trunc);
}

}  // namespace tillsetup::testing
