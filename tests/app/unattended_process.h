#pragma once

#include <sys/types.h>

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

namespace tillsetup::testing {

// The real program in its unattended mode, started with no display and no Qt platform set; its
// standard output is read line by line while it runs, its standard error kept apart.
class UnattendedProcess {
public:
    explicit UnattendedProcess(const std::vector<std::string>& arguments);
    ~UnattendedProcess();
    UnattendedProcess(const UnattendedProcess&) = delete;
    UnattendedProcess& operator=(const UnattendedProcess&) = delete;

    // The next line it printed; nullopt once it closed its output.
    std::optional<std::string> readLine();
    void signal(int number) const;
    [[nodiscard]] pid_t pid() const { return pid_; }
    // Reads what is left and waits; the exit code, -1 when it did not exit normally.
    int wait();
    // Every line read so far.
    [[nodiscard]] const std::vector<std::string>& lines() const { return lines_; }
    [[nodiscard]] std::string output() const;
    // What it printed on its standard error (and what the programs it ran printed), after wait().
    [[nodiscard]] const std::string& errors() const { return errors_; }

private:
    pid_t pid_ = -1;
    FILE* out_ = nullptr;
    std::vector<std::string> lines_;
    std::string errorFile_;
    std::string errors_;
    std::optional<int> code_;
};

}  // namespace tillsetup::testing
