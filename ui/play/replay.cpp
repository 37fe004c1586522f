/*
 * Plays a recording line by line through Player::Execute and stops at the first line that is not a
 * recorded command, or once Execute reports that the game has ended.
 */
#include "ui/play/replay.h"

#include <istream>
#include <ostream>
#include <string>

#include "ui/play/player.h"
#include "ui/record/recording.h"

namespace ostrel {

ReplayEnd Replay(Player& player, std::istream& recording, std::ostream& errors) {
    std::string line;
    // Counting starts at 1, so the error names the line as a text editor would.
    for (long number = 1; std::getline(recording, line); ++number) {
        const auto command = CommandOfRecordedLine(line);
        if (!command) {
            errors << "line " << number << " of the recording is not a JSON string\n";
            return ReplayEnd::BadLine;
        }
        if (!player.Execute(*command)) return ReplayEnd::GameEnded;
    }
    return ReplayEnd::Done;
}

}  // namespace ostrel
