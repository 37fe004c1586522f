/*
 * Checks the spell table. Each listed id returns its exact name, cost, effect kind, power and
 * price, and an id without an entry returns the empty record. A scan from -10 to 200 finds exactly
 * 86 named entries, each with effect text. The text is also checked per effect kind, with an
 * unknown kind giving an empty string.
 */
#include "battle/spells.h"

#include <gtest/gtest.h>

#include <string>

#include "core/rules.h"

namespace ostrel {
namespace {

TEST(GetSpell, Entries) {
    struct Case {
        Long id;
        std::string name;
        Long mpCost;
        int kind;
        Long power, price;
    } cases[] = {
        {-1, "オーバー・ザ・デス", -5000, 20, -5000, 100000},
        {0, "ヌル魔法", 0, 1, 0, 100},
        {2, "ガンマの嵐", 5, 1, 500, 1350},
        {3, "ゼータの爆砕", 25, 1, 2500, 10},  // ten, not ten thousand
        {10, "フィラデルフィア", 0, 1, 2000, 200000},
        {18, "カイの永眠", 18, 3, 150, 20000},
        {37, "ローの鏡", 16, 27, 0, 10000},
        {56, "テレポーター", 0, 1, 0, 0},
        {57, "テレポーター", 0, 1, 150, 0},
        {59, "呪文詠唱", -10, 3, 0, 0},
        {71, "フィラデルフィア", 0, 1, 15, 0},
        {78, "E=mc^2", -1, 20, 0, 0},
        {86, "眠れと歌う", 0, 3, 30, 0},
        {120, "羅刹", 0, 24, 0, 0},
        // ids without an entry
        {-2, "", 0, 0, 0, 0},
        {6, "", 0, 0, 0, 0},
        {50, "", 0, 0, 0, 0},
        {95, "", 0, 0, 0, 0},
        {103, "", 0, 0, 0, 0},
        {121, "", 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        MagicRecord m = GetSpell(c.id);
        EXPECT_EQ(TrimText(m.name), c.name);
        EXPECT_EQ(m.mpCost, c.mpCost);
        EXPECT_EQ(m.effectKind, c.kind);
        EXPECT_EQ(m.power, c.power);
        EXPECT_EQ(m.price, c.price);
    }
    // An id without an entry equals the default record as a whole, not only in the five fields
    // checked above.
    EXPECT_EQ(GetSpell(6), MagicRecord{});
}

TEST(GetSpell, EveryEntryHasAKnownEffect) {
    int entries = 0;
    // Counting named entries over this range pins the table's size, so a lost or added entry fails
    // the count.
    for (Long id = -10; id <= 200; ++id) {
        MagicRecord m = GetSpell(id);
        if (TrimText(m.name).empty()) continue;
        ++entries;
        EXPECT_FALSE(EffectText(m).empty()) << id;
    }
    EXPECT_EQ(entries, 86);
}

TEST(EffectText, ByKind) {
    struct Case {
        Long id;
        std::string text;
    } cases[] = {
        {2, "ＨＰダメージ・効力500"},
        {11, "ＭＰダメージ・効力20"},
        {15, "眠り・深さ6"},
        {20, "ディスペル"},
        {25, "ＨＰ回復・効力100"},
        {-1, "ＨＰ回復・効力-5000"},
        {31, "『ベルセルク』付与"},
        {32, "『フラット』付与"},
        {33, "『聖剣』付与"},
        {34, "『魔剣』付与"},
        {35, "『シールド』付与"},
        {36, "『ミスト』付与"},
        {37, "『魔法反射』付与"},
        {6, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(EffectText(GetSpell(c.id)), c.text) << c.id;
    // Only the effect kind of spell 2 changes, to 4, and its text becomes empty, so the kind
    // selects the text.
    MagicRecord odd = GetSpell(2);
    odd.effectKind = 4;
    EXPECT_EQ(EffectText(odd), "");
}

}  // namespace
}  // namespace ostrel
