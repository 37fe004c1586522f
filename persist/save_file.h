// The saved game "save.dat" in the program folder.
#pragma once

namespace ostrel {

class Form1;

// Load the saved game and, when it loads, enter the town. Saved games are
// not written by this version yet, so there is never one to load and
// nothing happens.
void ResumeFromSave(Form1& app);

}  // namespace ostrel
