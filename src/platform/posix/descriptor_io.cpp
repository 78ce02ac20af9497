/*
 * Moves a whole block through a descriptor with one shared loop, which takes the system call to
 * use as a parameter.
 */
#include "platform/posix/descriptor_io.h"

#include <unistd.h>

#include <cerrno>

namespace tillsetup::platform::posix {
namespace {

template <typename Byte, typename Transfer>
bool transferAll(int fd, Byte* bytes, std::size_t size, Transfer transfer) {
    while (size > 0) {
        const ssize_t n = transfer(fd, bytes, size);
        // Nothing moved when a signal interrupted the call, so the same range is tried again.
        if (n < 0 && errno == EINTR) {
            continue;
        }
        // Zero from read is end of file and leaves errno unset.
        if (n <= 0) {
            return false;
        }
        bytes += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

}  // namespace

bool readAll(int fd, void* data, std::size_t size) {
    return transferAll(fd, static_cast<char*>(data), size, ::read);
}

bool writeAll(int fd, const void* data, std::size_t size) {
    return transferAll(fd, static_cast<const char*>(data), size, ::write);
}

}  // namespace tillsetup::platform::posix
