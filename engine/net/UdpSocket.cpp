#include "engine/net/UdpSocket.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstring>

#include "engine/core/Time.h"

namespace engine {
namespace {
std::atomic<uint64_t> gOpened{0};
std::atomic<int> gOpen{0};
constexpr double kCancelCheckSeconds = 0.05;

std::optional<uint16_t> ParsePort(std::string_view text) {
    unsigned value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (text.empty() || ec != std::errc() || ptr != end || value == 0 || value > 65535) return std::nullopt;
    return static_cast<uint16_t>(value);
}
}  // namespace

std::optional<HostPort> HostPort::Parse(std::string_view text, uint16_t defaultPort) {
    HostPort hp;
    hp.port = defaultPort;
    if (!text.empty() && text.front() == '[') {
        const size_t close = text.find(']');
        if (close == std::string_view::npos) return std::nullopt;
        hp.host = std::string(text.substr(1, close - 1));
        std::string_view rest = text.substr(close + 1);
        if (!rest.empty()) {
            if (rest.front() != ':') return std::nullopt;
            auto port = ParsePort(rest.substr(1));
            if (!port) return std::nullopt;
            hp.port = *port;
        }
    } else {
        const size_t colon = text.find(':');
        if (colon != std::string_view::npos && text.find(':', colon + 1) == std::string_view::npos) {
            auto port = ParsePort(text.substr(colon + 1));
            if (!port) return std::nullopt;
            hp.port = *port;
            text = text.substr(0, colon);
        }
        hp.host = std::string(text);
    }
    if (hp.host.empty() || hp.port == 0) return std::nullopt;
    return hp;
}

bool UdpSocket::Connect(const std::string& host, uint16_t port) {
    Close();
    error_.clear();
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_DGRAM;
    hints.ai_protocol = IPPROTO_UDP;
    addrinfo* found = nullptr;
    const std::string service = std::to_string(port);
    if (int rc = getaddrinfo(host.c_str(), service.c_str(), &hints, &found); rc != 0) {
        error_ = std::string("cannot resolve ") + host + ": " + gai_strerror(rc);
        return false;
    }
    for (addrinfo* a = found; a; a = a->ai_next) {
        int fd = socket(a->ai_family, a->ai_socktype | SOCK_CLOEXEC, a->ai_protocol);
        if (fd < 0) {
            error_ = std::string("socket: ") + std::strerror(errno);
            continue;
        }
        gOpened.fetch_add(1);
        gOpen.fetch_add(1);
        if (connect(fd, a->ai_addr, a->ai_addrlen) == 0) {
            fd_ = fd;
            break;
        }
        error_ = std::string("connect: ") + std::strerror(errno);
        close(fd);
        gOpen.fetch_sub(1);
    }
    freeaddrinfo(found);
    if (fd_ >= 0) error_.clear();
    return fd_ >= 0;
}

bool UdpSocket::Send(const void* data, size_t size) {
    if (fd_ < 0) {
        error_ = "send on a closed socket";
        return false;
    }
    ssize_t sent;
    do {
        sent = send(fd_, data, size, MSG_NOSIGNAL);
    } while (sent < 0 && errno == EINTR);
    if (sent < 0 || static_cast<size_t>(sent) != size) {
        error_ = std::string("send: ") + (sent < 0 ? std::strerror(errno) : "short write");
        return false;
    }
    return true;
}

std::optional<size_t> UdpSocket::Receive(void* buffer, size_t capacity, double timeoutSeconds,
                                         const CancellationToken& cancel) {
    if (fd_ < 0) {
        error_ = "receive on a closed socket";
        return std::nullopt;
    }
    const double deadline = SteadySeconds() + timeoutSeconds;
    while (true) {
        if (cancel.IsCancellationRequested()) {
            error_ = "cancelled";
            return std::nullopt;
        }
        const double left = deadline - SteadySeconds();
        if (left <= 0) {
            error_ = "time-out";
            return std::nullopt;
        }
        const double slice = cancel.CanBeCanceled() ? std::min(left, kCancelCheckSeconds) : left;
        pollfd p{fd_, POLLIN, 0};
        const int ready = poll(&p, 1, static_cast<int>(slice * 1000.0) + 1);
        if (ready < 0 && errno != EINTR) {
            error_ = std::string("poll: ") + std::strerror(errno);
            return std::nullopt;
        }
        if (ready <= 0) continue;
        const ssize_t got = recv(fd_, buffer, capacity, MSG_TRUNC | MSG_DONTWAIT);
        if (got >= 0) return std::min(static_cast<size_t>(got), capacity);
        if (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK) continue;
        error_ = std::string("recv: ") + std::strerror(errno);  // ECONNREFUSED for a closed port
        return std::nullopt;
    }
}

void UdpSocket::Close() {
    if (fd_ < 0) return;
    close(fd_);
    fd_ = -1;
    gOpen.fetch_sub(1);
}

uint16_t UdpSocket::LocalPort() const {
    if (fd_ < 0) return 0;
    sockaddr_storage addr{};
    socklen_t len = sizeof addr;
    if (getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len) != 0) return 0;
    if (addr.ss_family == AF_INET) return ntohs(reinterpret_cast<sockaddr_in*>(&addr)->sin_port);
    if (addr.ss_family == AF_INET6) return ntohs(reinterpret_cast<sockaddr_in6*>(&addr)->sin6_port);
    return 0;
}

uint64_t UdpSocket::OpenedCount() { return gOpened.load(); }
int UdpSocket::OpenCount() { return gOpen.load(); }

}  // namespace engine
