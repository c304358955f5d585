// A UDP server on 127.0.0.1 for tests: it answers each datagram with the
// datagrams its handler returns, optionally only once the test releases it.
#pragma once
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "tests/engine/net/LoopbackSocket.h"

namespace testutil {

class FakeUdpServer {
public:
    using Bytes = std::vector<uint8_t>;
    using Handler = std::function<std::vector<Bytes>(const Bytes& request)>;

    // Binds 127.0.0.1 on a free port. A held server queues its answers until Release.
    explicit FakeUdpServer(Handler handler, bool held = false) : handler_(std::move(handler)), held_(held) {
        fd_ = BindLoopback(SOCK_DGRAM, port_);
        thread_ = std::thread([this] { Loop(); });
    }
    ~FakeUdpServer() {
        stop_ = true;
        Release();
        thread_.join();
        close(fd_);
    }

    uint16_t port() const { return port_; }
    int received() const { return received_.load(); }
    int answered() const { return answered_.load(); }
    void Release() {
        std::lock_guard lock(mutex_);
        held_ = false;
        gate_.notify_all();
    }
    // Waits (bounded, real time) until `n` requests were answered.
    bool WaitAnswered(int n, double seconds = 5.0) const {
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (answered_.load() < n) {
            if (std::chrono::steady_clock::now() > end) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
    // Sends a datagram from this server's port to any address (a stray answer).
    void SendTo(uint16_t port, const Bytes& bytes) {
        sockaddr_in to{};
        to.sin_family = AF_INET;
        to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        to.sin_port = htons(port);
        sendto(fd_, bytes.data(), bytes.size(), 0, reinterpret_cast<sockaddr*>(&to), sizeof to);
    }

private:
    void Loop() {
        while (!stop_) {
            pollfd p{fd_, POLLIN, 0};
            if (poll(&p, 1, 10) <= 0) continue;
            uint8_t buf[2048];
            sockaddr_in from{};
            socklen_t len = sizeof from;
            const ssize_t got = recvfrom(fd_, buf, sizeof buf, 0, reinterpret_cast<sockaddr*>(&from), &len);
            if (got < 0) continue;
            ++received_;
            std::vector<Bytes> answers = handler_(Bytes(buf, buf + got));
            {
                std::unique_lock lock(mutex_);
                gate_.wait(lock, [this] { return !held_; });
            }
            if (stop_) return;
            for (const Bytes& a : answers) {
                sendto(fd_, a.data(), a.size(), 0, reinterpret_cast<sockaddr*>(&from), len);
            }
            ++answered_;
        }
    }

    Handler handler_;
    int fd_ = -1;
    uint16_t port_ = 0;
    std::atomic<bool> stop_{false};
    std::atomic<int> received_{0};
    std::atomic<int> answered_{0};
    std::mutex mutex_;
    std::condition_variable gate_;
    bool held_;
    std::thread thread_;
};

}  // namespace testutil
