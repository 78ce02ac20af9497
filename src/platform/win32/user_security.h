#pragma once

#include <windows.h>

#include <memory>
#include <string>

namespace tillsetup::platform::win32 {

struct SidFreer {
    void operator()(void* sid) const { std::free(sid); }
};
using UniqueSid = std::unique_ptr<void, SidFreer>;

// The SID of the user this process runs as; null when the token cannot be read.
[[nodiscard]] UniqueSid currentUserSid();

// A security descriptor that lets only the current user, the system and the administrators at
// a new file, inherited from nothing; for SECURITY_ATTRIBUTES.
class OwnerOnlyDescriptor {
public:
    OwnerOnlyDescriptor();
    ~OwnerOnlyDescriptor();
    OwnerOnlyDescriptor(const OwnerOnlyDescriptor&) = delete;
    OwnerOnlyDescriptor& operator=(const OwnerOnlyDescriptor&) = delete;

    [[nodiscard]] SECURITY_ATTRIBUTES* attributes() { return &attributes_; }

private:
    PSECURITY_DESCRIPTOR descriptor_ = nullptr;
    SECURITY_ATTRIBUTES attributes_{};
};

}  // namespace tillsetup::platform::win32
