#pragma once

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace tillsetup::testing {

// A TCP relay on 127.0.0.1 in front of a server: clients that connect through it reach the
// server until cut() closes every connection at once, as a network that goes away would.
class TcpRelay {
public:
    TcpRelay(const std::string& targetHost, int targetPort);
    ~TcpRelay();
    TcpRelay(const TcpRelay&) = delete;
    TcpRelay& operator=(const TcpRelay&) = delete;

    [[nodiscard]] int port() const { return port_; }
    // Closes every relayed connection; later connections are refused.
    void cut();
    // Later connections are refused; those relayed so far go on.
    void refuseNewConnections() { refusing_ = true; }

private:
    void acceptLoop();
    void relay(int client, int server);

    std::string targetHost_;
    int targetPort_;
    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stopping_{false};
    std::atomic<bool> cut_{false};
    std::atomic<bool> refusing_{false};
    std::mutex mutex_;
    std::vector<int> sockets_;
    std::vector<std::thread> threads_;
    std::thread acceptor_;
};

}  // namespace tillsetup::testing
