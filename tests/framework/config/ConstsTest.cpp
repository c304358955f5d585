/*
 * Pins the fixed values and id rules of Consts with tables of expected results. The cases cover
 * the language codes, the ids on both sides of each block limit, the decoration kinds taken from
 * an id, and the row ids put together from two numbers. Changing one of these rules should show up
 * here as a failing case that names its id or language.
 */
#include "framework/config/Consts.h"

#include <gtest/gtest.h>

namespace game {
namespace {

TEST(Consts, LanguageCodesAreCaseSensitiveAndNoSetHasNone) {
    const auto& codes = Consts::Instance()->languageType;
    // The mixed case is part of each value: en is lower case while FR, ES and TR are upper case,
    // and the language table uses the same spelling for its columns.
    const std::vector<std::pair<LanguageType, std::string>> expected = {
        {LanguageType::Chinese, "zh_CN"},      {LanguageType::TraditionalChinese, "zh_TW"},
        {LanguageType::English, "en"},         {LanguageType::Japanese, "ja"},
        {LanguageType::Korean, "ko"},          {LanguageType::German, "de"},
        {LanguageType::Russian, "ru"},         {LanguageType::French, "FR"},
        {LanguageType::LatinSpanish, "ES"},    {LanguageType::BrazilianPortuguese, "pt_BR"},
        {LanguageType::Turkish, "TR"},
    };
    // Equal sizes together with a match for each distinct expected language prove that the map
    // holds no further entry.
    EXPECT_EQ(codes.size(), expected.size());
    for (const auto& [language, code] : expected) {
        // Stops the test when the entry is missing, since the result is dereferenced on the next
        // line.
        ASSERT_TRUE(codes.find(language)) << LanguageTypeName(language);
        EXPECT_EQ(*codes.find(language), code);
    }
    EXPECT_EQ(codes.find(LanguageType::NoSet), nullptr);
    EXPECT_EQ(Consts::Instance(), Consts::Instance());
}

TEST(Consts, IdBlocksAtTheirBoundaries) {
    struct Case {
        int id;
        bool ordinary, miracle, treasure, taskItem, trash;
    };
    // The blocks differ at their lower edge: 13000 belongs to no block and miracle fish start at
    // 13001, while 17000 and 18000 already belong to theirs. Between 18999 and 19900 there is a
    // gap, shown by 19899.
    const Case cases[] = {
        {12999, true, false, false, false, false},  {13000, false, false, false, false, false},
        {13001, false, true, false, false, false},  {13999, false, true, false, false, false},
        {14000, false, false, false, false, false}, {17000, false, false, true, false, false},
        {17999, false, false, true, false, false},  {18000, false, false, false, true, false},
        {18999, false, false, false, true, false},  {19899, false, false, false, false, false},
        {19900, false, false, false, false, true},  {19990, false, false, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(Consts::IsOrdinaryFish(c.id), c.ordinary);
        EXPECT_EQ(Consts::IsMiracleFish(c.id), c.miracle);
        EXPECT_EQ(Consts::IsTreasure(c.id), c.treasure);
        EXPECT_EQ(Consts::IsTaskItem(c.id), c.taskItem);
        EXPECT_EQ(Consts::IsTrash(c.id), c.trash);
    }
}

TEST(Consts, TankDecorationKindsByHundredsDigitBelowTheTreasures) {
    using Kind = Consts::TankDecorationKind;
    // 7301 has the hundreds digit 3 and is a Light; 7200 and 8200 both have 2 and are a Wall, so
    // the thousands digit does not matter there. From 17001 up to 75000 the digit no longer counts
    // and the kind is CountedItem, with 17000 and 75001 just outside.
    const std::pair<int, Kind> cases[] = {
        {7199, Kind::None},         {7200, Kind::Wall},   {7301, Kind::Light},
        {7405, Kind::Frame},        {7500, Kind::CountedItem}, {7600, Kind::None},
        {7801, Kind::Sand},         {8200, Kind::Wall},   {17000, Kind::None},
        {17001, Kind::CountedItem}, {75000, Kind::CountedItem}, {75001, Kind::None},
    };
    for (const auto& [id, kind] : cases) {
        EXPECT_EQ(Consts::TankDecorationKindOf(id), kind) << id;
    }
}

TEST(Consts, PropertyAndFriendRowIds) {
    EXPECT_EQ(Consts::PropertyId(Consts::PropertyKind::Tank, 99), Consts::NO_INCOME_TANK);
    EXPECT_EQ(Consts::PropertyId(1, 0), 40100);
    // The second number becomes the last digit: 802 * 10 + 3 = 8023.
    EXPECT_EQ(Consts::FriendRowId(802, 3), 8023);
    EXPECT_EQ(Consts::FriendRowId(Consts::MERCHANT_NPC, 0), 80100);
    EXPECT_EQ(Consts::Instance()->SHOP_UPGRADE_ALL_COMPLETION_CONTITION.back(), 75);
}

}  // namespace
}  // namespace game
