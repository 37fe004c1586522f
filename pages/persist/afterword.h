// Writing the afterword after an ending: the file, then the "クリア" box.
#pragma once

#include <string_view>

namespace ostrel {

class Form1;

// Writes あとがき.txt from `text` (lines ended by LF) and tells the player
// where to find it. A file that cannot be written shows the unexpected-error
// box instead; the game goes on either way.
void WriteAfterword(Form1& app, std::string_view text);

}  // namespace ostrel
