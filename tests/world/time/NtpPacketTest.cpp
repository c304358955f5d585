/*
 * Checks the byte layout of the NTP request, which replies are accepted, how an accepted stamp
 * becomes DateTime ticks, and how HTTP dates are parsed. The packet tests work on byte buffers: a
 * request is built, NtpReply turns it into reply bytes, and ReadReply gets those bytes together
 * with the stamp the request carried. That stamp ties the two together, since a server copies it
 * back and a reply echoing another one is refused.
 */
#include "world/time/NtpPacket.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/util/DateTime.h"
#include "world/time/NetworkTimeManager.h"
#include "tests/world/time/FakeNtpServer.h"

using game::NtpPacket;
using testutil::NtpReply;

TEST(NtpPacketTest, RequestIsAClientPacketCarryingTheTransmitStamp) {
    const auto p = NtpPacket::BuildRequest(0x0102030405060708ULL);
    ASSERT_EQ(p.size(), 48u);
    // 0x1B is 00 011 011 in bits: leap indicator 0, version 3, mode 3 (client). The stamp goes out
    // with its high byte first, so 0x01 lands at byte 40 and 0x08 at byte 47.
    EXPECT_EQ(p[0], 0x1B);
    for (size_t i = 1; i < 40; ++i) EXPECT_EQ(p[i], 0) << i;
    for (size_t i = 0; i < 8; ++i) EXPECT_EQ(p[40 + i], i + 1) << i;
}

TEST(NtpPacketTest, OnlyAGenuineServerReplyIsBelieved) {
    const uint64_t originate = 0xA1B2C3D4E5F60718ULL;
    const auto request = NtpPacket::BuildRequest(originate);
    const testutil::FakeUdpServer::Bytes req(request.begin(), request.end());
    struct Case {
        const char* name;
        NtpReply reply;
        bool believed;
    };
    auto with = [](auto change) {
        NtpReply r;
        change(r);
        return r;
    };
    // Every refused row departs from the valid reply in one respect, so a failure points at one
    // rule. Several rows sit on both sides of a limit: stratum 1 and 15 pass where 0 and 16 fail.
    // A zero fraction alone is fine; seconds and fraction both zero mean that there is no stamp.
    const Case cases[] = {
        {"valid", NtpReply{}, true},
        {"stratum 1", with([](NtpReply& r) { r.stratum = 1; }), true},
        {"stratum 15", with([](NtpReply& r) { r.stratum = 15; }), true},
        {"leap 1 (a leap second ahead)", with([](NtpReply& r) { r.leap = 1; }), true},
        {"longer than 48 bytes", with([](NtpReply& r) { r.size = 68; }), true},
        {"only the seconds", with([](NtpReply& r) { r.fraction = 0; }), true},
        {"wrong originate stamp", with([](NtpReply& r) { r.echo = false; }), false},
        {"stratum 0 (kiss of death)", with([](NtpReply& r) { r.stratum = 0; }), false},
        {"stratum 16 (unsynchronised)", with([](NtpReply& r) { r.stratum = 16; }), false},
        {"mode 3 (a client's packet)", with([](NtpReply& r) { r.mode = 3; }), false},
        {"mode 5 (broadcast)", with([](NtpReply& r) { r.mode = 5; }), false},
        {"leap 3 (clock not synchronised)", with([](NtpReply& r) { r.leap = 3; }), false},
        {"zero transmit stamp", with([](NtpReply& r) { r.seconds = 0, r.fraction = 0; }), false},
        {"47 bytes", with([](NtpReply& r) { r.size = 47; }), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto bytes = c.reply.To(req);
        const auto stamp = NtpPacket::ReadReply(bytes.data(), bytes.size(), originate);
        ASSERT_EQ(stamp.has_value(), c.believed);
        if (stamp) {
            EXPECT_EQ(stamp->seconds, c.reply.seconds);
            EXPECT_EQ(stamp->fraction, c.reply.fraction);
        }
    }
    // The echo of another request's stamp is refused too.
    const auto bytes = NtpReply{}.To(req);
    EXPECT_FALSE(NtpPacket::ReadReply(bytes.data(), bytes.size(), originate + 1).has_value());
}

TEST(NtpPacketTest, ReplyTimeCountsFrom1900PlusHalfTheRoundTrip) {
    // 2024-01-01 00:00:00.5 UTC, received 40 ms after sending: 20 ms are added.
    const int64_t half = NtpPacket::HalfTripMs(0.0f, 0.04f);
    EXPECT_EQ(half, 20);
    // The fraction is in units of 2^-32 s, so 0x80000000 is 500 ms. The expected value is the
    // ticks at 1900-01-01 plus 3,913,056,000,520 ms at 10,000 ticks each.
    const int64_t ticks = NtpPacket::ReplyTicks({3'913'056'000u, 0x8000'0000u}, half);
    EXPECT_EQ(ticks, 599'266'080'000'000'000 + (3'913'056'000'500 + 20) * 10'000);
    EXPECT_EQ(engine::DateTime(ticks).Format("yyyy-MM-dd HH:mm:ss.fff"), "2024-01-01 00:00:00.520");

    // The seconds are unsigned: 2^31 and above count forward (1968-01-20 03:14:08 on).
    EXPECT_EQ(engine::DateTime(NtpPacket::ReplyTicks({0x8000'0000u, 0}, 0)).Format("yyyy-MM-dd HH:mm:ss"),
              "1968-01-20 03:14:08");
    // The fraction is truncated to whole milliseconds; a negative trip counts as none.
    EXPECT_EQ(NtpPacket::ReplyTicks({1, 0xFFFF'FFFFu}, 0), NtpPacket::kTicks1900 + 1999 * 10'000);
    EXPECT_EQ(NtpPacket::HalfTripMs(2.0f, 1.0f), 0);
    EXPECT_EQ(NtpPacket::HalfTripMs(0.0f, 0.0159f), 7);  // 7.95 ms truncated
    EXPECT_EQ(NtpPacket::HalfTripMs(1.0f, 1.04f), 19);   // single precision: 39.99996 ms
}

TEST(HttpDateTest, AnRfc1123DateIsAUtcInstantInAnyZone) {
    using Worker = game::NetworkTimeManager::FastHttpWorker;
    EXPECT_EQ(Worker::ParseDate("Sun, 06 Nov 1994 08:49:37 GMT"),
              engine::DateTime(1994, 11, 6, 8, 49, 37, 0, engine::DateTimeKind::Utc).Ticks());
    // The RFC 1123 shape is required in full. The refused strings include a weekday that does not
    // match (6 November 1994 was a Sunday), the RFC 850 and asctime forms, a missing GMT and a day
    // that November lacks.
    for (const char* bad : {"", "Mon, 06 Nov 1994 08:49:37 GMT", "Sunday, 06-Nov-94 08:49:37 GMT",
                            "Sun Nov  6 08:49:37 1994", "Sun, 06 Nov 1994 08:49:37", "yesterday",
                            "Sun, 31 Nov 1994 08:49:37 GMT"}) {
        EXPECT_FALSE(Worker::ParseDate(bad).has_value()) << bad;
    }
}
