#include "framework/ui/SoundList.h"

#include <exception>
#include <filesystem>
#include <map>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/assets/Catalogue.h"
#include "framework/core/Log.h"
#include "framework/ui/AudioManager.h"

namespace game {

namespace {
// The clips of a list, decoded side by side before the list is read through. A clip
// file that nobody holds yet is decoded in the batch; one that is loaded already, or
// an address that is no clip file, goes through the catalogue as it is, and so does
// a clip the batch could not decode, so that its error is the catalogue's own.
class ClipLoads {
public:
    void Add(const std::string& address) { addresses_.push_back(address); }

    void Decode() {
        std::vector<engine::AudioClip::File> files;
        std::vector<size_t> of;  // the address index of each file
        const std::string& root = engine::Catalogue::root();
        for (size_t i = 0; i < addresses_.size(); ++i) {
            const std::string& a = addresses_[i];
            if (engine::Catalogue::UseCount(a) > 0 || engine::Catalogue::KindOf(a) != engine::AssetKind::AudioClip)
                continue;
            std::filesystem::path address(a);
            std::string below = a.substr(std::string(kAssetsPrefix).size());
            files.push_back({(std::filesystem::path(root) / below).string(), address.stem().string(), nullptr, {}});
            of.push_back(i);
        }
        engine::AudioClip::LoadFiles(files);
        for (size_t f = 0; f < files.size(); ++f) decoded_[of[f]] = std::move(files[f].clip);
    }

    // The clip of the index-th address added; null (logged) when it cannot be loaded.
    std::shared_ptr<const engine::AudioClip> Take(size_t index) {
        auto it = decoded_.find(index);
        if (it != decoded_.end() && it->second) return std::move(it->second);
        const std::string& address = addresses_[index];
        engine::LoadResult r = engine::Catalogue::LoadNow(address, engine::AssetKind::AudioClip);
        if (!r.ok) {
            Log::Error("sound clip cannot be loaded: " + address + " (" + r.error + ")");
            return nullptr;
        }
        auto clip = r.asset.As<engine::AudioClip>();
        engine::Catalogue::Release(r.asset);  // the manager holds the clip for good
        return clip;
    }

private:
    static constexpr const char* kAssetsPrefix = "Assets/";
    std::vector<std::string> addresses_;
    std::map<size_t, std::shared_ptr<const engine::AudioClip>> decoded_;
};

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
    // First every clip address, as far as the list can be read; then the clips side by
    // side; then the list again in order, as if each clip had been loaded in its turn.
    nlohmann::json soundList;
    std::vector<const nlohmann::json*> sounds;
    size_t tracks = 0;
    ClipLoads clips;
    std::exception_ptr unreadable;  // where reading the addresses stopped
    try {
        auto j = nlohmann::json::parse(text);
        mgr.musicGroupNum = j.value("musicGroupNum", mgr.musicGroupNum);
        soundList = j.value("sounds", nlohmann::json::array());
        for (auto& s : soundList) {
            std::string name = s.at("name").get<std::string>();
            clips.Add(s.value("file", "Assets/Sounds/" + name + ".wav"));
            sounds.push_back(&s);
        }
        for (auto& m : j.value("music", nlohmann::json::array())) {
            std::string name = m.at("name").get<std::string>();
            clips.Add(m.value("file", "Assets/Music/" + name + ".wav"));
            ++tracks;
        }
    } catch (...) {
        unreadable = std::current_exception();
    }
    try {
        clips.Decode();
        size_t next = 0;
        for (const nlohmann::json* entry : sounds) {
            const nlohmann::json& s = *entry;
            Sound sound;
            sound.clip = clips.Take(next++);
            if (!sound.clip) continue;
            sound.outputGroup = mgr.audioMixer->FindGroup(s.value("group", "SEM"));
            sound.volume = s.value("volume", 1.0f);
            sound.loop = s.value("loop", false);
            sound.isPlayOnAwake = s.value("playOnAwake", false);
            sound.soundArea = AreaOf(s.value("area", "All"));
            mgr.sounds.push_back(std::move(sound));
        }
        for (size_t t = 0; t < tracks; ++t)
            if (auto clip = clips.Take(next++)) mgr.music.push_back(clip);
        if (unreadable) std::rethrow_exception(unreadable);
        return true;
    } catch (const std::exception& e) {
        Log::Error(std::string("sound list is malformed: ") + e.what());
        return false;
    }
}

}  // namespace game
