// A platform payment manager as the payment manager drives it.
#pragma once
#include <functional>
#include <string>
#include <vector>

namespace game {

class IPaymentMgr {
public:
    using InitCallback = std::function<void()>;
    // Receives the ids of the products the store says are owned.
    using RestoreCallback = std::function<void(const std::vector<std::string>& productIds)>;

    virtual ~IPaymentMgr() = default;
    virtual void Init(InitCallback onInit) = 0;
    virtual void RefreshRecipt() = 0;
    virtual void RestorePurchases(RestoreCallback callback) = 0;
};

}  // namespace game
