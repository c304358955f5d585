// The art and sound kit is complete: every picture and sound the game asks for by address exists
// under assets/, the pictures are whole PNG files of the expected size, the sounds are 16-bit PCM
// WAV files, and every row of the configuration tables has its picture.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {
// The root is fixed at compile time, so the tests do not depend on the working directory.
const fs::path kRoot = fs::path(PEBBLECAST_SOURCE_DIR);
const fs::path kAssets = kRoot / "assets";

// A file that cannot be opened gives an empty vector, which the size checks of CheckPng and
// CheckWav then reject.
std::vector<unsigned char> ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// PNG stores numbers with the high byte first: 00 00 00 0D is 13. The caller makes sure that four
// bytes remain. Widening before the shift keeps a high top byte out of the sign bit of an int.
uint32_t BigEndian32(const std::vector<unsigned char>& b, size_t at) {
    return (uint32_t(b[at]) << 24) | (uint32_t(b[at + 1]) << 16) | (uint32_t(b[at + 2]) << 8) | uint32_t(b[at + 3]);
}

// WAV stores the low byte first: 22 56 00 00 is 0x5622, or 22050. The caller checks the range here
// too.
uint32_t LittleEndian32(const std::vector<unsigned char>& b, size_t at) {
    return uint32_t(b[at]) | (uint32_t(b[at + 1]) << 8) | (uint32_t(b[at + 2]) << 16) | (uint32_t(b[at + 3]) << 24);
}

uint16_t LittleEndian16(const std::vector<unsigned char>& b, size_t at) {
    return uint16_t(b[at] | (b[at + 1] << 8));
}

// The CRC-32 that PNG uses, one table lookup per byte. The table is built once, on the first call.
// The text "123456789" gives 0xCBF43926, and no data gives 0.
uint32_t Crc32(const unsigned char* data, size_t size) {
    static const std::array<uint32_t, 256> table = [] {
        std::array<uint32_t, 256> t{};
        for (uint32_t n = 0; n < 256; ++n) {
            uint32_t c = n;
            // Works from the lowest bit up, so the polynomial is in its bit-reversed form and the
            // shifts go right.
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    // The register starts with all bits set and is inverted at the end. Both are part of the
    // standard checksum, and without them no chunk would match.
    uint32_t crc = 0xFFFFFFFFu;
    for (size_t i = 0; i < size; ++i) crc = table[(crc ^ data[i]) & 0xFF] ^ (crc >> 8);
    return crc ^ 0xFFFFFFFFu;
}

struct PngInfo {
    uint32_t width = 0;
    uint32_t height = 0;
};

// Walks every chunk (length, type, data, CRC): a PNG whose chunks all check out, that starts
// with IHDR, holds image data and ends with IEND. Returns the reason when it is not one.
std::optional<std::string> CheckPng(const fs::path& path, PngInfo& info) {
    static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    const auto bytes = ReadBytes(path);
    // The smallest size allowed is the 8-byte signature plus a 25-byte IHDR chunk. It is tested
    // first, so the comparison never reads past the end.
    if (bytes.size() < 8 + 25 || !std::equal(kSignature, kSignature + 8, bytes.begin())) return "no PNG signature";
    size_t at = 8;
    bool sawData = false;
    bool first = true;
    // A chunk takes 12 bytes besides its data: 4 each for length, type and CRC.
    while (at + 12 <= bytes.size()) {
        const uint32_t length = BigEndian32(bytes, at);
        // The length comes from the file, so it is checked before the data and the CRC behind it
        // are read.
        if (at + 12 + length > bytes.size()) return "a chunk runs past the end";
        const std::string type(bytes.begin() + at + 4, bytes.begin() + at + 8);
        // The CRC covers the type and the data but not the length field, hence the start at at + 4
        // and the size of length + 4.
        if (Crc32(bytes.data() + at + 4, length + 4) != BigEndian32(bytes, at + 8 + length)) return "bad CRC in " + type;
        if (first && (type != "IHDR" || length != 13)) return "does not start with IHDR";
        if (first) {
            // The IHDR data starts 8 bytes into the chunk with the width and then the height,
            // which are bytes 16 and 20 of the file.
            info.width = BigEndian32(bytes, at + 8);
            info.height = BigEndian32(bytes, at + 12);
        }
        first = false;
        if (type == "IDAT") sawData = true;
        // Moves to the next chunk: after IHDR, from 8 to 8 + 12 + 13 = 33.
        at += 12 + length;
        // The position is already past IEND here, so being equal to the file size means that
        // nothing follows it. One message serves both the missing image data and the trailing
        // bytes.
        if (type == "IEND") return at == bytes.size() && sawData ? std::nullopt : std::optional<std::string>("no image data or bytes after IEND");
    }
    // Reached when fewer than 12 bytes are left and no IEND was met.
    return "no IEND";
}

// A 16-bit PCM mono WAV at 22050 or 44100 Hz whose data chunk fits the file; gives its seconds.
std::optional<std::string> CheckWav(const fs::path& path, double& seconds) {
    const auto b = ReadBytes(path);
    // 44 bytes are the least a PCM file needs: 12 of RIFF header, 24 for the fmt chunk and 8 for
    // the head of the data chunk.
    if (b.size() < 44 || std::string(b.begin(), b.begin() + 4) != "RIFF" || std::string(b.begin() + 8, b.begin() + 12) != "WAVE")
        return "no RIFF WAVE header";
    // The RIFF size leaves out its own first 8 bytes, so a file of 1044 bytes says 1036.
    if (LittleEndian32(b, 4) + 8 != b.size()) return "RIFF size does not match the file";
    size_t at = 12;
    // Also serves as the mark that fmt was read: it stays 0 until then.
    uint32_t rate = 0;
    while (at + 8 <= b.size()) {
        const std::string id(b.begin() + at, b.begin() + at + 4);
        const uint32_t size = LittleEndian32(b, at + 4);
        if (at + 8 + size > b.size()) return "chunk " + id + " runs past the end";
        if (id == "fmt ") {
            // Within the fmt data, the format tag is at offset 0, the channel count at 2 and the
            // bits per sample at 14. Tag 1 is plain PCM.
            if (LittleEndian16(b, at + 8) != 1 || LittleEndian16(b, at + 10) != 1 || LittleEndian16(b, at + 22) != 16)
                return "not 16-bit PCM mono";
            rate = LittleEndian32(b, at + 12);
            if (rate != 22050 && rate != 44100) return "sample rate " + std::to_string(rate);
        } else if (id == "data") {
            // The length in seconds needs the rate, so fmt has to come before data.
            if (rate == 0) return "data before fmt";
            if (size == 0) return "no samples";
            // A mono 16-bit sample is 2 bytes, so 44100 bytes at 22050 Hz last 1.0 second.
            seconds = double(size) / 2.0 / rate;
            // The walk ends at the data chunk, and chunks behind it are not looked at.
            return std::nullopt;
        }
        // Chunks are padded to an even length, and the pad byte is not part of the size: a chunk
        // of 5 bytes moves on by 8 + 5 + 1 = 14.
        at += 8 + size + (size & 1);
    }
    return "no data chunk";
}

// Parses without exceptions, so a missing file and malformed JSON both come back as nothing.
std::optional<nlohmann::json> LoadJson(const fs::path& path) {
    std::ifstream in(path);
    if (!in) return std::nullopt;
    auto doc = nlohmann::json::parse(in, nullptr, false);
    if (doc.is_discarded()) return std::nullopt;
    return doc;
}

// The rows of a configuration table, or nothing while the table is not shipped.
std::optional<std::vector<nlohmann::json>> TableRows(const std::string& table) {
    auto doc = LoadJson(kAssets / "configs" / (table + ".json"));
    // A table that is missing, malformed or not an array gives nothing, and the callers then skip
    // it.
    if (!doc || !doc->is_array()) return std::nullopt;
    std::vector<nlohmann::json> rows;
    for (const auto& row : *doc)
        if (row.is_object() && row.contains("id") && row["id"].is_number_integer()) rows.push_back(row);
    return rows;
}

// A width of 0 switches off both size checks, so a height given alone has no effect.
struct Expected {
    std::string address;  // "Assets/..." as the game asks for it
    uint32_t width = 0;   // 0: any size
    uint32_t height = 0;
};

// The address must start with "Assets/", which is cut off by length and not compared:
// "Assets/Images/Cat/glitter.png" becomes Images/Cat/glitter.png under the assets folder.
fs::path FileOf(const std::string& address) {
    return kAssets / address.substr(std::string("Assets/").size());
}

class ArtKitTest : public ::testing::Test {
protected:
    // Checks that each picture exists, is a whole PNG and has its size; reports every miss.
    static void ExpectPictures(const std::vector<Expected>& pictures) {
        for (const auto& e : pictures) {
            const fs::path file = FileOf(e.address);
            if (!fs::exists(file)) {
                ADD_FAILURE() << "missing picture " << e.address;
                // Failures are added without stopping, so one run lists every missing or damaged
                // picture.
                continue;
            }
            PngInfo info;
            if (auto fault = CheckPng(file, info)) {
                ADD_FAILURE() << e.address << ": " << *fault;
                continue;
            }
            if (e.width) {
                EXPECT_EQ(info.width, e.width) << e.address;
                EXPECT_EQ(info.height, e.height) << e.address;
            }
        }
    }

    // The default limits accept any length. A missing or faulty file is reported and only this
    // call ends, so the caller's loop goes on to the next sound.
    static void ExpectSound(const std::string& folder, const std::string& name, double minSeconds = 0.0, double maxSeconds = 1e9) {
        const fs::path file = kAssets / folder / (name + ".wav");
        if (!fs::exists(file)) {
            ADD_FAILURE() << "missing sound " << folder << "/" << name;
            return;
        }
        double seconds = 0;
        if (auto fault = CheckWav(file, seconds)) {
            ADD_FAILURE() << file << ": " << *fault;
            return;
        }
        EXPECT_GE(seconds, minSeconds) << name;
        EXPECT_LE(seconds, maxSeconds) << name;
    }
};

const std::vector<int> kSpots = {2001, 2002, 2003, 2004, 2005};
const std::vector<std::string> kWeathers = {"Sunny", "Cloudy", "Rainy", "Snowy", "Aurora", "Glowing"};
const std::vector<std::string> kTimes = {"morning", "noon", "dusk", "night"};
// Shared by two tests: one asks for the first three frames of each clip, the other counts all the
// frames there are.
const std::vector<std::string> kCatClips = {"cast", "wait", "bite", "lift", "success", "success_multiple", "fail", "rest",
                                            "slackoff", "startle", "pet", "pathead", "yawn", "wink", "drinktea"};

TEST_F(ArtKitTest, FixedAddressesExistAndAreWholePicturesOfTheirSize) {
    std::vector<Expected> want = {
        {"Assets/Images/Fishs/fish_0.png", 128, 64},
        {"Assets/Images/Decorations/dec_7000.png", 0, 0},
        {"Assets/Images/Items/Item_Coin.png", 0, 0},
        {"Assets/Images/Items/Item_Diamond.png", 0, 0},
        {"Assets/Images/Items/item_3001.png", 0, 0},
        {"Assets/Images/Scenes/2002/foxnpc2.png", 0, 0},
        {"Assets/Images/Scenes/2003/Dog_Doglass_1.png", 0, 0},
        {"Assets/Images/Scenes/2004/seal_1.png", 0, 0},
        {"Assets/Images/Scenes/2005/gecko_1.png", 0, 0},
        {"Assets/Images/Scenes/2005/cheetah_1.png", 0, 0},
        {"Assets/Images/NPC/npc_801.png", 0, 0},
        {"Assets/Images/NPC/npc_802_img1.png", 0, 0},
        {"Assets/Images/UI/Pages/Upgrade_40500.png", 0, 0},
        {"Assets/Images/UI/Pages/Upgrade_40501.png", 0, 0},
        {"Assets/Images/Cat/glitter.png", 0, 0},
        {"Assets/Images/Cat/exclamation.png", 0, 0},
    };
    for (const auto& w : kWeathers) want.push_back({"Assets/Images/Weather/Weather_" + w + ".png", 64, 64});
    for (const auto& w : kWeathers) want.push_back({"Assets/Images/Scenes/Weather/overlay_" + w + ".png", 1280, 720});
    for (int spot : kSpots) {
        const std::string id = std::to_string(spot);
        // The digit is appended to the spot's id, so 2001 asks for camp_20010 and camp_20011.
        want.push_back({"Assets/Images/Scenes/2000/camp_" + id + "0.png", 1280, 720});
        want.push_back({"Assets/Images/Scenes/2000/camp_" + id + "1.png", 1280, 720});
        for (const auto& t : kTimes) want.push_back({"Assets/Images/Scenes/" + id + "/spot_" + id + "_" + t + ".png", 1280, 720});
    }
    for (const char* name : {"tank", "shop", "map", "upgrade", "merchant", "campfire", "newspaper"}) {
        want.push_back({std::string("Assets/Images/Scenes/2000/") + name + ".png", 0, 0});
        want.push_back({std::string("Assets/Images/Scenes/2000/") + name + "_outline.png", 0, 0});
    }
    for (const char* name : {"car", "fire", "medalBoard"}) want.push_back({std::string("Assets/Images/Scenes/2000/") + name + ".png", 0, 0});
    for (int k = 0; k < 6; ++k) {
        want.push_back({"Assets/Images/Scenes/2000/medal_silver_" + std::to_string(k) + ".png", 64, 64});
        want.push_back({"Assets/Images/Scenes/2000/medal_gold_" + std::to_string(k) + ".png", 64, 64});
    }
    for (const char* lang : {"en", "sc", "tc", "jp", "ko"}) want.push_back({std::string("Assets/Images/Logo/logo_") + lang + ".png", 640, 256});
    // Three frames for each of the 15 clips make 45 pictures. Further frames are optional here and
    // are checked by the clip test.
    for (const auto& clip : kCatClips)
        for (int n = 1; n <= 3; ++n) want.push_back({"Assets/Images/Cat/cat_" + clip + "_" + std::to_string(n) + ".png", 256, 256});
    for (int r = 1; r <= 6; ++r) {
        want.push_back({"Assets/Images/Quality/bgQuality_" + std::to_string(r) + ".png", 0, 0});
        want.push_back({"Assets/Images/Cat/shine_" + std::to_string(r) + ".png", 0, 0});
    }
    for (int r = 3; r <= 6; ++r) want.push_back({"Assets/Images/Cat/basketFx_" + std::to_string(r) + ".png", 0, 0});
    for (int g = 1; g <= 4; ++g) want.push_back({"Assets/Images/Score/iconScore0" + std::to_string(g) + ".png", 64, 64});
    for (int n = 1; n <= 3; ++n) want.push_back({"Assets/Images/Score/Badge" + std::to_string(n) + ".png", 64, 64});
    // Composes Upgrade_40101 to Upgrade_40105, then the same for 402 and 404. The two 405 pictures
    // are in the fixed list above.
    for (int kind : {1, 2, 4})
        for (int n = 1; n <= 5; ++n) want.push_back({"Assets/Images/UI/Pages/Upgrade_40" + std::to_string(kind) + "0" + std::to_string(n) + ".png", 0, 0});
    for (const char* icon : {"gold", "diamond", "basket", "bait", "chum", "clock", "settings", "store", "collection", "toolbox",
                             "upgrade", "camp"})
        want.push_back({std::string("Assets/Images/UI/Icons/icon_") + icon + ".png", 64, 64});
    for (const char* panel : {"Buttons/btn_green", "Buttons/btn_orange", "Buttons/tab", "Buttons/tab_selected", "Panels/panel_paper",
                              "Panels/panel_wood", "Panels/panel_bubble"})
        want.push_back({std::string("Assets/Images/UI/") + panel + ".png", 0, 0});
    ExpectPictures(want);
}

// Every clip of the cat has its frames numbered from 1 without a gap, a handful of them, and
// each frame names the same ground point as its pivot, so frames and worn decorations line up.
TEST_F(ArtKitTest, CatClipsHaveConsecutiveFramesOnOneGroundPoint) {
    // Taken from the first frame read, and every later frame is compared with it, so no particular
    // pivot value is written into the test.
    std::optional<nlohmann::json> firstPivot;
    for (const auto& clip : kCatClips) {
        // Counting stops at the first missing number, so a gap shows up as a short count: frames
        // 1, 2 and 4 count as 2 and fail the minimum of 3.
        int frames = 0;
        while (fs::exists(kAssets / "Images/Cat" / ("cat_" + clip + "_" + std::to_string(frames + 1) + ".png"))) ++frames;
        EXPECT_GE(frames, 3) << clip;
        EXPECT_LE(frames, 8) << clip;
        for (int n = 1; n <= frames; ++n) {
            auto meta = LoadJson(kAssets / "Images/Cat" / ("cat_" + clip + "_" + std::to_string(n) + ".png.meta.json"));
            // Asserted and not just expected, because the lines below read the pivot.
            ASSERT_TRUE(meta && meta->contains("pivot")) << clip << " " << n;
            if (!firstPivot) firstPivot = (*meta)["pivot"];
            EXPECT_EQ((*meta)["pivot"], *firstPivot) << clip << " " << n;
        }
    }
    auto hat = LoadJson(kAssets / "Images/Decorations/dec_7150.png.meta.json");
    ASSERT_TRUE(hat.has_value());
    // A worn decoration has to share the cat's pivot exactly, or it would sit beside the frames it
    // is drawn over.
    EXPECT_EQ((*hat)["pivot"], *firstPivot);
}

// Each row of the tables that have landed under assets/configs names a picture that exists.
TEST_F(ArtKitTest, EveryTableRowHasItsPicture) {
    std::vector<Expected> want;
    // A table that gives nothing adds no pictures, so the test covers whichever tables are
    // present.
    if (auto rows = TableRows("Fg_fish")) {
        for (const auto& row : *rows) {
            const int id = row["id"].get<int>();
            const std::string base = "Assets/Images/Fishs/fish_" + std::to_string(id);
            want.push_back({base + ".png", 128, 64});
            // Ids below 17000 need a second picture with a 1 appended: 16001 asks for fish_16001
            // and fish_160011, while 17000 asks for fish_17000 alone.
            if (id < 17000) want.push_back({base + "1.png", 128, 64});
        }
    }
    for (const char* table : {"Fg_bait", "Fg_item"})
        if (auto rows = TableRows(table))
            for (const auto& row : *rows) want.push_back({"Assets/Images/Items/item_" + std::to_string(row["id"].get<int>()) + ".png", 0, 0});
    // A cat decoration needs two pictures under the same id, one in Decorations and one in Items.
    if (auto rows = TableRows("Fg_catdec"))
        for (const auto& row : *rows) {
            const std::string id = std::to_string(row["id"].get<int>());
            want.push_back({"Assets/Images/Decorations/dec_" + id + ".png", 0, 0});
            want.push_back({"Assets/Images/Items/item_" + id + ".png", 0, 0});
        }
    // A row without "images" counts as an empty list, and entries that are not whole numbers are
    // passed over.
    if (auto rows = TableRows("Fg_guide"))
        for (const auto& row : *rows)
            for (const auto& image : row.value("images", nlohmann::json::array()))
                if (image.is_number_integer()) want.push_back({"Assets/Images/Tutorial/Tutorial_" + std::to_string(image.get<int>()) + ".png", 0, 0});
    // Whole division drops the last digit of the id, so rows 80011 and 80012 share friend_8001.
    // Rows from 80100 up are not asked for a picture.
    if (auto rows = TableRows("Fg_friends"))
        for (const auto& row : *rows)
            if (row["id"].get<int>() < 80100) want.push_back({"Assets/Images/Friends/friend_" + std::to_string(row["id"].get<int>() / 10) + ".png", 0, 0});
    if (auto rows = TableRows("Fg_commodity"))
        for (const auto& row : *rows) {
            const int item = row.value("item_id", 0);
            // A missing item_id reads as 0 and is skipped in the same way as a written 0.
            if (item == 0) continue;
            // Type 4 takes its picture from the fish folder; the other types, and a row without a
            // type, use the item pictures.
            const bool tankDecoration = row.value("type", 0) == 4;
            want.push_back({std::string("Assets/Images/") + (tankDecoration ? "Fishs/fish_" : "Items/item_") + std::to_string(item) + ".png", 0, 0});
        }
    // Extends the check to spots beyond the fixed list, with just the noon picture; the other
    // times of day are asked for in the fixed-address test.
    if (auto rows = TableRows("Fg_spot"))
        for (const auto& row : *rows) {
            const std::string id = std::to_string(row["id"].get<int>());
            want.push_back({"Assets/Images/Scenes/2000/camp_" + id + "0.png", 1280, 720});
            want.push_back({"Assets/Images/Scenes/" + id + "/spot_" + id + "_noon.png", 1280, 720});
        }
    ExpectPictures(want);
}

// The tank fetches its fixed decorations by composed names: frames, sands and walls are all there.
TEST_F(ArtKitTest, TankDecorationsComeAsFramesSandsAndWalls) {
    int frames = 0, sands = 0, walls = 0;
    // A missing folder makes the iterator throw, which fails the test as well.
    for (const auto& entry : fs::directory_iterator(kAssets / "Images/Tank/Decorations")) {
        const std::string name = entry.path().filename().string();
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test. The true or false result is added as 1 or 0.
        frames += name.rfind("tankFrame_", 0) == 0;
        sands += name.rfind("Sand_", 0) == 0;
        walls += name.rfind("tankWall_", 0) == 0;
    }
    EXPECT_GT(frames, 0);
    EXPECT_GT(sands, 0);
    EXPECT_GT(walls, 0);
    // The counts above accept any file with the right prefix; these three also have to be whole
    // pictures of the exact size.
    ExpectPictures({{"Assets/Images/Tank/Decorations/tankFrame_7401.png", 1040, 600},
                    {"Assets/Images/Tank/Decorations/Sand_7801.png", 1000, 140},
                    {"Assets/Images/Tank/Decorations/tankWall_7201.png", 1000, 560}});
}

// Every picture of the kit is a whole PNG and has its SVG source beside the generator.
TEST_F(ArtKitTest, EveryPictureIsWholeAndHasItsSource) {
    // Checked at the end so that a folder without pictures does not pass.
    size_t count = 0;
    for (const auto& entry : fs::recursive_directory_iterator(kAssets / "Images")) {
        // Only the last extension counts, so "cat_cast_1.png.meta.json" is passed over.
        if (entry.path().extension() != ".png") continue;
        ++count;
        PngInfo info;
        if (auto fault = CheckPng(entry.path(), info)) ADD_FAILURE() << entry.path() << ": " << *fault;
        // The folders below assets are repeated under the SVG folder: Images/Cat/glitter.png
        // belongs to Images/Cat/glitter.svg.
        fs::path source = kRoot / "tools/art/svg" / fs::relative(entry.path(), kAssets);
        source.replace_extension(".svg");
        EXPECT_TRUE(fs::exists(source)) << "no SVG source for " << entry.path();
    }
    EXPECT_GT(count, 0u);
}

TEST_F(ArtKitTest, NamedSoundsAreMonoPcmWavFiles) {
    // The lower limit of 0.01 s catches a sound that is all but empty, and the upper one of 5 s
    // keeps effects short.
    for (const char* name : {"sfx_coin", "sfx_glitter", "sfx_throw", "sfx_lift_repeat_1", "sfx_lift_repeat_2", "sfx_lift_end",
                             "sfx_enter_basket", "sfx_eat", "sfx_enter_room", "sfx_dialog", "sfx_car", "ClickButton", "EnterButton1",
                             "EnterButton2", "EnterButton3"})
        ExpectSound("Sounds", name, 0.01, 5.0);
}

// The sound list names each file once, the files exist, and the spots' ambience and the music
// groups the fishing world composes ("<group>_<time>") are all there.
TEST_F(ArtKitTest, SoundListCoversAmbienceAndMusicGroups) {
    auto list = LoadJson(kAssets / "Sounds/sounds.json");
    ASSERT_TRUE(list.has_value());
    std::set<std::string> names;
    for (const auto& sound : (*list)["sounds"]) {
        const std::string name = sound["name"].get<std::string>();
        // Inserting a name that is already in the set returns false, which is how a duplicate is
        // found. The set is used again below for the ambience.
        EXPECT_TRUE(names.insert(name).second) << "sound named twice: " << name;
        ExpectSound("Sounds", name);
        // Looped sounds are held to 4 to 30 seconds as well; an entry without the key counts as
        // not looped.
        if (sound.value("loop", false)) ExpectSound("Sounds", name, 4.0, 30.0);
    }
    for (int spot : kSpots) {
        // Reading a spot that is not there gives a null value, which contains no keys, so the
        // assertion below reports the spot.
        const auto& entry = (*list)["spots"][std::to_string(spot)];
        for (const char* key : {"ambSoundSunny", "ambSoundRainy"}) {
            ASSERT_TRUE(entry.contains(key)) << spot;
            // The name must be in the list above, whose files have already been checked.
            EXPECT_EQ(names.count(entry[key].get<std::string>()), 1u) << spot << " " << key;
        }
    }
    // The number of groups comes from the list itself, so raising it there makes this test ask for
    // the new files.
    const int groups = (*list)["musicGroupNum"].get<int>();
    ASSERT_GE(groups, 1);
    ExpectSound("Music", "start", 8.0, 20.5);
    // Groups count from 1 and each needs all four times: two groups make eight files, from
    // 1_morning to 2_night.
    for (int group = 1; group <= groups; ++group)
        for (const auto& time : kTimes) ExpectSound("Music", std::to_string(group) + "_" + time, 8.0, 20.5);
}

// The whole kit stays small enough to ship.
TEST_F(ArtKitTest, KitStaysModestInSize) {
    uintmax_t total = 0;
    for (const char* folder : {"Images", "Sounds", "Music"})
        for (const auto& entry : fs::recursive_directory_iterator(kAssets / folder))
            if (entry.is_regular_file()) total += entry.file_size();
    // The limit is 30 MiB, or 31457280 bytes, for the three folders together, including the
    // metadata files in them.
    EXPECT_LT(total, uintmax_t(30) * 1024 * 1024);
}
}  // namespace
