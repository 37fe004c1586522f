#include "ui/image/bitmap_file.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageReader>

#include <cmath>

#include "core/file_reader.h"

namespace ostrel {
namespace {

std::uint32_t U16(std::string_view b, std::size_t at) {
    return static_cast<std::uint8_t>(b[at]) | (static_cast<std::uint8_t>(b[at + 1]) << 8);
}
std::uint32_t U32(std::string_view b, std::size_t at) { return U16(b, at) | (U16(b, at + 2) << 16); }

// Whether an RLE4 or RLE8 stream from `at` writes every pixel: each row is
// filled, exactly, before it ends, and the file holds every code up to the
// end of the last row. Qt's decoder leaves the pixels a stream skips (a
// move, a row ended early, a stream cut short) as they were in memory, and
// it cuts a run that passes the end of a row short, reading the rest of the
// run's pixels as codes; so none of that is taken.
bool RunLengthDataWhole(std::string_view b, std::size_t at, std::int64_t width, std::int64_t rows, bool fourBits) {
    std::int64_t row = 0, x = 0;
    while (true) {
        if (at + 2 > b.size()) return false;
        const std::uint8_t count = static_cast<std::uint8_t>(b[at]);
        const std::uint8_t code = static_cast<std::uint8_t>(b[at + 1]);
        at += 2;
        if (count > 0) {
            if (x + count > width) return false;  // a run past the end of its row
            x += count;
        } else if (code == 0) {
            if (x < width) return false;  // a row ended early
            x = 0;
            if (++row == rows) return true;
        } else if (code == 1) {
            return row == rows - 1 && x == width;  // the end of the picture
        } else if (code == 2) {
            return false;  // a move right and down skips pixels
        } else {
            // `code` pixels written out, padded to a whole 16-bit word.
            if (x + code > width) return false;
            std::size_t bytes = fourBits ? (code + 1u) / 2u : code;
            bytes += bytes & 1u;
            if (at + bytes > b.size()) return false;
            at += bytes;
            x += code;
        }
    }
}

// Whether the bytes are a BMP whose header is sound, whose size is inside
// the limits and whose every pixel comes from the file. Qt's decoder reads a
// file cut short without a word and leaves the rows it never read as they
// were in memory; and it never goes back: pixel data that the header places
// inside its colour masks or its colour table is read from where those end,
// so its last rows are missing as well. Both are decided here, from the
// header and the file's size, before the decoder runs.
bool WholeBitmap(std::string_view b) {
    if (b.size() < 14 + 12 || b[0] != 'B' || b[1] != 'M') return false;
    const std::uint32_t dataAt = U32(b, 10);
    const std::uint32_t headerBytes = U32(b, 14);
    std::int64_t width = 0, height = 0;
    std::uint32_t bits = 0, compression = 0, colours = 0, colourBytes = 4, maskBytes = 0;
    if (headerBytes == 12) {  // the old OS/2 header: sizes of 16 bits, colours of three bytes
        width = static_cast<std::int16_t>(U16(b, 18));
        height = static_cast<std::int16_t>(U16(b, 20));
        bits = U16(b, 24);
        colourBytes = 3;
    } else if (headerBytes == 40 || headerBytes == 64 || headerBytes == 108 || headerBytes == 124) {
        // The headers Qt reads as they are meant; it reads any other size
        // as the old one.
        if (b.size() < 14 + headerBytes) return false;
        width = static_cast<std::int32_t>(U32(b, 18));
        height = static_cast<std::int32_t>(U32(b, 22));  // below zero: rows top down
        bits = U16(b, 28);
        compression = U32(b, 30);
        colours = U32(b, 46);
        // Colour masks follow the shorter headers; the longer ones hold them.
        if (compression == 3 && headerBytes < 108) maskBytes = 12;
    } else {
        return false;
    }
    if (height < 0) height = -height;
    if (width <= 0 || height <= 0 || width * height > kPicturePixelsMax) return false;
    // A picture of up to 8 bits has a colour table: as many colours as the
    // header names, or else as many as its bits can.
    if (bits <= 8) {
        if (colours == 0) colours = 1u << bits;
        if (colours > 256) return false;
    } else {
        colours = 0;
    }
    const std::int64_t tableEnd = 14 + std::int64_t{headerBytes} + maskBytes + std::int64_t{colours} * colourBytes;
    if (dataAt < tableEnd || dataAt > b.size()) return false;
    switch (compression) {
        case 0:    // plain rows
        case 3: {  // plain rows with colour masks
            if (compression == 0 ? bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32
                                 : bits != 16 && bits != 32)
                return false;
            const std::int64_t rowBytes = (width * bits + 31) / 32 * 4;
            return static_cast<std::int64_t>(b.size()) - dataAt >= rowBytes * height;
        }
        case 1: return bits == 8 && RunLengthDataWhole(b, dataAt, width, height, false);
        case 2: return bits == 4 && RunLengthDataWhole(b, dataAt, width, height, true);
        default: return false;  // JPEG or PNG inside a BMP, or masks Qt does not read: not the game's
    }
}

// The middle part of `image` with the proportions of `size`.
QImage CropToProportions(const QImage& image, QSize size) {
    const std::int64_t w = image.width(), h = image.height();
    if (w * size.height() > h * size.width()) {
        const int cropped = std::max(1, static_cast<int>(std::llround(static_cast<double>(h) * size.width() / size.height())));
        return image.copy(static_cast<int>((w - cropped) / 2), 0, cropped, static_cast<int>(h));
    }
    const int cropped = std::max(1, static_cast<int>(std::llround(static_cast<double>(w) * size.height() / size.width())));
    return image.copy(0, static_cast<int>((h - cropped) / 2), static_cast<int>(w), cropped);
}

}  // namespace

std::optional<Picture> DecodeBitmapOnto(std::string_view bytes, PictureSize size, QImage& canvas) {
    if (static_cast<std::int64_t>(bytes.size()) > kPictureFileBytesMax || !WholeBitmap(bytes)) return std::nullopt;
    QByteArray data = QByteArray::fromRawData(bytes.data(), static_cast<qsizetype>(bytes.size()));
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "bmp");
    reader.setDecideFormatFromContent(false);
    reader.setAllocationLimit(kPictureAllocationLimitMiB);
    if (!reader.read(&canvas) || canvas.isNull()) return std::nullopt;
    QImage image = canvas.convertToFormat(QImage::Format_RGB32);
    if (image.isNull()) return std::nullopt;

    const QSize target(size.width, size.height);
    if (size.fit != PictureFit::AsItIs && !target.isEmpty() && image.size() != target) {
        if (size.fit == PictureFit::Fill) image = CropToProportions(image, target);
        if (image.size() != target) image = image.scaled(target, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        if (image.isNull()) return std::nullopt;
    }
    Picture p = Picture::Blank(image.width(), image.height(), kWhite);
    for (int y = 0; y < image.height(); ++y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) p.Set(x, y, RGB(qRed(line[x]), qGreen(line[x]), qBlue(line[x])));
    }
    return p;
}

std::optional<Picture> DecodeBitmap(std::string_view bytes, PictureSize size) {
    QImage canvas;
    return DecodeBitmapOnto(bytes, size, canvas);
}

std::optional<Picture> LoadBitmapFile(const std::string& path, PictureSize size) {
    // A pipe, a device or a folder of that name is no picture, and opening
    // it does not wait; a file larger than any picture taken is not read.
    const PlainFileHead head = ReadPlainFileHead(path, static_cast<std::size_t>(kPictureFileBytesMax), true);
    if (head.status != PlainRead::Read) return std::nullopt;
    return DecodeBitmap(head.bytes, size);
}

}  // namespace ostrel
