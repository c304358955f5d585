// The NTP request the game sends and the checks a reply must pass before its
// time is believed, with the conversion of a reply's time to date-time ticks.
//
// A request carries a random transmit stamp; a reply counts only when it echoes
// that stamp as its originate stamp, comes from a server (mode 4) of stratum 1 to
// 15 whose leap indicator is not 3 (clock not synchronised), and has a non-zero
// transmit stamp. Everything is big-endian.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

namespace game {

class NtpPacket {
public:
    static constexpr size_t kSize = 48;
    // Date-time ticks of 1900-01-01 00:00:00 UTC, the NTP era's start.
    static constexpr int64_t kTicks1900 = 599'266'080'000'000'000;

    // The server's transmit stamp: whole seconds since 1900 and the fraction in 2^-32 s.
    struct Stamp {
        uint32_t seconds = 0;
        uint32_t fraction = 0;
    };

    // 0x1B (leap 0, version 3, mode 3 = client), zeros, and `transmit` at offset 40.
    static std::array<uint8_t, kSize> BuildRequest(uint64_t transmit);
    // The transmit stamp of a reply that answers the request sent with `originate`;
    // nothing for a reply that is short or fails a check.
    static std::optional<Stamp> ReadReply(const uint8_t* data, size_t size, uint64_t originate);
    // Half the round trip in whole milliseconds from two readings of the real-time
    // clock (seconds), in single precision, never negative.
    static int64_t HalfTripMs(float sentAt, float receivedAt);
    // UTC date-time ticks of a reply's stamp plus the half round trip.
    static int64_t ReplyTicks(Stamp stamp, int64_t halfTripMs);
};

}  // namespace game
