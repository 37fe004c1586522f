// The characters players exchange: the hero exported as rak.dat, and the
// received characters (Rasetsu) in the numbered files of the dat folder,
// found by the hunt, fought, written back after their defeat and taken over
// by rebirth. Same framing as save.dat (save_file.h) with kind 1 (exported)
// or 2 (written back after its defeat).
//
// A slot file comes from another player and is read as untrusted input:
// whatever its bytes, it loads whole or is skipped.
#pragma once

#include <bitset>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "core/file_writer.h"
#include "core/numbers.h"
#include "core/records.h"
#include "persist/program_folder.h"
#include "persist/save_file.h"

namespace ostrel {

// A slot takes an exported character (kind 1) or one written back after its
// defeat (kind 2); a saved game (kind 0) or any other kind is never offered.
KindPolicy RasetsuKinds();

// Whether the game can stand this character up as an opponent: the rules
// carry it (persist/record_ranges.h, the check every character file passes),
// so building it (kind 9999: sums over statistics and equipment, money^0.8,
// 5 x maxHp) stays inside the range of a Long.
bool StandsAsRasetsu(const CharacterRecord& c);

// One slot as the hunt reads it.
struct RasetsuSlot {
    // 1 or 2 when the character can be offered, else 0.
    Byte kind = 0;
    // Filled only when kind is 1 or 2.
    SaveFile file;
    // How the read ended.
    SaveRead status = SaveRead::Missing;
    std::string reason;  // why nothing is offered
};

// Reads slot n of the program folder. Missing, foreign, refused, short or
// unreadable files, and characters the rules cannot carry, give kind 0 and
// no character.
RasetsuSlot ReadRasetsuSlot(const std::string& programFolder, Integer slot);
// Reads any file as the hunt reads a slot: Loaded exactly when the hunt
// would offer it. `bytesRead`, when given, receives the bytes decoded (the
// frame's, at most kSaveFileBytes).
SaveFileRead ReadRasetsuFile(const std::string& path, std::string* bytesRead = nullptr);

// Whether slot n may hold a character to offer: its file begins as a whole
// one of kind 1 or 2 does. Reads only the frame's first bytes; false means
// ReadRasetsuSlot offers nothing, true leaves the rest to it.
bool SlotMayOffer(const std::string& programFolder, Integer slot);

// The slots whose file may be there: a name of the dat folder that is a slot
// file's ("95.dat", and "0.dat" for slot 0). When the folder is there but
// cannot be listed, every slot may be there; when it is missing, none.
// `listed`, when given, says whether the folder was listed whole.
std::bitset<kLastSlot + 1> SlotsPresent(const std::string& programFolder, bool* listed = nullptr);

// Slot 0 ("0.dat") lies outside the ring: only "Jump" with 0 (or less)
// typed reaches it, before the search goes on from slot 1.
inline constexpr Integer kSlotBeforeTheRing = 0;
// The slots the hunt reads and writes: the ring 1..999 and slot 0.
constexpr bool IsHuntedSlot(long long n) { return n >= kSlotBeforeTheRing && n <= kLastSlot; }

// The search of the hunt: the next slot after `after` on the ring 1..999 for
// which `usable` is true, or nothing. The ring never offers `after` itself.
// A start outside 1..999 begins at slot 1; a start below 0 tries slot 0
// first. Every slot is tried at most once, so the search always ends.
std::optional<Integer> NextRasetsuSlot(Integer after, const std::function<bool(Integer)>& usable);

// "Jump": the slot after which the search starts, so that it begins at the
// typed number itself: the number minus 1, rounded half to even to an
// Integer, with 0 taken as 999 (typing 1 starts at 1). Blanks around the
// number, a sign, a fraction and an exponent are allowed, and full-width
// digits too. Nothing when the text is not a number or the result does not
// fit an Integer.
std::optional<Integer> JumpStart(std::string_view typed);

// The full path of rak.dat in the program folder, as the player finds it.
std::string ExportFilePath(const std::string& programFolder);
// rak.dat in the program folder: the hero, kind 1.
[[nodiscard]] FileWrite WriteExport(const std::string& programFolder, const CharacterRecord& hero,
                                    const Progress& progress);
// A defeated Rasetsu back into its slot, kind 2, replacing the file in one
// step. The dat folder is not created: without it the write fails.
[[nodiscard]] FileWrite WriteDefeatedRasetsu(const std::string& programFolder, Integer slot,
                                             const CharacterRecord& rasetsu, const Progress& progress);

// The hero a Rasetsu becomes on rebirth: a whole copy with a tenth of its
// money, maximum HP and MP (and as much HP and MP), strength, stamina, speed
// and resistance, each rounded half to even; the talk line "「・・・」";
// both hands and the armour empty; the spells kept.
CharacterRecord Reborn(const CharacterRecord& rasetsu);

}  // namespace ostrel
