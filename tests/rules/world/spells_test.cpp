/*
 * Checks GetSpell against kCatalogue, a full table of the spell catalogue, and checks that every
 * id not in the table gives a default MagicRecord. EffectText is checked to describe a spell by
 * its effect kind. The same table drives all three GetSpell tests: Entries compares every field of
 * each row, and the empty-spell test skips exactly the ids the table lists.
 */
#include "world/spells.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "core/records.h"

namespace ostrel {
namespace {

// The whole catalogue: name, MP cost, effect kind, power and price of every
// spell the game knows.
struct SpellCase {
    Long id;
    std::string name;
    Long mpCost;
    int kind;
    Long power, price;
};
// The ids are sparse and include -1 and 0. Some names repeat under different ids (56 and 57; 10
// and 68 to 71), so only the id tells entries apart. The table has 86 rows.
const SpellCase kCatalogue[] = {
    {-1, "オーバー・ザ・デス", -5000, 20, -5000, 100000},
    {0, "ヌル魔法", 0, 1, 0, 100},
    {1, "デルタの矢", 1, 1, 80, 100},
    {2, "ガンマの嵐", 5, 1, 500, 1350},
    {3, "ゼータの爆砕", 25, 1, 2500, 10},  // ten, not ten thousand
    {4, "シグマの雷", 25, 1, 5000, 15000},
    {5, "オメガの魔神", 35, 1, 15000, 25000},
    {10, "フィラデルフィア", 0, 1, 2000, 200000},
    {11, "タウの亡霊", 7, 2, 20, 1000},
    {12, "ラムダの悪霊", 28, 2, 80, 5000},
    {15, "ベータのうたたね", 2, 3, 6, 500},
    {16, "エータの眠り", 6, 3, 20, 2000},
    {17, "パイの爆睡", 10, 3, 60, 8000},
    {18, "カイの永眠", 18, 3, 150, 20000},
    {20, "オミクロンの暴露", 10, 9, 0, 20000},
    {25, "シータの水", 3, 20, 100, 1200},
    {26, "イオタの天使", 10, 20, 1000, 4500},
    {27, "アルファの女神", 25, 20, 99999, 25000},
    {31, "エプシロンの狂宴", 10, 21, 0, 5000},
    {32, "ユプシロンの静謐", 8, 22, 0, 5000},
    {33, "ミューの聖剣", 10, 23, 0, 5000},
    {34, "ニューの魔剣", 12, 24, 0, 5000},
    {35, "カッパーの盾", 11, 25, 0, 5000},
    {36, "クシーの霧", 9, 26, 0, 5000},
    {37, "ローの鏡", 16, 27, 0, 10000},
    {51, "燃える矢", 1, 1, 35, 0},
    {52, "びっくりパンチ", 10, 1, 80, 0},
    {53, "いしゆみのや", 0, 1, 5, 0},
    {54, "スタナー", 0, 3, 10, 0},
    {55, "どくばり", 0, 1, 30, 0},
    {56, "テレポーター", 0, 1, 0, 0},
    {57, "テレポーター", 0, 1, 150, 0},
    {58, "水の刃", 5, 1, 60, 0},
    {59, "呪文詠唱", -10, 3, 0, 0},
    {60, "死に神のひとさしゆび", 100, 1, 999, 0},
    {61, "おだやかな絶望の中で", 0, 3, 25, 0},
    {62, "狂イ咲ク恥辱", 0, 1, 50, 0},
    {63, "ショット", 0, 1, 60, 0},
    {64, "奇想天外驚天動地", 0, 1, 9999, 0},
    {65, "ライトニングボルト", 10, 1, 200, 0},
    {66, "フェッセルン概欧陣", 10, 26, 0, 0},
    {67, "邪剣フィットチーネ", 10, 24, 0, 0},
    {68, "フィラデルフィア", 4, 1, 1000, 0},
    {69, "フィラデルフィア", 2, 1, 250, 0},
    {70, "フィラデルフィア", 1, 1, 60, 0},
    {71, "フィラデルフィア", 0, 1, 15, 0},
    {72, "聖剣『意味』", 10, 23, 0, 0},
    {73, "魔剣『人生』", 10, 24, 0, 0},
    {74, "人生の終わりを模したドア", 10, 27, 0, 0},
    {75, "消し炭になあれ！", 25, 1, 1500, 0},
    {76, "バターになあれ", 5, 1, 300, 0},
    {77, "廃人になあれ", 10, 2, 15, 0},
    {78, "E=mc^2", -1, 20, 0, 0},
    {79, "ひとつの石ころ", 1, 1, 2500, 0},
    {80, "メテオストライク", 50, 1, 2500, 0},
    {81, "ビューティフルドリーマー", 2, 3, 50, 0},
    {82, "暴走誘発", 2, 27, 0, 0},
    {83, "クロンフォルムとワダチの魔剣", 10, 24, 0, 0},
    {84, "傷つけと歌う", 0, 1, 250, 0},
    {85, "病めと歌う", 0, 2, 20, 0},
    {86, "眠れと歌う", 0, 3, 30, 0},
    {87, "癒えろと歌う", 0, 20, 1000, 0},
    {88, "女神の御声", 0, 9, 0, 0},
    {89, "やさしく触れる", 0, 1, 500, 0},
    {90, "総てを赦す", 0, 9, 0, 0},
    {91, "ゆるやかな吐息", 0, 22, 0, 0},
    {92, "そっと目をつむる", 0, 25, 0, 0},
    {93, "絶望論", 7, 2, 100, 0},
    {94, "堕落論", 7, 3, 150, 0},
    {101, "ホスピタルヒール", 5, 20, 99, 0},
    {102, "ホスピタルトリートメント", 20, 20, 999, 0},
    {105, "特殊破壊心理学", 7, 2, 10, 0},
    {106, "破壊心理学", 12, 2, 30, 0},
    {107, "完全性精神破壊定理", 20, 2, 60, 0},
    {109, "来たれロギオンヘールト", 0, 26, 0, 0},
    {110, "死向ミサイルAct1", -10, 1, 100, 0},
    {111, "死向ミサイルAct2", 10, 1, 4444, 0},
    {112, "ピンク・スプライド", 10, 26, 0, 0},
    {113, "イクスカリヴェル", 20, 1, 5000, 0},
    {114, "光の鎧", 15, 25, 0, 0},
    {115, "メタモルキャンセラー", 10, 9, 0, 0},
    {116, "カナタマデツヅクミチ", 100, 1, 15000, 0},
    {117, "スカイサーキット", 25, 1, 500, 0},
    {118, "来たれモルダウ", 0, 24, 0, 0},
    {119, "喰い千切れキアリザード！", 5, 1, 3000, 0},
    {120, "羅刹", 0, 24, 0, 0},
};

// Comparing both the trimmed name and the stored field means the padding of the name must also
// match what SetTextField produces.
TEST(GetSpell, Entries) {
    for (const SpellCase& c : kCatalogue) {
        SCOPED_TRACE(c.id);
        MagicRecord m = GetSpell(c.id);
        EXPECT_EQ(TrimText(m.name), c.name);
        EXPECT_EQ(m.name, SetTextField(c.name));
        EXPECT_EQ(m.mpCost, c.mpCost);
        EXPECT_EQ(m.effectKind, c.kind);
        EXPECT_EQ(m.power, c.power);
        EXPECT_EQ(m.price, c.price);
    }
}

// Every other id, in and around the numbers the catalogue uses, is the empty
// spell.
TEST(GetSpell, IdsWithoutAnEntryGiveTheEmptySpell) {
    // A linear search of kCatalogue; the table is small.
    auto listed = [](Long id) {
        for (const SpellCase& c : kCatalogue)
            if (c.id == id) return true;
        return false;
    };
    // Scans -300 to 500 around the used ids, then the extremes of Long and a few ids just past the
    // range.
    for (Long id = -300; id <= 500; ++id) {
        if (listed(id)) continue;
        EXPECT_EQ(GetSpell(id), MagicRecord{}) << id;
    }
    for (Long id :
         {std::numeric_limits<Long>::min(), Long{-5001}, Long{999}, Long{9999}, std::numeric_limits<Long>::max()})
        EXPECT_EQ(GetSpell(id), MagicRecord{}) << id;
}

// Counts every id from -10 to 200 whose name is not empty and requires a description for each. All
// 86 table rows fall inside this range, so a count of 86 shows no unlisted id in it has a name.
TEST(GetSpell, EveryEntryHasAKnownEffect) {
    int entries = 0;
    for (Long id = -10; id <= 200; ++id) {
        MagicRecord m = GetSpell(id);
        if (TrimText(m.name).empty()) continue;
        ++entries;
        EXPECT_FALSE(EffectText(m).empty()) << id;
    }
    EXPECT_EQ(entries, 86);
}

// The text depends on the kind: 1 is HP damage, 2 is MP damage, 3 is sleep depth, 9 is dispel, 20
// is HP recovery, and 21 to 27 each add a named state. Kinds with a power print it as stored, so
// spell -1 shows -5000. Id 6 has no entry, so its empty spell gives empty text.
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
    // Spell 2 keeps its name and power of 500, but kind 4 is not among the described kinds, so the
    // text is empty.
    MagicRecord odd = GetSpell(2);
    odd.effectKind = 4;
    EXPECT_EQ(EffectText(odd), "");
}

}  // namespace
}  // namespace ostrel
