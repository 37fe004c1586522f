/*
 * Holds the weapon, hand-item and armour tables and turns an id into a WeaponRecord or
 * ArmourRecord, with id 90 computed from the hero instead of read from a row. The pick functions
 * map a grid-cell key to a random id from a fixed list per key, some with rarer tiers layered on
 * top. RollShopItem ties them together: it builds the key from the hero's progress, draws a
 * category, picks an id in it, looks up that item's list price (GetSpell for magic) and scales it
 * by a random factor.
 */
#include "world/equipment.h"

#include <initializer_list>

#include "core/catalogue.h"
#include "core/random.h"
#include "world/spells.h"

namespace ostrel {

namespace {

// One row of kWeapons, copied field for field into a WeaponRecord; negative values such as a
// weight of -15 are kept as they are.
struct WeaponRow {
    Long id;
    const char* name;
    Long attack;
    Long hit;
    Long defence;
    Long evasion;
    Long weight;
    Long price;
};

// id, name, attack, hit, defence, evasion, weight, price. Ids 101 and up are
// shields and gauntlets, held in a hand like a weapon. Id 118 has no name:
// no pick offers it. Id 90 is computed from the hero (WeaponCatalogue).
constexpr WeaponRow kWeapons[] = {
    {1, "小さなナイフ", 5, 0, 0, 0, 5, 10},
    {2, "木刀", 10, 0, 0, 0, 10, 30},
    {3, "エアーガン", 5, 2, 0, 0, 9, 50},
    {4, "折り畳みソード", 15, 0, 0, 0, 8, 150},
    {5, "ダーツ", 3, 0, 0, 0, 1, 20},
    {6, "ガラスの灰皿", 20, 0, 10, 0, 20, 250},
    {7, "聖剣スリースター", 33, 5, 0, 0, 22, 333},
    {8, "常駐型魔法・みえざる拳", 0, 20, 0, 15, 0, 500},
    {9, "アゲハナイフ", 20, 0, 0, 0, 10, 100},
    {10, "刀", 40, 0, 0, 0, 20, 300},
    {11, "戦斧", 94, -28, 0, 0, 40, 500},
    {12, "くさり鎌", 15, 21, 0, 0, 22, 380},
    {13, "かみそりディスク", 13, 11, 0, 0, 4, 195},
    {14, "レイピア", 7, 10, 0, 0, 10, 650},
    {15, "つばさ", 15, 5, 15, 5, -15, 3000},
    {16, "アイアンクロー", 0, 15, 0, 0, 20, 1000},
    {17, "常駐型魔法・炎の剣", 75, 0, -10, 0, 0, 1000},
    {18, "魔包丁", 80, 0, 0, 0, 25, 1000},
    {19, "鉄の杖", 130, -5, 0, 0, 35, 2500},
    {20, "限定性思考活性路", 0, 0, 0, 0, -100, 7500},
    {21, "聖なる鎖", 50, 20, 20, 0, 55, 4500},
    {22, "ピストル", 200, -40, 0, 0, 15, 5200},
    {23, "力学の剣", 150, 0, 0, 0, 35, 4500},
    {24, "炭素の槍", 125, 10, 0, 0, 40, 5000},
    {25, "梁の木の剣", 100, 0, 0, 0, 30, 2500},
    {26, "ベルベットウィップ", 100, 15, 0, 0, 24, 3500},
    {45, "竜の爪", 0, 140, 15, 15, 35, 9800},
    {50, "聖剣ファイブスター", 155, 25, 0, 0, 55, 12000},
    {55, "十八戒", 180, 5, 0, 0, 18, 7000},
    {70, "モルティーレ", 180, 30, 25, 10, 70, 15000},
    {75, "聖剣セブンスター", 277, 23, 0, 0, 77, 18000},
    {76, "魔剣クロンフォルム", 1000, -200, 0, 0, 50, 15000},
    {77, "魔剣ワダチ", -500, 300, 0, 0, 50, 15000},
    {79, "巨人の槌", 1000, -1000, 0, 0, 99, 50000},
    {80, "かつて女が男を刺したナイフ", 150, 0, 0, 0, 50, 8000},
    {81, "全てを疑わなかったあの頃の剣", 350, 0, 0, 0, 100, 30000},
    {82, "男性器象徴の剣", 250, 100, 0, 0, 200, 45000},
    {83, "センチメンタリズム決別の斧", 500, -200, 0, 0, 150, 24000},
    {84, "金と女と暴力のピストル", 200, 500, 0, 0, 120, 50000},
    {85, "碑文剣オストレル", 500, 120, 0, 0, 150, 70000},
    {86, "理論の呪縛から抜け出す槍", 800, 150, 0, 0, 50, 100000},
    {87, "巨神の槌", 10000, -10000, 0, 0, 500, 200000},
    {101, "小さな盾", 0, 0, 10, 0, 2, 15},
    {102, "常闇なる盾", 0, 0, 60, 8, 17, 200},
    {103, "皮の盾", 0, 0, 20, 0, 4, 25},
    {104, "鉄の盾", 0, 0, 30, 0, 10, 200},
    {105, "ステンレスシールド", 0, 0, 28, 0, 2, 300},
    {106, "常駐型魔法・見えざる盾", 0, 0, 40, 0, 0, 600},
    {107, "ミスリルの盾", 0, 0, 60, 0, 10, 700},
    {108, "ジャイアントシールド", 0, 0, 150, 0, 30, 800},
    {109, "手甲", 0, 0, 0, 28, 15, 1000},
    {110, "ガチンコアーム", 25, 99, 35, -99, 10, 1500},
    {111, "力学の盾", 0, 0, 70, 0, 10, 2000},
    {112, "紋様刻まれし盾", 0, 0, 40, 6, 18, 1000},
    {113, "炭素の盾", 0, 0, 60, 4, 15, 2500},
    {114, "梁の木の盾", 0, 0, 100, 4, 20, 3500},
    {115, "竜の鱗の盾", 30, 15, 90, 0, 35, 10000},
    {116, "ホーリーガード", 0, 0, 110, 20, 15, 6000},
    {117, "主人を守る風の精の契約", 0, 0, 60, 50, 0, 10000},
    {118, "", 0, 0, 30, 2, 15, 4500},
    {120, "世界の果てを模した盾", 0, 0, 500, 0, 20, 25000},
};

// One row of kArmours, copied into an ArmourRecord by ArmourCatalogue; requiredStamina is carried
// over unchanged.
struct ArmourRow {
    Long id;
    const char* name;
    Long defence;
    Long evasion;
    Long requiredStamina;
    Long price;
};

// id, name, defence, evasion, required stamina, price.
constexpr ArmourRow kArmours[] = {
    {1, "ジャージ", 5, 1, 8, 10},
    {2, "ジーンズ", 3, 1, 5, 880},
    {3, "外套", 10, 2, 12, 80},
    {4, "皮鎧", 25, 0, 15, 80},
    {5, "ケミカルウォッシュ", 2, 1, 5, 30},
    {6, "消し炭色のマント", 35, 5, 20, 250},
    {7, "対刃繊維服", 20, 3, 18, 300},
    {8, "プレートメイル", 35, 0, 25, 1000},
    {9, "ハーフパンツ", 0, 8, 10, 2500},
    {10, "安全強化服", 50, 6, 22, 2000},
    {11, "修道士のローブ", 20, 3, 4, 2200},
    {12, "常駐型魔法・空気の鎧", 15, 8, 0, 5000},
    {13, "力学鎧", 100, 0, 50, 3000},
    {14, "炭素の鎧", 120, 3, 60, 3500},
    {15, "ベルベットローブ", 15, 30, 10, 7000},
    {16, "竜化薬（常用）", 100, 0, 0, 20000},
    {17, "聖剣師の服", 60, 15, 30, 10000},
    {18, "クラジエール", 50, 30, 20, 9000},
    {19, "魔剣師の服", 80, 25, 40, 12000},
    {20, "箱", 200, -60, 50, 1000},
    {21, "巨人の服", 1000, -1000, 99, 10000},
    {22, "fs", 0, 100, 0, 50000},
    {23, "阿修羅装", 250, 25, 100, 50000},
    {24, "巨神の服", 10000, -10000, 500, 50000},
    {25, "祖装", 500, 40, 150, 100000},
    {26, "FS", 0, 1000, 0, 250000},
};

// WeaponCatalogue answers this id without consulting kWeapons; it has no row there, so the table
// lookup would otherwise give the empty record.
constexpr Long kEndlessSword = 90;

// Returns one element of a non-empty list, each with the same chance: RandomBelow(size) gives an
// offset from 0 to size - 1, so a six-id list gives each id one chance in six.
Long PickFrom(std::initializer_list<Long> ids) {
    return *(ids.begin() + RandomBelow(static_cast<int>(ids.size())));
}

}  // namespace

WeaponRecord WeaponCatalogue(const CharacterRecord& hero, Long id) {
    WeaponRecord w;
    if (id == kEndlessSword) {
        // A sword that grows with its bearer's maximum HP.
        static const char* const kName = "エンドレス・オストレル";
        // The attack is a tenth of the hero's maximum HP and the other numbers follow from it; for
        // maxHp 1000 the attack is 100, hit 20, weight 50 and price 10000. Defence and evasion are
        // not set and keep the record's defaults.
        const Long a = CLng(hero.maxHp / 10.0);
        w.name = SetTextField(kName);
        w.attack = a;
        w.hit = CLng(a / 5.0);
        w.weight = CLng(a / 2.0);
        // At the trained limit of 999999 HP the price is 10 million; for a
        // hero far above it the price stops at the largest Long.
        w.price = ClampLongTop(100LL * a);
        return w;
    }
    // FindRow yields null for an id that has no row, and then the default-constructed record is
    // returned untouched.
    if (const WeaponRow* row = FindRow(kWeapons, &WeaponRow::id, id)) {
        w.name = SetTextField(row->name);
        w.attack = row->attack;
        w.hit = row->hit;
        w.defence = row->defence;
        w.evasion = row->evasion;
        w.weight = row->weight;
        w.price = row->price;
    }
    return w;
}

ArmourRecord ArmourCatalogue(Long id) {
    ArmourRecord a;
    if (const ArmourRow* row = FindRow(kArmours, &ArmourRow::id, id)) {
        a.name = SetTextField(row->name);
        a.defence = row->defence;
        a.evasion = row->evasion;
        a.requiredStamina = row->requiredStamina;
        a.price = row->price;
    }
    return a;
}

// The first cells and new characters get tiered picks: a common item, then
// one chance in ten of an uncommon one, then (weapons only) one chance in a
// hundred of a rare one. The rare draw is made every time.
Long PickWeapon(Long key) {
    Long id;
    switch (key) {
        // Each later tier overwrites the id drawn before it, so when both chances hit the rare
        // pick wins; here the result is common with probability 0.9 × 0.99 = 0.891, uncommon 0.1 ×
        // 0.99 = 0.099 and rare 0.01.
        case 0:
            id = PickFrom({1, 2, 3, 5});
            if (OneIn(10)) id = PickFrom({4, 6, 7});
            if (OneIn(100)) id = PickFrom({8, 9, 10, 13, 14, 15, 16});
            return id;
        case 1:
            // Keys 1 and 11 mix shields (ids 101 and up) into the common pool, so the hand item
            // drawn can be a shield.
            id = PickFrom({1, 2, 3, 5, 101, 102, 103});
            if (OneIn(10)) id = PickFrom({4, 6, 7});
            if (OneIn(100)) id = PickFrom({104, 105, 106, 107});
            return id;
        case 11:
            id = PickFrom({1, 2, 3, 5, 101, 103});
            if (OneIn(10)) id = PickFrom({4, 6, 7, 102});
            if (OneIn(100)) id = PickFrom({8, 9, 10, 104, 105});
            return id;
        // Cell keys from 12 on have a single flat draw with no tiers; most lists are four weapons
        // followed by two hand items, each of the six equally likely.
        case 12: return PickFrom({4, 6, 9, 10, 104, 105});
        case 13: return PickFrom({10, 13, 14, 15, 105, 106});
        case 14: return PickFrom({9, 17, 18, 22, 108, 109});
        case 15: return PickFrom({11, 16, 21, 26, 108, 111});
        case 21: return PickFrom({5, 6, 7, 8, 103, 104});
        case 22: return PickFrom({10, 11, 12, 14, 105, 107});
        case 23: return PickFrom({16, 17, 19, 20, 103, 107});
        case 24: return PickFrom({10, 15, 20, 25, 109, 112});
        case 25: return PickFrom({17, 18, 25, 26, 112, 115});
        case 31: return PickFrom({9, 10, 11, 12, 104, 107});
        case 32: return PickFrom({14, 15, 19, 21, 107, 108});
        case 33: return PickFrom({9, 14, 19, 24, 110, 113});
        case 34: return PickFrom({16, 17, 24, 25, 113, 115});
        case 35: return PickFrom({45, 25, 50, 76, 114, 115});
        case 41: return PickFrom({14, 16, 18, 19, 101, 108});
        case 42: return PickFrom({8, 13, 18, 23, 109, 112});
        case 43: return PickFrom({15, 16, 23, 24, 113, 114});
        case 44: return PickFrom({24, 55, 77, 79, 113, 116});
        case 45: return PickFrom({18, 70, 76, 77, 102, 112});
        case 51: return PickFrom({7, 12, 17, 22, 108, 111});
        case 52: return PickFrom({14, 15, 22, 23, 112, 114});
        case 53: return PickFrom({8, 15, 17, 20, 106, 117});
        case 54: return PickFrom({7, 21, 50, 75, 116, 109});
        case 55: return PickFrom({79, 80, 81, 82, 120, 117});
        case 56: return PickFrom({79, 80, 82, 84, 85, 120});
        case 65: return PickFrom({76, 77, 81, 83, 85, 120});
        // Id 90 here makes WeaponCatalogue, and so the shop's list price, depend on the hero's
        // maximum HP at the time of the roll.
        case 66: return PickFrom({82, 83, 84, 86, 87, 90});
        // Any key without a case gives id 0, which has no row in kWeapons.
        default: return 0;
    }
}

// Like PickWeapon but for armour ids 1 to 26; keys 0 and 11 have a one-in-ten uncommon tier and no
// rare one, and several cells with the same east + north share one list.
Long PickArmour(Long key) {
    Long id;
    switch (key) {
        case 0:
            id = PickFrom({1, 2, 3, 4, 5});
            if (OneIn(10)) id = PickFrom({6, 7});
            return id;
        case 11: {
            id = PickFrom({1, 3, 4, 5});
            if (OneIn(10)) {
                // The third of three uncommon draws keeps the common pick.
                int u = RandomBelow(3);
                // Key 11 thus gives 6 and 7 each with chance 1/10 × 1/3 = 1/30, and keeps the
                // common pick otherwise.
                if (u == 0) id = 6;
                else if (u == 1) id = 7;
            }
            return id;
        }
        case 12: case 21: return PickFrom({4, 5, 6});
        case 13: case 22: case 31: return PickFrom({6, 7, 8});
        case 14: case 23: case 32: case 41: return PickFrom({8, 9, 10});
        case 15: case 24: case 33: case 42: case 51: return PickFrom({10, 11, 12});
        case 25: case 34: case 43: case 52: return PickFrom({12, 13, 14});
        case 35: return PickFrom({16, 17, 19});
        case 44: return PickFrom({14, 15, 16});
        case 45: return PickFrom({19, 20, 21});
        case 53: return PickFrom({12, 15, 18});
        case 54: return PickFrom({17, 20, 21});
        case 55: return PickFrom({21, 22, 23});
        case 56: case 65: return PickFrom({23, 24, 25});
        case 66: return PickFrom({24, 25, 26});
        default: return 0;
    }
}

// The ids are spell ids, priced later through GetSpell; key 0 is the only case whose id can come
// from a range rather than a list.
Long PickMagic(Long key) {
    Long id;
    switch (key) {
        case 0:
            id = 1;
            // Key 0 gives spell 1 with chance 0.9, otherwise a third each for a random id, 15 and
            // 25.
            if (OneIn(10)) {
                int u = RandomBelow(3);
                if (u == 0) id = RandomBelow(151);  // any id 0..150, even one without a spell
                else if (u == 1) id = 15;
                else id = 25;
            }
            return id;
        // Keys 11 to 13 keep spell 1 unless the one-in-ten chance gives 15 or 25 at even odds.
        case 11: case 12: case 13:
            id = 1;
            if (OneIn(10)) id = PickFrom({15, 25});
            return id;
        case 14: case 15: case 21: case 22: case 23: return PickFrom({1, 15, 25, 2, 11, 16});
        case 24: case 25: case 31: case 32: case 33: return PickFrom({0, 3, 11, 16, 26});
        case 34: case 35: case 41: return PickFrom({4, 12, 16, 26, 31});
        case 42: return PickFrom({4, 16, 26, 32});
        case 43: return PickFrom({4, 16, 26, 33});
        case 44: return PickFrom({4, 17, 26, 34});
        case 45: return PickFrom({4, 17, 26, 35});
        case 51: return PickFrom({4, 17, 26, 36});
        case 52: return PickFrom({4, 17, 26, 37});
        case 53: return PickFrom({5, 18, 20, 27, 31, 32, 33, 34, 35, 36, 37, 12});
        case 54: return PickFrom({5, 18, 27, 31, 32});
        case 55: return PickFrom({5, 18, 27, 33, 34});
        case 56: return PickFrom({5, 18, 27, 37, 31});
        case 65: return PickFrom({5, 18, 27, 35, 36});
        case 66: return PickFrom({5, 18, 27, -1, 10});
        default: return 0;
    }
}

ShopOffer RollShopItem(const CharacterRecord& hero, const Progress& p) {
    // The cell key: east 3 and north 5 give 35, the same key the pick functions switch on.
    const Long key = 10 * p.east + p.north;
    ShopOffer offer;
    // One draw of 0..9 chooses the category: 0 to 4 weapon (one half), 5 to 7 armour (three
    // tenths), 8 and 9 magic (one fifth).
    const int c = RandomBelow(10);
    Long listPrice;
    if (c <= 4) {
        offer.category = kShopWeapon;
        offer.itemId = PickWeapon(key);
        // The hero is passed through so that id 90 is priced from the current maximum HP.
        listPrice = WeaponCatalogue(hero, offer.itemId).price;
    } else if (c <= 7) {
        offer.category = kShopArmour;
        offer.itemId = PickArmour(key);
        listPrice = ArmourCatalogue(offer.itemId).price;
    } else {
        offer.category = kShopMagic;
        offer.itemId = PickMagic(key);
        listPrice = GetSpell(offer.itemId).price;
    }
    // The category draw comes first, then the pick's draws, then RandomFactor; for the 300 list
    // price of id 10 the asking price falls between 480 and 720, and a huge list price stops at
    // the top of the Long range.
    offer.price = CLngClampedTop(2 * RandomFactor() * listPrice);
    return offer;
}

}  // namespace ostrel
