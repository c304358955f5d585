// The NTP race: every server is asked at once on worker threads; the first reply
// that passes the checks of NtpPacket wins.
#include <random>

#include "engine/core/Time.h"
#include "engine/net/UdpSocket.h"
#include "world/time/NetworkTimeManager.h"
#include "world/time/NtpPacket.h"

namespace game {
namespace {

// A fresh random transmit stamp (never 0) that the reply must echo. It comes from
// the system's entropy, not from the game's seeded generator.
uint64_t RandomStamp() {
    std::random_device device;
    uint64_t stamp = 0;
    while (stamp == 0) stamp = static_cast<uint64_t>(device()) << 32 | device();
    return stamp;
}

// Worker thread: one exchange with the server. Datagrams that fail the checks are
// skipped until the time-out, so a stray one cannot spoil the genuine answer.
std::optional<NtpPacket::Stamp> Exchange(const engine::HostPort& server, uint64_t originate, double timeout,
                                         const engine::CancellationToken& token) {
    engine::UdpSocket socket;
    if (!socket.Connect(server.host, server.port)) return std::nullopt;
    const auto request = NtpPacket::BuildRequest(originate);
    if (!socket.Send(request.data(), request.size())) return std::nullopt;
    const double deadline = engine::SteadySeconds() + timeout;
    uint8_t reply[512];
    while (true) {
        const double left = deadline - engine::SteadySeconds();
        if (left <= 0) return std::nullopt;
        const auto size = socket.Receive(reply, sizeof reply, left, token);
        if (!size) return std::nullopt;
        if (auto stamp = NtpPacket::ReadReply(reply, *size, originate)) return stamp;
    }
}

}  // namespace

engine::Task<NetworkTimeManager::RaceResult> NetworkTimeManager::FastNtpWorker::SyncAsync(const Settings& settings) {
    return Race(settings.ntpRaceTimeout, [&settings](TicksSource utcs, engine::CancellationToken token) {
        for (const std::string& host : settings.ntpServers) QuerySingleAsync(host, utcs, token, settings);
    });
}

void NetworkTimeManager::FastNtpWorker::QuerySingleAsync(const std::string& host, TicksSource utcs,
                                                         engine::CancellationToken token, const Settings& settings) {
    const auto server = engine::HostPort::Parse(host, settings.ntpPort);
    if (!server || token.IsCancellationRequested()) return;
    const uint64_t originate = RandomStamp();
    const double timeout = settings.ntpReceiveTimeout;
    const uint64_t generation = Generation();
    // The round trip runs from the hand-over to the worker to the answer's return
    // to the main thread, on the engine's real-time clock.
    const float sentAt = static_cast<float>(engine::Time::realtimeSinceStartup());
    engine::RunOnWorker([server = *server, originate, timeout, token] {
        return Exchange(server, originate, timeout, token);
    }).Then([utcs, token, generation, sentAt](const engine::Task<std::optional<NtpPacket::Stamp>>& done) {
        if (generation != Generation() || token.IsCancellationRequested() || utcs->GetTask().IsSucceeded()) return;
        if (!done.IsSucceeded() || !done.Result()) return;
        const float receivedAt = static_cast<float>(engine::Time::realtimeSinceStartup());
        utcs->TrySetResult(NtpPacket::ReplyTicks(*done.Result(), NtpPacket::HalfTripMs(sentAt, receivedAt)));
    });
}

}  // namespace game
