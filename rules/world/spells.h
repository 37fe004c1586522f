// The spell catalogue: every spell by its number, what each kind of effect
// does, and the seven blessings.
#pragma once

#include <cstddef>
#include <iterator>
#include <string>

#include "core/numbers.h"
#include "core/records.h"

namespace ostrel {

// Effect kinds of a spell (MagicRecord::effectKind). Kinds below 10 are
// hostile and can be reflected.
enum SpellEffect : Byte {
    kEffectHpDamage = 1,
    kEffectMpDamage = 2,
    kEffectSleep = 3,
    kEffectDispel = 9,
    kEffectHeal = 20,
    kEffectBerserk = 21,
    kEffectFlat = 22,
    kEffectHolySword = 23,
    kEffectMagicSword = 24,
    kEffectShield = 25,
    kEffectMist = 26,
    kEffectReflect = 27,
};

// A blessing: the battle state a spell of its kind sets on its caster, and
// its words. A fighter keeps one value of each state, so a second blessing
// of the same state replaces the first.
struct Blessing {
    SpellEffect kind;
    const char* name;         // the effect text: 『name』付与
    Byte Combatant::*state;   // spirit, swordArt, barrier or reflect
    Byte value;               // what the state becomes
    const char* line;         // the battle's line after the caster's name
};

// The seven blessings, one row for each kind from kEffectBerserk to
// kEffectReflect, in that order.
inline constexpr Blessing kBlessings[] = {
    {kEffectBerserk, "ベルセルク", &Combatant::spirit, 1, "は発散の神の加護を得た！"},
    {kEffectFlat, "フラット", &Combatant::spirit, 2, "は収束の神の加護を得た！"},
    {kEffectHolySword, "聖剣", &Combatant::swordArt, 1, "は聖流祖の加護を得た！"},
    {kEffectMagicSword, "魔剣", &Combatant::swordArt, 2, "は魔流祖の加護を得た！"},
    {kEffectShield, "シールド", &Combatant::barrier, 1, "は周囲に防壁を張った！"},
    {kEffectMist, "ミスト", &Combatant::barrier, 2, "は周囲を霧で包んだ！"},
    {kEffectReflect, "魔法反射", &Combatant::reflect, 1, "は魔法斥力を纏った！"},
};
static_assert(std::size(kBlessings) == kEffectReflect - kEffectBerserk + 1, "one row for each blessing kind");
constexpr bool BlessingsInKindOrder() {
    for (std::size_t i = 0; i < std::size(kBlessings); ++i)
        if (static_cast<std::size_t>(kBlessings[i].kind - kEffectBerserk) != i) return false;
    return true;
}
static_assert(BlessingsInKindOrder(), "the row of a kind is at kind - kEffectBerserk");

// The blessing of a spell of this kind, or nullptr for a kind that is none.
constexpr const Blessing* BlessingOf(Byte kind) {
    if (kind < kEffectBerserk || kind > kEffectReflect) return nullptr;
    return &kBlessings[kind - kEffectBerserk];
}

// The catalogue entry of spell `id`; an id without an entry gives the empty
// spell (empty name, kind 0, every number 0).
MagicRecord GetSpell(Long id);

// "ＨＰダメージ・効力500" and the like; empty for a kind without a description.
std::string EffectText(const MagicRecord& spell);

}  // namespace ostrel
