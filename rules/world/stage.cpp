/*
 * Works on the hero's grid position (east, north) in Progress. It answers whether a position is a
 * cell and what the cell's text is, and StageScreenOf merges stage number, grey level, exits,
 * button visibility and opponent kinds into one StageScreen for the town page. PutAtStart,
 * MoveHero and FallIntoHole change the position. Of these, only PutAtStart also calls ステージ変数を設定せよ
 * to zero bossWins; after the other two, the caller must make that call itself.
 */
#include "world/stage.h"

#include "core/random.h"
#include "world/opponents.h"

namespace ostrel {

// The block holds 25 cells and three more lie past it. For example, (6,6) is a cell and (6,4) is
// not.
bool IsCell(const Progress& p) {
    const bool block = p.east >= 1 && p.east <= 5 && p.north >= 1 && p.north <= 5;
    return block || (p.east == 5 && p.north == 6) || (p.east == 6 && p.north == 5) || (p.east == 6 && p.north == 6);
}

std::string StageTitle(const Progress& p) {
    // The key is 10·east + north, so east 3 and north 4 gives case 34.
    switch (p.east * 10 + p.north) {
        case 11: return "恋人が死んだ。君は街を去る。";
        case 12: return "もう戻らない。君はあの街を焼き払った。";
        case 13: return "教会の鐘の音が、君に行く先を示した。東へと。";
        case 14: return "おいしいパンを焼く店を見つけた。少しだけ長居する。";
        case 15: return "北の果てまで歩いても、何処にも辿り着けなかった。";
        case 21: return "全ての罪は君に着せられた。もう戻れない。";
        case 22: return "ふらふら森を彷徨う。木々は何も語らない。";
        case 23: return "猥雑な裏通りを歩く。それでも君は汚れなかった。";
        case 24: return "道に迷う。別れ道を前に途方に暮れる。";
        case 25: return "あきらめよりさらに深い覚悟、針の山をも越えて！";
        case 31: return "砂漠を歩いた。自分の中の獣が見えた。";
        case 32: return "泉で何者かと出会う。半ば夢うつつ・・・";
        case 33: return "君が立っているこの場所こそが、世界の中心だと知った。";
        case 34: return "東を見よ！あれぞ天使たちが築いた聖域、カオン！";
        case 35: return "３億年王国、剣の城";
        case 41: return "北の空つらぬくひとすじの影。世界のヒビ。";
        case 42: return "はるか北にそびえる塔、天空まで届いているか。";
        case 43: return "北に見える塔、近づけば近づくほど醜悪なフォルムよ。";
        case 44: return "そう、そのまままっすぐ、";
        case 45: return "ただ一歩及ばず、天まで届けなかった悪夢の塔。";
        case 51: return "東の果てまで走っても、何処へも逃げられなかった。";
        case 52: return "あきらめと共に歩む道はとても険しく、もう休みたい・・";
        case 53: return "魔法と芸術の都、クラジエード・パレス";
        case 54: return "ここぞカオン層。燃え尽きた太陽がおわす聖地。";
        case 55: return "すべて終わった。戦いも。旅も。歴史も。ここが終着駅。";
        // Six half-width middle dots (U+FF65).
        case 56: return "墓場にて神聖なのは骨ではなく、石に刻まれた記憶\uFF65\uFF65\uFF65\uFF65\uFF65\uFF65";
        case 65: return "死んでも誰にも泣いてもらえない人たちのために";
        case 66: return "オストレル。終わらない詩を刻む――――";
        default: return "";
    }
}

std::string ExitCaption(Exit exit, bool east) {
    switch (exit) {
        case Exit::Move: return east ? "東へ" : "北へ";
        case Exit::Wall: return "壁";
        case Exit::Door: return "ドア";
        case Exit::Hole: return "穴";
        case Exit::Window: return "窓";
    }
    return "";
}

// Stage 1 gives 230, stage 10 gives 5, and stage 11 goes back to white.
int StageGrey(int stage) { return stage <= 10 ? 255 - 25 * stage : 255; }

StageScreen StageScreenOf(const Progress& p) {
    StageScreen screen;
    // The stage number is east + north - 1, so (5,5) is stage 9, (5,6) and (6,5) are stage 10, and
    // (6,6) is stage 11.
    const int s = StageNumber(p);
    screen.grey = StageGrey(s);

    const std::string place = StageTitle(p);
    if (s == 11) screen.place = "StageAnother  " + place;
    else if (s == 10) screen.place = "StageLast  " + place;
    else screen.place = "Stage" + std::to_string(s) + "  " + place;

    // At stages up to 8 the only walls are at east 5 or north 5. For example, (5,4) has a wall
    // east and a move north.
    if (s <= 8) {
        screen.east = p.east == 5 ? Exit::Wall : Exit::Move;
        screen.north = p.north == 5 ? Exit::Wall : Exit::Move;
    } else if (s == 9) {
        screen.east = Exit::Move;
        screen.north = Exit::Move;
    } else if (s == 10) {
        screen.east = p.east == 6 ? Exit::Wall : Exit::Door;
        screen.north = p.north == 6 ? Exit::Wall : Exit::Door;
    } else {
        screen.east = Exit::Hole;
        screen.north = Exit::Window;
    }

    // The hero must beat the cell's boss before leaving; the last cell's boss
    // can be fought again and again.
    const bool bossBeaten = p.bossWins >= 1;
    screen.boss = !bossBeaten || s == 11;
    screen.travel = bossBeaten;
    // Stage 9 after two boss wins, or stage 10 after one, already reaches 11.
    screen.lateGame = s + p.bossWins >= 11;

    // These follow the kind numbering of the opponent catalogue: the stage's wanderer, the cell's
    // monster and the cell's boss.
    screen.opponents[0] = StageMonsterKind(p);
    screen.opponents[1] = CellMonsterKind(p);
    screen.opponents[2] = CellBossKind(p);
    return screen;
}

void ステージ変数を設定せよ(Progress& p) { p.bossWins = 0; }

void PutAtStart(Progress& p) {
    p.east = 1;
    p.north = 1;
    ステージ変数を設定せよ(p);
}

// MoveHero checks no wall, so the caller must decide from the Exit whether a step is allowed at
// all.
void MoveHero(Progress& p, bool east) {
    if (east) p.east = Narrow<Byte>(p.east + 1);
    else p.north = Narrow<Byte>(p.north + 1);
}

// The money is lost first. Each of the twenty draws is independent, so one part may be hit several
// times and another not at all; case 9 clears all ten magic slots at once.
void FallIntoHole(CharacterRecord& h, Progress& p) {
    h.money = 0;
    for (int i = 0; i < 20; ++i) {
        switch (RandomBelow(10)) {
            case 0: h.maxHp = 1; h.hp = 1; break;
            case 1: h.maxMp = 0; h.mp = 0; break;
            case 2: h.strength = 0; break;
            case 3: h.stamina = 0; break;
            case 4: h.speed = 0; break;
            case 5: h.resist = 0; break;
            case 6: ClearWeapon(h.rightHand); break;
            case 7: ClearWeapon(h.leftHand); break;
            case 8: ClearArmour(h.armour); break;
            case 9:
                for (int slot = 1; slot <= 10; ++slot) ClearMagic(h.Magic(slot));
                break;
        }
    }
    // Each axis lands on 1 to 5, so the hero always ends inside the first block. bossWins is left
    // unchanged here.
    p.east = static_cast<Byte>(RandomBelow(5) + 1);
    p.north = static_cast<Byte>(RandomBelow(5) + 1);
}

}  // namespace ostrel
