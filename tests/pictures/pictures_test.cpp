// The pictures the game loads by name, and the renderer that makes them from
// the SVG sources.

#include <gtest/gtest.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QCryptographicHash>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QMap>
#include <QtCore/QProcess>
#include <QtCore/QSet>
#include <QtCore/QTemporaryDir>
#include <QtCore/QXmlStreamReader>
#include <QtGui/QImage>

#include <set>
#include <string>
#include <vector>

#include "core/random.h"
#include "core/records.h"
#include "world/opponents.h"

namespace ostrel {
namespace {

// These three paths are fixed when the test is built. Rendered bitmaps are looked for under
// kBuildDir, the SVG sources under kSourceDir's content/pictures, and kRender is the program that
// Render runs.
const QString kBuildDir = QStringLiteral(OSTREL_BUILD_DIR);
const QString kSourceDir = QStringLiteral(OSTREL_SOURCE_DIR);
const QString kRender = QStringLiteral(OSTREL_RENDER);

// QString::fromStdString reads the bytes as UTF-8, so names such as 洗礼屋.bmp reach the file system
// intact.
QString Q(const std::string& s) { return QString::fromStdString(s); }

// Bits per pixel from a BMP file's own header (QImage widens 24-bit BMPs to
// 32 bits when it loads them, so its depth cannot tell), or -1 when the file
// is not a BMP.
int BmpBitsPerPixel(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return -1;
    // A BMP keeps its bit count in the two bytes at offsets 28 and 29: a 14-byte file header, then
    // the info header's size, width, height and planes. A file shorter than 30 bytes, or one not
    // starting with "BM", gives -1.
    const QByteArray head = file.read(30);
    if (head.size() < 30 || !head.startsWith("BM")) return -1;
    // The count is little-endian. For example, bytes 0x18 0x00 give 24.
    return static_cast<unsigned char>(head[28]) | (static_cast<unsigned char>(head[29]) << 8);
}

// Says what is wrong with a rendered 24-bit BMP, or nothing when it is right.
std::string BmpProblem(const QString& path, QSize expected) {
    // Checks run in order: exists, 24 bits in the header, decodes, size. Only the first failing
    // reason is returned, and an empty string means right, which the tests compare with "".
    if (!QFileInfo::exists(path)) return "missing";
    const int bits = BmpBitsPerPixel(path);
    // When the header cannot be read, bits is -1 and the message shows it.
    if (bits != 24) return "not a 24-bit BMP (bits per pixel " + std::to_string(bits) + ")";
    const QImage image(path);
    if (image.isNull()) return "does not decode";
    if (image.size() != expected) {
        return "size " + std::to_string(image.width()) + "x" + std::to_string(image.height());
    }
    return {};
}

// Every distinct picture the opponent catalogue names, and the kinds that
// have a name but no picture (which would fight from a blank frame).
struct CataloguePictures {
    // A set, so an opponent picture shared by several kinds is checked once.
    std::set<std::string> files;
    std::vector<Long> namedWithoutPicture;
};

CataloguePictures CollectCataloguePictures() {
    ScopedRandom seeded;  // kinds 225 and 241 draw random numbers
    CataloguePictures out;
    Game game;
    // Every kind is built against the one shared game. A kind with a picture file, after trimming,
    // adds that file. A kind with no picture but a non-blank name is recorded as a fault. A kind
    // with neither is ignored.
    auto visit = [&](Long kind) {
        const Combatant c = MakeOpponent(game, kind);
        const std::string picture = TrimText(c.pictureFile);
        if (!picture.empty()) {
            out.files.insert(picture);
        } else if (!TrimText(c.name).empty()) {
            out.namedWithoutPicture.push_back(kind);
        }
    };
    // Only these three ranges are visited: 101–111, 200–266 and 300–366. Kinds outside them are
    // not checked here.
    for (Long kind = 101; kind <= 111; ++kind) visit(kind);
    for (Long kind = 200; kind <= 266; ++kind) visit(kind);
    for (Long kind = 300; kind <= 366; ++kind) visit(kind);
    // This is set after the loops have run, so 366 is seen once in each form. If both forms share
    // a file, the set keeps one copy.
    game.heroProgress.bossWins = 1;  // the last boss's second form
    visit(366);
    return out;
}

TEST(Pictures, EveryOpponentPictureIsRenderedAt160By160In24Bits) {
    const CataloguePictures catalogue = CollectCataloguePictures();
    ASSERT_FALSE(catalogue.files.empty()) << "the catalogue named no pictures at all";
    // gtest builds the message only when the expectation fails, so front() is read only when the
    // list has at least one kind.
    EXPECT_TRUE(catalogue.namedWithoutPicture.empty())
        << "first opponent with a name but no picture: kind " << catalogue.namedWithoutPicture.front();

    // A copy, so the two pictures that no opponent names can be added. If the catalogue names them
    // too, the set absorbs the duplicate.
    std::set<std::string> files = catalogue.files;
    files.insert("洗礼屋.bmp");  // the baptism office
    files.insert("影.bmp");      // the story's shadow
    for (const std::string& name : files) {
        // Every picture here, opponent or not, must be exactly 160 by 160 under build/cg.
        const std::string problem = BmpProblem(kBuildDir + "/cg/" + Q(name), QSize(160, 160));
        EXPECT_EQ(problem, "") << "cg/" << name;
    }
}

TEST(Pictures, PortraitsRivalsDoorAndIconAreRendered) {
    struct Case {
        const char* file;
        int side;
    } cases[] = {
        {"hero0.bmp", 100}, {"hero1.bmp", 100},  {"hero2.bmp", 100},  {"hero3.bmp", 100},
        {"hero4.bmp", 100}, {"hero5.bmp", 100},  {"rival1.bmp", 160}, {"rival2.bmp", 160},
        {"rival3.bmp", 160}, {"door.bmp", 160}, {"icon.bmp", 64},
    };
    // Portraits are 100 pixels square, rivals and the door 160, and the icon 64.
    for (const Case& c : cases) {
        const std::string problem =
            BmpProblem(kBuildDir + "/pics/" + QString::fromUtf8(c.file), QSize(c.side, c.side));
        EXPECT_EQ(problem, "") << "pics/" << c.file;
    }
    // The icon is also expected as a PNG of the same size. QImage picks the decoder from the file,
    // so this checks only that it decodes and its size.
    const QImage icon(kBuildDir + "/pics/icon.png");
    ASSERT_FALSE(icon.isNull()) << "pics/icon.png";
    EXPECT_EQ(icon.size(), QSize(64, 64));
}

// The bitmaps made from the current sources (a bitmap left behind by a
// renamed source is not the game's any more).
QStringList RenderedBitmaps() {
    // The list comes from the sources, not from the build folder. A bitmap whose source is gone is
    // left out, and a source whose bitmap is missing still yields a path that later fails to load.
    QStringList out;
    const struct {
        const char* source;
        const char* rendered;
    } folders[] = {{"cg", "cg"}, {"ui", "pics"}};
    for (const auto& f : folders) {
        const QDir sources(kSourceDir + "/content/pictures/" + QString::fromUtf8(f.source));
        for (const QString& name : sources.entryList({QStringLiteral("*.svg")}, QDir::Files, QDir::Name)) {
            // completeBaseName drops only the last suffix. For example, a.b.svg becomes a.b.bmp.
            out << kBuildDir + "/" + QString::fromUtf8(f.rendered) + "/" + QFileInfo(name).completeBaseName() +
                       ".bmp";
        }
    }
    return out;
}

// The game's pictures are black, white and one grey: any pixel with colour
// in it means a source used a forbidden colour.
TEST(Pictures, RenderedPicturesHoldNoColour) {
    const QStringList files = RenderedBitmaps();
    ASSERT_FALSE(files.isEmpty());
    for (const QString& path : files) {
        // Converting to RGB888 gives three bytes per pixel whatever the file's own format. A
        // missing or unreadable file converts to a null image.
        const QImage image = QImage(path).convertToFormat(QImage::Format_RGB888);
        if (image.isNull()) {
            ADD_FAILURE() << "cannot read " << path.toStdString();
            continue;
        }
        int coloured = 0;
        QPoint first;
        for (int y = 0; y < image.height(); ++y) {
            const uchar* line = image.constScanLine(y);
            for (int x = 0; x < image.width(); ++x) {
                const uchar* p = line + 3 * x;
                // Grey means all three channels are equal. For example, 128,128,128 passes and
                // 128,128,129 counts as colour.
                if (p[0] != p[1] || p[1] != p[2]) {
                    // The total is counted, but only the first coloured pixel's position is kept
                    // for the message.
                    if (coloured++ == 0) first = QPoint(x, y);
                }
            }
        }
        EXPECT_EQ(coloured, 0) << path.toStdString() << " first at " << first.x() << "," << first.y();
    }
}

// Two file names with the same picture would mean a copied placeholder.
TEST(Pictures, NoTwoRenderedPicturesAreIdentical) {
    // Maps each picture's digest to a path that had it.
    QMap<QByteArray, QString> seen;
    for (const QString& path : RenderedBitmaps()) {
        const QImage image = QImage(path).convertToFormat(QImage::Format_RGB888);
        if (image.isNull()) {
            ADD_FAILURE() << "cannot read " << path.toStdString();
            continue;
        }
        QCryptographicHash hash(QCryptographicHash::Sha256);
        for (int y = 0; y < image.height(); ++y) {
            // Only 3 × width bytes of each scan line are hashed. Qt pads lines to a multiple of
            // four bytes, so a 5-pixel line holds 16 bytes, of which 15 are pixels. The padding is
            // not part of the picture.
            hash.addData(QByteArrayView(reinterpret_cast<const char*>(image.constScanLine(y)),
                                        3 * image.width()));
        }
        const QByteArray key = hash.result();
        EXPECT_FALSE(seen.contains(key))
            << path.toStdString() << " looks exactly like " << seen.value(key).toStdString();
        // Inserting replaces any earlier path for the same digest, so a third copy is reported
        // against the second.
        seen.insert(key, path);
    }
}

// ---- The SVG sources: only what Qt's SVG Tiny renderer draws faithfully,
// and the shared frame and palette.

struct SvgCheck {
    QStringList problems;
    void Add(const QString& s) { problems << s; }
};

// These are the only element names accepted. Anything else, such as text or linearGradient, is a
// problem.
const QSet<QString> kElements = {"svg",  "rect",     "circle",  "ellipse", "line", "polyline",
                                 "polygon", "path", "g",       "defs",    "use"};
// Attributes are matched by local name, so xlink:href counts as href. The style attribute is
// absent, which catches paints hidden in CSS.
const QSet<QString> kAttributes = {
    "xmlns", "width", "height", "viewBox", "x", "y", "rx", "ry", "cx", "cy", "r",
    "x1", "y1", "x2", "y2", "points", "d", "id", "href", "fill", "stroke", "stroke-width",
    "stroke-linecap", "stroke-linejoin", "fill-rule", "transform", "version"};
// Paints are compared as exact strings. "#FFFFFF", "#fff" and "black" are all refused.
const QSet<QString> kPaints = {"#000000", "#ffffff", "#808080", "none"};

// The file is read once as a stream of XML tokens. Every problem is collected rather than stopping
// at the first, so one run reports them all. framed asks for the closing frame rectangle.
SvgCheck CheckSvg(const QString& path, int side, bool framed) {
    SvgCheck check;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        check.Add("cannot open");
        return check;
    }
    QXmlStreamReader xml(&file);
    // depth counts open elements: the root <svg> sits at 1 and its direct children at 2.
    int depth = 0;
    bool sawComment = false;
    bool sawFirstChild = false;
    QString lastTopLevel;  // the last element directly under <svg>, as written
    while (!xml.atEnd()) {
        xml.readNext();
        // The naming comment counts only inside <svg> and before any top-level element at all,
        // <defs> included, because lastTopLevel is set for every child.
        if (xml.isComment() && depth == 1 && !sawFirstChild && lastTopLevel.isEmpty()) sawComment = true;
        // An end tag lowers depth and then falls through to the continue below. Only start tags
        // are checked.
        if (xml.isEndElement()) --depth;
        if (!xml.isStartElement()) continue;
        ++depth;
        const QString name = xml.name().toString();
        const QXmlStreamAttributes attrs = xml.attributes();
        if (!kElements.contains(name)) check.Add("element <" + name + ">");
        for (const QXmlStreamAttribute& a : attrs) {
            const QString attr = a.qualifiedName().toString().section(':', -1);
            if (!kAttributes.contains(attr)) check.Add("attribute " + a.qualifiedName().toString());
            if ((attr == "fill" || attr == "stroke") && !kPaints.contains(a.value().toString())) {
                check.Add(attr + "=\"" + a.value().toString() + "\"");
            }
            // A reference must point inside the same file. For example, "#d" passes and
            // "other.svg#d" does not.
            if (attr == "href" && !a.value().startsWith('#')) check.Add("outside reference " + a.value().toString());
        }
        if (depth == 1) {
            const QString size = QString::number(side);
            // The root's size is compared as text. For side 160 it needs width="160", height="160"
            // and viewBox "0 0 160 160" exactly, so "160.0" fails.
            if (name != "svg" || attrs.value("width") != size || attrs.value("height") != size ||
                attrs.value("viewBox") != "0 0 " + size + " " + size) {
                check.Add("canvas is not " + size + "x" + size);
            }
        } else if (depth == 2) {
            // The element as written: its name, then each attribute as name=value joined by
            // spaces, in file order. The frame check compares this string, so attribute order
            // matters there.
            QString written = name;
            for (const QXmlStreamAttribute& a : attrs) {
                written += " " + a.qualifiedName().toString() + "=" + a.value().toString();
            }
            // A <defs> block draws nothing, so the background must come first
            // among the elements that do.
            if (!sawFirstChild && name != "defs") {
                sawFirstChild = true;
                // x and y compare as numbers, so "0.0" passes; a missing x or y reads as 0 and
                // passes too. Width, height and fill compare as text.
                if (name != "rect" || attrs.value("x").toDouble() != 0 || attrs.value("y").toDouble() != 0 ||
                    attrs.value("width") != QString::number(side) ||
                    attrs.value("height") != QString::number(side) || attrs.value("fill") != QLatin1String("#ffffff")) {
                    check.Add("first element is not the white background");
                }
            }
            // Overwritten for every top-level element, so after the loop it holds the last one.
            lastTopLevel = written;
        }
    }
    // For example, a file cut off before </svg> is reported here.
    if (xml.hasError()) check.Add("XML error: " + xml.errorString());
    if (!sawComment) check.Add("no comment naming the subject before the first element");
    if (framed) {
        // Each frame's stroke reaches the canvas edge. For 100: 1.5 − 1.5 = 0 and 1.5 + 97 + 1.5 =
        // 100. For 160: 2 − 2 = 0 and 2 + 156 + 2 = 160. Any side other than 100 gets the 160
        // form.
        const QString frame = side == 100
            ? "rect x=1.5 y=1.5 width=97 height=97 fill=none stroke=#000000 stroke-width=3"
            : "rect x=2 y=2 width=156 height=156 fill=none stroke=#000000 stroke-width=4";
        if (lastTopLevel != frame) check.Add("last element is not the frame: " + lastTopLevel);
    }
    return check;
}

TEST(PictureSources, FollowTheSharedStyle) {
    struct Folder {
        const char* dir;
    } folders[] = {{"cg"}, {"ui"}};
    int checked = 0;
    for (const Folder& f : folders) {
        const QDir dir(kSourceDir + "/content/pictures/" + QString::fromUtf8(f.dir));
        for (const QString& name : dir.entryList({QStringLiteral("*.svg")}, QDir::Files, QDir::Name)) {
            const QString base = QFileInfo(name).completeBaseName();
            const bool icon = QString::fromUtf8(f.dir) == "ui" && base == "icon";
            const bool portrait = QString::fromUtf8(f.dir) == "ui" && base.startsWith("hero");
            // ui/icon is 64 and unframed, and ui/hero* is 100 and framed. Every other source is
            // 160 and framed, including the ui rivals and door.
            const SvgCheck check = CheckSvg(dir.filePath(name), icon ? 64 : portrait ? 100 : 160, !icon);
            EXPECT_TRUE(check.problems.isEmpty())
                << f.dir << "/" << name.toStdString() << ": " << check.problems.join("; ").toStdString();
            ++checked;
        }
    }
    // A count of zero means kSourceDir found no sources, which would otherwise pass unnoticed.
    EXPECT_GT(checked, 0) << "no picture sources found under " << kSourceDir.toStdString();
}

TEST(PictureSources, CheckerCatchesBrokenRules) {
    // The style check above is only worth something if it objects to faults.
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    const QString bg = R"(<rect x="0" y="0" width="160" height="160" fill="#ffffff"/>)";
    const QString frame = R"(<rect x="2" y="2" width="156" height="156" fill="none" stroke="#000000" stroke-width="4"/>)";
    const QString head = R"(<svg xmlns="http://www.w3.org/2000/svg" width="160" height="160" viewBox="0 0 160 160">)";
    struct Case {
        const char* label;
        QString body;
        bool ok;
    } cases[] = {
        {"good", head + "<!-- A dot. -->" + bg + R"(<circle cx="80" cy="80" r="9" fill="#000000"/>)" + frame + "</svg>", true},
        {"colour", head + "<!-- A dot. -->" + bg + R"(<circle cx="80" cy="80" r="9" fill="#ff0000"/>)" + frame + "</svg>", false},
        {"text", head + "<!-- A word. -->" + bg + R"(<text x="9" y="9">a</text>)" + frame + "</svg>", false},
        {"style", head + "<!-- A dot. -->" + bg + R"(<circle cx="80" cy="80" r="9" style="fill:#000"/>)" + frame + "</svg>", false},
        {"no frame", head + "<!-- A dot. -->" + bg + R"(<circle cx="80" cy="80" r="9"/>)" + "</svg>", false},
        {"no background", head + "<!-- A dot. -->" + R"(<circle cx="80" cy="80" r="9"/>)" + frame + "</svg>", false},
        {"no comment", head + bg + frame + "</svg>", false},
        {"wrong canvas", R"(<svg xmlns="http://www.w3.org/2000/svg" width="150" height="160" viewBox="0 0 160 160">)" +
                             QString("<!-- A dot. -->") + bg + frame + "</svg>", false},
        {"defs first", head + "<!-- A dot. -->" + R"(<defs><circle id="d" r="9" fill="#000000"/></defs>)" + bg +
                           R"(<use href="#d" x="80" y="80"/>)" + frame + "</svg>", true},
        {"outside reference", head + "<!-- A dot. -->" + bg + R"(<use href="other.svg#d"/>)" + frame + "</svg>", false},
        {"gradient", head + "<!-- A dot. -->" + bg + R"(<defs><linearGradient id="a"/></defs>)" + frame + "</svg>", false},
    };
    for (const Case& c : cases) {
        // Every case reuses the same file. Truncate keeps a shorter body from inheriting the tail
        // of a longer one.
        const QString path = tmp.filePath(QStringLiteral("case.svg"));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(c.body.toUtf8());
        file.close();
        EXPECT_EQ(CheckSvg(path, 160, true).problems.isEmpty(), c.ok) << c.label;
    }
}

// ---- The renderer itself.

struct RenderResult {
    // -1 is kept when the program timed out or crashed.
    int exitCode = -1;
    QString errors;
};

RenderResult Render(const QStringList& args) {
    QProcess process;
    process.start(kRender, args);
    RenderResult run;
    // A program that fails to start also makes waitForFinished return false, so it is reported as
    // "did not finish". Killing and waiting again keeps a hung renderer from outliving the test.
    if (!process.waitForFinished(60000)) {
        process.kill();
        process.waitForFinished();
        run.errors = QStringLiteral("did not finish");
        return run;
    }
    // A crash reads as -1, whatever exitCode() would hold.
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    // Only standard error is kept, to explain a failed run.
    run.errors = QString::fromUtf8(process.readAllStandardError());
    return run;
}

class Renderer : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(tmp_.isValid()); }
    // A failed open is recorded but the path is still returned. QFile closes the file when it goes
    // out of scope.
    QString Write(const QString& name, const QByteArray& text) {
        const QString path = tmp_.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
        return path;
    }
    // This names a path in the temporary folder without creating anything, for outputs the
    // renderer must write or must not.
    QString Path(const QString& name) const { return tmp_.filePath(name); }

    // No background of its own: what is not drawn must come out white.
    const QByteArray square_ =
        R"(<svg xmlns="http://www.w3.org/2000/svg" width="40" height="20" viewBox="0 0 40 20">)"
        R"(<rect x="20" y="0" width="20" height="20" fill="#000000"/></svg>)";

private:
    // QTemporaryDir removes the folder and everything written into it when the fixture ends.
    QTemporaryDir tmp_;
};

TEST_F(Renderer, MakesA24BitBmpOnWhiteAtTheOwnSizeOrScaled) {
    const QString svg = Write(QStringLiteral("四角.svg"), square_);
    struct Case {
        QStringList extra;
        int scale;
    } cases[] = {{{}, 1}, {{QStringLiteral("--scale"), QStringLiteral("3")}, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scale);
        // The subfolder 出力 does not exist beforehand, so an exit code of 0 means the renderer
        // created it. The Japanese names test non-ASCII paths.
        const QString out = Path(QStringLiteral("出力/四角%1.bmp").arg(c.scale));
        const RenderResult run = Render(QStringList{svg, out} << c.extra);
        ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
        EXPECT_EQ(BmpBitsPerPixel(out), 24);
        const QImage image(out);
        ASSERT_EQ(image.size(), QSize(40 * c.scale, 20 * c.scale));
        // The left half is never drawn and must come out white, while the right half is the black
        // rect. At scale 3 the points are (6,30) and (90,30) in a 120 by 60 image.
        EXPECT_EQ(image.pixel(2 * c.scale, 10 * c.scale), qRgb(255, 255, 255));
        EXPECT_EQ(image.pixel(30 * c.scale, 10 * c.scale), qRgb(0, 0, 0));
    }
}

TEST_F(Renderer, RefusesBadInputWithoutWritingAnything) {
    const QString good = Write(QStringLiteral("good.svg"), square_);
    const QString broken = Write(QStringLiteral("broken.svg"), "<svg xmlns=\"http://www.w3.org/2000/svg\"");
    const QString huge = Write(QStringLiteral("huge.svg"),
                               R"(<svg xmlns="http://www.w3.org/2000/svg" width="900000" height="900000"/>)");
    struct Case {
        const char* label;
        QStringList args;
        QString out;
    } cases[] = {
        {"broken SVG", {broken, Path("a.bmp")}, Path("a.bmp")},
        {"missing SVG", {Path("none.svg"), Path("b.bmp")}, Path("b.bmp")},
        {"huge SVG", {huge, Path("c.bmp")}, Path("c.bmp")},
        {"unknown format", {good, Path("d.jpg")}, Path("d.jpg")},
        {"scale zero", {good, Path("e.bmp"), "--scale", "0"}, Path("e.bmp")},
        {"scale not a number", {good, Path("f.bmp"), "--scale", "x"}, Path("f.bmp")},
        {"scale too large", {good, Path("g.bmp"), "--scale", "1000"}, Path("g.bmp")},
        {"no output", {good}, Path("none")},
        {"sheet with a missing picture", {"--sheet", Path("h.png"), good, Path("none.bmp")}, Path("h.png")},
    };
    for (const Case& c : cases) {
        const RenderResult run = Render(c.args);
        EXPECT_NE(run.exitCode, 0) << c.label;
        EXPECT_FALSE(QFileInfo::exists(c.out)) << c.label;
    }
}

TEST_F(Renderer, SheetShowsEveryPictureAtItsOwnSize) {
    const QString svg = Write(QStringLiteral("四角.svg"), square_);
    const QString bmp = Path(QStringLiteral("四角.bmp"));
    ASSERT_EQ(Render({svg, bmp}).exitCode, 0);
    const QString sheet = Path(QStringLiteral("sheet.png"));
    const RenderResult run = Render({QStringLiteral("--sheet"), sheet, svg, bmp});
    ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
    const QImage image(sheet);
    ASSERT_FALSE(image.isNull());
    // Both squares, unscaled: count the fully black pixels.
    int black = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) black += image.pixel(x, y) == qRgb(0, 0, 0);
    }
    // Each 20 by 20 square gives 400 black pixels, so two give 800. A sheet at twice the size
    // would give 1600 per square and break the upper bound. The 400 pixels of slack are for
    // labels.
    const int squares = 2 * 20 * 20;
    EXPECT_GE(black, squares);
    EXPECT_LT(black, squares + 400) << "more black than two squares and their labels";
}

}  // namespace
}  // namespace ostrel

int main(int argc, char** argv) {
    // QCoreApplication is created before any test runs and lives for the whole run, while the
    // tests use QProcess and QImage.
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
