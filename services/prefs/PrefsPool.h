// One typed pool of the prefs store: records by text key, keys compared ignoring
// ASCII letter case, kept in insertion order (a freed place is reused first).
#pragma once
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/util/OrderedMap.h"
#include "services/framework/FrameworkUtils.h"

namespace game {

template <class R>
class PrefsPool {
public:
    struct Entry {
        std::string key;  // the key as first stored
        R record;
    };

    R* Find(std::string_view key) {
        Entry* e = map_.find(Fold(key));
        return e ? &e->record : nullptr;
    }
    const R* Find(std::string_view key) const {
        const Entry* e = map_.find(Fold(key));
        return e ? &e->record : nullptr;
    }
    bool Contains(std::string_view key) const { return map_.contains(Fold(key)); }
    // Adds under `key`, or replaces the record of a key already here (which keeps its
    // first spelling as the pool's key).
    void Put(std::string_view key, R record) {
        std::string folded = Fold(key);
        if (Entry* e = map_.find(folded)) e->record = std::move(record);
        else map_.set(folded, Entry{std::string(key), std::move(record)});
    }
    bool Remove(std::string_view key) { return map_.erase(Fold(key)); }
    void Clear() { map_.clear(); }
    size_t size() const { return map_.size(); }

    auto begin() const { return map_.begin(); }
    auto end() const { return map_.end(); }

    static std::string Fold(std::string_view key) {
        std::string out(key);
        for (char& c : out)
            if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
        return out;
    }

private:
    engine::OrderedMap<std::string, Entry> map_;
};

template <class R>
void to_json(Json& j, const PrefsPool<R>& pool) {
    j = Json::object();
    for (const auto& [folded, entry] : pool) j[entry.key] = entry.record;
}

template <class R>
void from_json(const Json& j, PrefsPool<R>& pool) {
    if (!j.is_object()) throw std::runtime_error("prefs pool is no JSON object");
    for (auto it = j.begin(); it != j.end(); ++it) pool.Put(it.key(), it.value().template get<R>());
}

}  // namespace game
