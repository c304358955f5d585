// One product the store may sell, and one purchase request for it.
#pragma once
#include <functional>
#include <memory>
#include <string>

namespace game {

enum class E_GameStoreConsumable { Consumable = 0, NonConsumable = 1, Subscription = 2 };

struct GameStoreProduct {
    std::string ProductID;
    std::string ProductName;
    std::string ProductDesc;
    bool Consumable = false;

    GameStoreProduct() = default;
    // Name and description are the id as well.
    GameStoreProduct(const std::string& id, E_GameStoreConsumable kind) : GameStoreProduct(id, id, id, kind) {}
    GameStoreProduct(std::string id, std::string name, std::string desc, E_GameStoreConsumable kind)
        : ProductID(std::move(id)), ProductName(std::move(name)), ProductDesc(std::move(desc)),
          Consumable(kind == E_GameStoreConsumable::Consumable) {}
};

// The text an answer of the store carries to a purchase callback.
class IPaymentCallbackMsg {
public:
    virtual ~IPaymentCallbackMsg() = default;
    virtual std::string GetMsg() const = 0;
};

class PaymentCallbackMsg : public IPaymentCallbackMsg {
public:
    PaymentCallbackMsg() = default;
    explicit PaymentCallbackMsg(std::string msg) : tMsg(std::move(msg)) {}
    std::string GetMsg() const override { return tMsg; }
    std::string tMsg;
};

using PaymentCallback = std::function<void(const IPaymentCallbackMsg& msg)>;

// One purchase request: the caller fills the success callback matching the product's
// kind and leaves the other empty.
struct GameStorePurchaserOptions {
    std::string product;
    PaymentCallback consumableDelegate;
    PaymentCallback nonconsumableDelegate;
    PaymentCallback failDelegate;
};

class ILoginCallback {
public:
    virtual ~ILoginCallback() = default;
    virtual void OnLoginComplete(const std::string& message) = 0;
    virtual void OnLoginFailed(const std::string& error) = 0;
};

}  // namespace game
