// Range-for over an enumerator with MoveNext() and Current(): each step advances it,
// so the enumerator's own checks (a stale version fails) apply inside the loop.
#pragma once
#include <utility>

namespace game {

template <class E>
class EnumeratorRange {
public:
    explicit EnumeratorRange(E e) : e_(std::move(e)) {}
    struct End {};
    class Iterator {
    public:
        explicit Iterator(E* e) : e_(e), more_(e->MoveNext()) {}
        decltype(auto) operator*() const { return e_->Current(); }
        Iterator& operator++() {
            more_ = e_->MoveNext();
            return *this;
        }
        bool operator!=(End) const { return more_; }

    private:
        E* e_;
        bool more_;
    };
    Iterator begin() { return Iterator(&e_); }
    End end() { return {}; }

private:
    E e_;
};

}  // namespace game
