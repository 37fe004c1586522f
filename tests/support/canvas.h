// Seeing pixels a decoder never wrote, in any build: Qt's image decoders
// write into the image they are given when it has the picture's size and
// format, so a picture decoded onto a canvas of zero bytes and onto one of
// 0xFF bytes differs exactly where the decoder left the canvas as it was.
#pragma once

#include <QImage>

#include <cstring>

namespace ostrel::testing {

// A canvas of `like`'s size and format, every byte `fill`.
inline QImage FilledCanvas(const QImage& like, unsigned char fill) {
    QImage canvas(like.size(), like.format());
    if (!canvas.isNull()) std::memset(canvas.bits(), fill, static_cast<std::size_t>(canvas.sizeInBytes()));
    return canvas;
}

// How many pixels of two decoded images differ (their colour index where
// they have a colour table); -1 when the two differ in size or format.
inline long DifferingPixels(const QImage& a, const QImage& b) {
    if (a.size() != b.size() || a.format() != b.format()) return -1;
    const bool indexed = a.format() == QImage::Format_Indexed8 || a.format() == QImage::Format_Mono ||
                         a.format() == QImage::Format_MonoLSB;
    long differing = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (indexed ? a.pixelIndex(x, y) != b.pixelIndex(x, y) : a.pixel(x, y) != b.pixel(x, y)) ++differing;
    return differing;
}

}  // namespace ostrel::testing
