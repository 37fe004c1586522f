// The story and dialogue scripts: what each numbered step of a scene does.
// Steps 0..9999 are the story (the way home, the afterword, the door, the
// baptism, the two endings); 10000 + 100·k + i are the thirty dialogues.
// A step's effect on the game (money, position) is made here; what the
// story page must show or open is returned.
#pragma once

#include <string>

#include "core/numbers.h"
#include "core/records.h"

namespace ostrel {

enum class StoryPicture {
    Keep,   // the picture stays as it is
    Clear,  // the picture is emptied
    File,   // "cg\" & file & ".bmp"
    Door,   // the door picture the window keeps (ImgDoor)
    Hero,   // the hero's town portrait (ImgS(0))
};

struct StoryEffect {
    bool reset = false;  // the page starts afresh: no picture, no text, "▼"
    StoryPicture picture = StoryPicture::Keep;
    std::string pictureFile;
    bool setsText = false;  // the step shows its text (textKey)
    std::string textKey;    // "117", "230 poor"
    bool choice = false;    // "yes" and "no" instead of "▼"
    Long choiceTargets[2] = {0, 0};
    bool hideButtons = false;     // the end of the game: no button is left
    bool askTalkLine = false;     // the talk page stands in for the story
    bool writeAfterword = false;  // before going home
    bool toTown = false;          // the scene ends
    bool moved = false;           // the hero's position changed
    Long nextStep = 0;
};

// Runs step `step` on the game and says what the page must do. `nextStep`
// is step + 1 unless the step jumps.
StoryEffect RunStoryStep(Game& game, Long step);

// The thirty dialogues: the first step of dialogue k (1..30) and how many
// steps it has.
Long DialogueFirstStep(int k);
int DialogueLength(int k);

// The scenes the town starts: the door of the last stage and the baptist.
inline constexpr Long kDoorScene = 101;
inline constexpr Long kBaptismScene = 201;

// The name that opens the door.
inline constexpr const char* kDoorName = "exyxw";
// What the baptist asks.
inline constexpr Long kBaptismFee = 10000;

}  // namespace ostrel
