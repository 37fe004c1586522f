/*
 * Builds the town page for the hero's position and handles the two travel buttons. ステージ画面を設定せよ
 * derives everything from heroProgress: the grey background, the stage caption, the status text,
 * the captions of the travel buttons, which buttons show, and the pictures of the three opponents.
 * Each click handler reads its button's caption to choose a beep, a story, the hole or a step.
 * Move and Hole change the position, then reset the boss wins, then redraw, in that order.
 */
#include "world/stage_page.h"

#include "core/random.h"
#include "core/rules.h"
#include "story/story_page.h"
#include "town/status.h"
#include "ui/form1.h"
#include "world/opponents.h"
#include "world/stage.h"

namespace ostrel {

// For example, stage 4 gives 255 - 100 = 155, stage 10 gives 5, and stage 11 gives 255.
int StageGrey(int stage) { return stage <= 10 ? 255 - 25 * stage : 255; }

void StagePage::Register() {
    app_.On("ComMain08", Event::Click, [this](int) { ComMain08_Click(); });
    app_.On("ComMain09", Event::Click, [this](int) { ComMain09_Click(); });
}

void StagePage::ステージ変数を設定せよ() { app_.game.heroProgress.bossWins = 0; }

void StagePage::ステージ画面を設定せよ() {
    Form& f = app_.form;
    Game& g = app_.game;
    const Progress& p = g.heroProgress;
    const int s = StageNumber(p);

    int grey = StageGrey(s);
    f["PageMain"].backColor = RGB(grey, grey, grey);

    std::string place = StageTitle(p);
    // Stages 11 and 10 get names instead of numbers.
    if (s == 11) f["LabMain1"].caption = "StageAnother  " + place;
    else if (s == 10) f["LabMain1"].caption = "StageLast  " + place;
    else f["LabMain1"].caption = "Stage" + std::to_string(s) + "  " + place;

    f["LabMain2"].caption = StatusBlockText(g.hero);

    std::string east, north;
    // Up to stage 8 a coordinate of 5 is a wall; stage 10 has walls at 6 and doors elsewhere;
    // stage 9 always lets the hero go on.
    if (s <= 8) {
        east = p.east == 5 ? "壁" : "東へ";
        north = p.north == 5 ? "壁" : "北へ";
    } else if (s == 9) {
        east = "東へ";
        north = "北へ";
    } else if (s == 10) {
        east = p.east == 6 ? "壁" : "ドア";
        north = p.north == 6 ? "壁" : "ドア";
    } else {
        east = "穴";
        north = "窓";
    }
    f["ComMain08"].caption = east;
    f["ComMain09"].caption = north;

    // Until the boss is beaten only ComMain07 shows; after that the travel buttons replace it,
    // except at stage 11, which keeps it.
    const bool bossBeaten = p.bossWins >= 1;
    f["ComMain07"].visible = !bossBeaten || s == 11;
    f["ComMain08"].visible = bossBeaten;
    f["ComMain09"].visible = bossBeaten;
    // For example, stage 10 with one boss win gives 11, so both buttons show.
    const bool lateGame = s + p.bossWins >= 11;
    f["ComMain11"].visible = lateGame;
    f["ComMain12"].visible = lateGame;

    // Picture slots ImgS4, ImgS5 and ImgS6 take the stage's monster, the cell's monster and the
    // cell's boss, in that order.
    const Long kinds[] = {StageMonsterKind(p), CellMonsterKind(p), CellBossKind(p)};
    for (int i = 0; i < 3; ++i) {
        Combatant c = MakeOpponent(g, kinds[i]);
        std::string file = TrimText(c.pictureFile);
        // A picture file that is missing or unreadable leaves the picture
        // empty; the game goes on without it.
        auto picture = file.empty() ? std::nullopt : app_.LoadProgramPicture("cg\\" + file);
        f.At("ImgS", 4 + i).picture = picture ? std::move(*picture) : Picture{};
    }
}

void StagePage::Move(bool east) {
    Progress& p = app_.game.heroProgress;
    if (east) p.east = Narrow<Byte>(p.east + 1);
    else p.north = Narrow<Byte>(p.north + 1);
    ステージ変数を設定せよ();
    ステージ画面を設定せよ();
}

void StagePage::Hole() {
    CharacterRecord& h = app_.game.hero;
    h.money = 0;
    // There are twenty draws, so a loss can repeat and some losses may never be drawn; money is
    // always lost.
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
    Progress& p = app_.game.heroProgress;
    // The new position is a draw plus one on each axis.
    p.east = static_cast<Byte>(RandomBelow(5) + 1);
    p.north = static_cast<Byte>(RandomBelow(5) + 1);
    ステージ変数を設定せよ();
    ステージ画面を設定せよ();
}

// The action depends on the caption alone, so the captions set by ステージ画面を設定せよ decide what a click
// does; "東へ" falls through to the step.
void StagePage::ComMain08_Click() {
    const std::string caption = app_.form["ComMain08"].caption;
    if (caption == "壁") {
        app_.host.Beep();
    } else if (caption == "ドア") {
        StartStory(app_, 101);
    } else if (caption == "穴") {
        Hole();
    } else {
        Move(true);
    }
}

void StagePage::ComMain09_Click() {
    const std::string caption = app_.form["ComMain09"].caption;
    if (caption == "壁") {
        app_.host.Beep();
    } else if (caption == "ドア") {
        StartStory(app_, 101);
    } else if (caption == "窓") {
        // A draw d gives story 10101 + 100·d; for example, d = 3 gives 10401.
        StartStory(app_, 10101 + 100 * RandomBelow(30));
    } else {
        Move(false);
    }
}

}  // namespace ostrel
