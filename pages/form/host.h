// Host: the one narrow interface through which the game's pages reach the
// platform. The Qt front-end, the headless player and the tests each
// implement it.
#pragma once

#include <optional>
#include <string>

#include "pages/form/form.h"

namespace ostrel {

enum class MsgIcon { None, Critical, Exclamation };
enum class MsgButtons { Ok, YesNo };
enum class MsgResult { Ok, Yes, No };

class Host {
public:
    virtual ~Host() = default;
    // A modal message box; returns the button pressed.
    virtual MsgResult MessageBox(const std::string& title, const std::string& text, MsgIcon icon,
                                 MsgButtons buttons) = 0;
    virtual void Beep() = 0;
    // Let pending window events (painting) run.
    virtual void DoEvents() = 0;
    // End the program as soon as the current event returns.
    virtual void Quit() = 0;
    // A bitmap file as a picture, at its own size or fitted to a size;
    // nothing when it is missing, not a plain file, cut short, too large or
    // cannot be decoded.
    virtual std::optional<Picture> LoadPicture(const std::string& path, PictureSize size = {}) = 0;
    // The folder of the player's files: save.dat, rak.dat, dat/, the report,
    // the afterword and master.txt. The game writes here.
    virtual std::string ProgramFolder() = 0;
    // The folder of the game's own pictures (cg/, pics/), which the game
    // only reads; an installed game keeps them apart from the player's files.
    virtual std::string PictureFolder() { return ProgramFolder(); }
};

}  // namespace ostrel
