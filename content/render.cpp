// ostrel-render: turns the game's hand-drawn SVG pictures into the bitmaps the
// game loads, and draws contact sheets of them for review.
//
//   ostrel-render IN.svg OUT.(bmp|png) [--scale N]
//   ostrel-render --sheet OUT.png FILE...
//
// BMP output is always 24-bit, which is what the game's picture loader reads.
// Runs without a display (offscreen platform); never needs Widgets.

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QStringList>
#include <QtGui/QFont>
#include <QtGui/QFontMetrics>
#include <QtGui/QGuiApplication>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtSvg/QSvgRenderer>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>

namespace {

// A picture larger than this on either side is refused: a broken or hostile
// width attribute must not make us allocate gigabytes.
constexpr int kMaxSide = 8192;
constexpr double kMinScale = 0.1;
constexpr double kMaxScale = 16;

void Fail(const QString& message) { std::fprintf(stderr, "ostrel-render: %s\n", message.toUtf8().constData()); }

void Usage() {
    std::fprintf(stderr,
                 "usage: ostrel-render IN.svg OUT.(bmp|png) [--scale N]\n"
                 "       ostrel-render --sheet OUT.png FILE...\n");
}

// Renders an SVG at its own width x height times `scale` (below 1 for a look
// at how a picture reads small), antialiased, onto a
// transparent canvas. Returns nothing (after saying why) when it cannot.
std::optional<QImage> RenderSvg(const QString& path, double scale) {
    QSvgRenderer renderer(path);
    if (!renderer.isValid()) {
        Fail(QStringLiteral("cannot read SVG %1").arg(path));
        return std::nullopt;
    }
    const QSize own = renderer.defaultSize();
    if (own.width() <= 0 || own.height() <= 0) {
        Fail(QStringLiteral("%1 has no width and height").arg(path));
        return std::nullopt;
    }
    // Both sides are checked before scaling so the products cannot overflow.
    const bool fits = own.width() <= kMaxSide && own.height() <= kMaxSide && own.width() * scale <= kMaxSide &&
                      own.height() * scale <= kMaxSide;
    const QSize size =
        fits ? QSize(std::max(1, qRound(own.width() * scale)), std::max(1, qRound(own.height() * scale))) : QSize();
    if (!fits) {
        Fail(QStringLiteral("%1 is too large (%2x%3 at scale %4)")
                 .arg(path)
                 .arg(own.width())
                 .arg(own.height())
                 .arg(scale));
        return std::nullopt;
    }
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    if (image.isNull()) {
        Fail(QStringLiteral("out of memory for %1").arg(path));
        return std::nullopt;
    }
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(image.size())));
    painter.end();
    return image;
}

// The same picture flattened onto white, as a BMP or screen shows it.
QImage OnWhite(const QImage& image) {
    QImage flat(image.size(), QImage::Format_RGB888);
    flat.fill(Qt::white);
    QPainter painter(&flat);
    painter.drawImage(0, 0, image);
    painter.end();
    return flat;
}

bool Save(const QImage& image, const QString& out) {
    const QString suffix = QFileInfo(out).suffix().toLower();
    const QString dir = QFileInfo(out).absolutePath();
    if (!QDir().mkpath(dir)) {
        Fail(QStringLiteral("cannot make folder %1").arg(dir));
        return false;
    }
    bool ok = false;
    if (suffix == QLatin1String("bmp")) {
        ok = OnWhite(image).save(out, "BMP");
    } else if (suffix == QLatin1String("png")) {
        ok = image.save(out, "PNG");
    } else {
        Fail(QStringLiteral("output must end in .bmp or .png: %1").arg(out));
        return false;
    }
    if (!ok) Fail(QStringLiteral("cannot write %1").arg(out));
    return ok;
}

int RenderOne(const QStringList& args) {
    QString in;
    QString out;
    double scale = 1;
    for (int i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        if (a == QLatin1String("--scale")) {
            if (i + 1 >= args.size()) {
                Usage();
                return 2;
            }
            bool ok = false;
            scale = args[++i].toDouble(&ok);
            if (!ok || !(scale >= kMinScale && scale <= kMaxScale)) {
                Fail(QStringLiteral("--scale takes a number from %1 to %2").arg(kMinScale).arg(kMaxScale));
                return 2;
            }
        } else if (in.isEmpty()) {
            in = a;
        } else if (out.isEmpty()) {
            out = a;
        } else {
            Usage();
            return 2;
        }
    }
    if (in.isEmpty() || out.isEmpty()) {
        Usage();
        return 2;
    }
    const std::optional<QImage> image = RenderSvg(in, scale);
    if (!image) return 1;
    return Save(*image, out) ? 0 : 1;
}

// A picture for the sheet: SVGs are rendered, bitmaps loaded as they are.
std::optional<QImage> LoadAny(const QString& path) {
    if (QFileInfo(path).suffix().toLower() == QLatin1String("svg")) return RenderSvg(path, 1);
    QImage image(path);
    if (image.isNull()) {
        Fail(QStringLiteral("cannot read picture %1").arg(path));
        return std::nullopt;
    }
    return image;
}

int Sheet(const QStringList& args) {
    if (args.size() < 2) {
        Usage();
        return 2;
    }
    const QString out = args[0];
    QList<QImage> images;
    QStringList names;
    QSize cell(0, 0);
    for (qsizetype i = 1; i < args.size(); ++i) {
        std::optional<QImage> image = LoadAny(args[i]);
        if (!image) return 1;  // a sheet that silently leaves a picture out hides the fault
        cell = cell.expandedTo(image->size());
        images.append(*image);
        names.append(QFileInfo(args[i]).fileName());
    }

    QFont font(QStringLiteral("IPAPGothic"));
    font.setPixelSize(13);
    const QFontMetrics metrics(font);
    constexpr int kPad = 12;
    const int labelHeight = metrics.height() + 4;
    const int cellW = std::max(cell.width(), 120) + kPad;
    const int cellH = cell.height() + labelHeight + kPad;
    const int columns = std::min<int>(images.size(), 6);
    const int rows = (images.size() + columns - 1) / columns;
    const int width = columns * cellW + kPad;
    const int height = rows * cellH + kPad;
    if (width > 4 * kMaxSide || height > 4 * kMaxSide) {
        Fail(QStringLiteral("sheet would be too large (%1x%2)").arg(width).arg(height));
        return 1;
    }

    QImage sheet(width, height, QImage::Format_RGB888);
    if (sheet.isNull()) {
        Fail(QStringLiteral("out of memory for the sheet"));
        return 1;
    }
    sheet.fill(QColor(0xd8, 0xd8, 0xd8));
    QPainter painter(&sheet);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    painter.setFont(font);
    painter.setPen(Qt::black);
    for (qsizetype i = 0; i < images.size(); ++i) {
        const int x = kPad + static_cast<int>(i % columns) * cellW;
        const int y = kPad + static_cast<int>(i / columns) * cellH;
        const QImage& image = images[i];
        // Each picture at its own size, centred in its cell above its name.
        const int ix = x + (cellW - kPad - image.width()) / 2;
        const int iy = y + (cell.height() - image.height());
        painter.drawImage(ix, iy, image);
        const QString label = metrics.elidedText(names[i], Qt::ElideMiddle, cellW - 2);
        painter.drawText(QRect(x - kPad / 2, y + cell.height() + 2, cellW, labelHeight),
                         Qt::AlignHCenter | Qt::AlignTop, label);
    }
    painter.end();
    if (!sheet.save(out, "PNG")) {
        Fail(QStringLiteral("cannot write %1").arg(out));
        return 1;
    }
    return 0;
}

// Qt warns on every start without a session runtime folder, which the build
// never has; that line would bury real messages in the build log.
void QuietHandler(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (message.startsWith(QLatin1String("QStandardPaths: XDG_RUNTIME_DIR"))) return;
    std::fprintf(stderr, "%s\n", message.toUtf8().constData());
    if (type == QtFatalMsg) std::abort();
}

}  // namespace

int main(int argc, char** argv) {
    // No display is needed or wanted: pictures are made during the build.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler(QuietHandler);
    QGuiApplication app(argc, argv);
    QStringList args = QCoreApplication::arguments();
    args.removeFirst();
    if (args.isEmpty()) {
        Usage();
        return 2;
    }
    if (args[0] == QLatin1String("--sheet")) return Sheet(args.mid(1));
    return RenderOne(args);
}
