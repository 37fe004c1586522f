// What the file readers guarantee of everything they load: the rules carry
// it. Checked against the description (persist/record_ranges.h) and, apart
// from it, by using the character as the game does: its fighter and its
// Rasetsu stand, and no training, renaming or sale can pay the player.
#pragma once

#include <cstdio>
#include <cstdlib>

#include "core/records.h"
#include "persist/record_ranges.h"
#include "town/prices.h"
#include "town/status.h"
#include "world/equipment.h"
#include "world/opponents.h"
#include "world/stage.h"

namespace ostrel::fuzzing {

inline void CheckCarried(const CharacterRecord& c, const Progress& p, const char* target) {
    auto fail = [target](const char* what) {
        std::fprintf(stderr, "%s: a loaded character %s\n", target, what);
        std::abort();
    };
    if (!OutsideTheRules(SaveFile{kKindSavedGame, c, p}).empty()) fail("is outside the rules");
    if (!IsCell(p)) fail("stands on no cell");
    if (c.money < 0) fail("has money below 0");
    try {
        Game g;
        g.hero = c;
        g.heroProgress = p;
        g.rasetsu = c;
        g.combatants[0] = MakeOpponent(g, 0);
        (void)MakeOpponent(g, kRasetsuKind);
        (void)HeroRating(g);
        (void)StatusBlockText(c);
        for (int stat = kStatMaxHp; stat <= kStatResist; ++stat)
            if (TrainingCost(c, stat) < 0) fail("would be paid for training");
        if (WeaponCatalogue(c, 90).price < 0) fail("makes the endless sword pay");
        if (c.rightHand.price < 0 || c.leftHand.price < 0 || c.armour.price < 0) fail("holds an item priced below 0");
        for (int slot = 1; slot <= 10; ++slot)
            if (c.Magic(slot).price < 0) fail("holds a spell priced below 0");
    } catch (const GameError&) {
        fail("is one the rules cannot work with");
    }
}

}  // namespace ostrel::fuzzing
