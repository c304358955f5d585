/*
 * Samples the curves of a clip and writes the results to objects and components below a root, and
 * finds and sends the events a stretch of playback passes over. Apply takes each curve through
 * Entry, which caches the target per clip and curve, then Resolve, which finds the object and
 * component, then Write. The value found before the first write is kept so that RestoreDefaults
 * can put it back. Targets are keyed by path and property, so clips that animate the same property
 * share one target and one default.
 */
#include "engine/anim/ClipBinding.h"

#include <cmath>

#include "engine/core/Debug.h"

namespace engine {

// With loop, -0.25 in a clip of length 1 gives 0.75 and 2.5 gives 0.5. Without it, the same times
// give 0 and 1.
float WrapClipTime(double t, float length, bool loop) {
    if (length <= 0) return 0;
    if (loop) {
        double w = std::fmod(t, static_cast<double>(length));
        // fmod keeps the sign of t, so a negative remainder is moved up by one length.
        if (w < 0) w += length;
        return static_cast<float>(w);
    }
    if (t < 0) return 0;
    return t > length ? length : static_cast<float>(t);
}

// Times run on the unwrapped state timeline, so a looping clip is searched cycle by cycle. With
// length 2, an event at 0.5 and the range [3, 5), cycles 1 and 2 are tried: 2.5 lies before the
// range, 4.5 fires. Within a cycle, events fire in the order clip.events holds them.
bool ForEachClipEvent(const AnimationClip& clip, bool loop, double from, double to, bool inclusiveEnd,
                      const std::function<bool(const AnimationEvent&, double at)>& fire) {
    // A range that runs backwards fires nothing and still counts as completed.
    if (clip.events.empty() || to < from) return true;
    auto inRange = [&](double at) { return at >= from && (at < to || (inclusiveEnd && at <= to)); };
    if (!loop || clip.length <= 0) {
        for (auto& e : clip.events)
            if (inRange(e.time) && !fire(e, e.time)) return false;
        return true;
    }
    double len = clip.length;
    auto k0 = static_cast<long long>(std::floor(from / len));
    // When `to` falls exactly on a cycle boundary this includes the cycle starting there, so
    // inclusiveEnd can reach its event at time 0.
    auto k1 = static_cast<long long>(std::floor(to / len));
    for (long long k = k0; k <= k1; ++k)
        for (auto& e : clip.events) {
            double at = static_cast<double>(k) * len + e.time;
            if (inRange(at) && !fire(e, at)) return false;
        }
    return true;
}

bool SendAnimationEvent(GameObject& obj, const AnimationEvent& e) {
    // The called methods may add or destroy components, so the loop walks its own list of Refs and
    // checks each one just before its call.
    std::vector<Ref<Component>> comps;
    for (auto& c : obj.components()) comps.emplace_back(c.get());
    bool any = false;
    for (auto& r : comps)
        if (Component* c = r.get(); c && !c->state().destroyPending && c->CallMethod(e.function, e.arg)) any = true;
    return any;
}

void DispatchAnimationEvent(GameObject& obj, const AnimationEvent& e, std::set<std::string>& warned) {
    if (SendAnimationEvent(obj, e)) return;
    if (warned.insert(e.function).second)
        Debug::LogWarning("AnimationEvent '" + e.function + "' on '" + obj.name() + "' has no receiver");
}

void ClipBinding::Clear() {
    // slots_ holds iterators into targets_, so both must be emptied together. Remembered defaults
    // are dropped without being written back.
    slots_.clear();
    targets_.clear();
    defaults_.clear();
}

// Finds the shared target of one curve without a map lookup on repeated use. Slots are matched by
// clip address alone, so the size and name checks below catch a changed clip, or another one at
// the same address.
ClipBinding::TargetMap::iterator ClipBinding::Entry(const AnimationClip& clip, size_t curve) {
    const AnimCurve& c = clip.curves[curve];
    ClipSlots* slots = nullptr;
    for (auto& s : slots_)
        if (s.clip == &clip) slots = &s;
    if (!slots) slots = &slots_.emplace_back(ClipSlots{&clip, {}});
    // targets_.end() marks a curve not looked up yet; inserting into a std::map leaves it and the
    // other iterators valid.
    if (slots->entries.size() != clip.curves.size()) slots->entries.assign(clip.curves.size(), targets_.end());
    auto& it = slots->entries[curve];
    if (it == targets_.end() || it->first.first != c.path || it->first.second != c.property)
        it = targets_.try_emplace(Key{c.path, c.property}).first;
    return it;
}

// Fills in the parts of the target that are unset or have died, and keeps the rest. Null means the
// path leads nowhere at present; the next Apply searches again.
ClipBinding::Target* ClipBinding::Resolve(GameObject& root, const AnimCurve& c, Target& t) {
    if (!t.object) {
        t.component.reset();
        t.animatable = nullptr;
        if (c.path.empty()) {
            t.object.reset(&root);
        } else if (Transform* found = root.transform()->Find(c.path)) {
            t.object.reset(found->gameObject());
        } else {
            return nullptr;
        }
    }
    if (c.kind == AnimProperty::Custom && (!t.component || !t.animatable)) {
        // The raw animatable pointer is usable only while the component Ref is alive, so the two
        // are set and reset as a pair.
        t.component.reset();
        t.animatable = nullptr;
        for (auto& comp : t.object->components()) {
            auto* a = dynamic_cast<IAnimatable*>(comp.get());
            AnimValue probe;
            // The first component that can read the property wins. If none can, the target is
            // still returned, and Write looks for one that accepts the value.
            if (a && a->GetAnimatedProperty(c.property, probe)) {
                t.component.reset(comp.get());
                t.animatable = a;
                break;
            }
        }
    }
    return &t;
}

bool ClipBinding::Read(Target& t, const AnimCurve& c, AnimValue& out) {
    GameObject* g = t.object.get();
    if (!g) return false;
    Transform* tr = g->transform();
    Vector3 p = tr->localPosition(), s = tr->localScale(), e = tr->localEulerAngles();
    switch (c.kind) {
        case AnimProperty::LocalPositionX: out = p.x; return true;
        case AnimProperty::LocalPositionY: out = p.y; return true;
        case AnimProperty::LocalPositionZ: out = p.z; return true;
        case AnimProperty::LocalScaleX: out = s.x; return true;
        case AnimProperty::LocalScaleY: out = s.y; return true;
        case AnimProperty::LocalScaleZ: out = s.z; return true;
        case AnimProperty::LocalRotationX: out = e.x; return true;
        case AnimProperty::LocalRotationY: out = e.y; return true;
        case AnimProperty::LocalRotationZ: out = e.z; return true;
        case AnimProperty::Active: out = g->activeSelf(); return true;
        case AnimProperty::Custom:
            return t.animatable && t.component && t.animatable->GetAnimatedProperty(c.property, out);
    }
    return false;
}

void ClipBinding::Write(Target& t, const AnimCurve& c, const AnimValue& v) {
    GameObject* g = t.object.get();
    if (!g) return;
    Transform* tr = g->transform();
    // Changes one axis and writes back the other two as they are now, so separate X, Y and Z
    // curves build on each other. A Y curve with value 5 turns (1, 2, 3) into (1, 5, 3).
    auto setAxis = [&](Vector3 cur, int axis, auto setter) {
        float f = AnimFloat(v);
        (axis == 0 ? cur.x : axis == 1 ? cur.y : cur.z) = f;
        (tr->*setter)(cur);
    };
    switch (c.kind) {
        case AnimProperty::LocalPositionX: setAxis(tr->localPosition(), 0, &Transform::SetLocalPosition); return;
        case AnimProperty::LocalPositionY: setAxis(tr->localPosition(), 1, &Transform::SetLocalPosition); return;
        case AnimProperty::LocalPositionZ: setAxis(tr->localPosition(), 2, &Transform::SetLocalPosition); return;
        case AnimProperty::LocalScaleX: setAxis(tr->localScale(), 0, &Transform::SetLocalScale); return;
        case AnimProperty::LocalScaleY: setAxis(tr->localScale(), 1, &Transform::SetLocalScale); return;
        case AnimProperty::LocalScaleZ: setAxis(tr->localScale(), 2, &Transform::SetLocalScale); return;
        case AnimProperty::LocalRotationX: setAxis(tr->localEulerAngles(), 0, &Transform::SetLocalEulerAngles); return;
        case AnimProperty::LocalRotationY: setAxis(tr->localEulerAngles(), 1, &Transform::SetLocalEulerAngles); return;
        case AnimProperty::LocalRotationZ: setAxis(tr->localEulerAngles(), 2, &Transform::SetLocalEulerAngles); return;
        case AnimProperty::Active: {
            // Any non-zero sample means active, so a value of 0.5 between two keys already counts
            // as on.
            bool on = AnimFloat(v) != 0;
            if (g->activeSelf() != on) g->SetActive(on);
            return;
        }
        case AnimProperty::Custom:
            if (t.animatable && t.component) {
                t.animatable->SetAnimatedProperty(c.property, v);
                return;
            }
            // No component answered the read: offer the value to each in turn.
            for (auto& comp : g->components())
                if (auto* a = dynamic_cast<IAnimatable*>(comp.get()); a && a->SetAnimatedProperty(c.property, v)) {
                    t.component.reset(comp.get());
                    t.animatable = a;
                    return;
                }
            return;
    }
}

void ClipBinding::Apply(GameObject& root, const AnimationClip& clip, float time) {
    Ref<GameObject> self(&root);
    for (size_t i = 0; i < clip.curves.size(); ++i) {
        if (!self) return;  // a written flag may have destroyed the tree
        const AnimCurve& c = clip.curves[i];
        auto entry = Entry(clip, i);
        Target* t = Resolve(root, c, entry->second);
        if (!t) continue;
        // The default must be read before the first write, or the clip's own value would be
        // remembered. A failed read leaves the flag unset, so the next Apply tries again.
        if (!t->defaultKept) {
            AnimValue before;
            if (Read(*t, c, before)) {
                defaults_[entry->first] = before;
                t->defaultKept = true;
            }
        }
        Write(*t, c, c.Evaluate(time));
    }
}

void ClipBinding::RestoreDefaults(GameObject& root) {
    // The defaults are moved out and the flags reset before anything is written, so the next Apply
    // records fresh values.
    auto defaults = std::move(defaults_);
    defaults_.clear();
    for (auto& [key, t] : targets_) t.defaultKept = false;
    for (auto& [key, value] : defaults) {
        // Resolve and Write expect a curve, so one without keys is built from the stored path and
        // property. A default whose object can't be found is dropped.
        AnimCurve probe;
        probe.path = key.first;
        probe.property = key.second;
        probe.kind = ParseAnimProperty(key.second);
        if (Target* t = Resolve(root, probe, targets_[key])) Write(*t, probe, value);
    }
}

}  // namespace engine
