/*
 * Keeps one table of entries, keyed by address, that the lookups and loads here work on. The first
 * lookup or load walks the assets folder and then reads the label patterns; template entries join
 * the table when they are first asked for. A load finds its entry, decodes the data if none is
 * held, and counts one use; a release takes the use back and drops the data at zero. Batch loads
 * turn labels into addresses, decode their pictures together, then pass through the same single
 * load, and give everything back if one fails. The table has no lock, so calls must not overlap
 * between threads.
 */
#include "engine/assets/Catalogue.h"

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>

#include <nlohmann/json.hpp>

#include "engine/anim/AnimatorController.h"
#include "engine/assets/Sprite.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/Templates.h"
#include "engine/platform/AtomicFile.h"

namespace fs = std::filesystem;

namespace engine {

const char* AssetKindName(AssetKind k) {
    switch (k) {
        case AssetKind::Text: return "text";
        case AssetKind::Sprite: return "sprite";
        case AssetKind::AudioClip: return "audio clip";
        case AssetKind::AnimatorController: return "animator controller";
        case AssetKind::AnimationClips: return "animation clips";
        case AssetKind::Template: return "template";
        case AssetKind::Scene: return "scene";
        case AssetKind::Unknown: return "unknown";
    }
    return "unknown";
}

namespace {
constexpr const char* kPrefix = "Assets/";

// An asset the catalogue knows of, loaded or not. Data is held while uses is above zero; at zero
// it is null, except for pictures a batch has decoded but not yet counted.
struct Entry {
    std::string address;
    std::string path;  // file; empty for templates
    AssetKind kind = AssetKind::Unknown;
    std::string name;
    int uses = 0;
    std::shared_ptr<const void> data;
};

struct State {
    std::string root;
    bool scanned = false;
    float svgScale = 1;
    std::map<std::string, Entry> entries;
    // Sets, so an address matched by two patterns of a label is kept once and comes out sorted.
    std::map<std::string, std::set<std::string>> labels;
};
State& S() {
    // Allocated once and never deleted, so it can still be used while other static objects are
    // being destroyed at exit.
    static auto* s = new State();
    return *s;
}

std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}
bool EndsWith(const std::string& s, const std::string& suffix) {
    return s.size() >= suffix.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// Kind and name of a file by its extension ("" name: not an asset).
AssetKind KindOfFile(const std::string& file, std::string& name) {
    std::string lower = Lower(file);
    // The first match wins, so the compound endings must stand before ".json". "Fish.anim.json"
    // gives clips named "Fish"; with ".json" first it would be a text named "Fish.anim".
    static const std::pair<const char*, AssetKind> table[] = {
        {".controller.json", AssetKind::AnimatorController}, {".anim.json", AssetKind::AnimationClips},
        {".json", AssetKind::Text}, {".txt", AssetKind::Text},
        {".png", AssetKind::Sprite}, {".jpg", AssetKind::Sprite}, {".jpeg", AssetKind::Sprite},
        {".bmp", AssetKind::Sprite}, {".svg", AssetKind::Sprite},
        {".wav", AssetKind::AudioClip}, {".ogg", AssetKind::AudioClip}, {".mp3", AssetKind::AudioClip},
        {".flac", AssetKind::AudioClip},
    };
    for (auto& [ext, kind] : table)
        if (EndsWith(lower, ext)) {
            std::string base = fs::path(file).filename().string();
            // The match was made on the lowercase copy but the name is cut from the original, so
            // "Fish_1.PNG" gives "Fish_1" with its case kept.
            name = base.substr(0, base.size() - std::string(ext).size());
            return kind;
        }
    name.clear();
    return AssetKind::Unknown;
}

std::string DefaultRoot() {
    char buf[4096];
    // readlink writes no terminating zero; one byte of the buffer is held back for it.
    ssize_t n = readlink("/proc/self/exe", buf, sizeof(buf) - 1);
    if (n > 0) {
        buf[n] = 0;
        fs::path beside = fs::path(buf).parent_path() / "assets";
        std::error_code ec;
        if (fs::is_directory(beside, ec)) return beside.string();
    }
    return "assets";
}

// "*" within one folder, "**" across folders, "?" one character.
std::regex GlobToRegex(const std::string& glob) {
    std::string re;
    for (size_t i = 0; i < glob.size(); ++i) {
        char c = glob[i];
        if (c == '*' && i + 1 < glob.size() && glob[i + 1] == '*') {
            bool slash = i + 2 < glob.size() && glob[i + 2] == '/';
            re += slash ? "(.*/)?" : ".*";
            i += slash ? 2 : 1;
        } else if (c == '*') {
            re += "[^/]*";
        } else if (c == '?') {
            re += "[^/]";
        } else {
            // Characters with a meaning in a regex are escaped, so the dot in "*.png" matches only
            // a dot.
            if (std::string("\\^$.|+()[]{}").find(c) != std::string::npos) re += '\\';
            re += c;
        }
    }
    return std::regex(re);
}

// Needs the entries filled first, as the patterns are tried on the addresses found by the walk.
// They are written without the "Assets/" prefix and must match the whole of the rest.
void ReadLabels(State& s) {
    std::ifstream in(fs::path(s.root) / "labels.json");
    if (!in) return;
    // With exceptions turned off, broken JSON gives a discarded value, which is not an object and
    // so ends in the warning below.
    auto j = nlohmann::json::parse(in, nullptr, false);
    if (!j.is_object()) {
        Debug::LogWarning("labels.json in " + s.root + " is not a JSON object; no labels");
        return;
    }
    for (auto& [label, patterns] : j.items()) {
        // Creates the label even if none of its patterns match; AddressesOf then answers an empty
        // list for it.
        auto& set = s.labels[label];
        for (auto& p : patterns) {
            if (!p.is_string()) continue;
            std::regex re = GlobToRegex(p.get<std::string>());
            for (auto& [address, e] : s.entries)
                if (!e.path.empty() && std::regex_match(address.substr(std::string(kPrefix).size()), re))
                    set.insert(address);
        }
    }
}

void Scan() {
    auto& s = S();
    if (s.scanned) return;
    // Set before the walk, so a missing or unreadable folder leaves an empty catalogue and is not
    // tried again until SetRoot.
    s.scanned = true;
    if (s.root.empty()) s.root = DefaultRoot();
    std::error_code ec;
    fs::recursive_directory_iterator it(s.root, fs::directory_options::follow_directory_symlink, ec), end;
    // The walk's paths all start with the root: a lexical cut gives each address without
    // resolving every folder of every file on the disk.
    fs::path base = fs::path(s.root).lexically_normal();
    // A root written with a trailing slash, such as "game/assets/", ends in an empty element;
    // dropping it leaves "game/assets" to measure the paths from.
    if (!base.has_filename()) base = base.parent_path();
    for (; !ec && it != end; it.increment(ec)) {
        std::string file = it->path().filename().string();
        if (!file.empty() && file[0] == '.') {
            // Hidden folders are not entered, so nothing below them gets an address.
            if (it->is_directory()) it.disable_recursion_pending();
            continue;
        }
        if (!it->is_regular_file()) continue;
        std::string rel = it->path().lexically_normal().lexically_relative(base).generic_string();
        // Both would otherwise pass as text assets by their ".json" ending. Only the labels.json
        // directly under the root is left out; one in a subfolder is an ordinary text.
        if (rel == "labels.json" || EndsWith(Lower(rel), ".meta.json")) continue;
        Entry e;
        e.kind = KindOfFile(file, e.name);
        if (e.kind == AssetKind::Unknown) continue;
        e.address = kPrefix + rel;
        e.path = it->path().string();
        // std::move is only a cast here: the key is read from e.address before the assignment
        // empties it.
        s.entries[e.address] = std::move(e);
    }
    ReadLabels(s);
}

// Finds the entry of an address, or null. A file hides a template registered under the same
// address. The pointer stays good while other entries are added, since map nodes do not move, but
// SetRoot ends it.
Entry* Resolve(const std::string& address) {
    Scan();
    auto& s = S();
    auto it = s.entries.find(address);
    if (it != s.entries.end()) return &it->second;
    if (!Templates::Has(address)) return nullptr;
    Entry e;
    e.address = address;
    e.kind = AssetKind::Template;
    e.name = fs::path(address).stem().string();
    return &(s.entries[address] = std::move(e));
}

// Builds the data of an entry without storing it or counting a use; both are left to the caller.
// Null comes with the reason in error.
std::shared_ptr<const void> Decode(const Entry& e, std::string& error) {
    bool ok = true;
    switch (e.kind) {
        case AssetKind::Text: {
            auto t = std::make_shared<TextAsset>();
            t->name = e.name;
            ok = ReadWholeFile(e.path, t->text);
            if (!ok) error = "cannot read " + e.path;
            return ok ? t : nullptr;
        }
        case AssetKind::Sprite: {
            auto sprite = LoadSprite(e.path, e.name, S().svgScale, &error);
            // The loader is given only the path and name, so the address is filled in here.
            if (sprite) sprite->address = e.address;
            return sprite;
        }
        case AssetKind::AudioClip: return AudioClip::LoadFile(e.path, e.name, &error);
        case AssetKind::AnimatorController:
        case AssetKind::AnimationClips: {
            std::string text;
            ok = ReadWholeFile(e.path, text);
            if (!ok) {
                error = "cannot read " + e.path;
                return nullptr;
            }
            // Parse errors and wrongly shaped JSON both arrive as exceptions; they become an error
            // text that starts with the address.
            try {
                auto j = nlohmann::json::parse(text);
                if (e.kind == AssetKind::AnimatorController) return AnimatorController::FromJson(j, e.name);
                auto set = std::make_shared<AnimationClipSet>();
                for (auto& c : AnimationClip::ListFromJson(j)) set->clips.push_back(c);
                return set;
            } catch (const std::exception& ex) {
                error = e.address + ": " + ex.what();
                return nullptr;
            }
        }
        case AssetKind::Template: {
            const GameObject* g = Templates::Get(e.address);
            if (!g) error = "template '" + e.address + "' built nothing";
            // engine::Templates keeps the built object for good; the catalogue only counts uses.
            return g ? std::shared_ptr<const GameObject>(g, [](const GameObject*) {}) : nullptr;
        }
        case AssetKind::Scene:
        case AssetKind::Unknown: break;
    }
    error = "cannot load " + e.address;
    return nullptr;
}

// Decodes the pictures among `addresses` that are not decoded yet, side by side, in
// the order of `addresses`; answers the ones that failed, with why.
std::map<std::string, std::string> DecodeSprites(const std::vector<std::string>& addresses) {
    std::vector<Entry*> entries;
    std::vector<SpriteFile> files;
    for (auto& a : addresses) {
        Entry* e = Resolve(a);
        // What is skipped here is left to LoadNow, which reports unknown addresses and loads the
        // other kinds. Callers pass each address once, or a picture would be decoded twice.
        if (!e || e->kind != AssetKind::Sprite || e->data || e->path.empty()) continue;
        entries.push_back(e);
        files.push_back({e->path, e->name, nullptr, {}});
    }
    std::map<std::string, std::string> broken;
    if (files.size() < 2) return broken;  // one picture decodes as well in LoadNow
    LoadSprites(files, S().svgScale);
    // files and entries were filled in step, so index i is the same picture in both.
    for (size_t i = 0; i < files.size(); ++i) {
        if (files[i].sprite) {
            files[i].sprite->address = entries[i]->address;
            // Stored without counting a use: the LoadNow that follows finds it and counts it, and
            // ForgetUnused drops it if the batch fails first.
            entries[i]->data = files[i].sprite;
        } else {
            broken[entries[i]->address] = files[i].error;
        }
    }
    return broken;
}

// Drops the decoded copies nobody uses (after a load that failed as a whole).
void ForgetUnused(const std::vector<std::string>& addresses) {
    for (auto& a : addresses) {
        auto it = S().entries.find(a);
        // A picture that somebody else loaded earlier still has uses and keeps its data.
        if (it != S().entries.end() && it->second.uses == 0 && it->second.kind == AssetKind::Sprite)
            it->second.data.reset();
    }
}
}  // namespace

// Use counts and labels go too, including those from AddLabel. Holders of loaded data keep it, and
// the next lookup scans the new folder.
void Catalogue::SetRoot(const std::string& dir) {
    auto& s = S();
    s.root = dir;
    s.entries.clear();
    s.labels.clear();
    s.scanned = false;
}

const std::string& Catalogue::root() {
    Scan();
    return S().root;
}

// Zero, negative and NaN scales fall back to 1. Pictures already decoded keep the scale they were
// loaded with.
void Catalogue::SetSvgScale(float scale) { S().svgScale = scale > 0 ? scale : 1; }

bool Catalogue::Exists(const std::string& address) { return Resolve(address) != nullptr; }

AssetKind Catalogue::KindOf(const std::string& address) {
    Entry* e = Resolve(address);
    return e ? e->kind : AssetKind::Unknown;
}

std::vector<std::string> Catalogue::AddressesOf(const std::string& key) {
    Scan();
    auto it = S().labels.find(key);
    // A label wins over an address spelled the same, even when the label is empty.
    if (it != S().labels.end()) return {it->second.begin(), it->second.end()};
    if (Exists(key)) return {key};
    return {};
}

// The address is not checked here; an unknown one shows up when the label is loaded.
void Catalogue::AddLabel(const std::string& label, const std::string& address) {
    Scan();
    S().labels[label].insert(address);
}

LoadResult Catalogue::LoadNow(const std::string& address, AssetKind expected) {
    LoadResult r;
    r.address = address;
    Entry* e = Resolve(address);
    if (!e) {
        r.error = "no asset at '" + address + "'";
        return r;
    }
    // Checked before decoding, so a refused load costs no file read and no use.
    if (expected != AssetKind::Unknown && e->kind != expected) {
        r.error = "'" + address + "' is a " + AssetKindName(e->kind) + ", not a " + AssetKindName(expected);
        return r;
    }
    // Later loads share the data already held. Two loads make two uses, and only the second
    // Release drops it.
    if (!e->data) e->data = Decode(*e, r.error);
    if (!e->data) {
        if (r.error.empty()) r.error = "cannot load '" + address + "'";
        return r;
    }
    ++e->uses;
    r.ok = true;
    r.asset = {e->kind, e->address, e->name, e->data};
    return r;
}

void Catalogue::LoadAsync(const std::string& address, Callback done, AssetKind expected) {
    // Everything is captured by value, since the caller's arguments may be gone by the next frame.
    Engine::RunNextFrame([address, done, expected] {
        LoadResult r = LoadNow(address, expected);
        if (done) done(r);
    });
}

void Catalogue::LoadAllAsync(const std::vector<std::string>& keys, MultiCallback done, AssetKind only) {
    // Keys are matched when the frame runs, so labels added after the call but before then still
    // count.
    Engine::RunNextFrame([keys, done, only] {
        MultiLoadResult result;
        std::vector<std::string> addresses;
        std::set<std::string> seen;
        for (auto& key : keys) {
            auto matched = AddressesOf(key);
            // Only the first unmatched key is reported. A key whose matches are all of another
            // kind is no error: with `only` set, the load can succeed with no assets.
            if (matched.empty() && result.error.empty()) result.error = "nothing matches '" + key + "'";
            for (auto& a : matched)
                if ((only == AssetKind::Unknown || KindOf(a) == only) && seen.insert(a).second) addresses.push_back(a);
        }
        std::map<std::string, std::string> broken;
        if (result.error.empty()) broken = DecodeSprites(addresses);
        for (size_t i = 0; i < addresses.size() && result.error.empty(); ++i) {
            auto failed = broken.find(addresses[i]);
            // A picture that already failed in the batch is not decoded again; the error recorded
            // for it is used instead.
            LoadResult r = failed == broken.end() ? LoadNow(addresses[i], only) : LoadResult{};
            if (r.ok) result.assets.push_back(r.asset);
            else result.error = failed == broken.end() ? r.error : failed->second;
        }
        if (!result.error.empty()) {
            // Releasing comes first: it takes back this batch's uses, so that ForgetUnused then
            // sees zero on pictures decoded but never counted.
            for (auto& a : result.assets) Release(a);
            result.assets.clear();
            ForgetUnused(addresses);
        }
        result.ok = result.error.empty();
        if (done) done(result);
    });
}

// Looks in the table directly, without scanning or creating a template entry, because something
// never loaded has nothing to give back.
void Catalogue::Release(const std::string& address) {
    auto it = S().entries.find(address);
    if (it == S().entries.end() || it->second.uses <= 0) {
        Debug::LogWarning("Catalogue: release of '" + address + "', which is not loaded");
        return;
    }
    // The entry itself stays, so the address can be loaded again and is then decoded afresh.
    if (--it->second.uses == 0) it->second.data.reset();
}

int Catalogue::UseCount(const std::string& address) {
    auto it = S().entries.find(address);
    return it == S().entries.end() ? 0 : it->second.uses;
}

void Catalogue::LoadSceneAsync(const std::string& address, std::function<void(SceneLoadStatus)> done) {
    const std::string prefix = "Assets/Scenes/", suffix = ".scene";
    std::string name;
    // The address must be longer than prefix and suffix together, so the name is never empty.
    // "Assets/Scenes/Menu.scene" has 24 characters; less 14 and 6, that leaves the 4 of "Menu".
    if (address.size() > prefix.size() + suffix.size() && address.rfind(prefix, 0) == 0 && EndsWith(address, suffix))
        name = address.substr(prefix.size(), address.size() - prefix.size() - suffix.size());
    if (name.empty() || !SceneManager::IsRegistered(name)) {
        Engine::RunNextFrame([done] {
            if (done) done(SceneLoadStatus::Failed);
        });
        return;
    }
    SceneManager::LoadSceneAsync(name, [done](bool ok) {
        if (done) done(ok ? SceneLoadStatus::Succeeded : SceneLoadStatus::Failed);
    });
}

}  // namespace engine
