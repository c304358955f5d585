// NTP replies shaped by the test, served from 127.0.0.1.
#pragma once
#include <algorithm>
#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

#include "tests/engine/net/FakeUdpServer.h"
#include "world/time/NtpPacket.h"

namespace testutil {

// One reply to a request; by default a valid one (leap 0, version 4, mode 4,
// stratum 2, the request's transmit stamp echoed as originate).
struct NtpReply {
    uint8_t leap = 0;
    uint8_t mode = 4;
    uint8_t stratum = 2;
    bool echo = true;          // false: an originate stamp off by one
    uint32_t seconds = 3'913'056'000;  // 2024-01-01 00:00:00 UTC
    uint32_t fraction = 0x8000'0000;   // 0.5 s
    size_t size = game::NtpPacket::kSize;

    FakeUdpServer::Bytes To(const FakeUdpServer::Bytes& request) const {
        FakeUdpServer::Bytes out(std::max<size_t>(size, game::NtpPacket::kSize), 0);
        out[0] = static_cast<uint8_t>(leap << 6 | 4 << 3 | mode);
        out[1] = stratum;
        for (int i = 0; i < 8 && request.size() >= 48; ++i) out[24 + i] = request[40 + i];
        if (!echo) out[31] ^= 1;
        for (int i = 0; i < 4; ++i) {
            out[40 + i] = static_cast<uint8_t>(seconds >> (24 - 8 * i));
            out[44 + i] = static_cast<uint8_t>(fraction >> (24 - 8 * i));
        }
        out.resize(size);
        return out;
    }
    game::NtpPacket::Stamp stamp() const { return {seconds, fraction}; }
};

// A server that answers every request with the given replies in order.
class FakeNtpServer {
public:
    explicit FakeNtpServer(std::vector<NtpReply> replies, bool held = false)
        : replies_(std::move(replies)),
          server_(
              [this](const FakeUdpServer::Bytes& request) {
                  std::vector<FakeUdpServer::Bytes> out;
                  if (!silent) {
                      for (const NtpReply& r : replies_) out.push_back(r.To(request));
                  }
                  return out;
              },
              held) {}

    // "127.0.0.1:<port>", a server entry of the settings.
    std::string Entry() const { return "127.0.0.1:" + std::to_string(server_.port()); }
    uint16_t port() const { return server_.port(); }
    int received() const { return server_.received(); }
    bool WaitAnswered(int n) const { return server_.WaitAnswered(n); }
    void Release() { server_.Release(); }

    std::atomic<bool> silent{false};  // receives but never answers

private:
    std::vector<NtpReply> replies_;
    FakeUdpServer server_;
};

}  // namespace testutil
