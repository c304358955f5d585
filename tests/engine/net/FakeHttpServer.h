// An HTTP server on 127.0.0.1 for tests: one connection at a time, each request
// answered with the text its handler returns for the request path (an empty text
// keeps the connection open without an answer until the server stops).
#pragma once
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <thread>

#include "tests/engine/net/LoopbackSocket.h"

namespace testutil {

class FakeHttpServer {
public:
    using Handler = std::function<std::string(const std::string& path)>;

    explicit FakeHttpServer(Handler handler) : handler_(std::move(handler)) {
        fd_ = BindLoopback(SOCK_STREAM, port_);
        thread_ = std::thread([this] { Loop(); });
    }
    ~FakeHttpServer() {
        stop_ = true;
        thread_.join();
        close(fd_);
    }

    uint16_t port() const { return port_; }
    std::string Url(const std::string& path = "/") const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }
    int requests() const { return requests_.load(); }

    // A complete response with the given status line and extra header lines.
    static std::string Response(const std::string& status, const std::string& headers = "") {
        return "HTTP/1.1 " + status + "\r\n" + headers + "Content-Length: 2\r\nConnection: close\r\n\r\nok";
    }

private:
    bool WaitReadable(int fd) const {
        while (!stop_) {
            pollfd p{fd, POLLIN, 0};
            if (poll(&p, 1, 10) > 0) return true;
        }
        return false;
    }

    void Loop() {
        while (WaitReadable(fd_)) {
            const int conn = accept4(fd_, nullptr, nullptr, SOCK_CLOEXEC);
            if (conn < 0) continue;
            std::string request;
            char buf[1024];
            while (request.find("\r\n\r\n") == std::string::npos && WaitReadable(conn)) {
                const ssize_t got = recv(conn, buf, sizeof buf, 0);
                if (got <= 0) break;
                request.append(buf, static_cast<size_t>(got));
            }
            ++requests_;
            const size_t start = request.find(' ') + 1;
            const std::string path = request.substr(start, request.find(' ', start) - start);
            const std::string answer = handler_(path);
            if (answer.empty()) {
                while (WaitReadable(conn) && recv(conn, buf, sizeof buf, 0) > 0) {}
            } else {
                send(conn, answer.data(), answer.size(), MSG_NOSIGNAL);
            }
            close(conn);
        }
    }

    Handler handler_;
    int fd_ = -1;
    uint16_t port_ = 0;
    std::atomic<bool> stop_{false};
    std::atomic<int> requests_{0};
    std::thread thread_;
};

}  // namespace testutil
