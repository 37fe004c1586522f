#include "town/prices.h"

#include <cmath>

#include "core/random.h"

namespace ostrel {

namespace {
// Inn price and save fee by cell key; the further from the first cell, the
// dearer.
struct CellPrice {
    int key;
    Long inn;
    Long save;
};
constexpr CellPrice kCellPrices[] = {
    {11, 100, 200},   {12, 300, 600},   {21, 300, 600},   {13, 500, 1000},  {22, 500, 1000},
    {31, 500, 1000},  {14, 800, 1600},  {23, 800, 1600},  {32, 800, 1600},  {41, 800, 1600},
    {15, 1000, 2000}, {24, 1000, 2000}, {33, 1000, 2000}, {42, 1000, 2000}, {51, 1000, 2000},
    {25, 1500, 3000}, {34, 1500, 3000}, {43, 1500, 3000}, {52, 1500, 3000}, {35, 2000, 4000},
    {44, 2000, 4000}, {53, 2000, 4000}, {45, 2500, 5000}, {54, 2500, 5000}, {55, 3500, 7000},
    {56, 5000, 10000}, {65, 5000, 10000}, {66, 10000, 20000},
};

const CellPrice* PriceOf(const Progress& p) {
    const int key = p.east * 10 + p.north;
    for (const CellPrice& c : kCellPrices)
        if (c.key == key) return &c;
    return nullptr;
}
}  // namespace

Long InnPrice(const Progress& p) {
    const CellPrice* c = PriceOf(p);
    return c ? c->inn : 0;
}

Long SaveFee(const Progress& p) {
    const CellPrice* c = PriceOf(p);
    return c ? c->save : 0;
}

std::string StatName(int index) {
    switch (index) {
        case kStatMaxHp: return "ＨＰ";
        case kStatMaxMp: return "ＭＰ";
        case kStatStrength: return "力";
        case kStatStamina: return "体力";
        case kStatSpeed: return "スピード";
        case kStatResist: return "レジスト";
        default: return "";
    }
}

Long& TrainedValue(CharacterRecord& h, int index) {
    switch (index) {
        case kStatMaxHp: return h.maxHp;
        case kStatMaxMp: return h.maxMp;
        case kStatStrength: return h.strength;
        case kStatStamina: return h.stamina;
        case kStatSpeed: return h.speed;
        case kStatResist: return h.resist;
        default: throw GameError(kErrSubscript);
    }
}

Long TrainingCost(const CharacterRecord& h, int index) {
    // Trained statistics stop at 999999, where every cost fits a Long; a
    // statistic far above that (a reborn giant) costs the largest Long,
    // which no hero can pay. A cost below the range is the overflow error.
    switch (index) {
        case kStatMaxHp: return h.maxHp;
        case kStatMaxMp: return ClampLongTop(25LL * h.maxMp + 150);
        case kStatStrength: return ClampLongTop(5LL * h.strength);
        case kStatStamina: return ClampLongTop(5LL * h.stamina);
        case kStatSpeed: return ClampLongTop(5LL * h.speed);
        case kStatResist: return ClampLongTop(25LL * h.resist + 150);
        default: return 0;
    }
}

Long TrainingGain(int index) {
    if (index == kStatMaxHp) {
        Long g = CLng(std::pow(10.0, Rnd()) + 1);
        // Each further step comes with one chance in two and adds 1..5.
        while (RandomBelow(2) == 0) g = Add(g, RandomBelow(5) + 1);
        return g;
    }
    if (index >= kStatMaxMp && index <= kStatResist) {
        Long count = 1;
        while (RandomBelow(5) == 0) count = Add(count, 1);
        return count;
    }
    return 0;
}

}  // namespace ostrel
