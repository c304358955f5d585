// Blocking HTTP GET over libcurl, for worker threads: a time-out, the result, an
// error text and the headers of the final response. The body is not kept.
//
// Only http and https are spoken; an https request verifies the server's
// certificate and host name and follows redirects to https only. Loopback
// addresses never go through a proxy.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/util/Tasks.h"

namespace engine {

enum class HttpResult {
    Success,          // a response with a status below 400
    ConnectionError,  // no response: name, connection, TLS, time-out or cancellation
    ProtocolError,    // a response with a status of 400 or more
};

std::string_view HttpResultName(HttpResult result);

struct HttpRequest {
    std::string url;
    double timeoutSeconds = 10;  // the whole request, real time
    int maxRedirects = 10;
};

struct HttpResponse {
    HttpResult result = HttpResult::ConnectionError;
    long statusCode = 0;
    // The failure: libcurl's description for a connection error, the status line
    // ("HTTP/1.1 404 Not Found") for a protocol error; empty on success.
    std::string error;
    // libcurl's short name of a connection error ("Timeout was reached").
    std::string errorKind;
    bool timedOut = false;
    bool canceled = false;
    std::vector<std::pair<std::string, std::string>> headers;  // in arrival order, values trimmed

    // The first header of that name, ignoring case.
    std::optional<std::string> Header(std::string_view name) const;
};

class HttpClient {
public:
    // Runs the request on the calling thread; the token aborts it (noticed within
    // about a second, at once while connecting).
    static HttpResponse Get(const HttpRequest& request, const CancellationToken& cancel = {});
    // Requests started since the start of the program.
    static uint64_t RequestCount();
};

}  // namespace engine
