#include "ui/image/bitmap_file.h"

#include <QImage>
#include <QString>

namespace ostrel {

std::optional<Picture> LoadBitmapFile(const std::string& path, int fillWidth, int fillHeight) {
    QImage image;
    if (!image.load(QString::fromStdString(path))) return std::nullopt;
    image = image.convertToFormat(QImage::Format_RGB32);
    if (fillWidth > 0 && fillHeight > 0 && !image.isNull() && image.size() != QSize(fillWidth, fillHeight)) {
        image = image.scaled(fillWidth, fillHeight, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
        image = image.copy((image.width() - fillWidth) / 2, (image.height() - fillHeight) / 2, fillWidth, fillHeight);
    }
    if (image.isNull() || image.width() <= 0 || image.height() <= 0) return std::nullopt;
    Picture p = Picture::Blank(image.width(), image.height(), kWhite);
    for (int y = 0; y < image.height(); ++y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            p.Set(x, y, RGB(qRed(line[x]), qGreen(line[x]), qBlue(line[x])));
    }
    return p;
}

}  // namespace ostrel
