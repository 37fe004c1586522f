// The opponent catalogue: turns an opponent kind into a filled Combatant,
// and maps the hero's place on the grid to the kinds found there.
//
// Kinds: 0 the hero; 1..3 random human rivals scaled to the hero;
// 100 + stage the wandering monster of a stage; 200 + cell key the monster
// of a grid cell; 300 + cell key the cell's boss; 9999 the loaded stored
// rival (game.rasetsu). Any other kind gives the blank opponent.
#pragma once

#include "core/numbers.h"
#include "core/records.h"

namespace ostrel {

inline constexpr Long kRasetsuKind = 9999;

// A complete combatant of the given kind. Kind 0 keeps the hero's current
// HP and MP; every other kind starts full. Kinds 1..3 read combatants[0],
// which must already hold the hero's copy; kind 366 reads
// heroProgress.bossWins.
Combatant MakeOpponent(const Game& game, Long kind);

// Kind 9999 built from `rasetsu`: the hero's sums over its own statistics
// and equipment, its own talk line, money^0.8, five times its maxHp, full
// HP and MP. Raises the overflow error when its numbers do not allow it.
Combatant MakeRasetsuOpponent(const CharacterRecord& rasetsu);

// The strength rating of combatants[0] that scales the random rivals.
Long HeroRating(const Game& game);

// east + north - 1 (1..11 on the grid).
Byte StageNumber(const Progress& p);
// 100 + stage number.
Long StageMonsterKind(const Progress& p);
// 200 + 10 east + north.
Integer CellMonsterKind(const Progress& p);
// 300 + 10 east + north.
Integer CellBossKind(const Progress& p);
// 1, 2 or 3 with equal chance.
Long RandomHumanKind();

}  // namespace ostrel
