// Resuming a saved game from the title ("Continue", "データのロード").
#pragma once

namespace ostrel {

class Form1;

// Loads the saved game and enters the town. The game keeps no saved game
// yet, so there is nothing to load and the title stays as it is.
void ResumeFromSave(Form1& app);

}  // namespace ostrel
