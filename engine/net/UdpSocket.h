// A connected UDP socket for one request/answer exchange: it sends to one
// address and receives only that address's datagrams. Its calls block, so it
// is used on worker threads.
#pragma once
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/util/Tasks.h"

namespace engine {

// A host name or address with an optional port: "pool.example", "10.0.0.1:4123",
// "[::1]:123". An entry with more than one ':' and no brackets is an IPv6 address
// without a port. Nothing when the text is empty or the port is not 1 to 65535.
struct HostPort {
    std::string host;
    uint16_t port = 0;

    static std::optional<HostPort> Parse(std::string_view text, uint16_t defaultPort);
};

class UdpSocket {
public:
    UdpSocket() = default;
    ~UdpSocket() { Close(); }
    UdpSocket(const UdpSocket&) = delete;
    UdpSocket& operator=(const UdpSocket&) = delete;

    // Resolves `host` (a name is looked up here) and connects to the first of its
    // addresses that takes a socket. False, with error(), when none does.
    bool Connect(const std::string& host, uint16_t port);
    // Sends one datagram; false when it could not be sent whole.
    bool Send(const void* data, size_t size);
    // Waits up to `timeoutSeconds` (real time) for one datagram from the connected
    // address and copies at most `capacity` bytes of it (the rest of a longer one is
    // dropped). Returns the number of bytes copied, or nothing on time-out, error
    // (also a refused port) or cancellation; the cancellation is noticed within 50 ms.
    std::optional<size_t> Receive(void* buffer, size_t capacity, double timeoutSeconds,
                                  const CancellationToken& cancel = {});
    void Close();

    bool IsOpen() const { return fd_ >= 0; }
    // The local port the socket was bound to by Connect (0 while closed).
    uint16_t LocalPort() const;
    const std::string& error() const { return error_; }

    // Sockets opened since the start of the program, and sockets open now.
    static uint64_t OpenedCount();
    static int OpenCount();

private:
    int fd_ = -1;
    std::string error_;
};

}  // namespace engine
