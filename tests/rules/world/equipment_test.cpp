/*
 * Tests the equipment catalogues and the random picks that choose what a shop in each map cell
 * offers. Draw puts a value in the middle of one of n equal bins so that a scripted draw selects a
 * known choice, and RunPicks queues one spare draw so that both the picked id and the exact number
 * of draws consumed are checked. Catalogue lookups are compared number by number, picks are traced
 * per cell key (east · 10 + north), and RollShopItem is followed from its category draw through
 * the pick to its price draw.
 */
#include "world/equipment.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "core/random.h"
#include "core/records.h"
#include "world/spells.h"

namespace ostrel {
namespace {

// (v + 0.5) / n lies strictly inside [v/n, (v+1)/n), so scaling by n and truncating gives v back:
// Draw(3, 4) = 0.875 picks the fourth of four.
float Draw(int v, int n) { return (static_cast<float>(v) + 0.5f) / static_cast<float>(n); }
const float kTop = std::nextafter(1.0f, 0.0f);  // the largest draw

// The six numbers after a weapon's name, so one EXPECT_EQ checks them all.
struct W {
    Long attack, hit, defence, evasion, weight, price;
    bool operator==(const W&) const = default;
};
W NumbersOf(const WeaponRecord& w) { return {w.attack, w.hit, w.defence, w.evasion, w.weight, w.price}; }
// Lets gtest print a mismatching W as attack/hit/defence/evasion/weight/price.
void PrintTo(const W& w, std::ostream* os) {
    *os << w.attack << "/" << w.hit << "/" << w.defence << "/" << w.evasion << "/" << w.weight << "/" << w.price;
}

TEST(WeaponCatalogue, Entries) {
    struct Case {
        Long id;
        std::string name;
        W n;
    } cases[] = {
        {1, "小さなナイフ", {5, 0, 0, 0, 5, 10}},
        {8, "常駐型魔法・みえざる拳", {0, 20, 0, 15, 0, 500}},
        {11, "戦斧", {94, -28, 0, 0, 40, 500}},
        {15, "つばさ", {15, 5, 15, 5, -15, 3000}},
        {17, "常駐型魔法・炎の剣", {75, 0, -10, 0, 0, 1000}},
        {20, "限定性思考活性路", {0, 0, 0, 0, -100, 7500}},
        {45, "竜の爪", {0, 140, 15, 15, 35, 9800}},
        {77, "魔剣ワダチ", {-500, 300, 0, 0, 50, 15000}},
        {87, "巨神の槌", {10000, -10000, 0, 0, 500, 200000}},
        {110, "ガチンコアーム", {25, 99, 35, -99, 10, 1500}},
        {117, "主人を守る風の精の契約", {0, 0, 60, 50, 0, 10000}},
        {120, "世界の果てを模した盾", {0, 0, 500, 0, 20, 25000}},
        // 118 is a real shield without a name.
        {118, "", {0, 0, 30, 2, 15, 4500}},
        {0, "", {0, 0, 0, 0, 0, 0}},
        {27, "", {0, 0, 0, 0, 0, 0}},
        {78, "", {0, 0, 0, 0, 0, 0}},
        {100, "", {0, 0, 0, 0, 0, 0}},
        {119, "", {0, 0, 0, 0, 0, 0}},
        {121, "", {0, 0, 0, 0, 0, 0}},
        {-1, "", {0, 0, 0, 0, 0, 0}},
    };
    // WeaponCatalogue takes the hero because entry 90 derives its numbers from maxHp.
    CharacterRecord hero;
    hero.maxHp = 1000;
    // Gaps such as 27, 78, 100 and 119, ids past the table such as 121, and -1 all give an unnamed
    // all-zero record.
    for (const Case& c : cases) {
        WeaponRecord w = WeaponCatalogue(hero, c.id);
        EXPECT_EQ(TrimText(w.name), c.name) << c.id;
        EXPECT_EQ(NumbersOf(w), c.n) << c.id;
    }
}

TEST(WeaponCatalogue, TheEndlessSwordGrowsWithMaxHp) {
    struct Case {
        Long maxHp;
        W n;
    } cases[] = {
        {1000, {100, 20, 0, 0, 50, 10000}},
        {25, {2, 0, 0, 0, 1, 200}},   // 2.5 -> 2
        {35, {4, 1, 0, 0, 2, 400}},   // 3.5 -> 4, 0.8 -> 1
        {125, {12, 2, 0, 0, 6, 1200}},  // 12.5 -> 12, 2.4 -> 2
        {30, {3, 1, 0, 0, 2, 300}},     // 0.6 -> 1, 1.5 -> 2
        {50, {5, 1, 0, 0, 2, 500}},     // 2.5 -> 2
        {0, {0, 0, 0, 0, 0, 0}},
    };
    // Attack is maxHp / 10 rounded with halves to the even neighbour, and hit (attack / 5), weight
    // (attack / 2) and price (attack · 100) come from that rounded attack: maxHp 35 gives attack
    // 4, hit 0.8 to 1, weight 2, price 400. At maxHp 0 every number is 0 but the name remains.
    for (const Case& c : cases) {
        CharacterRecord hero;
        hero.maxHp = c.maxHp;
        WeaponRecord w = WeaponCatalogue(hero, 90);
        EXPECT_EQ(TrimText(w.name), "エンドレス・オストレル");
        EXPECT_EQ(NumbersOf(w), c.n) << c.maxHp;
    }
}

TEST(ArmourCatalogue, Entries) {
    struct Case {
        Long id;
        std::string name;
        Long defence, evasion, stamina, price;
    } cases[] = {
        {1, "ジャージ", 5, 1, 8, 10},
        {2, "ジーンズ", 3, 1, 5, 880},
        {12, "常駐型魔法・空気の鎧", 15, 8, 0, 5000},
        {16, "竜化薬（常用）", 100, 0, 0, 20000},
        {20, "箱", 200, -60, 50, 1000},
        {24, "巨神の服", 10000, -10000, 500, 50000},
        {26, "FS", 0, 1000, 0, 250000},
        {0, "", 0, 0, 0, 0},
        {27, "", 0, 0, 0, 0},
        {101, "", 0, 0, 0, 0},
    };
    // Unlisted ids such as 0, 27 and 101 give an empty name and zeros; negative evasion or
    // defence, as for 20 and 24, is kept as it is.
    for (const Case& c : cases) {
        ArmourRecord a = ArmourCatalogue(c.id);
        EXPECT_EQ(TrimText(a.name), c.name) << c.id;
        EXPECT_EQ(a.defence, c.defence) << c.id;
        EXPECT_EQ(a.evasion, c.evasion) << c.id;
        EXPECT_EQ(a.requiredStamina, c.stamina) << c.id;
        EXPECT_EQ(a.price, c.price) << c.id;
    }
}

// One scripted pick: the draws, the id, and how many draws it takes.
struct PickCase {
    Long key;
    std::vector<float> draws;
    Long id;
    // How many draws the pick must consume, counted against the spare draw RunPicks adds.
    std::size_t used;
};

void RunPicks(Long (*pick)(Long), const std::vector<PickCase>& cases) {
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const PickCase& c = cases[i];
        SCOPED_TRACE(testing::Message() << "case " << i << " key " << c.key);
        ScopedRandom random;
        for (float r : c.draws) random.Then(r);
        random.Then(0.5f);  // one more than needed
        EXPECT_EQ(pick(c.key), c.id);
        // Queued draws (size + 1) minus those left is the number used; a pick that reads too far
        // eats the spare and fails this count.
        EXPECT_EQ(c.draws.size() + 1 - Random().QueuedCount(), c.used);
    }
}

// Both lie in the last bin, away from the low first bin, Draw(0, 10) or Draw(0, 100), that grants
// the extra pick.
const float kNo10 = Draw(9, 10);     // not the one chance in ten
const float kNo100 = Draw(99, 100);  // not the one chance in a hundred

TEST(PickWeapon, TieredKeys) {
    // Keys 11, 0 and 1 draw a base pick, then a one-in-ten uncommon draw with its own pick, then a
    // one-in-a-hundred rare draw with its own pick: key 11 picks from six, four and five, key 0
    // from four, three and seven, and key 1 from seven for the base and four for the rare.
    RunPicks(&PickWeapon, {
        {11, {Draw(0, 6), kNo10, kNo100}, 1, 3},
        {11, {Draw(5, 6), kNo10, kNo100}, 103, 3},
        {11, {Draw(0, 6), Draw(0, 10), Draw(3, 4), kNo100}, 102, 4},
        // The rare draw is made every time, and wins over the uncommon pick.
        {11, {Draw(0, 6), Draw(0, 10), Draw(3, 4), Draw(0, 100), Draw(4, 5)}, 105, 5},
        {11, {Draw(2, 6), kNo10, Draw(0, 100), Draw(0, 5)}, 8, 4},
        {0, {Draw(3, 4), kNo10, kNo100}, 5, 3},
        {0, {Draw(0, 4), Draw(0, 10), Draw(2, 3), kNo100}, 7, 4},
        {0, {Draw(0, 4), kNo10, Draw(0, 100), Draw(6, 7)}, 16, 4},
        {1, {Draw(6, 7), kNo10, kNo100}, 103, 3},
        {1, {Draw(0, 7), kNo10, Draw(0, 100), Draw(3, 4)}, 107, 4},
    });
}

TEST(PickWeapon, OtherKeysDrawOneOfSix) {
    // Other keys draw once from six with no further draw; keys in no table (2, 16, 46, 61, 67)
    // give 0 and take no draw.
    RunPicks(&PickWeapon, {
        {12, {Draw(0, 6)}, 4, 1},
        {12, {Draw(5, 6)}, 105, 1},
        {35, {Draw(0, 6)}, 45, 1},
        {54, {Draw(5, 6)}, 109, 1},
        {55, {Draw(4, 6)}, 120, 1},
        {66, {Draw(5, 6)}, 90, 1},
        {2, {}, 0, 0},
        {16, {}, 0, 0},
        {46, {}, 0, 0},
        {61, {}, 0, 0},
        {67, {}, 0, 0},
    });
}

TEST(PickArmour, Keys) {
    // Key 0 picks from five, then one in ten picks from two; key 11 picks from four, then one in
    // ten picks from three. Keys 21 to 66 draw once from three, and 1, 16 and 61 offer no armour.
    RunPicks(&PickArmour, {
        {0, {Draw(1, 5), kNo10}, 2, 2},
        {0, {Draw(4, 5), Draw(0, 10), Draw(1, 2)}, 7, 3},
        {11, {Draw(0, 4), kNo10}, 1, 2},
        {11, {Draw(3, 4), Draw(0, 10), Draw(0, 3)}, 6, 3},
        {11, {Draw(3, 4), Draw(0, 10), Draw(1, 3)}, 7, 3},
        // The uncommon draw 2 keeps the first pick.
        {11, {Draw(1, 4), Draw(0, 10), Draw(2, 3)}, 3, 3},
        {21, {Draw(0, 3)}, 4, 1},
        {31, {Draw(2, 3)}, 8, 1},
        {35, {Draw(2, 3)}, 19, 1},
        {53, {Draw(1, 3)}, 15, 1},
        {66, {Draw(2, 3)}, 26, 1},
        {1, {}, 0, 0},
        {16, {}, 0, 0},
        {61, {}, 0, 0},
    });
}

TEST(PickMagic, Keys) {
    // Without the one-in-ten draw keys 0 and 11 give spell 1; with it key 0 picks from three (15,
    // 25, or one of 151 ids drawn next) and key 13 from two. Other keys draw once: 14 from six, 33
    // and 66 from five, 53 from twelve, and ids 0 and -1 are among the results.
    RunPicks(&PickMagic, {
        {0, {kNo10}, 1, 1},
        {0, {Draw(0, 10), Draw(1, 3)}, 15, 2},
        {0, {Draw(0, 10), Draw(2, 3)}, 25, 2},
        // Any id up to 150, also one without a spell.
        {0, {Draw(0, 10), Draw(0, 3), Draw(150, 151)}, 150, 3},
        {0, {Draw(0, 10), Draw(0, 3), Draw(0, 151)}, 0, 3},
        {11, {kNo10}, 1, 1},
        {13, {Draw(0, 10), Draw(1, 2)}, 25, 2},
        {14, {Draw(3, 6)}, 2, 1},
        {33, {Draw(0, 5)}, 0, 1},
        {53, {Draw(11, 12)}, 12, 1},
        {66, {Draw(3, 5)}, -1, 1},
        {66, {Draw(4, 5)}, 10, 1},
        {1, {}, 0, 0},
        {61, {}, 0, 0},
    });
}

TEST(Picks, EveryOfferedItemExists) {
    // Every id a cell can offer is a real catalogue entry with a name.
    CharacterRecord hero;
    hero.maxHp = 500;
    ScopedRandom random(99);
    std::set<Long> weapons;
    for (Long key : {0, 1, 11, 12, 13, 14, 15, 21, 22, 23, 24, 25, 31, 32, 33, 34, 35, 41, 42, 43, 44, 45,
                     51, 52, 53, 54, 55, 56, 65, 66}) {
        // 3000 seeded rolls per key give about 30 rare draws each.
        for (int i = 0; i < 3000; ++i) {
            Long w = PickWeapon(key);
            weapons.insert(w);
            EXPECT_FALSE(TrimText(WeaponCatalogue(hero, w).name).empty()) << key << " " << w;
            // Key 1 offers weapons only, so its armour and magic are not checked.
            if (key == 1) continue;
            Long a = PickArmour(key);
            EXPECT_FALSE(TrimText(ArmourCatalogue(a).name).empty()) << key << " " << a;
            Long m = PickMagic(key);
            // Key 0's wide pick can land on an id without a spell, so its magic is left unchecked.
            if (key != 0) {
                EXPECT_FALSE(TrimText(GetSpell(m).name).empty()) << key << " " << m;
            }
        }
    }
    // The unnamed shield 118 is a catalogue entry but must never be offered.
    EXPECT_EQ(weapons.count(118), 0u);
}

TEST(RollShopItem, CategoryItemAndPrice) {
    struct Case {
        Byte east, north;
        std::vector<float> draws;
        ShopOffer offer;
    } cases[] = {
        // category 0..4 weapon, 5..7 armour, 8..9 magic; then the pick; then R
        {1, 1, {Draw(4, 10), Draw(1, 6), kNo10, kNo100, 0.5f}, {kShopWeapon, 2, 60}},
        {1, 2, {Draw(5, 10), Draw(2, 3), 0.5f}, {kShopArmour, 6, 500}},
        {6, 6, {Draw(8, 10), Draw(3, 5), 0.0f}, {kShopMagic, -1, 160000}},
        {6, 6, {Draw(9, 10), Draw(4, 5), 0.5f}, {kShopMagic, 10, 400000}},
        {6, 6, {Draw(0, 10), Draw(5, 6), 0.5f}, {kShopWeapon, 90, 2 * 100 * 77}},
        // 2 x 0.9 x 333 = 599.4
        {2, 1, {Draw(3, 10), Draw(2, 6), 0.25f}, {kShopWeapon, 7, 599}},
        // a cell without goods
        {1, 6, {Draw(0, 10), 0.5f}, {kShopWeapon, 0, 0}},
    };
    CharacterRecord hero;
    hero.maxHp = 770;
    // The last draw R scales the catalogue price by 2 · (0.8 + 0.4 · R): R 0.5 doubles it, so
    // weapon 90 at maxHp 770 (attack 77, price 7700) costs 15400, and R 0.25 gives 1.8 times.
    for (const Case& c : cases) {
        ScopedRandom random;
        for (float r : c.draws) random.Then(r);
        random.Then(0.5f);
        ShopOffer o = RollShopItem(hero, Progress{c.east, c.north, 0});
        EXPECT_EQ(o.category, c.offer.category) << int(c.east) << int(c.north);
        EXPECT_EQ(o.itemId, c.offer.itemId) << int(c.east) << int(c.north);
        EXPECT_EQ(o.price, c.offer.price) << int(c.east) << int(c.north);
        // The cell without goods still takes its price draw, so exactly the spare draw remains in
        // every case.
        EXPECT_EQ(Random().QueuedCount(), 1u);
    }
}

TEST(RollShopItem, JeansCostBetween1408And2112) {
    // Armour 2 is only offered under the extra key 0.
    CharacterRecord hero;
    const Progress p{0, 0, 0};
    // Jeans cost 880 in the catalogue: R 0 gives 880 · 1.6 = 1408, R 0.5 gives 1760, and the
    // largest draw gives 2111.99… which rounds to 2112.
    for (auto [r, price] : {std::pair<float, Long>{0.0f, 1408}, {kTop, 2112}, {0.5f, 1760}}) {
        ScopedRandom random;
        // Armour category, the second of five under key 0, no uncommon pick, then the price draw.
        random.Then(Draw(5, 10)).Then(Draw(1, 5)).Then(kNo10).Then(r);
        ShopOffer o = RollShopItem(hero, p);
        EXPECT_EQ(o.category, kShopArmour);
        EXPECT_EQ(o.itemId, 2);
        EXPECT_EQ(o.price, price);
    }
    // A seeded run then checks the bounds over every jeans offer, and that some appear at all.
    ScopedRandom random(7);
    int jeans = 0;
    for (int i = 0; i < 20000; ++i) {
        ShopOffer o = RollShopItem(hero, p);
        if (o.category != kShopArmour || o.itemId != 2) continue;
        ++jeans;
        EXPECT_GE(o.price, 1408);
        EXPECT_LE(o.price, 2112);
    }
    EXPECT_GT(jeans, 0);
}

}  // namespace
}  // namespace ostrel
