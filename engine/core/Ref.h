// Weak, checked handles to engine objects: a Ref knows when its object was destroyed.
#pragma once
#include <cstdint>
#include <memory>
#include <type_traits>

namespace engine {

using InstanceId = uint64_t;

// Shared by an object and every handle to it; `alive` turns false at destruction.
struct LifeToken {
    bool alive = true;
};

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) { reset(p); }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& o) : ptr_(o.ptr_), life_(o.life_) {}

    void reset(T* p = nullptr) {
        ptr_ = p;
        life_ = p ? p->LifeHandle() : nullptr;
    }
    bool IsAlive() const { return ptr_ && life_ && life_->alive; }
    explicit operator bool() const { return IsAlive(); }
    T* get() const { return IsAlive() ? ptr_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    // The pointer even when dead (for identity comparisons only; never dereference).
    T* raw() const { return ptr_; }
    bool operator==(const Ref& o) const { return ptr_ == o.ptr_; }
    bool operator==(const T* p) const { return get() == p; }

private:
    template <class U>
    friend class Ref;
    T* ptr_ = nullptr;
    std::shared_ptr<LifeToken> life_;
};

}  // namespace engine
