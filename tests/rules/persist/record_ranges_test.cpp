// The ranges the rules carry, as the file readers apply them: every number
// at the ends of its range and one past them, positions on and off the
// grid, texts the code page cannot show; and everything play itself writes
// is read again.
#include "persist/record_ranges.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>

#include "core/random.h"
#include "core/records.h"
#include "persist/rasetsu.h"
#include "support/sample_hero.h"
#include "town/hero_roll.h"
#include "world/equipment.h"
#include "world/spells.h"
#include "world/stage.h"

namespace ostrel {
namespace {

using testing::SampleHero;

// The two ends of Long. Several cases put a field exactly at one of them to show that the reader
// takes it as written, and others add one to a field already at kMax so that a sum leaves the
// range.
constexpr Long kMax = std::numeric_limits<Long>::max();
constexpr Long kMin = std::numeric_limits<Long>::min();

// Decodes with a policy that takes every kind byte, so only the record's own numbers and texts can
// make the read fail. The overload below first encodes a SaveFile, giving a full round trip.
SaveFileRead ReadBack(const std::string& bytes) {
    return DecodeSaveFile(bytes, [](Byte) { return true; });
}
SaveFileRead ReadBack(const SaveFile& f) { return ReadBack(EncodeSaveFile(f)); }

// The sample hero with nothing in its hands or on its body, so that one
// statistic can be taken to the top without a sum leaving the range.
void BareHanded(CharacterRecord& c) {
    // All three slots are cleared, because the "strength and attack past the range" case shows
    // that a single point of attack added to kMax strength already refuses the file.
    ClearWeapon(c.rightHand);
    ClearWeapon(c.leftHand);
    ClearArmour(c.armour);
}

// Refused for what it holds (a number, or a text), and nothing of it kept.
void ExpectRefusedWhole(const SaveFileRead& r, RulesFault fault) {
    // Each refusal must be Unreadable, name the same kind of fault the case expects, give a
    // reason, and leave a default record.
    EXPECT_EQ(r.status, SaveRead::Unreadable);
    EXPECT_EQ(r.outsideTheRules, fault);
    EXPECT_FALSE(r.reason.empty());
    EXPECT_TRUE(r.file.character == CharacterRecord{});  // nothing half-read
}

TEST(RecordRanges, NumbersAndPositionsAtTheEndsOfTheirRangesAndPast) {
    using Change = std::function<void(SaveFile&)>;
    // Lifts a change to the character alone into a change of the whole file.
    auto hero = [](std::function<void(CharacterRecord&)> change) -> Change {
        return [change](SaveFile& f) { change(f.character); };
    };
    // Traced from the cases: east and north are each carried from 1 to 5, as are (5,6), (6,5) and
    // (6,6). Every other cell the cases try, such as (0,0), (7,1), (6,4) or (1,11), is refused.
    // The wins byte is carried even at 255.
    auto at = [](Byte east, Byte north, Byte wins = 0) -> Change {
        return [=](SaveFile& f) { f.progress = {east, north, wins}; };
    };
    // Puts a spell in slot 2 with its fields in the order name, MP cost, effect kind, power,
    // price. By the cases, power and MP cost are carried from -kSpellNumberLimit to
    // kSpellNumberLimit and refused one past either end. Price is carried from 0 to kMax. The
    // effect byte is carried even at 255.
    auto spell = [](Long mpCost, Long power, Long price, Byte kind = 20) -> Change {
        return [=](SaveFile& f) { f.character.Magic(2) = {SetTextField("シータの水"), mpCost, kind, power, price}; };
    };
    struct Case {
        const char* what;
        Change change;
        bool carried;
    } cases[] = {
        {"no money", hero([](CharacterRecord& c) { c.money = 0; }), true},
        {"the most money", hero([](CharacterRecord& c) { c.money = kMax; }), true},
        {"money below 0", hero([](CharacterRecord& c) { c.money = -1; }), false},
        {"no maximum HP", hero([](CharacterRecord& c) { c.maxHp = 0; }), true},
        {"the largest maximum HP", hero([](CharacterRecord& c) { c.maxHp = kLargestMaxHp; }), true},
        {"a maximum HP whose five-fold leaves the range",
         hero([](CharacterRecord& c) { c.maxHp = kLargestMaxHp + 1; }), false},
        {"a maximum HP below 0", hero([](CharacterRecord& c) { c.maxHp = -1; }), false},
        {"a maximum HP of -2000000000", hero([](CharacterRecord& c) { c.maxHp = -2000000000; }), false},
        {"the most maximum MP", hero([](CharacterRecord& c) { c.maxMp = kMax; }), true},
        {"a maximum MP below 0", hero([](CharacterRecord& c) { c.maxMp = -1; }), false},
        {"the most strength, bare-handed", hero([](CharacterRecord& c) { BareHanded(c), c.strength = kMax; }), true},
        {"strength below 0", hero([](CharacterRecord& c) { c.strength = -1; }), false},
        {"the most stamina, bare-handed", hero([](CharacterRecord& c) { BareHanded(c), c.stamina = kMax; }), true},
        {"stamina below 0", hero([](CharacterRecord& c) { c.stamina = -1; }), false},
        {"the most speed, bare-handed", hero([](CharacterRecord& c) { BareHanded(c), c.speed = kMax; }), true},
        {"speed below 0", hero([](CharacterRecord& c) { c.speed = -1; }), false},
        {"no resistance", hero([](CharacterRecord& c) { c.resist = 0; }), true},
        {"the most resistance", hero([](CharacterRecord& c) { c.resist = kMax; }), true},
        {"resistance below 0", hero([](CharacterRecord& c) { c.resist = -1; }), false},
        {"HP at the bottom, MP at the top", hero([](CharacterRecord& c) { c.hp = kMin, c.mp = kMax; }), true},
        {"HP at the top, MP at the bottom", hero([](CharacterRecord& c) { c.hp = kMax, c.mp = kMin; }), true},
        {"strength and attack past the range",
         hero([](CharacterRecord& c) { c.strength = kMax, c.rightHand.attack = 1; }), false},
        {"stamina and the armour's defence past the range",
         hero([](CharacterRecord& c) { BareHanded(c), c.stamina = kMax, c.armour.defence = 1; }), false},
        {"the lowest attack and hit of a bare fighter", hero([](CharacterRecord& c) {
             // Strength and speed at 0 with attack and hit at kMin still give a file the reader
             // carries.
             BareHanded(c);
             c.strength = c.speed = 0;
             c.rightHand.attack = c.rightHand.hit = kMin;
         }),
         true},
        {"weights and required stamina at both ends", hero([](CharacterRecord& c) {
             // Weights and required stamina are carried at either end of Long, so the reader sets
             // no range on them.
             c.rightHand.weight = kMin;
             c.leftHand.weight = kMax;
             c.armour.requiredStamina = kMin;
         }),
         true},
        {"the dearest weapon", hero([](CharacterRecord& c) { c.leftHand.price = kMax; }), true},
        {"a weapon priced below 0", hero([](CharacterRecord& c) { c.leftHand.price = -1; }), false},
        {"armour priced below 0", hero([](CharacterRecord& c) { c.armour.price = -1; }), false},
        {"the dearest spell", spell(3, 100, kMax), true},
        {"a spell priced below 0", spell(3, 100, -1), false},
        {"a spell priced at the lowest Long", spell(3, 100, kMin), false},
        {"the strongest heal", spell(3, kSpellNumberLimit, 1200), true},
        {"the most HP a spell costs", spell(3, -kSpellNumberLimit, 1200), true},
        {"a heal past the limit", spell(3, kSpellNumberLimit + 1, 1200), false},
        {"a heal of the lowest power", spell(3, kMin, 1200), false},
        {"the most MP a spell gives", spell(-kSpellNumberLimit, 100, 1200), true},
        {"the most MP a spell costs", spell(kSpellNumberLimit, 100, 1200), true},
        {"a spell that gives MP past the limit", spell(-kSpellNumberLimit - 1, 100, 1200), false},
        {"a spell that costs MP past the limit", spell(kMax, 100, 1200), false},
        {"an effect no spell has", spell(3, 100, 1200, 255), true},
        {"the first cell", at(1, 1), true},
        {"the corner of the block", at(5, 5, 1), true},
        {"stage 10 north", at(5, 6, 1), true},
        {"stage 10 east", at(6, 5, 1), true},
        {"the last cell after the most victories", at(6, 6, 255), true},
        {"position 0/0", at(0, 0), false},
        {"position 7/1", at(7, 1), false},
        {"position 255/255", at(255, 255, 255), false},
        {"north of the block", at(1, 6), false},
        {"east of the block", at(6, 1), false},
        {"beside the last stage", at(6, 4), false},
        {"a cell key without its cell", at(1, 11), false},
        {"west of the block", at(0, 5), false},
    };
    // Each case starts from a fresh file, the sample hero at Progress{2,3,1}, so only its own
    // change is under test.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SaveFile f{kKindSavedGame, SampleHero(), Progress{2, 3, 1}};
        c.change(f);
        // A carried case must come back through encode and decode equal to what was written,
        // compared with operator==.
        const SaveFileRead r = ReadBack(f);
        if (c.carried) {
            ASSERT_EQ(r.status, SaveRead::Loaded) << r.reason;
            EXPECT_TRUE(r.file == f);
        } else {
            // A number out of range must show as a Number fault, not a Text one, and keep nothing
            // of the record.
            ExpectRefusedWhole(r, RulesFault::Number);
        }
        // OutsideTheRules, run on the unsaved file, must agree with the reader: it is empty
        // exactly when the file was carried.
        EXPECT_EQ(OutsideTheRules(f).empty(), c.carried);
    }
}

// A name or a talk line that holds bytes the code page cannot read, or a
// control character: shown as "�" or breaking every card it is on, and
// changed by the next save. Refused wherever it is in the record.
TEST(RecordRanges, TextsTheCodePageCannotShowAreRefused) {
    constexpr std::size_t kRecord = 11;  // the character after the magic and the kind
    // Each offset is a position in the record plus kRecord, so it points into the encoded file.
    // kSpell10 goes nine strides of 54 bytes past the first spell's offset of 40365, which lands
    // on the tenth slot.
    constexpr std::size_t kName = kRecord, kTalk = kRecord + 40045, kRightHand = kRecord + 40178,
                          kArmour = kRecord + 40308, kSpell10 = kRecord + 40365 + 9 * 54;
    struct Case {
        const char* what;
        std::size_t offset;
        std::string bytes;
        bool carried;
    } cases[] = {
        {"a name in kana", kName, "\x82\xA0\x82\xA2", true},
        {"half-width kana", kName, "\xB1\xB2", true},
        {"a kanji of the NEC rows", kName, "\xED\x40", true},
        {"a byte of no character", kName, "\xFF", false},
        {"a lone trail byte", kName, "\x80", false},
        {"0xA0", kName, "\xA0", false},
        {"a lead byte before a blank", kName, "\x82 ", false},
        {"a lead byte at the end of the field", kName + 39, "\x82", false},
        {"a line break", kName, "\r", false},
        {"a NUL", kName, std::string(1, '\0'), false},
        {"DEL", kName + 10, "\x7F", false},
        {"the code page's substitute", kName, "\x1A", false},
        {"a line break in the talk line", kTalk + 8, "\r", false},
        {"a byte of no character in a hand's name", kRightHand, "\xFD", false},
        {"a tab in the armour's name", kArmour + 2, "\t", false},
        {"a byte of no character in the last spell's name", kSpell10, "\xFF", false},
    };
    // An exported file serves as the base. ReadBack takes every kind, so the kind plays no part
    // and only the patched bytes decide.
    const std::string good = EncodeSaveFile(SaveFile{kKindExported, SampleHero(), Progress{2, 3, 1}});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string bytes = good;
        // Overwrites exactly as many bytes as the case holds, so the file keeps its length and any
        // fault can lie only in the text.
        bytes.replace(c.offset, c.bytes.size(), c.bytes);
        const SaveFileRead r = ReadBack(bytes);
        if (c.carried) {
            // The three carried cases show that kana, half-width kana and a kanji from those rows
            // all pass the text check.
            EXPECT_EQ(r.status, SaveRead::Loaded) << r.reason;
        } else {
            // Any refused text must show as a Text fault, whichever field it sits in.
            ExpectRefusedWhole(r, RulesFault::Text);
        }
    }
}

// The game never writes a file it would refuse: rolled heroes, every
// catalogue item in hand or learnt, the strongest hero play can make (its
// HP taken to the bottom and its MP to the top by the spell that trades
// them), its export, its rebirth and its fall into the hole.
TEST(RecordRanges, WhatPlayWritesIsAlwaysRead) {
    // Saves the character as a saved game and expects it to load. The label names the seed or
    // item, so a failure points to its source.
    auto expectRead = [](const CharacterRecord& c, Progress p, const std::string& what) {
        const SaveFileRead r = ReadBack(SaveFile{kKindSavedGame, c, p});
        EXPECT_EQ(r.status, SaveRead::Loaded) << what << ": " << r.reason;
    };
    // Two hundred seeds, each under its own ScopedRandom, so the rolls vary and any failure can be
    // replayed from its seed.
    for (std::uint64_t seed = 1; seed <= 200; ++seed) {
        ScopedRandom random(seed);
        Game g;
        RollHero(g);
        // The name is fixed before saving, so only the rolled numbers vary from seed to seed.
        g.hero.name = SetTextField("アルス");
        expectRead(g.hero, {1, 1, 0}, "rolled with seed " + std::to_string(seed));
    }

    // All six statistics at 999999 and money at kMoneyCap make the hero that the header calls the
    // strongest play can make.
    CharacterRecord strongest = SampleHero();
    strongest.maxHp = strongest.maxMp = strongest.strength = strongest.stamina = strongest.speed = strongest.resist =
        999999;
    strongest.money = kMoneyCap;
    // The range includes negative ids, so whatever the catalogues return for every id in it must
    // save and read back.
    for (Long id = -5; id <= 130; ++id) {
        CharacterRecord c = strongest;
        // The weapon catalogue is given the character, while the armour and spell catalogues take
        // the id alone.
        c.rightHand = WeaponCatalogue(c, id);
        c.armour = ArmourCatalogue(id);
        c.Magic(1) = GetSpell(id);
        expectRead(c, {6, 6, 1}, "catalogue item " + std::to_string(id));
    }
    strongest.rightHand = strongest.leftHand = WeaponCatalogue(strongest, 90);  // the endless sword
    strongest.armour = ArmourCatalogue(24);
    // Fills all ten slots with the same spell, the one that goes with the HP at kMin and MP at
    // kMax set just below.
    for (int slot = 1; slot <= 10; ++slot) strongest.Magic(slot) = GetSpell(-1);
    strongest.hp = kMin;
    strongest.mp = kMax;
    expectRead(strongest, {6, 6, 255}, "the strongest hero");
    // The same hero written as an export must load too.
    EXPECT_EQ(ReadBack(SaveFile{kKindExported, strongest, {6, 6, 255}}).status, SaveRead::Loaded);
    // The hero is confirmed to stand as a Rasetsu, so the rebirth below starts from such a hero.
    EXPECT_TRUE(StandsAsRasetsu(strongest));
    // The reborn hero is saved at {1,1,0}, the first cell with no victories.
    expectRead(Reborn(strongest), {1, 1, 0}, "its rebirth");

    // A fixed seed makes the fall repeatable. The progress is read after the call, in whatever
    // state FallIntoHole leaves it.
    ScopedRandom random(7);
    Progress p{6, 6, 3};
    FallIntoHole(strongest, p);
    expectRead(strongest, p, "after the hole");
}

}  // namespace
}  // namespace ostrel
