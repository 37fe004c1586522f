// The test-mode file "master.txt" in the program folder.
#pragma once

#include <string>

#include "core/numbers.h"

namespace ostrel {

inline constexpr const char* kTestModeCode = "PlumOrchid";

// 1 when the file's first line is exactly the test-mode code, else 0. A
// missing, empty or unreadable file simply means no test mode: a file the
// player may have emptied by hand is no reason to stop the game.
Byte CheckMasterFile(const std::string& programFolder);

}  // namespace ostrel
