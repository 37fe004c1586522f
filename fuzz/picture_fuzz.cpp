// The bytes of the input as a picture file given to the picture loader, at
// its own size, fitted to the portrait's box and stretched to a town
// image. A picture that loads has the size asked for (or at most the
// largest picture taken), and the same bytes always give the same pixels,
// from the file or from memory. And every pixel of a picture taken comes
// from the file: decoded onto a canvas of zero bytes and onto one of 0xFF
// bytes, it is the same, so no pixel is left as the memory held it.
#include <unistd.h>

#include <QImage>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "tests/support/canvas.h"
#include "ui/image/bitmap_file.h"

namespace {
using namespace ostrel;
namespace fs = std::filesystem;

void Check(bool ok, const char* what) {
    if (ok) return;
    std::fprintf(stderr, "picture_fuzz: %s\n", what);
    std::abort();
}

// The file the loader reads: one per process, on a memory file system
// where there is one, removed when the process ends.
std::string gPath;
const std::string& PicturePath() {
    if (gPath.empty()) {
        const std::string base = fs::exists("/dev/shm") ? "/dev/shm" : fs::temp_directory_path().string();
        gPath = base + "/ostrel-picture-fuzz-" + std::to_string(::getpid()) + ".bmp";
        std::atexit([] {
            std::error_code ec;
            fs::remove(gPath, ec);
        });
    }
    return gPath;
}

void CheckFitted(const std::string& path, std::string_view bytes, PictureSize size) {
    const auto fromFile = LoadBitmapFile(path, size);
    const auto fromMemory = DecodeBitmap(bytes, size);
    Check(fromFile.has_value() == fromMemory.has_value(), "the file and its bytes load differently");
    if (!fromFile) return;
    Check(*fromFile == *fromMemory, "the same bytes gave other pixels");
    if (size.fit == PictureFit::AsItIs) {
        Check(fromFile->width > 0 && fromFile->height > 0 &&
                  static_cast<std::int64_t>(fromFile->width) * fromFile->height <= kPicturePixelsMax,
              "a picture larger than the limit");
    } else {
        Check(fromFile->width == size.width && fromFile->height == size.height, "a picture of another size than asked");
    }
    Check(fromFile->pixels.size() == static_cast<std::size_t>(fromFile->width) * fromFile->height,
          "pixels that do not fill the picture");
}
}  // namespace

// A picture taken is the same whatever the memory held. The decoder writes
// into the canvas it is given; should it take another, the check would
// prove nothing, and that fails too.
void CheckEveryPixelFromTheFile(std::string_view bytes) {
    QImage probe;
    const auto first = DecodeBitmapOnto(bytes, {}, probe);
    if (!first) return;
    QImage canvases[2] = {testing::FilledCanvas(probe, 0x00), testing::FilledCanvas(probe, 0xFF)};
    for (QImage& canvas : canvases) {
        const uchar* at = canvas.constBits();
        const auto again = DecodeBitmapOnto(bytes, {}, canvas);
        Check(again.has_value(), "a picture taken once and refused once");
        Check(canvas.constBits() == at, "the decoder did not decode onto the canvas given");
        Check(*again == *first, "the same bytes gave other pixels on another canvas");
    }
    Check(testing::DifferingPixels(canvases[0], canvases[1]) == 0,
          "pixels that do not come from the file: they follow what the memory held");
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const std::string& path = PicturePath();
    std::ofstream(path, std::ios::binary | std::ios::trunc).write(bytes.data(), static_cast<std::streamsize>(size));
    CheckFitted(path, bytes, {});
    CheckFitted(path, bytes, {100, 100, PictureFit::Fill});
    CheckFitted(path, bytes, {48, 48, PictureFit::Stretch});
    CheckEveryPixelFromTheFile(bytes);
    return 0;
}
