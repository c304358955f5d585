/*
 * Runs blocking HTTP requests against a small server on the loopback address and checks what comes
 * back on success, failure and cancellation. The server works on its own thread and picks its
 * answer by path. A handler that returns an empty string leaves the connection open, which gives
 * the timeout and cancellation tests a request that stays waiting. The client's request count
 * carries over from one request to the next, so tests compare it with a value read beforehand.
 */
#include "engine/net/HttpClient.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>

#include "engine/core/Time.h"
#include "tests/engine/net/FakeHttpServer.h"

using engine::HttpClient;
using engine::HttpRequest;
using engine::HttpResult;
using testutil::FakeHttpServer;

namespace {
engine::HttpResponse Get(const std::string& url, double timeout = 5.0) {
    HttpRequest r;
    r.url = url;
    r.timeoutSeconds = timeout;
    return HttpClient::Get(r);
}
}  // namespace

TEST(HttpClientTest, SuccessKeepsTheFinalResponsesHeaders) {
    FakeHttpServer server([](const std::string& path) {
        // The redirect has a Date of its own, so the check below also shows that the final
        // response's value wins.
        if (path == "/old") return FakeHttpServer::Response("301 Moved", "Location: /new\r\nDate: old\r\n");
        return FakeHttpServer::Response("200 OK", "date:  Sun, 06 Nov 1994 08:49:37 GMT \r\nX-One: 1\r\n");
    });
    const uint64_t before = HttpClient::RequestCount();
    auto r = Get(server.Url("/old"));
    // One call counts once, although following the redirect makes the server see two requests.
    EXPECT_EQ(HttpClient::RequestCount(), before + 1);
    EXPECT_EQ(r.result, HttpResult::Success) << r.error;
    EXPECT_EQ(r.statusCode, 200);
    EXPECT_EQ(r.error, "");
    EXPECT_EQ(r.Header("Date"), "Sun, 06 Nov 1994 08:49:37 GMT");  // any case, trimmed
    EXPECT_EQ(r.Header("x-one"), "1");
    EXPECT_FALSE(r.Header("Location").has_value());  // the redirect's headers are gone
    EXPECT_EQ(server.requests(), 2);
}

TEST(HttpClientTest, FailuresSayWhatWentWrong) {
    FakeHttpServer server([](const std::string& path) {
        if (path == "/missing") return FakeHttpServer::Response("404 Not Found");
        if (path == "/hang") return std::string();
        return FakeHttpServer::Response("500 Internal Server Error");
    });
    auto missing = Get(server.Url("/missing"));
    // A complete answer with an error status is a protocol error and keeps its status code; the
    // connection errors below have no usable answer.
    EXPECT_EQ(missing.result, HttpResult::ProtocolError);
    EXPECT_EQ(missing.statusCode, 404);
    EXPECT_EQ(missing.error, "HTTP/1.1 404 Not Found");

    const double t0 = engine::SteadySeconds();
    auto hang = Get(server.Url("/hang"), 0.2);
    // Far above the 0.2 s timeout to allow for a slow machine, but still proof that the call does
    // not wait for the default 5 s.
    EXPECT_LT(engine::SteadySeconds() - t0, 3.0);
    EXPECT_EQ(hang.result, HttpResult::ConnectionError);
    EXPECT_TRUE(hang.timedOut);
    EXPECT_EQ(hang.errorKind, "Timeout was reached");
    EXPECT_FALSE(hang.error.empty());

    // Only http and https are spoken.
    auto file = Get("file:///etc/hostname");
    EXPECT_EQ(file.result, HttpResult::ConnectionError);
    EXPECT_FALSE(file.error.empty());

    uint16_t closedPort;
    {
        // Binds a free port and gives it up at the end of the block, so nothing listens there when
        // the request is made.
        FakeHttpServer gone([](const std::string&) { return std::string(); });
        closedPort = gone.port();
    }
    auto refused = Get("http://127.0.0.1:" + std::to_string(closedPort) + "/");
    EXPECT_EQ(refused.result, HttpResult::ConnectionError);
    EXPECT_FALSE(refused.timedOut);
    // Leaves out the first letter so that "Connect" and "connect" both match.
    EXPECT_NE(refused.error.find("onnect"), std::string::npos) << refused.error;
}

TEST(HttpClientTest, CancellationAbortsAWaitingRequest) {
    FakeHttpServer server([](const std::string&) { return std::string(); });
    engine::CancellationSource cancel;
    // Waits until the server has counted the request, so the cancellation hits one already sent
    // and waiting for its answer.
    std::thread canceller([&] {
        while (server.requests() == 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        cancel.Cancel();
    });
    HttpRequest r;
    r.url = server.Url();
    // Much longer than the 5 s limit below, so an early return must come from the cancellation and
    // not from the timeout.
    r.timeoutSeconds = 20;
    const double t0 = engine::SteadySeconds();
    auto got = HttpClient::Get(r, cancel.Token());
    // Destroying a std::thread that was not joined ends the program.
    canceller.join();
    EXPECT_LT(engine::SteadySeconds() - t0, 5.0);
    EXPECT_EQ(got.result, HttpResult::ConnectionError);
    EXPECT_TRUE(got.canceled);
    EXPECT_EQ(got.error, "Request aborted");

    // An already cancelled token sends nothing.
    const uint64_t before = HttpClient::RequestCount();
    auto none = HttpClient::Get(r, cancel.Token());
    EXPECT_TRUE(none.canceled);
    EXPECT_EQ(HttpClient::RequestCount(), before);
}
