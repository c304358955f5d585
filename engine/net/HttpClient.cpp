#include "engine/net/HttpClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <mutex>

namespace engine {
namespace {
std::atomic<uint64_t> gRequests{0};

std::string Trim(std::string_view s) {
    size_t b = 0, e = s.size();
    while (b < e && std::isspace(static_cast<unsigned char>(s[b]))) ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1]))) --e;
    return std::string(s.substr(b, e - b));
}

bool SameText(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) {
            return false;
        }
    }
    return true;
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() && SameText(text.substr(0, prefix.size()), prefix);
}

struct Transfer {
    HttpResponse* response;
    std::string statusLine;
    const CancellationToken* cancel;
};

// Each response of a redirect chain starts with its status line: only the last
// response's headers are kept.
size_t OnHeader(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    const std::string_view line(data, size * count);
    if (StartsWithNoCase(line, "HTTP/")) {
        t->statusLine = Trim(line);
        t->response->headers.clear();
    } else if (const size_t colon = line.find(':'); colon != std::string_view::npos) {
        t->response->headers.emplace_back(Trim(line.substr(0, colon)), Trim(line.substr(colon + 1)));
    }
    return size * count;
}

size_t OnBody(char*, size_t size, size_t count, void*) { return size * count; }

int OnProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    auto* t = static_cast<Transfer*>(user);
    return t->cancel->IsCancellationRequested() ? 1 : 0;
}

void GlobalInit() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}
}  // namespace

std::string_view HttpResultName(HttpResult result) {
    switch (result) {
        case HttpResult::Success: return "Success";
        case HttpResult::ConnectionError: return "ConnectionError";
        case HttpResult::ProtocolError: return "ProtocolError";
    }
    return "Unknown";
}

std::optional<std::string> HttpResponse::Header(std::string_view name) const {
    for (const auto& [key, value] : headers) {
        if (SameText(key, name)) return value;
    }
    return std::nullopt;
}

HttpResponse HttpClient::Get(const HttpRequest& request, const CancellationToken& cancel) {
    HttpResponse response;
    if (cancel.IsCancellationRequested()) {
        response.canceled = true;
        response.error = "Request aborted";
        response.errorKind = curl_easy_strerror(CURLE_ABORTED_BY_CALLBACK);
        return response;
    }
    gRequests.fetch_add(1);
    GlobalInit();
    CURL* curl = curl_easy_init();
    if (!curl) {
        response.error = response.errorKind = "cannot create a request";
        return response;
    }
    Transfer transfer{&response, {}, &cancel};
    char errorBuffer[CURL_ERROR_SIZE] = {};
    const bool secure = StartsWithNoCase(request.url, "https://");

    curl_easy_setopt(curl, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorBuffer);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, std::max(1L, static_cast<long>(request.timeoutSeconds * 1000.0)));
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, secure ? "https" : "http,https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, request.maxRedirects > 0 ? 1L : 0L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, static_cast<long>(request.maxRedirects));
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(curl, CURLOPT_NOPROXY, "localhost,127.0.0.1,::1");
    curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, OnHeader);
    curl_easy_setopt(curl, CURLOPT_HEADERDATA, &transfer);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, OnBody);
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, OnProgress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &transfer);

    const CURLcode code = curl_easy_perform(curl);
    if (code == CURLE_OK) {
        curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &response.statusCode);
        if (response.statusCode >= 400) {
            response.result = HttpResult::ProtocolError;
            response.error = transfer.statusLine;
        } else {
            response.result = HttpResult::Success;
        }
    } else {
        response.result = HttpResult::ConnectionError;
        response.headers.clear();
        response.timedOut = code == CURLE_OPERATION_TIMEDOUT;
        response.canceled = code == CURLE_ABORTED_BY_CALLBACK;
        response.errorKind = curl_easy_strerror(code);
        response.error = response.canceled ? "Request aborted"
                         : errorBuffer[0] ? std::string(errorBuffer)
                                          : response.errorKind;
    }
    curl_easy_cleanup(curl);
    return response;
}

uint64_t HttpClient::RequestCount() { return gRequests.load(); }

}  // namespace engine
