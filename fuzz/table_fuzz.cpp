// Configuration tables built from arbitrary bytes. The first byte picks one of the
// fourteen tables (its value mod 14, in the holder's order); the rest is the table's
// text. Reading and building must log and yield nothing for a bad text, never crash,
// hang or grow without bound.
#include <sstream>
#include <tuple>
#include <utility>

#include "framework/config/ConfigDataMan.h"
#include "framework/config/ConfigReader.h"
#include "fuzz/FuzzSupport.h"

namespace {
using namespace game;

using Records = std::tuple<Fg_bait, Fg_catdec, Fg_commodity, Fg_const, Fg_dialog, Fg_fish, Fg_friends, Fg_guide,
                           Fg_guide_text, Fg_item, Fg_language, Fg_property, Fg_spot, Fg_task>;
constexpr size_t kTables = std::tuple_size_v<Records>;
static_assert(kTables == ConfigDataMan::kTableNames.size());

template <class T>
void Build(std::string_view text) {
    try {
        if constexpr (std::is_same_v<T, Fg_language>) {
            ReadLanguageIndex(text);
        } else {
            ReadTableRows<T>(text);
        }
    } catch (const ConfigReadError&) {
    }
    ConfigDataMan::SetTableText(T::kTable, std::string(text));
    ConfigDataMan holder;
    auto table = holder.Get<T>();
    if constexpr (std::is_same_v<T, Fg_language>) {
        table->GetLanguageText(std::string("L_10001"));
    } else {
        for (const auto& row : table->list()) {
            if (auto id = GetMemberValue(*row, "id")) {
                if (const int* n = std::get_if<int>(&*id)) table->GetValue(*n);
            }
        }
        table->GetValue(0);
    }
}

template <size_t... I>
void BuildTable(size_t index, std::string_view text, std::index_sequence<I...>) {
    ((index == I ? Build<std::tuple_element_t<I, Records>>(text) : void()), ...);
}

// The first rows (or language keys) of every shipped table.
void WriteSeeds() {
    for (size_t i = 0; i < kTables; ++i) {
        const std::string name(ConfigDataMan::kTableNames[i]);
        std::ifstream in(fuzzing::ShippedConfigs() + "/" + name + ".json", std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        Json doc = Json::parse(text.str(), nullptr, false, true);
        Json first = doc.is_array() ? Json::array() : Json::object();
        for (auto it = doc.begin(); it != doc.end() && first.size() < 3; ++it) {
            if (doc.is_array()) {
                first.push_back(*it);
            } else {
                first[it.key()] = it.value();
            }
        }
        fuzzing::WriteSeed(name, static_cast<uint8_t>(i), first.dump());
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) { return fuzzing::Initialize(WriteSeeds); }

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
    BuildTable(data[0] % kTables, text, std::make_index_sequence<kTables>{});
    return 0;
}
