/*
 * Decides whether a character record, or a whole save file, holds only values the rules carry. A
 * table of ranges keyed by record part and field name feeds CarriedRange. RangeCheck is the
 * visitor handed to Describe: its Field overloads range-check numbers and texts, and for nested
 * records they recurse with a new RangeCheck that shares the same RulesCheck and a longer path
 * prefix. Only the first fault is kept. Once the fields pass, CheckCarried builds the fighter to
 * catch sums that overflow a Long.
 */
#include "persist/record_ranges.h"

#include <type_traits>

#include "core/record_io.h"
#include "core/text.h"
#include "world/opponents.h"
#include "world/stage.h"

namespace ostrel {

namespace {

constexpr Long kTop = std::numeric_limits<Long>::max();

// The field name must match the name the record's description passes; a name that matches no entry
// falls back to the whole Long range.
struct FieldRange {
    RecordPart part;
    std::string_view field;
    LongRange range;
};

// Every field with a narrower range than the whole Long; the table at the
// head of record_ranges.h says why.
constexpr FieldRange kRanges[] = {
    {RecordPart::Character, "money", {0, kTop}},
    {RecordPart::Character, "maxHp", {0, kLargestMaxHp}},
    {RecordPart::Character, "maxMp", {0, kTop}},
    {RecordPart::Character, "strength", {0, kTop}},
    {RecordPart::Character, "stamina", {0, kTop}},
    {RecordPart::Character, "speed", {0, kTop}},
    {RecordPart::Character, "resist", {0, kTop}},
    {RecordPart::Weapon, "price", {0, kTop}},
    {RecordPart::Armour, "price", {0, kTop}},
    {RecordPart::Spell, "price", {0, kTop}},
    {RecordPart::Spell, "mpCost", {-kSpellNumberLimit, kSpellNumberLimit}},
    {RecordPart::Spell, "power", {-kSpellNumberLimit, kSpellNumberLimit}},
};

template <class R>
constexpr RecordPart PartOf() {
    // Any other record type counts as Character, including the character record at the root of the
    // walk.
    if constexpr (std::is_same_v<R, WeaponRecord>) return RecordPart::Weapon;
    else if constexpr (std::is_same_v<R, ArmourRecord>) return RecordPart::Armour;
    else if constexpr (std::is_same_v<R, MagicRecord>) return RecordPart::Spell;
    else return RecordPart::Character;
}

// Walks a record's description and notes the first field outside the rules.
class RangeCheck {
public:
    RangeCheck(RecordPart part, std::string where, RulesCheck& check)
        : part_(part), where_(std::move(where)), check_(check) {}

    void Field(const char* name, const Long& v) {
        // A field found in no table entry gets the default LongRange, so every value passes.
        const LongRange r = CarriedRange(part_, name);
        if (!r.Holds(v))
            Note(RulesFault::Number, where_ + name + " " + std::to_string(v) + " is outside " + std::to_string(r.min) +
                                         ".." + std::to_string(r.max));
    }
    // Byte and Portrait fields carry any value, so nothing is checked.
    void Field(const char*, const Byte&) {}
    void Field(const char*, const Portrait&) {}
    template <std::size_t N>
    void Field(const char* name, const FixedText<N>& f) {
        if (!IsStorableText(f.text))
            Note(RulesFault::Text,
                 where_ + name + " holds a character the code page cannot show or a control character");
    }
    void Field(const char* name, const MagicSlots& slots) {
        // The spell slots are read at indices 1 to 10. Each gets its own prefix, so a fault in the
        // third spell reads as the field name, then " 3: ", then the spell field.
        for (std::size_t slot = 1; slot <= 10; ++slot) {
            RangeCheck spell(RecordPart::Spell, where_ + name + " " + std::to_string(slot) + ": ", check_);
            Describe(spell, slots[slot]);
        }
    }
    template <class R>
    void Field(const char* name, const R& record) {
        RangeCheck part(PartOf<R>(), where_ + name + ": ", check_);
        Describe(part, record);
    }

private:
    void Note(RulesFault fault, std::string reason) {
        // The first fault wins; later ones are ignored while the walk still finishes.
        if (check_.fault != RulesFault::None) return;
        check_.fault = fault;
        check_.reason = std::move(reason);
    }

    RecordPart part_;
    std::string where_;
    RulesCheck& check_;
};

}  // namespace

LongRange CarriedRange(RecordPart part, std::string_view field) {
    for (const FieldRange& r : kRanges)
        if (r.part == part && r.field == field) return r.range;
    // A default LongRange is the whole Long range.
    return {};
}

RulesCheck CheckCarried(const CharacterRecord& c) {
    RulesCheck check;
    RangeCheck fields(RecordPart::Character, "", check);
    Describe(fields, c);
    // The fighter is built only after every field passes, so MakeRasetsuOpponent never sees a
    // value outside the table.
    if (check.fault != RulesFault::None) return check;
    // The sums over statistics and equipment, as a fighter is built.
    try {
        (void)MakeRasetsuOpponent(c);
    } catch (const GameError&) {
        // A GameError from building the fighter, such as a sum that leaves the Long range, becomes
        // a Number fault.
        return {RulesFault::Number, "its fighter's sums leave the range of a Long"};
    }
    return check;
}

RulesCheck CheckCarried(const SaveFile& file) {
    const Progress& p = file.progress;
    // The position is checked before the character, so a bad cell is reported even when the
    // character also has a fault.
    if (!IsCell(p))
        return {RulesFault::Number,
                "the position " + std::to_string(p.east) + "/" + std::to_string(p.north) + " is no cell of the grid"};
    return CheckCarried(file.character);
}

}  // namespace ostrel
