// Heroes for the save tests: every field of the record set, and each
// variant different in every part of the record, so a file that mixes two
// saves is told from either of them.
#pragma once

#include "core/records.h"

namespace ostrel::testing {

inline CharacterRecord SampleHero(int variant = 0) {
    const Long v = variant;
    CharacterRecord c;
    c.name = SetTextField(variant == 0 ? "アルス" : "ミリアム・ド・ラ・ロッシュ");
    for (int x = 0; x < 100; ++x)
        for (int y = 0; y < 100; ++y) c.portrait[x][y] = (x * 2654435 + y * 40503 + v * 977) & 0xFFFFFF;
    c.money = 1000 + v;
    c.talkLine = SetLongText(variant == 0 ? "「・・・」" : "かかってこい");
    c.maxHp = 40 + v;
    c.hp = 30 + v;
    c.maxMp = 5 + v;
    c.mp = 4 + v;
    c.strength = 11 + v;
    c.stamina = 12 + v;
    c.speed = 13 + v;
    c.resist = 14 + v;
    c.rightHand = {SetTextField("木刀"), 10 + v, 1, 2, 3, 10, 30};
    c.leftHand = {SetTextField("小さな盾"), 0, 0, 10 + v, 0, 2, 15};
    c.armour = {SetTextField("ジャージ"), 5 + v, 1, 8, 10};
    c.Magic(1) = {SetTextField("デルタの矢"), 1, 1, 80 + v, 100};
    c.Magic(10) = {SetTextField("ローの鏡"), 16, 27, v, 10000};
    return c;
}

}  // namespace ostrel::testing
