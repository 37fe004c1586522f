// A character's portrait as a picture, and back: the sheet, the town, the
// Rasetsu page and the story show the same kPortraitSide square.
#pragma once

#include "core/records.h"
#include "pages/form/form.h"

namespace ostrel {

// What a screen reader says for the hero's portrait, and for a Rasetsu's.
inline constexpr const char* kHeroPortrait = "主人公の肖像";
inline constexpr const char* kRasetsuPortrait = "羅刹の肖像";

// The portrait of `c` as a picture of kPortraitSide x kPortraitSide.
Picture PortraitPicture(const CharacterRecord& c);

// The portrait a picture shows: its top-left kPortraitSide square, pixel
// for pixel, white where the picture is smaller.
Portrait PortraitOf(const Picture& picture);

}  // namespace ostrel
