#include "battle/enemy_action.h"

#include <cstdint>

#include "core/random.h"
#include "world/spells.h"

namespace ostrel {

namespace {

// All chances but one in k: the other side of the same kind of draw.
bool AllButOneIn(int k) { return RandomBelow(k) != 0; }

// The options of one opponent's turn. Every helper that draws does so when it
// is called, and each option calls its draw before its other tests, so a draw
// is made exactly when its option is reached.
class Choice {
public:
    Choice(const Combatant& self, MagicRecord& currentSpell) : self_(self), spell_(currentSpell) {}

    bool Affordable(Long id) const { return self_.mp >= GetSpell(id).mpCost; }
    bool AffordablePlus(Long id) const { return self_.mp > GetSpell(id).mpCost; }
    // A draw over its maximum HP lands above its current HP: the more it has
    // lost, the likelier.
    bool Wounded() const { return RandomBelow(self_.maxHp) > self_.hp; }
    bool FreeSpirit() const { return self_.spirit == 0; }
    bool FreeSwordArt() const { return self_.swordArt == 0; }
    bool FreeBarrier() const { return self_.barrier == 0; }
    bool FreeReflect() const { return self_.reflect == 0; }
    const Combatant& self() const { return self_; }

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
    for (int slot = 1; slot <= 10; ++slot) {
        if (RandomBelow(4) != 0) continue;
        const MagicRecord& spell = game.rasetsu.Magic(slot);
        if (TrimText(spell.name).empty()) return kEnemyAttack;
        if (self.mp < spell.mpCost) return kEnemyAttack;
        // Heals only at half HP or below. Compared wide: twice a stored
        // rival's HP may not fit a Long.
        if (spell.effectKind == kEffectHeal &&
            static_cast<std::int64_t>(self.maxHp) < 2 * static_cast<std::int64_t>(self.hp))
            return kEnemyAttack;
        // A blessing only while its state is free.
        const Blessing* blessing = BlessingOf(spell.effectKind);
        if (blessing && self.*(blessing->state) != 0) return kEnemyAttack;
        currentSpell = spell;
        return kEnemyCast;
    }
    return kEnemyAttack;
}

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
            if (c.Affordable(76)) return c.Cast(76);
            return kEnemyAttack;
        case 14:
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
            if (c.FreeSwordArt()) return c.Cast(118);
            return kEnemyAttack;
        case 25:
            if (c.Affordable(111)) return c.Cast(111);
            if (!c.FreeBarrier()) return OneIn(10) ? c.Cast(110) : kEnemyAttack;
            return c.Cast(109);
        case 26:
            // This one's chance is the top of the draw, not the bottom.
            if (RandomBelow(8) == 7 && c.Affordable(93)) return c.Cast(93);
            if (RandomBelow(8) == 7 && c.Affordable(94)) return c.Cast(94);
            return kEnemyAttack;
        case 27:
            if (c.Wounded() && c.AffordablePlus(27)) return c.Cast(27);
            return kEnemyAttack;
        case 28:
            if (OneIn(3) && c.FreeSwordArt()) return c.Cast(120);
            return kEnemyAttack;
        default:
            return kEnemyNoAction;
    }
}

}  // namespace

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
    if (tactics >= 1 && tactics <= 28) return ChoosePattern(tactics, c);
    return kEnemyNoAction;
}

}  // namespace ostrel
