/*
 * Keeps reports and client settings in one process-wide state behind a single mutex. Both clients
 * turn their tracking calls into a TrackerReport and hand it to TrackerReports::Add, which logs it
 * and appends it to the list. The settings are only stored and read back: LogEvent records an
 * event whether or not collection is enabled. The mutex is not recursive, so code holding it must
 * not call another function here that locks it.
 */
#include "services/trackers/TrackerClients.h"

#include <mutex>

#include "engine/core/Debug.h"
#include "engine/util/Tasks.h"

namespace game {
namespace {
struct State {
    std::mutex lock;
    std::vector<TrackerReport> reports;
    bool collectionEnabled = false;
    int sessionTimeout = 0;
    IDeviceAttributionHandler* attributionHandler = nullptr;
};
// A function-local static is built on first use, and C++ makes that thread-safe, so reports can be
// made even during static initialisation elsewhere.
State& S() {
    static State s;
    return s;
}
}  // namespace

void TrackerReports::Add(TrackerReport report) {
    // Parameters stay out of the log: a purchase report carries the store receipt.
    engine::Debug::Log("[" + report.service + "] " + report.kind + " " + report.name);
    // Taken only after the log call, so logging does not run under the lock.
    std::lock_guard<std::mutex> hold(S().lock);
    S().reports.push_back(std::move(report));
}

// Returns a copy made under the lock, so the caller can walk it while other threads add reports.
std::vector<TrackerReport> TrackerReports::All() {
    std::lock_guard<std::mutex> hold(S().lock);
    return S().reports;
}

void TrackerReports::Clear() {
    std::lock_guard<std::mutex> hold(S().lock);
    S().reports.clear();
}

// ---- analytics

void AnalyticsClient::CheckAndFixDependencies(std::function<void(bool ok)> done) {
    // The callback is moved into the posted task, which therefore owns it after this function has
    // returned; an empty callback is skipped.
    engine::MainThread::Post([done = std::move(done)] {
        if (done) done(true);
    });
}

void AnalyticsClient::SetCollectionEnabled(bool on) {
    std::lock_guard<std::mutex> hold(S().lock);
    S().collectionEnabled = on;
}

void AnalyticsClient::SetSessionTimeoutSeconds(int seconds) {
    std::lock_guard<std::mutex> hold(S().lock);
    S().sessionTimeout = seconds;
}

void AnalyticsClient::LogEvent(const std::string& name, Json parameters) {
    TrackerReports::Add({"analytics", "event", name, std::move(parameters)});
}

bool AnalyticsClient::CollectionEnabled() {
    std::lock_guard<std::mutex> hold(S().lock);
    return S().collectionEnabled;
}

int AnalyticsClient::SessionTimeoutSeconds() {
    std::lock_guard<std::mutex> hold(S().lock);
    return S().sessionTimeout;
}

// Resets the two settings only; recorded reports stay until TrackerReports::Clear.
void AnalyticsClient::ResetForTests() {
    std::lock_guard<std::mutex> hold(S().lock);
    S().collectionEnabled = false;
    S().sessionTimeout = 0;
}

// ---- attribution

void AttributionClient::TrackEvent(const std::string& name) { TrackerReports::Add({"attribution", "event", name}); }

void AttributionClient::TrackAdRevenue(const std::string& adPlatform, const std::string& currency, double amount) {
    TrackerReports::Add(
        {"attribution", "adRevenue", adPlatform, Json{{"currency", currency}, {"amount", amount}}});
}

void AttributionClient::TrackInAppRevenue(const std::string& currency, double amount, const std::string& receipt,
                                          const std::string& signature) {
    // A purchase has no name of its own, so that field is empty and the details travel as
    // parameters.
    TrackerReports::Add({"attribution", "purchase", "",
                         Json{{"currency", currency}, {"amount", amount}, {"receipt", receipt}, {"signature", signature}}});
}

// Only the pointer is kept and ownership stays with the caller, who must set nullptr before
// destroying the handler, or DeviceAttributionHandler returns a dangling pointer.
void AttributionClient::SetDeviceAttributionHandler(IDeviceAttributionHandler* handler) {
    std::lock_guard<std::mutex> hold(S().lock);
    S().attributionHandler = handler;
}

IDeviceAttributionHandler* AttributionClient::DeviceAttributionHandler() {
    std::lock_guard<std::mutex> hold(S().lock);
    return S().attributionHandler;
}

// Drops the pointer without deleting the handler.
void AttributionClient::ResetForTests() {
    std::lock_guard<std::mutex> hold(S().lock);
    S().attributionHandler = nullptr;
}

}  // namespace game
