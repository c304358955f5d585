// The web race: every address is requested at once on worker threads; the first
// response with a valid `Date` header wins. The header's resolution is one second
// and no round-trip correction is applied.
#include "engine/core/Debug.h"
#include "engine/net/HttpClient.h"
#include "world/time/NetworkTimeManager.h"

namespace game {

// Accepts only the RFC 1123 pattern that "r" names; other text gives nullopt, which the caller
// reports like a missing header.
std::optional<int64_t> NetworkTimeManager::FastHttpWorker::ParseDate(std::string_view text) {
    auto parsed = engine::DateTime::ParseExact(text, "r");
    if (!parsed) return std::nullopt;
    return parsed->Ticks();
}

engine::Task<NetworkTimeManager::RaceResult> NetworkTimeManager::FastHttpWorker::SyncAsync(const Settings& settings) {
    // Capturing the settings by reference holds because Race runs this lambda before it returns;
    // nothing keeps the reference for later.
    return Race(settings.httpRaceTimeout, [&settings](TicksSource utcs, engine::CancellationToken token) {
        for (const std::string& url : settings.httpUrls) CheckSingleAsync(url, utcs, token, settings);
    });
}

void NetworkTimeManager::FastHttpWorker::CheckSingleAsync(const std::string& url, TicksSource utcs,
                                                          engine::CancellationToken token, const Settings& settings) {
    engine::HttpRequest request;
    request.url = url;
    request.timeoutSeconds = settings.httpRequestTimeout;
    // Read before the request starts, so that the continuation can recognise an answer to a
    // request made before a reset.
    const uint64_t generation = Generation();
    // The worker may still run after this function has returned, so it gets its own copies of the
    // request and the token.
    auto response = engine::RunOnWorker([request, token] { return engine::HttpClient::Get(request, token); });
    // The race's end cancels the wait at once, whatever the worker is doing.
    engine::WithCancellation(response, token).Then([url, utcs, generation](const engine::Task<engine::HttpResponse>& done) {
        // Once another address has won, late answers and aborted requests end here without a
        // warning. After a time-out nothing has won, so an address still waiting logs its abort
        // below.
        if (generation != Generation() || utcs->GetTask().IsSucceeded()) return;
        // Success is tested first because reading the result of a failed task throws; the catch
        // below turns that into the log text.
        if (!done.IsSucceeded() || done.Result().result == engine::HttpResult::ConnectionError) {
            std::string error = "Request aborted", message;
            try {
                const engine::HttpResponse& r = done.Result();
                error = r.error;
                message = r.errorKind;
            } catch (const std::exception& e) {
                message = e.what();
            }
            engine::Debug::LogWarning("[NetworkTimeManager] HTTP Connect Fail: " + url + " | Error: " + error +
                                      " | Msg: " + message);
            return;
        }
        const engine::HttpResponse& r = done.Result();
        // A response that came but is no Success is dropped even if it carries a date.
        if (r.result != engine::HttpResult::Success) {
            engine::Debug::LogWarning("[NetworkTimeManager] WebRequest Error: " + url + " | " +
                                      std::string(engine::HttpResultName(r.result)) + " | " + r.error);
            return;
        }
        const std::optional<std::string> date = r.Header("Date");
        const std::optional<int64_t> ticks = date ? ParseDate(*date) : std::nullopt;
        if (!ticks) {
            engine::Debug::LogWarning("[NetworkTimeManager] Date Header Empty or Invalid: " + url);
            return;
        }
        utcs->TrySetResult(*ticks);
    });
}

}  // namespace game
