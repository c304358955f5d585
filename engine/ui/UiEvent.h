// A list of listeners of a widget event (click, value changed). Listeners are added
// as functions (removed by the returned id) or as an object and member function
// (removed by that same pair, e.g. a popup's close handler). Invoking calls them in
// the order they were added; adding the same pair twice calls it twice. Copies of a
// widget start with no listeners.
#pragma once
#include <cstring>
#include <functional>
#include <string>
#include <typeindex>
#include <vector>

namespace engine {

template <class... Args>
class UiEvent {
public:
    UiEvent() = default;
    // Listeners capture the object they were added for: a copy starts without any.
    UiEvent(const UiEvent&) {}
    UiEvent& operator=(const UiEvent&) { return *this; }

    int AddListener(std::function<void(Args...)> fn) {
        Entry e;
        e.id = nextId_++;
        e.fn = std::move(fn);
        entries_.push_back(std::move(e));
        return entries_.back().id;
    }
    template <class T>
    int AddListener(T* obj, void (T::*method)(Args...)) {
        Entry e;
        e.id = nextId_++;
        e.fn = [obj, method](Args... a) { (obj->*method)(a...); };
        e.owner = obj;
        e.key = KeyOf(method);
        entries_.push_back(std::move(e));
        return entries_.back().id;
    }
    void RemoveListener(int id) {
        std::erase_if(entries_, [id](const Entry& e) { return e.id == id; });
    }
    // Removes every listener added with this object and member function.
    template <class T>
    void RemoveListener(T* obj, void (T::*method)(Args...)) {
        std::string k = KeyOf(method);
        std::erase_if(entries_, [&](const Entry& e) { return e.owner == obj && e.key == k; });
    }
    void RemoveAllListeners() { entries_.clear(); }
    int listenerCount() const { return static_cast<int>(entries_.size()); }

    void Invoke(Args... a) {
        auto copy = entries_;  // a listener may change the list
        for (auto& e : copy)
            if (e.fn) e.fn(a...);
    }

private:
    struct Entry {
        int id = 0;
        std::function<void(Args...)> fn;
        const void* owner = nullptr;
        std::string key;
    };
    template <class M>
    static std::string KeyOf(M method) {
        std::string k(typeid(M).name());
        k.push_back('#');
        size_t n = k.size();
        k.resize(n + sizeof(M));
        std::memcpy(k.data() + n, &method, sizeof(M));
        return k;
    }
    std::vector<Entry> entries_;
    int nextId_ = 1;
};

}  // namespace engine
