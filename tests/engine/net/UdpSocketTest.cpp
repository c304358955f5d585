/*
 * Runs UDP sockets over loopback against local fake servers, whose handler turns a request into
 * the list of datagrams to send back, and checks address parsing from a table. A socket connects,
 * sends, then receives under a limit in seconds, and a failed receive leaves its reason in
 * error(). The socket counters are static, so they are compared with values read beforehand, not
 * with zero.
 */
#include "engine/net/UdpSocket.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <optional>
#include <string>

#include "engine/core/Time.h"
#include "tests/engine/net/FakeUdpServer.h"

using engine::HostPort;
using engine::UdpSocket;
using testutil::FakeUdpServer;
using Bytes = FakeUdpServer::Bytes;

TEST(HostPortTest, HostWithOptionalPort) {
    struct Case {
        const char* text;
        std::optional<std::pair<std::string, uint16_t>> expected;
    };
    // The port rows pin both ends of the range: 65535 is taken, while 0 and 65536 are refused; cut
    // to 16 bits, 65536 would have become 0.
    const Case cases[] = {
        {"time.example", std::pair<std::string, uint16_t>{"time.example", 123}},
        {"127.0.0.1:4000", std::pair<std::string, uint16_t>{"127.0.0.1", 4000}},
        {"[::1]:65535", std::pair<std::string, uint16_t>{"::1", 65535}},
        {"[::1]", std::pair<std::string, uint16_t>{"::1", 123}},
        {"fe80::1", std::pair<std::string, uint16_t>{"fe80::1", 123}},  // IPv6 without a port
        {"", std::nullopt},
        {":123", std::nullopt},
        {"host:0", std::nullopt},
        {"host:65536", std::nullopt},
        {"host:12x", std::nullopt},
        {"host:", std::nullopt},
        {"[::1", std::nullopt},
        {"[::1]x", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        auto got = HostPort::Parse(c.text, 123);
        // Must stop the test on a mismatch, since the lines below dereference c.expected.
        ASSERT_EQ(got.has_value(), c.expected.has_value());
        if (got) {
            EXPECT_EQ(got->host, c.expected->first);
            EXPECT_EQ(got->port, c.expected->second);
        }
    }
}

TEST(UdpSocketTest, ExchangesDatagramsWithTheConnectedServerOnly) {
    FakeUdpServer echo([](const Bytes& req) { return std::vector<Bytes>{req}; });
    FakeUdpServer stranger([](const Bytes&) { return std::vector<Bytes>{}; });
    const uint64_t opened = UdpSocket::OpenedCount();
    const int open = UdpSocket::OpenCount();
    {
        UdpSocket s;
        ASSERT_TRUE(s.Connect("127.0.0.1", echo.port())) << s.error();
        EXPECT_EQ(UdpSocket::OpenedCount(), opened + 1);
        EXPECT_EQ(UdpSocket::OpenCount(), open + 1);

        // A datagram from another port is not for this socket.
        stranger.SendTo(s.LocalPort(), Bytes{9, 9, 9});
        // The stray datagram went out first, so a socket that took it would return three 9s below
        // instead of the echo.
        ASSERT_TRUE(s.Send("hello", 5));
        char buf[3];  // a longer datagram is cut to the buffer
        auto got = s.Receive(buf, sizeof buf, 2.0);
        ASSERT_TRUE(got.has_value()) << s.error();
        EXPECT_EQ(*got, 3u);
        EXPECT_EQ(std::string(buf, 3), "hel");
        // Also shows that the "lo" cut from "hello" is dropped, not kept for the next call.
        EXPECT_FALSE(s.Receive(buf, sizeof buf, 0.05).has_value());  // the stray one never shows
    }
    EXPECT_EQ(UdpSocket::OpenCount(), open);
}

TEST(UdpSocketTest, ReceiveEndsOnTimeOutRefusalAndCancellation) {
    FakeUdpServer silent([](const Bytes&) { return std::vector<Bytes>{}; });
    char buf[8];
    UdpSocket s;
    ASSERT_TRUE(s.Connect("127.0.0.1", silent.port()));
    ASSERT_TRUE(s.Send("x", 1));
    double t0 = engine::SteadySeconds();
    EXPECT_FALSE(s.Receive(buf, sizeof buf, 0.1).has_value());
    EXPECT_GE(engine::SteadySeconds() - t0, 0.09);
    EXPECT_EQ(s.error(), "time-out");

    engine::CancellationSource cancel;
    // Cancelled before the wait begins: Receive must notice a token that is already set, not just
    // a change during its 5 s.
    cancel.Cancel();
    t0 = engine::SteadySeconds();
    EXPECT_FALSE(s.Receive(buf, sizeof buf, 5.0, cancel.Token()).has_value());
    EXPECT_LT(engine::SteadySeconds() - t0, 1.0);
    EXPECT_EQ(s.error(), "cancelled");

    // A port nobody listens on answers with a refusal, well before the time-out.
    uint16_t closedPort;
    {
        FakeUdpServer gone([](const Bytes&) { return std::vector<Bytes>{}; });
        // The port is noted while the server holds it; the end of the scope then destroys the
        // server, leaving a number with no listener.
        closedPort = gone.port();
    }
    UdpSocket r;
    ASSERT_TRUE(r.Connect("127.0.0.1", closedPort));
    // The send itself succeeds. The refusal comes back as an ICMP message, which Linux reports on
    // a later call on the connected socket, here the receive.
    ASSERT_TRUE(r.Send("x", 1));
    t0 = engine::SteadySeconds();
    EXPECT_FALSE(r.Receive(buf, sizeof buf, 5.0).has_value());
    EXPECT_LT(engine::SteadySeconds() - t0, 1.0);
    EXPECT_NE(r.error().find("recv"), std::string::npos) << r.error();
}

TEST(UdpSocketTest, ClosedSocketReportsErrors) {
    UdpSocket s;
    char buf[4];
    EXPECT_FALSE(s.IsOpen());
    EXPECT_FALSE(s.Send("x", 1));
    EXPECT_FALSE(s.Receive(buf, sizeof buf, 0.01).has_value());
    EXPECT_EQ(s.LocalPort(), 0);
}
