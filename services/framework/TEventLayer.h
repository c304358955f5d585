// Event layers and event ids of the framework event bus, and its handler type.
#pragma once
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <type_traits>
#include <typeindex>

#include "framework/core/Object.h"

namespace game {

class TEventLayer {
public:
    // The number of listener keys each layer owns: event ids run from 0 to 65535.
    static constexpr int maxEventCount = 65536;
    enum class LayerEnum : int32_t {
        KERNEL_EVT = 0,
        UI_EVT = 1,
        AUDIO_EVT = 2,
        GAMEPLAY_EVT = 3,
        TESSEL_INTERNAL = 4,
    };
};

enum class TGlobalEvents : int32_t {
    PAUSE_GAME = 1000,
    LIVE_GAME = 1001,
    APP_ISBACKGROUND = 1002,
    APP_ISFOCUS = 1003,
    UI_LOCALIZE = 1004,
    RECORD_PURCHASE_REQUEST = 6000,
    RECORD_PURCHASE_PURCHASE_SUCCESS = 6001,
    RECORD_PURCHASE_PURCHASE_FAIL = 6002,
    RECORD_PURCHASE_PURCHASE_SUCCESSONLY = 6003,
};

// The member's name ("PAUSE_GAME"), or the decimal digits of a value without one.
std::string EventIdName(TGlobalEvents id);
inline std::string EventIdName(int32_t id) { return std::to_string(id); }

// A bus handler: called with the listener key and the payload of the send. Two
// handlers made for the same target object and method are equal, so unsubscribing
// with a freshly made one removes the subscribed one.
class OnEvent {
public:
    using Fn = std::function<void(int key, const ObjArray& param)>;

    OnEvent() = default;
    // Bound to a method of `target`.
    template <class C>
    OnEvent(C* target, void (C::*method)(int, const ObjArray&))
        : target_(target), methodType_(typeid(method)), fn_([target, method](int k, const ObjArray& p) {
              (target->*method)(k, p);
          }) {
        static_assert(sizeof(method) <= sizeof(methodBytes_));
        std::memcpy(methodBytes_, &method, sizeof(method));
    }
    // A free function or lambda identified by (target, tag): equal when both match.
    OnEvent(const void* target, uint64_t tag, Fn fn) : target_(target), tag_(tag), fn_(std::move(fn)) {}

    void operator()(int key, const ObjArray& param) const { fn_(key, param); }
    explicit operator bool() const { return static_cast<bool>(fn_); }
    bool operator==(const OnEvent& o) const {
        return target_ == o.target_ && methodType_ == o.methodType_ && tag_ == o.tag_ &&
               std::memcmp(methodBytes_, o.methodBytes_, sizeof(methodBytes_)) == 0;
    }

private:
    const void* target_ = nullptr;
    std::type_index methodType_ = typeid(void);
    unsigned char methodBytes_[2 * sizeof(void*)] = {};
    uint64_t tag_ = 0;
    Fn fn_;
};

}  // namespace game
