/*
 * Forwards TCP connections from a free local port to one target, so that a test can break them at
 * will. An acceptor thread connects each client onward and starts a thread that copies bytes both
 * ways. cut() shuts down the sockets listed in sockets_, which wakes those threads, and each
 * closes its own pair. mutex_ guards that list.
 */
#include "support/tcp_relay.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

namespace tillsetup::testing {
namespace {

sockaddr_in address(const std::string& host, int port) {
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(static_cast<std::uint16_t>(port));
    // inet_pton takes dotted addresses only, so a name such as "localhost" is rejected.
    if (::inet_pton(AF_INET, host.c_str(), &addr.sin_addr) != 1) {
        throw std::runtime_error("relay: not an IPv4 address: " + host);
    }
    return addr;
}

bool sendAll(int fd, const char* data, std::size_t size) {
    while (size > 0) {
        // send may take only part: if 10000 of 16384 bytes go out, the next pass sends the other
        // 6384. MSG_NOSIGNAL turns a closed peer into an error instead of a SIGPIPE that could end
        // the test process.
        const ssize_t n = ::send(fd, data, size, MSG_NOSIGNAL);
        if (n <= 0) {
            return false;
        }
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

}  // namespace

TcpRelay::TcpRelay(const std::string& targetHost, int targetPort)
    : targetHost_(targetHost), targetPort_(targetPort) {
    listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    // Port 0 lets the system choose; getsockname() then writes the real port into addr.
    sockaddr_in addr = address("127.0.0.1", 0);
    socklen_t length = sizeof addr;
    if (listener_ < 0 || ::bind(listener_, reinterpret_cast<sockaddr*>(&addr), length) != 0 ||
        ::listen(listener_, 16) != 0 ||
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&addr), &length) != 0) {
        throw std::runtime_error(std::string("relay: cannot listen: ") + std::strerror(errno));
    }
    port_ = ntohs(addr.sin_port);
    acceptor_ = std::thread([this] { acceptLoop(); });
}

TcpRelay::~TcpRelay() {
    stopping_ = true;
    cut();
    ::shutdown(listener_, SHUT_RDWR);
    ::close(listener_);
    // The acceptor ends first because it adds to threads_, which must not change during the loop
    // below.
    acceptor_.join();
    for (auto& thread : threads_) {
        thread.join();
    }
}

void TcpRelay::cut() {
    cut_ = true;
    const std::lock_guard lock(mutex_);
    for (const int fd : sockets_) {
        ::shutdown(fd, SHUT_RDWR);
    }
}

void TcpRelay::acceptLoop() {
    while (!stopping_) {
        pollfd waiting{listener_, POLLIN, 0};
        // The 100 ms limit lets the loop look at stopping_ again when no client comes.
        if (::poll(&waiting, 1, 100) <= 0) {
            continue;
        }
        const int client = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
        if (client < 0) {
            continue;
        }
        // The client's connect has already succeeded here, so it sees a connection that closes at
        // once, not a refused one.
        if (cut_ || refusing_) {
            ::close(client);
            continue;
        }
        const int server = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        const sockaddr_in target = address(targetHost_, targetPort_);
        if (server < 0 ||
            ::connect(server, reinterpret_cast<const sockaddr*>(&target), sizeof target) != 0) {
            ::close(client);
            if (server >= 0) {
                ::close(server);
            }
            continue;
        }
        const std::lock_guard lock(mutex_);
        sockets_.push_back(client);
        sockets_.push_back(server);
        threads_.emplace_back([this, client, server] { relay(client, server); });
    }
}

void TcpRelay::relay(int client, int server) {
    pollfd ends[2] = {{client, POLLIN, 0}, {server, POLLIN, 0}};
    char buffer[16384];
    for (;;) {
        // On a timeout both revents are 0 and nothing is read; the pass only checks cut_.
        if (::poll(ends, 2, 200) < 0 && errno != EINTR) {
            break;
        }
        if (cut_) {
            break;
        }
        bool open = true;
        for (int side = 0; side < 2 && open; ++side) {
            if ((ends[side].revents & (POLLIN | POLLHUP | POLLERR)) == 0) {
                continue;
            }
            const ssize_t n = ::recv(ends[side].fd, buffer, sizeof buffer, 0);
            // Data from one end goes to the other: 0 to 1, 1 to 0. When either end closes or
            // fails, both directions stop.
            open = n > 0 && sendAll(ends[1 - side].fd, buffer, static_cast<std::size_t>(n));
        }
        if (!open) {
            break;
        }
    }
    ::shutdown(client, SHUT_RDWR);
    ::shutdown(server, SHUT_RDWR);
    // The sockets leave the list under the lock before they are closed, so cut() cannot shut down
    // a descriptor number that has since been reused.
    const std::lock_guard lock(mutex_);
    std::erase(sockets_, client);
    std::erase(sockets_, server);
    ::close(client);
    ::close(server);
}

}  // namespace tillsetup::testing
