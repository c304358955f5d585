/*
 * Writes an NTP request and turns a checked reply into date-time ticks. BuildRequest sends a value
 * that ReadReply expects back, and ReplyTicks adds the half trip, as HalfTripMs computes it, to
 * the server's stamp.
 */
#include "world/time/NtpPacket.h"

#include <algorithm>

namespace game {
namespace {
constexpr size_t kOriginate = 24;
constexpr size_t kTransmit = 40;

uint32_t Read32(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) << 24 | static_cast<uint32_t>(p[1]) << 16 |
           static_cast<uint32_t>(p[2]) << 8 | static_cast<uint32_t>(p[3]);
}
uint64_t Read64(const uint8_t* p) { return static_cast<uint64_t>(Read32(p)) << 32 | Read32(p + 4); }
}  // namespace

std::array<uint8_t, NtpPacket::kSize> NtpPacket::BuildRequest(uint64_t transmit) {
    std::array<uint8_t, kSize> packet{};
    // Bits 00 011 011: by the masks in ReadReply, leap 0 and mode 3.
    packet[0] = 0x1B;
    for (int i = 0; i < 8; ++i) packet[kTransmit + i] = static_cast<uint8_t>(transmit >> (56 - 8 * i));
    return packet;
}

std::optional<NtpPacket::Stamp> NtpPacket::ReadReply(const uint8_t* data, size_t size, uint64_t originate) {
    if (size < kSize) return std::nullopt;
    const int leap = data[0] >> 6;
    const int mode = data[0] & 0x07;
    const int stratum = data[1];
    if (leap == 3 || mode != 4 || stratum < 1 || stratum > 15) return std::nullopt;
    // A reply must echo the transmit value of its own request, so a late answer to another request
    // is dropped.
    if (Read64(data + kOriginate) != originate) return std::nullopt;
    const Stamp stamp{Read32(data + kTransmit), Read32(data + kTransmit + 4)};
    if (stamp.seconds == 0 && stamp.fraction == 0) return std::nullopt;
    return stamp;
}

int64_t NtpPacket::HalfTripMs(float sentAt, float receivedAt) {
    // Never below 0; a trip of 0.25 s gives 125 ms.
    const float trip = std::max(0.0f, receivedAt - sentAt);
    return static_cast<int64_t>(trip * 1000.0f * 0.5f);
}

int64_t NtpPacket::ReplyTicks(Stamp stamp, int64_t halfTripMs) {
    // The fraction counts units of 2^-32 s, so 0x80000000 gives 500 ms. The 64-bit product keeps
    // the multiplication from overflowing.
    const int64_t ms = static_cast<int64_t>(stamp.seconds) * 1000 +
                       static_cast<int64_t>(static_cast<uint64_t>(stamp.fraction) * 1000 / 0x1'0000'0000ULL);
    return kTicks1900 + (ms + halfTripMs) * 10'000;
}

}  // namespace game
