// The game's records and its global state.
//
// The records keep the fixed layout of the saved files: text fields of a
// fixed number of characters with a separate character count, and numbers
// of fixed width. Whole-record copies are plain value copies.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "core/numbers.h"

namespace ostrel {

// Fixed text of N characters, blank-padded, with the number of characters in
// use. `text` always holds exactly N characters (UTF-8 encoded).
template <std::size_t N>
struct FixedText {
    static constexpr std::size_t kChars = N;
    std::string text = std::string(N, ' ');
    Byte length = 0;
    bool operator==(const FixedText&) const = default;
};

using TextField = FixedText<40>;       // names: 40 bytes in a file
using LongTextField = FixedText<100>;  // talk lines: 100 bytes in a file

// The longest text a player may type, in characters: full-width characters
// of two bytes fill the field. A name of the hero, an item or a spell:
inline constexpr int kMaxNameChars = 20;
// a talk line:
inline constexpr int kMaxTalkChars = 50;

// Store a string: left-aligned, blank-padded, cut at the field's width; the
// length is the string's length in characters (callers pass at most 100).
TextField SetTextField(std::string_view s);
LongTextField SetLongText(std::string_view s);
// Read a field back: its first `length` characters. An empty name means an
// empty slot.
std::string TrimText(const TextField& f);
std::string TrimLongText(const LongTextField& f);

struct WeaponRecord {
    TextField name;
    Long attack = 0;
    Long hit = 0;
    Long defence = 0;
    Long evasion = 0;
    Long weight = 0;
    Long price = 0;
    bool operator==(const WeaponRecord&) const = default;
};

struct ArmourRecord {
    TextField name;
    Long defence = 0;
    Long evasion = 0;
    Long requiredStamina = 0;
    Long price = 0;
    bool operator==(const ArmourRecord&) const = default;
};

struct MagicRecord {
    TextField name;
    Long mpCost = 0;
    Byte effectKind = 0;
    Long power = 0;
    Long price = 0;
    bool operator==(const MagicRecord&) const = default;
};

// The side of a portrait in pixels: every character's face is this square,
// on the sheet, in the town and on a Rasetsu's page.
inline constexpr int kPortraitSide = 100;
// kPortraitSide x kPortraitSide colours (0x00BBGGRR); first index x, second
// index y.
using Portrait = std::array<std::array<Long, kPortraitSide>, kPortraitSide>;

// Slots 1..10 live at indexes 1..10; index 0 is unused so that the slot
// numbers of the rules index the array directly.
using MagicSlots = std::array<MagicRecord, 11>;

// The most money the game's own dealings give: a reward, a sale or a
// trade-in never lifts money past it.
inline constexpr Long kMoneyCap = 999999999;

struct CharacterRecord {
    TextField name;
    Portrait portrait{};
    Long money = 0;
    LongTextField talkLine;
    Long maxHp = 0;
    Long hp = 0;
    Long maxMp = 0;
    Long mp = 0;
    Long strength = 0;
    Long stamina = 0;
    Long speed = 0;
    Long resist = 0;
    WeaponRecord rightHand;
    WeaponRecord leftHand;
    ArmourRecord armour;
    MagicSlots magic{};
    bool operator==(const CharacterRecord&) const = default;

    MagicRecord& Magic(int slot);  // slot 1..10, else subscript error
    const MagicRecord& Magic(int slot) const;
};

// First slot 1..10 of the hero's magic whose name is empty, or -1.
Integer FirstFreeMagicSlot(const CharacterRecord& hero);

struct Combatant {
    TextField name;
    TextField pictureFile;
    LongTextField talkLine;
    Long tactics = 0;
    Long money = 0;
    Long maxHp = 0;
    Long hp = 0;
    Long maxMp = 0;
    Long mp = 0;
    Long attack = 0;
    Long defence = 0;
    Long hitRate = 0;
    Long evasion = 0;
    Long resist = 0;
    Long speed = 0;
    Byte spirit = 0;
    Byte swordArt = 0;
    Byte barrier = 0;
    Byte reflect = 0;
    Long sleepDepth = 0;
    Byte guarding = 0;
    bool operator==(const Combatant&) const = default;
};

// Position on the 6 x 6 grid and the boss victories since the last move.
struct Progress {
    Byte east = 0;
    Byte north = 0;
    Byte bossWins = 0;
    bool operator==(const Progress&) const = default;
};

void ClearWeapon(WeaponRecord& w);
void ClearArmour(ArmourRecord& a);
void ClearMagic(MagicRecord& m);
void ClearBattleState(Combatant& c);

// The global state of one game. Tests create a fresh one; the program holds
// exactly one for its whole run.
struct Game {
    Integer testMode = 0;  // True is -1
    CharacterRecord hero;
    Progress heroProgress;
    std::array<Combatant, 2> combatants{};  // 0 the hero's side, 1 the opponent
    Integer rasetsuNumber = 0;
    Byte rasetsuMode = 0;
    CharacterRecord rasetsu;
    Progress rasetsuProgress;
};

inline constexpr Integer kTrue = -1;

}  // namespace ostrel
