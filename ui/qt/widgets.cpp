#include "ui/qt/widgets.h"

#include <QMouseEvent>
#include <QPainter>

namespace ostrel {

void LabelWidget::setVertical(bool vertical) {
    vertical_ = vertical;
    update();
}

void LabelWidget::mousePressEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton) emit clicked();
    QLabel::mousePressEvent(e);
}

void LabelWidget::mouseDoubleClickEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton) emit doubleClicked();
    QLabel::mouseDoubleClickEvent(e);
}

void LabelWidget::mouseMoveEvent(QMouseEvent* e) {
    emit mouseMoved();
    QLabel::mouseMoveEvent(e);
}

void LabelWidget::paintEvent(QPaintEvent* e) {
    if (!vertical_) return QLabel::paintEvent(e);
    QPainter p(this);
    if (autoFillBackground()) p.fillRect(rect(), palette().window());
    p.setFont(font());
    p.setPen(palette().color(QPalette::WindowText));
    const QString t = text();
    const auto chars = t.toUcs4();
    if (chars.isEmpty()) return;
    // One cell per character, spread over the label's height, so the column
    // always fits the control exactly.
    const qreal cell = qreal(height()) / chars.size();
    for (int i = 0; i < chars.size(); ++i) {
        char32_t cp = chars[i];
        QString s = QString::fromUcs4(&cp, 1);
        QRectF r(0, i * cell, width(), cell);
        p.drawText(r, Qt::AlignHCenter | Qt::AlignVCenter, s);
    }
}

void PictureWidget::paintEvent(QPaintEvent*) {
    QPainter p(this);
    if (background_.alpha() > 0) p.fillRect(rect(), background_);
    // With a frame, the picture lies inside it: the widget is one pixel
    // larger on each side than the control (see View::Apply).
    const QRect inner = frame_ ? rect().adjusted(1, 1, -1, -1) : rect();
    if (!image_.isNull()) {
        p.setRenderHint(QPainter::SmoothPixmapTransform, stretch_);
        if (stretch_) p.drawImage(inner, image_);
        else p.drawImage(inner.topLeft(), image_);
    }
    if (frame_) {
        p.setPen(QPen(Qt::black, 1));
        p.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}

void PictureWidget::mousePressEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton) emit clicked();
    QWidget::mousePressEvent(e);
}

void PictureWidget::mouseDoubleClickEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton) emit doubleClicked();
    QWidget::mouseDoubleClickEvent(e);
}

void ShapeWidget::paintEvent(QPaintEvent*) {
    QPainter p(this);
    if (line_) {
        p.setPen(QPen(border_, 1));
        p.drawLine(0, 0, width() - 1, height() - 1);
        return;
    }
    if (fill_.alpha() > 0) p.fillRect(rect(), fill_);
    if (border_.alpha() > 0) {
        p.setPen(QPen(border_, 1));
        p.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}

}  // namespace ostrel
