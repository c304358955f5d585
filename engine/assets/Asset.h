// What the catalogue hands out: a loaded asset of some kind, by address, with
// typed access (As<TextAsset>(), As<Sprite>(), As<GameObject>() for templates...).
#pragma once
#include <memory>
#include <string>

namespace engine {

class AudioClip;
class AnimatorController;
struct AnimationClipSet;
class GameObject;
struct Sprite;

enum class AssetKind { Text, Sprite, AudioClip, AnimatorController, AnimationClips, Template, Scene, Unknown };
const char* AssetKindName(AssetKind k);

// A JSON or text file; its name is the file stem ("Assets/configs/Fg_fish.json" → "Fg_fish").
struct TextAsset {
    std::string name;
    std::string text;
};

template <class T>
struct AssetKindOf;
template <> struct AssetKindOf<TextAsset> { static constexpr AssetKind value = AssetKind::Text; };
template <> struct AssetKindOf<Sprite> { static constexpr AssetKind value = AssetKind::Sprite; };
template <> struct AssetKindOf<AudioClip> { static constexpr AssetKind value = AssetKind::AudioClip; };
template <> struct AssetKindOf<AnimatorController> { static constexpr AssetKind value = AssetKind::AnimatorController; };
template <> struct AssetKindOf<AnimationClipSet> { static constexpr AssetKind value = AssetKind::AnimationClips; };
template <> struct AssetKindOf<GameObject> { static constexpr AssetKind value = AssetKind::Template; };

struct Asset {
    AssetKind kind = AssetKind::Unknown;
    std::string address;
    std::string name;
    std::shared_ptr<const void> data;

    explicit operator bool() const { return static_cast<bool>(data); }
    template <class T>
    std::shared_ptr<const T> As() const {
        if (kind != AssetKindOf<T>::value) return nullptr;
        return std::static_pointer_cast<const T>(data);
    }
};

}  // namespace engine
