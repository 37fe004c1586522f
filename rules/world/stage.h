// The world grid: its cells, the place texts, what the town shows for a
// position, moves, and the hole of the last stage.
#pragma once

#include <string>

#include "core/records.h"

namespace ostrel {

// Whether the position is a cell of the grid: the block of east and north
// 1..5, and 56, 65 and 66.
bool IsCell(const Progress& p);

// The one-line place text of the hero's cell (key 10·east + north); empty
// for a key that is no cell.
std::string StageTitle(const Progress& p);

// Where a travel button leads. Its caption says the same (ExitCaption); the
// town decides by the exit, never by the caption.
enum class Exit {
    Move,    // one cell on: "東へ", "北へ"
    Wall,    // the edge of the grid: "壁", a beep
    Door,    // the door of the last stage: "ドア", the door's scene
    Hole,    // east of the last cell: "穴", a fall into the grid
    Window,  // north of the last cell: "窓", one of the dialogues
};
// The caption of the travel button east (true) or north that leads to `exit`.
std::string ExitCaption(Exit exit, bool east);

// What the town page shows for a position: everything but the status text
// and the pictures, which the page draws itself.
struct StageScreen {
    int grey = 255;            // the page's grey level
    std::string place;         // LabMain1
    Exit east = Exit::Move;    // ComMain08
    Exit north = Exit::Move;   // ComMain09
    bool boss = false;         // ComMain07 visible
    bool travel = false;     // ComMain08 and ComMain09 visible
    bool lateGame = false;   // the baptist and the Rasetsu hunt visible
    Long opponents[3] = {};  // the kinds whose pictures ImgS(4..6) show
};
StageScreen StageScreenOf(const Progress& p);

// The grey level of a stage's town page: 255 - 25·stage up to stage 10,
// white beyond.
int StageGrey(int stage);

// After every change of position: the boss of the cell must be beaten
// again.
void ステージ変数を設定せよ(Progress& p);
// The first cell, of a new hero and of one reborn from a Rasetsu: 1, 1 with
// its boss unbeaten.
void PutAtStart(Progress& p);

// One step east or north.
void MoveHero(Progress& p, bool east);
// The hole of the last stage: the hero loses the money and, over twenty
// draws, parts of body, gear and magic, and falls into a random cell of the
// first twenty-five.
void FallIntoHole(CharacterRecord& hero, Progress& p);

}  // namespace ostrel
