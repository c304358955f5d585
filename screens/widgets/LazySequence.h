// A sequence whose items are made one at a time as a loop asks for them: `next`
// answers the following item, or nothing to end the sequence.
#pragma once
#include <functional>
#include <optional>
#include <utility>

namespace game {

template <class V>
class LazySequence {
public:
    using Next = std::function<std::optional<V>()>;
    explicit LazySequence(Next next) : next_(std::move(next)) {}

    struct End {};
    class Iterator {
    public:
        explicit Iterator(Next* next) : next_(next), item_((*next)()) {}
        const V& operator*() const { return *item_; }
        Iterator& operator++() {
            item_ = (*next_)();
            return *this;
        }
        bool operator!=(End) const { return item_.has_value(); }

    private:
        Next* next_;
        std::optional<V> item_;
    };
    // One pass: the sequence is walked as it is read.
    Iterator begin() { return Iterator(&next_); }
    End end() { return {}; }

private:
    Next next_;
};

}  // namespace game
