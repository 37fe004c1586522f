/*
 * Holds the spell catalogue as a constant table, builds spell records from it by id, gives the
 * effect text shown for a spell, and picks an opponent's action for each turn. ChooseEnemyAction
 * tests sleep first, then the stored rival's own slots, then tactics codes of 2000 and up or 1000
 * and up that name a single spell, then the 28 fixed patterns in ChoosePattern. A chosen spell
 * reaches the caller's current spell either through Choice::Cast, which copies the catalogue row,
 * or, for the stored rival, by copying its slot; every other outcome leaves it untouched. Random
 * draws are taken in the order the tests are written, so reordering tests changes which draws
 * happen.
 */
#include "battle/spells.h"

#include <cstdint>

#include "core/catalogue.h"
#include "core/random.h"
#include "core/rules.h"

namespace ostrel {

namespace {

// One row of kSpells; GetSpell copies its fields into a MagicRecord field by field.
struct SpellRow {
    Long id;
    const char* name;
    Long mpCost;
    Byte effectKind;
    Long power;
    Long price;
};

// id, name, MP cost, effect kind, power, price. A negative MP cost gives MP
// to the caster; ids 51 and up are the opponents' own spells.
constexpr SpellRow kSpells[] = {
    {-1, "オーバー・ザ・デス", -5000, 20, -5000, 100000},
    {0, "ヌル魔法", 0, 1, 0, 100},
    {1, "デルタの矢", 1, 1, 80, 100},
    {2, "ガンマの嵐", 5, 1, 500, 1350},
    {3, "ゼータの爆砕", 25, 1, 2500, 10},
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

// All chances but one in k: the other side of the same kind of draw.
bool AllButOneIn(int k) { return RandomBelow(k) != 0; }

// The options of one opponent's turn. Every helper that draws does so when it
// is called, and each option calls its draw before its other tests, so a draw
// is made exactly when its option is reached.
class Choice {
public:
    // Holds references only, so the Choice must not outlive the opponent or the caller's current
    // spell it writes through.
    Choice(const Combatant& self, MagicRecord& currentSpell) : self_(self), spell_(currentSpell) {}

    // Affordable allows MP equal to the cost, and a negative cost is met by any MP at or above it:
    // spell 59 (cost -10) is affordable even at 0 MP. AffordablePlus needs strictly more, so spell
    // 25 (cost 3) needs at least 4 MP.
    bool Affordable(Long id) const { return self_.mp >= GetSpell(id).mpCost; }
    bool AffordablePlus(Long id) const { return self_.mp > GetSpell(id).mpCost; }
    // A draw over its maximum HP lands above its current HP: the more it has
    // lost, the likelier.
    bool Wounded() const { return RandomBelow(self_.maxHp) > self_.hp; }
    // A blessing option tests its state is zero, so an opponent does not cast a blessing over one
    // it already has.
    bool FreeSpirit() const { return self_.spirit == 0; }
    bool FreeSwordArt() const { return self_.swordArt == 0; }
    bool FreeBarrier() const { return self_.barrier == 0; }
    bool FreeReflect() const { return self_.reflect == 0; }
    const Combatant& self() const { return self_; }

    // Every casting branch is written as return c.Cast(id), so the spell is stored and kEnemyCast
    // returned in one step.
    Long Cast(Long id) {
        spell_ = GetSpell(id);
        return kEnemyCast;
    }

private:
    const Combatant& self_;
    MagicRecord& spell_;
};

// The stored rival tries its slots in order; each slot is taken one time in
// four. A taken slot is cast if it is not empty, affordable and useful now.
Long ChooseRasetsuAction(const Game& game, const Combatant& self, MagicRecord& currentSpell) {
    // The first slot whose draw succeeds decides the turn: any failed test there returns an attack
    // instead of moving on to the next slot, and ten failed draws also end in an attack.
    for (int slot = 1; slot <= 10; ++slot) {
        if (RandomBelow(4) != 0) continue;
        const MagicRecord& spell = game.rasetsu.Magic(slot);
        if (TrimText(spell.name).empty()) return kEnemyAttack;
        if (self.mp < spell.mpCost) return kEnemyAttack;
        // The state the spell would set; nonzero means that blessing is already on.
        Byte already = 0;
        switch (spell.effectKind) {
            // With maxHp 100 and hp 51, 100 < 102 so it attacks; at hp 50, 100 < 100 is false and
            // the heal goes ahead.
            case kEffectHeal:
                // Heals only at half HP or below. Compared wide: twice a
                // stored rival's HP may not fit a Long.
                if (static_cast<std::int64_t>(self.maxHp) < 2 * static_cast<std::int64_t>(self.hp))
                    return kEnemyAttack;
                break;
            // Berserk and flat share the spirit state, the two swords share sword art, shield and
            // mist share the barrier, so one blocks the other of its pair.
            case kEffectBerserk: case kEffectFlat: already = self.spirit; break;
            case kEffectHolySword: case kEffectMagicSword: already = self.swordArt; break;
            case kEffectShield: case kEffectMist: already = self.barrier; break;
            case kEffectReflect: already = self.reflect; break;
            default: break;
        }
        if (already != 0) return kEnemyAttack;
        // The slot record itself is copied, not a catalogue row, so the rival's own cost and power
        // apply.
        currentSpell = spell;
        return kEnemyCast;
    }
    return kEnemyAttack;
}

// Each case is an ordered list of options; the first whose tests all pass is cast, otherwise the
// case's fallback (attack or guard) is returned.
Long ChoosePattern(Long pattern, Choice& c) {
    switch (pattern) {
        case 1:
            return kEnemyAttack;
        case 2:
            if (c.Wounded() && c.AffordablePlus(25)) return c.Cast(25);
            return kEnemyAttack;
        case 3:
            if (OneIn(5) && c.Affordable(52)) return c.Cast(52);
            return kEnemyGuard;
        case 4:
            if (OneIn(5) && c.Affordable(58)) return c.Cast(58);
            if (c.Wounded() && c.AffordablePlus(25)) return c.Cast(25);
            return kEnemyAttack;
        case 5: {
            // Costs nothing: always casts.
            int r = RandomBelow(3);
            // Spells 53 to 57 all cost 0, so no affordability test is made.
            if (r == 0) return c.Cast(OneIn(5) ? 54 : 53);
            if (r == 1) return c.Cast(55);
            return c.Cast(OneIn(5) ? 57 : 56);
        }
        case 6:
            // 59 gives MP back, so it chants until 60 becomes affordable.
            if (c.Affordable(60)) return c.Cast(60);
            return c.Cast(59);
        case 7:
            if (OneIn(10)) return c.Cast(61);
            if (OneIn(4)) return c.Cast(62);
            return kEnemyAttack;
        case 8:
            if (c.Wounded() && c.AffordablePlus(26)) return c.Cast(26);
            if (OneIn(5) && c.Affordable(65)) return c.Cast(65);
            if (OneIn(5) && c.Affordable(17)) return c.Cast(17);
            if (OneIn(5) && c.Affordable(35) && c.FreeBarrier()) return c.Cast(35);
            if (OneIn(5) && c.Affordable(36) && c.FreeBarrier()) return c.Cast(36);
            if (OneIn(5) && c.Affordable(37) && c.FreeReflect()) return c.Cast(37);
            return kEnemyAttack;
        case 9:
            if (OneIn(5) && c.Affordable(66) && c.FreeBarrier()) return c.Cast(66);
            if (OneIn(5) && c.Affordable(67) && c.FreeSwordArt()) return c.Cast(67);
            return kEnemyAttack;
        case 10:
            // Spell 106 is cast whenever affordable; only below its 12 MP does the four-in-five
            // attack draw come into play.
            if (c.Affordable(106)) return c.Cast(106);
            if (AllButOneIn(5)) return kEnemyAttack;
            // The strongest grade it can pay for; the last costs nothing.
            for (Long id : {68, 69, 70})
                if (c.Affordable(id)) return c.Cast(id);
            return c.Cast(71);
        case 11:
            if (c.Wounded() && c.AffordablePlus(26)) return c.Cast(26);
            return kEnemyAttack;
        case 12:
            if (OneIn(5) && c.Affordable(74) && c.FreeReflect()) return c.Cast(74);
            return kEnemyAttack;
        case 13:
            if (OneIn(5) && c.Affordable(75)) return c.Cast(75);
            if (OneIn(5) && c.Affordable(77)) return c.Cast(77);
            // Spell 76 has no draw, so with at least 5 MP it is cast whenever neither 75 nor 77
            // was.
            if (c.Affordable(76)) return c.Cast(76);
            return kEnemyAttack;
        case 14:
            // Spell 79 costs 1, so spell 78 is reached only below 1 MP, where its cost of -1 is
            // still met at 0 or -1 MP.
            if (c.Affordable(79)) return c.Cast(79);
            if (OneIn(5) && c.Affordable(78)) return c.Cast(78);
            return kEnemyAttack;
        case 15:
            if (OneIn(5) && c.Affordable(80)) return c.Cast(80);
            if (OneIn(5) && c.Affordable(81)) return c.Cast(81);
            if (OneIn(5) && c.Affordable(82) && c.FreeReflect()) return c.Cast(82);
            return kEnemyAttack;
        case 16:
            if (OneIn(5) && c.Affordable(83) && c.FreeSwordArt()) return c.Cast(83);
            return kEnemyAttack;
        case 17:
            // A singer that always sings. When neither the hurting nor the
            // sickening song is drawn it sings the sleeping song of the same
            // set, rather than repeating whatever spell was cast last.
            if (AllButOneIn(4)) return c.Cast(84);
            if (OneIn(3)) return c.Cast(85);
            return c.Cast(86);
        case 18:
            if (OneIn(8) && c.Affordable(89)) return c.Cast(89);
            if (OneIn(6) && c.Affordable(90)) return c.Cast(90);
            if (OneIn(5) && c.Affordable(91) && c.FreeSpirit()) return c.Cast(91);
            if (OneIn(5) && c.Affordable(92) && c.FreeBarrier()) return c.Cast(92);
            return kEnemyAttack;
        case 19:
            // At full MP it casts 79 with no affordability test.
            if (c.self().mp == c.self().maxMp) return c.Cast(79);
            if (OneIn(10) && c.Affordable(107)) return c.Cast(107);
            if (OneIn(3) && c.Affordable(37) && c.FreeReflect()) return c.Cast(37);
            return kEnemyAttack;
        case 20:
            return OneIn(5) ? kEnemyAttack : kEnemyGuard;
        case 21:
            if (OneIn(5) && c.Affordable(113)) return c.Cast(113);
            if (OneIn(10) && c.Affordable(115)) return c.Cast(115);
            if (OneIn(3) && c.Affordable(114) && c.FreeBarrier()) return c.Cast(114);
            return kEnemyAttack;
        case 22:
            if (c.FreeSpirit() && c.Affordable(31)) return c.Cast(31);
            if (c.FreeSwordArt() && c.Affordable(34)) return c.Cast(34);
            return kEnemyAttack;
        case 23: {
            // Any of the opponents' spells 51..94.
            Long id = 51 + RandomBelow(44);
            if (c.Affordable(id)) return c.Cast(id);
            return kEnemyGuard;
        }
        case 24:
            if (OneIn(10) && c.Affordable(119)) return c.Cast(119);
            // Spell 118 costs 0, so only the free sword art is tested.
            if (c.FreeSwordArt()) return c.Cast(118);
            return kEnemyAttack;
        case 25:
            // Below the 10 MP of spell 111: with a barrier up, one turn in ten it casts 110, whose
            // cost of -10 gives MP back, otherwise it attacks; with no barrier it casts 109.
            if (c.Affordable(111)) return c.Cast(111);
            if (!c.FreeBarrier()) return OneIn(10) ? c.Cast(110) : kEnemyAttack;
            return c.Cast(109);
        case 26:
            // This one's chance is the top of the draw, not the bottom.
            if (RandomBelow(8) == 7 && c.Affordable(93)) return c.Cast(93);
            // This second draw is made only when the first option fails.
            if (RandomBelow(8) == 7 && c.Affordable(94)) return c.Cast(94);
            return kEnemyAttack;
        case 27:
            if (c.Wounded() && c.AffordablePlus(27)) return c.Cast(27);
            return kEnemyAttack;
        case 28:
            if (OneIn(3) && c.FreeSwordArt()) return c.Cast(120);
            return kEnemyAttack;
        default:
            // Not reached from ChooseEnemyAction, which passes only codes 1 to 28.
            return kEnemyNoAction;
    }
}

}  // namespace

// An id with no row gives a default-constructed MagicRecord.
MagicRecord GetSpell(Long id) {
    MagicRecord m;
    if (const SpellRow* row = FindRow(kSpells, &SpellRow::id, id)) {
        m.name = SetTextField(row->name);
        m.mpCost = row->mpCost;
        m.effectKind = row->effectKind;
        m.power = row->power;
        m.price = row->price;
    }
    return m;
}

// Power is appended in decimal only for kinds whose text names a power or depth; any kind not
// listed gives the empty string.
std::string EffectText(const MagicRecord& spell) {
    const std::string power = std::to_string(spell.power);
    switch (spell.effectKind) {
        case kEffectHpDamage: return "ＨＰダメージ・効力" + power;
        case kEffectMpDamage: return "ＭＰダメージ・効力" + power;
        case kEffectSleep: return "眠り・深さ" + power;
        case kEffectDispel: return "ディスペル";
        case kEffectHeal: return "ＨＰ回復・効力" + power;
        case kEffectBerserk: return "『ベルセルク』付与";
        case kEffectFlat: return "『フラット』付与";
        case kEffectHolySword: return "『聖剣』付与";
        case kEffectMagicSword: return "『魔剣』付与";
        case kEffectShield: return "『シールド』付与";
        case kEffectMist: return "『ミスト』付与";
        case kEffectReflect: return "『魔法反射』付与";
        default: return "";
    }
}

// Sleep is tested first, so a sleeping opponent makes no draws. The rival's 9999 is tested before
// the 2000 range, which would otherwise read it as spell 7999; the 2000 range comes before the
// 1000 range because it also passes that test. Example: tactics 2058 casts spell 58 one turn in
// five, 1058 every turn its 5 MP allow.
Long ChooseEnemyAction(const Game& game, const Combatant& opponent, MagicRecord& currentSpell) {
    if (opponent.sleepDepth >= 1) return kEnemyAsleep;
    const Long tactics = opponent.tactics;
    if (tactics == kRasetsuTactics) return ChooseRasetsuAction(game, opponent, currentSpell);
    Choice c(opponent, currentSpell);
    if (tactics >= 2000) {
        // One turn in five, when its MP allows.
        Long id = tactics - 2000;
        if (OneIn(5) && c.Affordable(id)) return c.Cast(id);
        return kEnemyAttack;
    }
    if (tactics >= 1000) {
        // Whenever its MP allows.
        Long id = tactics - 1000;
        if (c.Affordable(id)) return c.Cast(id);
        return kEnemyAttack;
    }
    // Codes 0, negative, and 29 to 999 give kEnemyNoAction.
    if (tactics >= 1 && tactics <= 28) return ChoosePattern(tactics, c);
    return kEnemyNoAction;
}

}  // namespace ostrel
