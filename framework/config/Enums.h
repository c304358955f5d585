// The small enumerations shared by the whole game: weather, fishing states,
// game languages, fish grades and versions, dialog kinds.
#pragma once
#include <cstdint>
#include <string>

namespace game {

enum class Weather : int32_t {
    Sunny = 1,
    Cloud = 2,
    Rain = 3,
    Snowy = 4,
    Aurora = 5,
    Glowing = 6,
};

enum class FishingState : int32_t {
    Throwing = 0,
    Waiting = 1,
    Lifting = 2,
    Successing = 3,
    Resting = 4,
    SlackingOff = 5,
};

// The game language; its code inside the language table comes from Consts::languageType.
enum class LanguageType : int32_t {
    NoSet = 0,
    Chinese = 1,
    TraditionalChinese = 2,
    English = 3,
    Japanese = 4,
    Korean = 5,
    German = 6,
    Russian = 7,
    French = 8,
    LatinSpanish = 9,
    BrazilianPortuguese = 10,
    Turkish = 11,
};

// Fish grade; lower is better.
enum class FishScore : int32_t { S = 0, A = 1, B = 2, C = 3 };

enum class FishVersion : int32_t { Normal = 0, Glitter = 1 };

enum class DialogType : int32_t { Auto = 0, Manual = 1 };

// The enumeration name of a language ("English"); a value outside the
// enumeration gives its number, as the log lines show it.
std::string LanguageTypeName(LanguageType language);

}  // namespace game
