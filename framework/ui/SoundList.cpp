#include "framework/ui/SoundList.h"

#include <nlohmann/json.hpp>

#include "engine/assets/Catalogue.h"
#include "framework/core/Log.h"
#include "framework/ui/AudioManager.h"

namespace game {

namespace {
std::shared_ptr<const engine::AudioClip> LoadClip(const std::string& address) {
    engine::LoadResult r = engine::Catalogue::LoadNow(address, engine::AssetKind::AudioClip);
    if (!r.ok) {
        Log::Error("sound clip cannot be loaded: " + address + " (" + r.error + ")");
        return nullptr;
    }
    auto clip = r.asset.As<engine::AudioClip>();
    engine::Catalogue::Release(r.asset);  // the manager holds the clip for good
    return clip;
}

SoundArea AreaOf(const std::string& s) {
    if (s == "Outdoor") return SoundArea::Outdoor;
    if (s == "Indoor") return SoundArea::Indoor;
    return SoundArea::All;
}
}  // namespace

bool SoundList::Load(const std::string& address, AudioManager& mgr) {
    engine::LoadResult r = engine::Catalogue::LoadNow(address, engine::AssetKind::Text);
    if (!r.ok) {
        Log::Error("sound list cannot be read: " + address + " (" + r.error + ")");
        return false;
    }
    auto text = r.asset.As<engine::TextAsset>();
    engine::Catalogue::Release(r.asset);
    return Parse(text->text, mgr);
}

bool SoundList::Parse(const std::string& text, AudioManager& mgr) {
    try {
        auto j = nlohmann::json::parse(text);
        mgr.musicGroupNum = j.value("musicGroupNum", mgr.musicGroupNum);
        for (auto& s : j.value("sounds", nlohmann::json::array())) {
            std::string name = s.at("name").get<std::string>();
            Sound sound;
            sound.clip = LoadClip(s.value("file", "Assets/Sounds/" + name + ".wav"));
            if (!sound.clip) continue;
            sound.outputGroup = mgr.audioMixer->FindGroup(s.value("group", "SEM"));
            sound.volume = s.value("volume", 1.0f);
            sound.loop = s.value("loop", false);
            sound.isPlayOnAwake = s.value("playOnAwake", false);
            sound.soundArea = AreaOf(s.value("area", "All"));
            mgr.sounds.push_back(std::move(sound));
        }
        for (auto& m : j.value("music", nlohmann::json::array())) {
            std::string name = m.at("name").get<std::string>();
            if (auto clip = LoadClip(m.value("file", "Assets/Music/" + name + ".wav"))) mgr.music.push_back(clip);
        }
        return true;
    } catch (const std::exception& e) {
        Log::Error(std::string("sound list is malformed: ") + e.what());
        return false;
    }
}

}  // namespace game
