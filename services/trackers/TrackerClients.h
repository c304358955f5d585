// Stand-ins of the analytics and the install-attribution client libraries. Nothing
// leaves the process: every report is logged and kept in memory, in the order made,
// for tests and for whoever wants to see what the game reported.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "services/framework/FrameworkUtils.h"

namespace game {

// One report to one of the two services.
struct TrackerReport {
    std::string service;  // "analytics" or "attribution"
    std::string kind;     // "event", "purchase", "adRevenue"
    std::string name;
    Json parameters = Json::object();  // typed, in the order given
};

class TrackerReports {
public:
    static void Add(TrackerReport report);
    static std::vector<TrackerReport> All();
    static void Clear();
};

// Receives the device's attribution data (the stand-in never has any to give).
class IDeviceAttributionHandler {
public:
    virtual ~IDeviceAttributionHandler() = default;
    virtual void OnDeviceAttribution(const Json& attribution) = 0;
};

class AnalyticsClient {
public:
    // Completes on the main thread during a later frame; `done(true)` when all is well.
    static void CheckAndFixDependencies(std::function<void(bool ok)> done);
    static void SetCollectionEnabled(bool on);
    static void SetSessionTimeoutSeconds(int seconds);
    static void LogEvent(const std::string& name, Json parameters = Json::object());

    static bool CollectionEnabled();
    static int SessionTimeoutSeconds();
    static void ResetForTests();
};

class AttributionClient {
public:
    static void TrackEvent(const std::string& name);
    static void TrackAdRevenue(const std::string& adPlatform, const std::string& currency, double amount);
    static void TrackInAppRevenue(const std::string& currency, double amount, const std::string& receipt,
                                  const std::string& signature);
    static void SetDeviceAttributionHandler(IDeviceAttributionHandler* handler);
    static IDeviceAttributionHandler* DeviceAttributionHandler();
    static void ResetForTests();
};

}  // namespace game
