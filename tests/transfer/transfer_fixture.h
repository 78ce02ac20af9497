#pragma once

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "transfer/customer_link.h"

namespace tillsetup::testing {

// Stands in for the customer database connection: remembers what the downloads did to it.
class RecordingCustomerLink final : public CustomerLink {
public:
    explicit RecordingCustomerLink(bool open) : open_(open) {}
    [[nodiscard]] bool isOpen() const override { return open_; }
    void close() override {
        open_ = false;
        events.emplace_back("close");
    }
    void reopen() override {
        open_ = true;
        events.emplace_back("reopen");
    }
    std::vector<std::string> events;

private:
    bool open_;
};

// The FTP tree of the fixtures (tests/fixtures/ftp/make_tree.sh) built into `out`.
void buildFtpTree(const std::filesystem::path& out);

// The names in a host folder (not recursive).
[[nodiscard]] std::set<std::string> namesIn(const std::filesystem::path& folder);

// Every file below a host folder, as paths relative to it with "/".
[[nodiscard]] std::set<std::string> filesBelow(const std::filesystem::path& folder);

}  // namespace tillsetup::testing
