// Reading picture files into the form model's pictures, shared by the
// window and the headless player (it needs no display).
//
// A picture file may come from the player (original.bmp) or be replaced in
// the game's folder, so it is read as untrusted input: only a plain file,
// only a BMP whose every pixel comes from the file, and never larger than
// the limits below. Anything else is no picture, as a missing file is.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "pages/form/form.h"

class QImage;

namespace ostrel {

// The largest picture decoded: 4096 x 4096 pixels (64 MiB at 32 bits).
inline constexpr std::int64_t kPicturePixelsMax = 4096LL * 4096LL;
// The largest file read: that many pixels at 32 bits, and room for headers.
inline constexpr std::int64_t kPictureFileBytesMax = kPicturePixelsMax * 4 + 65536;
// What Qt may allocate for one decoding, in MiB.
inline constexpr int kPictureAllocationLimitMiB = 128;

// The file at `path`, fitted to `size` (PictureSize in pages/form/form.h).
// Fill crops the picture to the size's proportions before it scales it, so
// a long, thin picture costs no more than a square one.
std::optional<Picture> LoadBitmapFile(const std::string& path, PictureSize size = {});

// The same for bytes already read.
std::optional<Picture> DecodeBitmap(std::string_view bytes, PictureSize size = {});

// The same, decoded into `canvas`, which then holds the picture as the file
// gave it. Qt's decoder writes into the image it is given when that has the
// picture's size and format, so a test can fill it first and see that no
// pixel of a picture taken is left as the memory held it.
std::optional<Picture> DecodeBitmapOnto(std::string_view bytes, PictureSize size, QImage& canvas);

}  // namespace ostrel
