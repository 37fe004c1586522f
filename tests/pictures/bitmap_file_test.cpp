// Picture files read as untrusted input: only plain files, only whole BMPs,
// never more than a picture's worth of memory; and the game's pictures kept
// at the size they are drawn.

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#include <fcntl.h>

#include <QBuffer>
#include <QImage>
#include <QImageReader>

#include <chrono>
#include <filesystem>
#include <future>
#include <string>
#include <vector>

#include "pages/battle/battle_page.h"
#include "pages/form/form1.h"
#include "pages/form/navigation.h"
#include "pages/story/story_page.h"
#include "pages/town/main_page.h"
#include "tests/support/bitmaps.h"
#include "tests/support/canvas.h"
#include "tests/support/game_fixture.h"
#include "tests/support/sample_hero.h"
#include "tests/support/special_files.h"
#include "tests/support/temp_folder.h"
#include "ui/image/bitmap_file.h"

namespace ostrel {
namespace {
namespace fs = std::filesystem;
using testing::Bmp24;
using testing::BmpFile;
using testing::DifferingPixels;
using testing::FilledCanvas;
using testing::OldBmpFile;
using testing::Palette;
using testing::PixelRows;
using testing::Special;
using testing::TempFolder;
using testing::WithU32;
using testing::WriteAll;

std::uint32_t Pattern(int x, int y) {
    return (static_cast<std::uint32_t>(x) * 40503u + static_cast<std::uint32_t>(y) * 2654435u) & 0xFFFFFFu;
}
Long AsColour(std::uint32_t rrggbb) { return RGB((rrggbb >> 16) & 255, (rrggbb >> 8) & 255, rrggbb & 255); }

// The largest memory the process has held so far, in MiB.
long PeakMiB() {
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024;
}

// Loads `path` on a thread and waits at most a few seconds. A load that
// blocks (on a pipe without a writer) fails the test; it is then freed by
// opening the pipe for writing and closing it.
std::optional<Picture> LoadWithin(const std::string& path, PictureSize size = {}) {
    auto loading = std::async(std::launch::async, [&] { return LoadBitmapFile(path, size); });
    if (loading.wait_for(std::chrono::seconds(5)) == std::future_status::timeout) {
        ADD_FAILURE() << path << " blocked the loader";
        const int fd = ::open(path.c_str(), O_WRONLY | O_NONBLOCK);
        if (fd >= 0) ::close(fd);
    }
    return loading.get();
}

TEST(PictureFile, OnlyPlainFilesAreRead) {
    TempFolder folder;
    fs::create_directory(folder.path() / "cg");
    const std::string picture = Bmp24(4, 4, Pattern);
    WriteAll(folder / "plain.bmp", picture);
    ASSERT_TRUE(LoadWithin(folder / "plain.bmp"));  // the folder itself is fine

    const struct Case { std::string name; Special is; bool linked; } cases[] = {
        {"original.bmp", Special::Pipe, false},  // the player's portrait
        {"cg/x.bmp", Special::Pipe, false},      // a picture of the game's folder
        {"folder.bmp", Special::Folder, false},
        {"socket.bmp", Special::Socket, false},
        {"device.bmp", Special::Device, true},  // a link to a device node
    };
    for (const Case& c : cases) {
        const std::string path = folder / c.name;
        if (c.linked) fs::create_symlink(folder / "node", path);
        if (!testing::MakeSpecial(c.linked ? folder / "node" : path, c.is)) {
            std::printf("skipped: %s (not allowed here)\n", c.name.c_str());
            continue;
        }
        EXPECT_FALSE(LoadWithin(path)) << c.name;
        EXPECT_FALSE(LoadWithin(path, {100, 100, PictureFit::Fill})) << c.name;
    }
}

// Stored rows of an 8-bit picture, each pixel its own run: every pixel
// written. The last row's end is the picture's (no end-of-picture code
// follows), so any byte cut off is one the picture needs.
std::string RunLengthRows(int width, int height) {
    std::string data;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) data += std::string{char(1), char((x + y) % 4)};
        data += std::string{char(0), char(0)};  // the end of the row
    }
    return data;
}

TEST(PictureFile, APictureCutShortOrWithUnwrittenPixelsIsNone) {
    std::string rows8;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) rows8.push_back(static_cast<char>((x * 7 + y) % 16));
    const struct Whole { const char* what; std::string bytes; } wholes[] = {
        {"24 bits", Bmp24(16, 16, Pattern)},
        {"8 bits", BmpFile(16, 16, 8, rows8, Palette(16))},
        {"8 bits run-length", BmpFile(16, 16, 8, RunLengthRows(16, 16), Palette(4), 1)},
    };
    TempFolder folder;
    const std::string path = folder / "original.bmp";
    for (const Whole& w : wholes) {
        WriteAll(path, w.bytes);
        const auto whole = LoadWithin(path);
        ASSERT_TRUE(whole) << w.what;
        EXPECT_EQ(whole->width, 16);
        for (std::size_t cut : {1, 2, 3, 7, 100}) {
            WriteAll(path, w.bytes.substr(0, w.bytes.size() - cut));
            // The missing rows would be whatever the memory held: never
            // shown, however often it is tried.
            for (int attempt = 0; attempt < 3; ++attempt) {
                EXPECT_FALSE(LoadWithin(path)) << w.what << " cut by " << cut;
                EXPECT_FALSE(LoadWithin(path, {100, 100, PictureFit::Fill})) << w.what << " cut by " << cut;
            }
        }
    }
    // Run-length streams that skip pixels leave them unwritten as well.
    const std::string move = std::string{char(0), char(2), char(3), char(3)} + RunLengthRows(16, 16);
    std::string shortRow = RunLengthRows(16, 16);
    shortRow.erase(0, 2);  // the first row one pixel short
    const std::string early = std::string{char(16), char(1), char(0), char(1)};  // one row, then the end
    for (const std::string& data : {move, shortRow, early}) {
        WriteAll(path, BmpFile(16, 16, 8, data, Palette(4), 1));
        EXPECT_FALSE(LoadWithin(path));
    }
}

// Headers that place the pixels where the decoder does not read them:
// inside the colour table or the colour masks (the decoder never goes back,
// so it reads the pixels from where those end and misses the last rows), or
// run-length codes that pass the end of their row (the decoder cuts the
// run short and reads the rest of its pixels as codes). `unwritten`: Qt's
// decoder on its own leaves pixels of this file as the memory held them.
struct LyingPicture {
    const char* what;
    std::string bytes;
    bool unwritten;
};

std::string Masks(std::uint32_t red, std::uint32_t green, std::uint32_t blue) {
    std::string out;
    for (std::uint32_t m : {red, green, blue}) testing::PutLE(out, m, 4);
    return out;
}

std::string Palette3(int n) {
    std::string out;
    for (int i = 0; i < n; ++i) testing::PutLE(out, static_cast<std::uint32_t>(i * 0x010305), 3);
    return out;
}

std::vector<LyingPicture> LyingPictures() {
    using S = std::string;
    return {
        {"8 bits, the pixels at 54 where 256 colours should be", BmpFile(100, 100, 8, PixelRows(100, 100, 8)), true},
        {"8 bits, 16 colours named, 8 given",
         WithU32(BmpFile(16, 16, 8, PixelRows(16, 16, 8), Palette(8)), 46, 16), true},
        {"1 bit, the pixels at 54 where its two colours should be", BmpFile(32, 8, 1, PixelRows(32, 8, 1)), true},
        {"4 bits, the pixels at 54 where 16 colours should be", BmpFile(16, 16, 4, PixelRows(16, 16, 4)),
         false},  // Qt clears the rows first: they are black, still not the file's
        {"32 bits, the pixels at 54 where the colour masks should be",
         BmpFile(100, 100, 32, PixelRows(100, 100, 32), "", 3), true},
        {"16 bits, the pixels at 54 where the colour masks should be",
         BmpFile(16, 16, 16, PixelRows(16, 16, 16), "", 3), true},
        {"the old header, 8 bits, the pixels at 26 where 256 colours should be",
         OldBmpFile(100, 100, 8, PixelRows(100, 100, 8)), true},
        {"run-length 8 bits, pixels written out past the end of their row",
         BmpFile(4, 2, 8, S("\0\x08\x01\x02\x03\x00\x00\x01\x01\x01\0\0\x04\x02\0\0", 16), Palette(4), 1), true},
        {"run-length 8 bits, a run past the end of its row",
         BmpFile(4, 2, 8, S("\x06\x01\0\0\x04\x02\0\0", 8), Palette(4), 1), false},
        {"run-length 4 bits, pixels written out past the end of their row",
         BmpFile(4, 2, 4, S("\0\x08\x12\x34\x00\x01\0\0\x04\x22\0\0", 12), Palette(4), 2), true},
    };
}

// Pictures of every kind the loader takes, whose headers tell the truth.
std::vector<std::pair<const char*, std::string>> TruthfulPictures() {
    return {
        {"1 bit", BmpFile(32, 8, 1, PixelRows(32, 8, 1), Palette(2))},
        {"4 bits", BmpFile(16, 16, 4, PixelRows(16, 16, 4), Palette(16))},
        {"8 bits", BmpFile(100, 100, 8, PixelRows(100, 100, 8), Palette(256))},
        {"16 bits", BmpFile(16, 16, 16, PixelRows(16, 16, 16))},
        {"16 bits with colour masks", BmpFile(16, 16, 16, PixelRows(16, 16, 16), Masks(0xF800, 0x07E0, 0x001F), 3)},
        {"24 bits", Bmp24(16, 16, Pattern)},
        {"24 bits, top down", BmpFile(3, -2, 24, PixelRows(3 * 3, 2, 8))},
        {"32 bits", BmpFile(100, 100, 32, PixelRows(100, 100, 32))},
        {"32 bits with colour masks",
         BmpFile(100, 100, 32, PixelRows(100, 100, 32), Masks(0xFF0000, 0xFF00, 0xFF), 3)},
        {"the old header, 8 bits", OldBmpFile(16, 16, 8, PixelRows(16, 16, 8), Palette3(256))},
        {"the old header, 24 bits", OldBmpFile(5, 3, 24, PixelRows(5 * 3, 3, 8))},
        {"run-length 8 bits", BmpFile(16, 16, 8, RunLengthRows(16, 16), Palette(4), 1)},
        {"run-length 4 bits", BmpFile(4, 2, 4, std::string("\x04\x12\0\0\0\x04\x12\x34\0\0", 10), Palette(4), 2)},
    };
}

TEST(PictureFile, APictureWhoseHeaderPlacesItsPixelsWhereTheyAreNotReadIsNone) {
    for (const LyingPicture& c : LyingPictures()) {
        EXPECT_FALSE(DecodeBitmap(c.bytes)) << c.what;
        EXPECT_FALSE(DecodeBitmap(c.bytes, {100, 100, PictureFit::Fill})) << c.what;
    }
}

// Qt's BMP decoder alone, onto `canvas`.
bool QtDecodes(const std::string& bytes, QImage& canvas) {
    QByteArray data = QByteArray::fromRawData(bytes.data(), static_cast<qsizetype>(bytes.size()));
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "bmp");
    return reader.read(&canvas);
}

// Whatever the memory held, a picture taken is the same: decoded onto a
// canvas of zero bytes and onto one of 0xFF bytes, every pixel agrees. This
// sees an unwritten pixel in any build, with or without a sanitizer's fill
// of new memory.
TEST(PictureFile, APictureTakenIsTheSameWhateverTheMemoryHeld) {
    std::vector<std::pair<std::string, std::string>> files;
    for (const auto& [what, bytes] : TruthfulPictures()) files.emplace_back(what, bytes);
    for (const LyingPicture& c : LyingPictures()) files.emplace_back(c.what, c.bytes);
    int taken = 0;
    for (const auto& [what, bytes] : files) {
        QImage probe;
        const auto first = DecodeBitmapOnto(bytes, {}, probe);
        if (!first) continue;
        ++taken;
        QImage canvases[2] = {FilledCanvas(probe, 0x00), FilledCanvas(probe, 0xFF)};
        for (QImage& canvas : canvases) {
            const uchar* at = canvas.constBits();
            const auto again = DecodeBitmapOnto(bytes, {}, canvas);
            ASSERT_TRUE(again) << what;
            // Decoded into the canvas given, or the check proves nothing.
            ASSERT_EQ(canvas.constBits(), at) << what;
            EXPECT_EQ(*again, *first) << what;
        }
        EXPECT_EQ(DifferingPixels(canvases[0], canvases[1]), 0) << what;
    }
    EXPECT_EQ(taken, static_cast<int>(TruthfulPictures().size()));
    for (const auto& [what, bytes] : TruthfulPictures()) EXPECT_TRUE(DecodeBitmap(bytes)) << what;

    // The same check on Qt's decoder alone sees the pixels it leaves.
    for (const LyingPicture& c : LyingPictures()) {
        if (!c.unwritten) continue;
        QImage probe;
        ASSERT_TRUE(QtDecodes(c.bytes, probe)) << c.what;
        QImage canvases[2] = {FilledCanvas(probe, 0x00), FilledCanvas(probe, 0xFF)};
        for (QImage& canvas : canvases) ASSERT_TRUE(QtDecodes(c.bytes, canvas)) << c.what;
        EXPECT_GT(DifferingPixels(canvases[0], canvases[1]), 0) << c.what;
    }
}

TEST(PictureFile, AsItIsKeepsEveryPixel) {
    TempFolder folder;
    WriteAll(folder / "p.bmp", Bmp24(7, 5, Pattern));
    const auto p = LoadWithin(folder / "p.bmp");
    ASSERT_TRUE(p);
    ASSERT_EQ(p->width, 7);
    ASSERT_EQ(p->height, 5);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 7; ++x) EXPECT_EQ(p->At(x, y), AsColour(Pattern(x, y))) << x << "," << y;
}

// A long, thin portrait is cut to the box's proportions before it is
// scaled: the middle of it fills the box, at the cost of a small picture.
TEST(PictureFile, FillCropsBeforeItScales) {
    const struct Case { int width, height; } cases[] = {{1, 100000}, {100000, 1}};
    TempFolder folder;
    for (const Case& c : cases) {
        auto colour = [&](int x, int y) { return static_cast<std::uint32_t>(((c.width > 1 ? x : y) / 300 & 0xFF) * 0x010101); };
        WriteAll(folder / "original.bmp", Bmp24(c.width, c.height, colour));
        const long before = PeakMiB();
        const auto p = LoadWithin(folder / "original.bmp", {100, 100, PictureFit::Fill});
        EXPECT_LT(PeakMiB() - before, 256) << c.width << "x" << c.height;
        ASSERT_TRUE(p) << c.width << "x" << c.height;
        EXPECT_EQ(p->width, 100);
        EXPECT_EQ(p->height, 100);
        EXPECT_EQ(p->At(50, 50), AsColour(colour(c.width / 2, c.height / 2)));
    }
}

// A header that announces a huge picture in a small file allocates nothing
// for it.
TEST(PictureFile, AHugePictureIsRefusedBeforeItIsDecoded) {
    const struct Case { int width, height; } cases[] = {{20000, 20000}, {8000, 8000}, {4097, 4096}, {1, 20000000}};
    TempFolder folder;
    for (const Case& c : cases) {
        WriteAll(folder / "big.bmp", BmpFile(c.width, c.height, 24, std::string(4000, '\x7f')));
        const long before = PeakMiB();
        EXPECT_FALSE(LoadWithin(folder / "big.bmp")) << c.width << "x" << c.height;
        EXPECT_FALSE(LoadWithin(folder / "big.bmp", {48, 48, PictureFit::Stretch})) << c.width << "x" << c.height;
        EXPECT_LT(PeakMiB() - before, 64) << c.width << "x" << c.height;
    }
}

// A file longer than any picture taken (here a sparse gigabyte behind a
// sound header) is refused by its size, before a byte of it is read.
TEST(PictureFile, AFileLargerThanAnyPictureIsNotRead) {
    TempFolder folder;
    const std::string path = folder / "original.bmp";
    WriteAll(path, Bmp24(16, 16, Pattern));
    fs::resize_file(path, 1ULL << 30);
    const long before = PeakMiB();
    EXPECT_FALSE(LoadWithin(path, {100, 100, PictureFit::Fill}));
    EXPECT_LT(PeakMiB() - before, 32);
}

// A stretched picture is loaded at the size the window draws it, scaled
// as the window scales it, so the player sees the same pixels.
TEST(PictureFile, StretchGivesWhatTheWindowWouldDraw) {
    TempFolder folder;
    const std::string bytes = Bmp24(300, 200, Pattern);
    WriteAll(folder / "cg.bmp", bytes);
    const auto p = LoadWithin(folder / "cg.bmp", {48, 48, PictureFit::Stretch});
    ASSERT_TRUE(p);
    ASSERT_EQ(p->width, 48);
    ASSERT_EQ(p->height, 48);
    const QImage drawn = QImage::fromData(reinterpret_cast<const uchar*>(bytes.data()), static_cast<int>(bytes.size()))
                             .convertToFormat(QImage::Format_RGB32)
                             .scaled(48, 48, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 48; ++x) {
            const QRgb c = drawn.pixel(x, y);
            EXPECT_EQ(p->At(x, y), RGB(qRed(c), qGreen(c), qBlue(c))) << x << "," << y;
        }
}

// The pages on a Host that decodes one large BMP for every picture of the
// game's folder, at the size each page asks for.
class LargePictureHost : public testing::ScriptedHost {
public:
    std::optional<Picture> LoadPicture(const std::string& path, PictureSize size = {}) override {
        if (path.find("/cg/") == std::string::npos) return ScriptedHost::LoadPicture(path, size);
        loads.push_back(path);
        return DecodeBitmap(bytes, size);
    }
    std::string bytes = Bmp24(1000, 1000, Pattern);
};

class DrawnSizeTest : public ::testing::Test {
protected:
    void SetUp() override {
        app.FormLoad(false);
        app.game.hero = testing::SampleHero();
        app.game.heroProgress = {1, 1, 0};
        ShowTown(app);
    }
    Control& C(const std::string& name) { return app.form[name]; }
    ScopedRandom random{7};
    LargePictureHost host;
    Form1 app{host};
};

TEST_F(DrawnSizeTest, TheTownKeepsItsOpponentsAtTheirImagesSize) {
    for (int i = 4; i <= 6; ++i) {
        const Picture& p = app.form.At("ImgS", i).picture;
        EXPECT_EQ(p.width, 48) << i;
        EXPECT_EQ(p.height, 48) << i;
    }
}

TEST_F(DrawnSizeTest, TheBattleReadsItsOpponentAtItsOwnSize) {
    app.Get<BattlePage>().StartBossFight();
    EXPECT_EQ(C("ImgBattle").picture.width, 120);
    EXPECT_EQ(C("ImgBattle").picture.height, 120);
    // The same file as the town's boss, scaled from the file, not from the
    // town's small copy.
    EXPECT_EQ(C("ImgBattle").picture, *DecodeBitmap(host.bytes, {120, 120, PictureFit::Stretch}));
}

TEST_F(DrawnSizeTest, TheStoryKeepsItsPictureAtItsImagesSize) {
    StartStory(app, 201);
    EXPECT_EQ(C("ImgStory").picture.width, 160);
    EXPECT_EQ(C("ImgStory").picture.height, 160);
}

}  // namespace
}  // namespace ostrel
