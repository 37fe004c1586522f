/*
 * Keeps the whole spell catalogue as one constant table sorted by id and answers two questions
 * about it. GetSpell finds the row of an id through FindRow on the id member and copies it into a
 * MagicRecord, or returns a default record when no row matches. EffectText turns a record's effect
 * kind and power into its description. The five hostile and healing kinds are worded here; kinds
 * 21 to 27 take their words from the blessing table in the header.
 */
#include "world/spells.h"

#include <iterator>

#include "core/catalogue.h"

namespace ostrel {

namespace {

// One catalogue row. Its last five fields map one to one onto the MagicRecord fields that GetSpell
// fills, and id is the key it searches by.
struct SpellRow {
    Long id;
    const char* name;
    Long mpCost;
    SpellEffect effectKind;
    Long power;
    Long price;
};

// id, name, MP cost, effect kind, power, price. A negative MP cost gives MP
// to the caster; ids 51 and up are the opponents' own spells.
constexpr SpellRow kSpells[] = {
    {-1, "オーバー・ザ・デス", -5000, kEffectHeal, -5000, 100000},
    {0, "ヌル魔法", 0, kEffectHpDamage, 0, 100},
    {1, "デルタの矢", 1, kEffectHpDamage, 80, 100},
    {2, "ガンマの嵐", 5, kEffectHpDamage, 500, 1350},
    {3, "ゼータの爆砕", 25, kEffectHpDamage, 2500, 10},
    {4, "シグマの雷", 25, kEffectHpDamage, 5000, 15000},
    {5, "オメガの魔神", 35, kEffectHpDamage, 15000, 25000},
    {10, "フィラデルフィア", 0, kEffectHpDamage, 2000, 200000},
    {11, "タウの亡霊", 7, kEffectMpDamage, 20, 1000},
    {12, "ラムダの悪霊", 28, kEffectMpDamage, 80, 5000},
    {15, "ベータのうたたね", 2, kEffectSleep, 6, 500},
    {16, "エータの眠り", 6, kEffectSleep, 20, 2000},
    {17, "パイの爆睡", 10, kEffectSleep, 60, 8000},
    {18, "カイの永眠", 18, kEffectSleep, 150, 20000},
    {20, "オミクロンの暴露", 10, kEffectDispel, 0, 20000},
    {25, "シータの水", 3, kEffectHeal, 100, 1200},
    {26, "イオタの天使", 10, kEffectHeal, 1000, 4500},
    {27, "アルファの女神", 25, kEffectHeal, 99999, 25000},
    {31, "エプシロンの狂宴", 10, kEffectBerserk, 0, 5000},
    {32, "ユプシロンの静謐", 8, kEffectFlat, 0, 5000},
    {33, "ミューの聖剣", 10, kEffectHolySword, 0, 5000},
    {34, "ニューの魔剣", 12, kEffectMagicSword, 0, 5000},
    {35, "カッパーの盾", 11, kEffectShield, 0, 5000},
    {36, "クシーの霧", 9, kEffectMist, 0, 5000},
    {37, "ローの鏡", 16, kEffectReflect, 0, 10000},
    {51, "燃える矢", 1, kEffectHpDamage, 35, 0},
    {52, "びっくりパンチ", 10, kEffectHpDamage, 80, 0},
    {53, "いしゆみのや", 0, kEffectHpDamage, 5, 0},
    {54, "スタナー", 0, kEffectSleep, 10, 0},
    {55, "どくばり", 0, kEffectHpDamage, 30, 0},
    {56, "テレポーター", 0, kEffectHpDamage, 0, 0},
    {57, "テレポーター", 0, kEffectHpDamage, 150, 0},
    {58, "水の刃", 5, kEffectHpDamage, 60, 0},
    {59, "呪文詠唱", -10, kEffectSleep, 0, 0},
    {60, "死に神のひとさしゆび", 100, kEffectHpDamage, 999, 0},
    {61, "おだやかな絶望の中で", 0, kEffectSleep, 25, 0},
    {62, "狂イ咲ク恥辱", 0, kEffectHpDamage, 50, 0},
    {63, "ショット", 0, kEffectHpDamage, 60, 0},
    {64, "奇想天外驚天動地", 0, kEffectHpDamage, 9999, 0},
    {65, "ライトニングボルト", 10, kEffectHpDamage, 200, 0},
    {66, "フェッセルン概欧陣", 10, kEffectMist, 0, 0},
    {67, "邪剣フィットチーネ", 10, kEffectMagicSword, 0, 0},
    {68, "フィラデルフィア", 4, kEffectHpDamage, 1000, 0},
    {69, "フィラデルフィア", 2, kEffectHpDamage, 250, 0},
    {70, "フィラデルフィア", 1, kEffectHpDamage, 60, 0},
    {71, "フィラデルフィア", 0, kEffectHpDamage, 15, 0},
    {72, "聖剣『意味』", 10, kEffectHolySword, 0, 0},
    {73, "魔剣『人生』", 10, kEffectMagicSword, 0, 0},
    {74, "人生の終わりを模したドア", 10, kEffectReflect, 0, 0},
    {75, "消し炭になあれ！", 25, kEffectHpDamage, 1500, 0},
    {76, "バターになあれ", 5, kEffectHpDamage, 300, 0},
    {77, "廃人になあれ", 10, kEffectMpDamage, 15, 0},
    {78, "E=mc^2", -1, kEffectHeal, 0, 0},
    {79, "ひとつの石ころ", 1, kEffectHpDamage, 2500, 0},
    {80, "メテオストライク", 50, kEffectHpDamage, 2500, 0},
    {81, "ビューティフルドリーマー", 2, kEffectSleep, 50, 0},
    {82, "暴走誘発", 2, kEffectReflect, 0, 0},
    {83, "クロンフォルムとワダチの魔剣", 10, kEffectMagicSword, 0, 0},
    {84, "傷つけと歌う", 0, kEffectHpDamage, 250, 0},
    {85, "病めと歌う", 0, kEffectMpDamage, 20, 0},
    {86, "眠れと歌う", 0, kEffectSleep, 30, 0},
    {87, "癒えろと歌う", 0, kEffectHeal, 1000, 0},
    {88, "女神の御声", 0, kEffectDispel, 0, 0},
    {89, "やさしく触れる", 0, kEffectHpDamage, 500, 0},
    {90, "総てを赦す", 0, kEffectDispel, 0, 0},
    {91, "ゆるやかな吐息", 0, kEffectFlat, 0, 0},
    {92, "そっと目をつむる", 0, kEffectShield, 0, 0},
    {93, "絶望論", 7, kEffectMpDamage, 100, 0},
    {94, "堕落論", 7, kEffectSleep, 150, 0},
    {101, "ホスピタルヒール", 5, kEffectHeal, 99, 0},
    {102, "ホスピタルトリートメント", 20, kEffectHeal, 999, 0},
    {105, "特殊破壊心理学", 7, kEffectMpDamage, 10, 0},
    {106, "破壊心理学", 12, kEffectMpDamage, 30, 0},
    {107, "完全性精神破壊定理", 20, kEffectMpDamage, 60, 0},
    {109, "来たれロギオンヘールト", 0, kEffectMist, 0, 0},
    {110, "死向ミサイルAct1", -10, kEffectHpDamage, 100, 0},
    {111, "死向ミサイルAct2", 10, kEffectHpDamage, 4444, 0},
    {112, "ピンク・スプライド", 10, kEffectMist, 0, 0},
    {113, "イクスカリヴェル", 20, kEffectHpDamage, 5000, 0},
    {114, "光の鎧", 15, kEffectShield, 0, 0},
    {115, "メタモルキャンセラー", 10, kEffectDispel, 0, 0},
    {116, "カナタマデツヅクミチ", 100, kEffectHpDamage, 15000, 0},
    {117, "スカイサーキット", 25, kEffectHpDamage, 500, 0},
    {118, "来たれモルダウ", 0, kEffectMagicSword, 0, 0},
    {119, "喰い千切れキアリザード！", 5, kEffectHpDamage, 3000, 0},
    {120, "羅刹", 0, kEffectMagicSword, 0, 0},
};

// Each id once, in ascending order.
constexpr bool IdsAscend() {
    // Compares each pair of neighbouring rows. Because it tests with >=, an id listed twice fails
    // the build just as an id out of order does. Names may repeat: ids 10 and 68 to 71 share one
    // name and still pass.
    for (std::size_t i = 1; i < std::size(kSpells); ++i)
        if (kSpells[i - 1].id >= kSpells[i].id) return false;
    // A table of zero or one rows would also pass, since the loop then never runs.
    return true;
}
// Runs when the file compiles, so an edit that breaks the order stops the build rather than
// surfacing later in play.
static_assert(IdsAscend(), "a spell id is listed twice or out of order");

}  // namespace

// Ids are not contiguous and may be negative. Id -1 has a row, while an id between rows, such as
// 6, finds nothing and returns the record exactly as it was default-constructed.
MagicRecord GetSpell(Long id) {
    MagicRecord m;
    // The name goes through SetTextField while the numbers are copied straight across, so the
    // order of these assignments does not matter.
    if (const SpellRow* row = FindRow(kSpells, &SpellRow::id, id)) {
        m.name = SetTextField(row->name);
        m.mpCost = row->mpCost;
        m.effectKind = row->effectKind;
        m.power = row->power;
        m.price = row->price;
    }
    return m;
}

// The power text is built once, even for kinds that never show it.
std::string EffectText(const MagicRecord& spell) {
    const std::string power = std::to_string(spell.power);
    // The kinds handled here are the four hostile ones plus heal. Dispel ignores power, so a
    // dispel spell with power 0 reads the same as one with power 50.
    switch (spell.effectKind) {
        case kEffectHpDamage: return "ＨＰダメージ・効力" + power;
        case kEffectMpDamage: return "ＭＰダメージ・効力" + power;
        case kEffectSleep: return "眠り・深さ" + power;
        case kEffectDispel: return "ディスペル";
        case kEffectHeal: return "ＨＰ回復・効力" + power;
        default: break;
    }
    // BlessingOf accepts only kinds 21 to 27 and indexes the table by kind minus 21. Kind 24, for
    // example, reads kBlessings[3] and wraps its name in the brackets.
    if (const Blessing* b = BlessingOf(spell.effectKind)) return std::string("『") + b->name + "』付与";
    // Reached by kind 0, which the empty spell from GetSpell carries, and by any other kind
    // outside both groups, such as 4 to 8 or 10 to 19.
    return "";
}

}  // namespace ostrel
