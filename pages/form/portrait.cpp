/*
 * Copies a portrait grid into a picture and back, pixel by pixel, both indexed column first as
 * [x][y].
 */
#include "pages/form/portrait.h"

namespace ostrel {

Picture PortraitPicture(const CharacterRecord& c) {
    // The blank's white is then overwritten by every pixel of the square.
    Picture pic = Picture::Blank(kPortraitSide, kPortraitSide, kWhite);
    for (int x = 0; x < kPortraitSide; ++x)
        for (int y = 0; y < kPortraitSide; ++y) pic.Set(x, y, c.portrait[x][y]);
    return pic;
}

Portrait PortraitOf(const Picture& picture) {
    Portrait p{};
    for (int x = 0; x < kPortraitSide; ++x)
        for (int y = 0; y < kPortraitSide; ++y) p[x][y] = picture.At(x, y);
    return p;
}

}  // namespace ostrel
