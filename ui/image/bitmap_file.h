// Reading picture files into the form model's pictures, shared by the
// window and the headless player (it needs no display).
#pragma once

#include <optional>
#include <string>

#include "pages/form/form.h"

namespace ostrel {

// Any format Qt reads (the game uses BMP); nothing when the file is
// missing or cannot be decoded. With a size, the picture is scaled
// smoothly to fill it, keeping its proportions, and the overflow is cut off
// evenly on both sides.
std::optional<Picture> LoadBitmapFile(const std::string& path, int fillWidth = 0, int fillHeight = 0);

}  // namespace ostrel
