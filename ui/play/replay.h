// Plays a recording of a game (ui/record/recording.h) in the headless
// player: the command of each line goes through Player::Execute, as if it
// had been typed, and its answers are printed as usual.
#pragma once

#include <iosfwd>

namespace ostrel {

class Player;

enum class ReplayEnd {
    Done,      // every line was played; the game goes on
    GameEnded, // the game ended (quit, exit) during the recording
    BadLine,   // a line is not a recorded command (said on `errors`)
};

ReplayEnd Replay(Player& player, std::istream& recording, std::ostream& errors);

}  // namespace ostrel
