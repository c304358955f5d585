// How a record becomes a JSON object and back. Each saved record type states its members
// once, in file order, in a specialisation of SaveMembers<T>:
//
//   template <> struct SaveMembers<TankDecItem> {
//       static std::span<const SaveMember<TankDecItem>> Members();   // required
//       static TankDecItem Make();                // optional: how reading creates one
//       static bool Keep(const TankDecItem&);     // optional: false leaves an entry out
//       static void AfterRead(TankDecItem&);      // optional: repairs once all is read
//       static constexpr bool kNullEntries = true; // optional: keep null entries (else dropped)
//   };
//
// Writing walks the table in order; reading walks the members in the order the file holds
// them and applies each through its table entry (a field is stored, a property goes
// through its setter); entries without a read function (computed members) are skipped,
// names the table lacks are ignored, and members missing from the file keep the values
// the record was made with. Collections and records that already exist are filled, not
// replaced. Int-keyed maps are objects with decimal keys; enumerations are numbers.
//
// `Keep` guards lists and maps of records in both directions: an entry it refuses is left
// out of the file and dropped when read (it logs why), so one bad entry never costs the
// rest of the file. Null entries of records are dropped the same way unless the type
// keeps them (kNullEntries).
#pragma once
#include <cmath>
#include <concepts>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <fmt/format.h>

#include "engine/util/OrderedMap.h"
#include "framework/save/SaveJson.h"
#include "framework/save/SaveWriter.h"

namespace game {

template <class T>
struct SaveMembers;

template <class T>
struct SaveMember {
    std::string_view name;
    void (*write)(SaveWriter& out, const T& record);
    void (*read)(const SaveJson& value, T& record);  // null: written only
};

template <class T>
concept SaveRecordType = requires { SaveMembers<T>::Members(); };

// Every overload is declared first, so that nested collections find each other.
template <SaveRecordType T> void WriteValue(SaveWriter& out, const T& record);
template <SaveRecordType T> void ReadValue(const SaveJson& in, T& record);
template <class P> struct SaveNullable;
template <class P> requires SaveNullable<P>::value void WriteValue(SaveWriter& out, const P& p);
template <class P> requires SaveNullable<P>::value void ReadValue(const SaveJson& in, P& p);
template <class V> void WriteValue(SaveWriter& out, const std::vector<V>& list);
template <class V> void ReadValue(const SaveJson& in, std::vector<V>& list);
template <class V> void WriteValue(SaveWriter& out, const engine::OrderedSet<V>& set);
template <class V> void ReadValue(const SaveJson& in, engine::OrderedSet<V>& set);
template <class V> void WriteValue(SaveWriter& out, const engine::OrderedMap<int, V>& map);
template <class V> void ReadValue(const SaveJson& in, engine::OrderedMap<int, V>& map);

// ---- scalar values ---------------------------------------------------------------------

namespace savedetail {
[[noreturn]] void Mismatch(const SaveJson& value, std::string_view expected);
int64_t ReadInteger(const SaveJson& value, int64_t lo, int64_t hi);
double ReadNumber(const SaveJson& value);
int ParseIntKey(const std::string& key);
}  // namespace savedetail

inline void WriteValue(SaveWriter& out, bool v) { out.Bool(v); }
inline void WriteValue(SaveWriter& out, int32_t v) { out.Int(v); }
inline void WriteValue(SaveWriter& out, int64_t v) { out.Int(v); }
inline void WriteValue(SaveWriter& out, float v) { out.Float(v); }
inline void WriteValue(SaveWriter& out, double v) { out.Double(v); }
inline void WriteValue(SaveWriter& out, const std::string& v) { out.String(v); }

void ReadValue(const SaveJson& in, bool& v);
void ReadValue(const SaveJson& in, int32_t& v);
void ReadValue(const SaveJson& in, int64_t& v);
void ReadValue(const SaveJson& in, float& v);
void ReadValue(const SaveJson& in, double& v);
// A null text reads as the empty text.
void ReadValue(const SaveJson& in, std::string& v);

template <class E>
    requires std::is_enum_v<E>
void WriteValue(SaveWriter& out, E v) {
    out.Int(static_cast<std::underlying_type_t<E>>(v));
}
template <class E>
    requires std::is_enum_v<E>
void ReadValue(const SaveJson& in, E& v) {
    using U = std::underlying_type_t<E>;
    v = static_cast<E>(savedetail::ReadInteger(in, std::numeric_limits<U>::min(), std::numeric_limits<U>::max()));
}

// ---- records ----------------------------------------------------------------------------

// A new value of T as reading creates it.
template <class T>
T NewSaveValue() {
    if constexpr (requires { SaveMembers<T>::Make(); }) {
        return SaveMembers<T>::Make();
    } else {
        return T{};
    }
}

template <class T>
bool KeepSaveValue(const T& v) {
    if constexpr (requires { SaveMembers<T>::Keep(v); }) {
        return SaveMembers<T>::Keep(v);
    } else {
        return true;
    }
}

template <SaveRecordType T>
void WriteValue(SaveWriter& out, const T& record) {
    out.BeginObject();
    for (const SaveMember<T>& m : SaveMembers<T>::Members()) {
        out.Key(m.name);
        m.write(out, record);
    }
    out.EndObject();
}

template <SaveRecordType T>
const SaveMember<T>* FindSaveMember(std::string_view name) {
    for (const SaveMember<T>& m : SaveMembers<T>::Members()) {
        if (m.name == name) return &m;
    }
    return nullptr;
}

// Fills an existing record from a JSON object, member by member in file order. A null
// leaves the record as it is.
template <SaveRecordType T>
void ReadValue(const SaveJson& in, T& record) {
    if (in.is_null()) return;
    if (!in.is_object()) savedetail::Mismatch(in, "an object");
    for (auto it = in.begin(); it != in.end(); ++it) {
        const SaveMember<T>* m = FindSaveMember<T>(it.key());
        if (!m || !m->read) continue;
        try {
            m->read(it.value(), record);
        } catch (const SaveReadError& e) {
            throw SaveReadError(fmt::format("{}: {}", it.key(), e.what()));
        }
    }
    if constexpr (requires { SaveMembers<T>::AfterRead(record); }) SaveMembers<T>::AfterRead(record);
}

// ---- absent values ----------------------------------------------------------------------

// std::shared_ptr, std::unique_ptr and std::optional: written as null when empty; reading
// null empties them, anything else fills the held value (made first when there is none).
template <class P>
struct SaveNullable : std::false_type {};
template <class T>
struct SaveNullable<std::shared_ptr<T>> : std::true_type {
    static void Make(std::shared_ptr<T>& p) { p = std::make_shared<T>(NewSaveValue<T>()); }
};
template <class T>
struct SaveNullable<std::unique_ptr<T>> : std::true_type {
    static void Make(std::unique_ptr<T>& p) { p = std::make_unique<T>(NewSaveValue<T>()); }
};
template <class T>
struct SaveNullable<std::optional<T>> : std::true_type {
    static void Make(std::optional<T>& p) { p.emplace(NewSaveValue<T>()); }
};

template <class P>
    requires SaveNullable<P>::value
void WriteValue(SaveWriter& out, const P& p) {
    if (p) {
        WriteValue(out, *p);
    } else {
        out.Null();
    }
}
template <class P>
    requires SaveNullable<P>::value
void ReadValue(const SaveJson& in, P& p) {
    if (in.is_null()) {
        p.reset();
        return;
    }
    if (!p) SaveNullable<P>::Make(p);
    ReadValue(in, *p);
}

// The record behind a value that may be a pointer, for the Keep test.
template <class T>
const T* SaveTarget(const T& v) {
    return &v;
}
template <class T>
const T* SaveTarget(const std::shared_ptr<T>& v) {
    return v.get();
}
template <class T>
const T* SaveTarget(const std::unique_ptr<T>& v) {
    return v.get();
}
// An absent record in a list or map is dropped unless its type says that absent entries
// mean something (static constexpr bool kNullEntries = true).
template <class V>
bool KeepEntry(const V& v) {
    const auto* target = SaveTarget(v);
    using T = std::remove_cvref_t<decltype(*target)>;
    if (!target) {
        if constexpr (requires { SaveMembers<T>::kNullEntries; }) {
            return SaveMembers<T>::kNullEntries;
        } else {
            return !SaveRecordType<T>;
        }
    }
    return KeepSaveValue(*target);
}

// ---- collections ------------------------------------------------------------------------

template <class V>
void WriteValue(SaveWriter& out, const std::vector<V>& list) {
    out.BeginArray();
    for (const V& v : list) {
        if (KeepEntry(v)) WriteValue(out, v);
    }
    out.EndArray();
}
// Appends the file's elements.
template <class V>
void ReadValue(const SaveJson& in, std::vector<V>& list) {
    if (in.is_null()) return;
    if (!in.is_array()) savedetail::Mismatch(in, "an array");
    list.reserve(list.size() + in.size());
    for (size_t i = 0; i < in.size(); ++i) {
        V v = NewSaveValue<V>();
        try {
            ReadValue(in[i], v);
        } catch (const SaveReadError& e) {
            throw SaveReadError(fmt::format("[{}]: {}", i, e.what()));
        }
        if (KeepEntry(v)) list.push_back(std::move(v));
    }
}

template <class V>
void WriteValue(SaveWriter& out, const engine::OrderedSet<V>& set) {
    out.BeginArray();
    for (const V& v : set) WriteValue(out, v);
    out.EndArray();
}
template <class V>
void ReadValue(const SaveJson& in, engine::OrderedSet<V>& set) {
    if (in.is_null()) return;
    if (!in.is_array()) savedetail::Mismatch(in, "an array");
    for (size_t i = 0; i < in.size(); ++i) {
        V v{};
        try {
            ReadValue(in[i], v);
        } catch (const SaveReadError& e) {
            throw SaveReadError(fmt::format("[{}]: {}", i, e.what()));
        }
        set.add(v);
    }
}

template <class V>
void WriteValue(SaveWriter& out, const engine::OrderedMap<int, V>& map) {
    out.BeginObject();
    for (const auto& [key, v] : map) {
        if (!KeepEntry(v)) continue;
        out.Key(std::to_string(key));
        WriteValue(out, v);
    }
    out.EndObject();
}
// Adds the file's entries; a key already held takes the file's value.
template <class V>
void ReadValue(const SaveJson& in, engine::OrderedMap<int, V>& map) {
    if (in.is_null()) return;
    if (!in.is_object()) savedetail::Mismatch(in, "an object");
    for (auto it = in.begin(); it != in.end(); ++it) {
        const int key = savedetail::ParseIntKey(it.key());
        V v = NewSaveValue<V>();
        try {
            ReadValue(it.value(), v);
        } catch (const SaveReadError& e) {
            throw SaveReadError(fmt::format("{}: {}", it.key(), e.what()));
        }
        if (KeepEntry(v)) map.set(key, std::move(v));
    }
}

// ---- table entries ----------------------------------------------------------------------

namespace savedetail {
template <class M>
struct MemberPointer;
template <class C, class V>
struct MemberPointer<V C::*> {
    using Class = C;
    using Value = V;
};
}  // namespace savedetail

// A public field of C (or of a base class of C), stored as it is read.
template <class C, auto Field>
constexpr SaveMember<C> SaveFieldOf(std::string_view name) {
    return {name, [](SaveWriter& out, const C& r) { WriteValue(out, r.*Field); },
            [](const SaveJson& in, C& r) { ReadValue(in, r.*Field); }};
}
template <auto Field>
constexpr SaveMember<typename savedetail::MemberPointer<decltype(Field)>::Class> SaveField(std::string_view name) {
    return SaveFieldOf<typename savedetail::MemberPointer<decltype(Field)>::Class, Field>(name);
}

// A property: written from the getter, read by building a value and passing it to the
// setter (so the setter's effects happen at the member's place in the file).
template <class C, auto Get, auto Set>
constexpr SaveMember<C> SaveProperty(std::string_view name) {
    return {name, [](SaveWriter& out, const C& r) { WriteValue(out, (r.*Get)()); },
            [](const SaveJson& in, C& r) {
                std::decay_t<decltype((r.*Get)())> v = NewSaveValue<std::decay_t<decltype((r.*Get)())>>();
                ReadValue(in, v);
                (r.*Set)(std::move(v));
            }};
}

// A computed member: written from the getter, skipped when read.
template <class C, auto Get>
constexpr SaveMember<C> SaveComputed(std::string_view name) {
    return {name, [](SaveWriter& out, const C& r) { WriteValue(out, (r.*Get)()); }, nullptr};
}

// ---- whole records ----------------------------------------------------------------------

template <SaveRecordType T>
std::string SaveRecordToText(const T& record) {
    SaveWriter out;
    WriteValue(out, record);
    return out.Take();
}

// The same, read back as a document (for looking at what a record writes).
template <SaveRecordType T>
SaveJson SaveRecordToJson(const T& record) {
    return ParseSaveText(SaveRecordToText(record));
}

}  // namespace game
