#include "ui/qt/widgets.h"

#include <QAccessibleWidget>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

#include "ui/qt/exchange.h"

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

void TextBoxWidget::dragEnterEvent(QDragEnterEvent* e) {
    if (LocalFilesOf(e->mimeData()).isEmpty()) QLineEdit::dragEnterEvent(e);
    else e->ignore();  // on to the window
}

void TextBoxWidget::dragMoveEvent(QDragMoveEvent* e) {
    if (LocalFilesOf(e->mimeData()).isEmpty()) QLineEdit::dragMoveEvent(e);
    else e->ignore();
}

void TextBoxWidget::dropEvent(QDropEvent* e) {
    if (LocalFilesOf(e->mimeData()).isEmpty()) QLineEdit::dropEvent(e);
    else e->ignore();
}

ButtonWidget::ButtonWidget(QWidget* parent) : QPushButton(parent) {
    setAutoDefault(false);
    setFocusPolicy(Qt::TabFocus);
}

void ButtonWidget::keyPressEvent(QKeyEvent* e) {
    // Enter, Space and the arrows go on to the window, which presses the
    // focused button or moves the focus: the same actions a gamepad takes.
    switch (e->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Space:
        case Qt::Key_Left:
        case Qt::Key_Right:
        case Qt::Key_Up:
        case Qt::Key_Down:
            e->ignore();
            return;
        default:
            QPushButton::keyPressEvent(e);
    }
}

void ButtonWidget::keyReleaseEvent(QKeyEvent* e) {
    // Space pressed nothing on its way down here (see keyPressEvent).
    if (e->key() == Qt::Key_Space) {
        e->ignore();
        return;
    }
    QPushButton::keyReleaseEvent(e);
}

void ButtonWidget::paintEvent(QPaintEvent* e) {
    QPushButton::paintEvent(e);
    if (!hasFocus()) return;
    // A frame two x1 pixels thick, one pixel inside the edge.
    QPainter p(this);
    const int w = 2 * zoom_;
    const QRect r = rect().adjusted(zoom_, zoom_, -zoom_, -zoom_);
    const QColor mark(0, 90, 200);
    p.fillRect(QRect(r.left(), r.top(), r.width(), w), mark);
    p.fillRect(QRect(r.left(), r.bottom() - w + 1, r.width(), w), mark);
    p.fillRect(QRect(r.left(), r.top(), w, r.height()), mark);
    p.fillRect(QRect(r.right() - w + 1, r.top(), w, r.height()), mark);
}

namespace {
QAccessibleInterface* AccessibleRoles(const QString&, QObject* object) {
    if (auto* picture = qobject_cast<PictureWidget*>(object)) return new QAccessibleWidget(picture, picture->role());
    if (auto* shape = qobject_cast<ShapeWidget*>(object)) return new QAccessibleWidget(shape, QAccessible::Graphic);
    return nullptr;
}
}  // namespace

void InstallAccessibleRoles() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    QAccessible::installFactory(AccessibleRoles);
}

void PictureWidget::setImage(const QImage& image) {
    image_ = image;
    shown_ = QImage();
    update();
}

void PictureWidget::setStretch(bool stretch) {
    if (stretch == stretch_) return;
    stretch_ = stretch;
    shown_ = QImage();
    update();
}

void PictureWidget::setFrame(bool frame) {
    if (frame == frame_) return;
    frame_ = frame;
    shown_ = QImage();
    update();
}

void PictureWidget::setZoom(int zoom) {
    if (zoom == zoom_) return;
    zoom_ = zoom;
    shown_ = QImage();
    update();
}

void PictureWidget::resizeEvent(QResizeEvent* e) {
    shown_ = QImage();
    QWidget::resizeEvent(e);
}

const QImage& PictureWidget::shown() {
    if (!shown_.isNull() || image_.isNull()) return shown_;
    // The x1 picture: as it is, or stretched smoothly to the x1 inner size.
    QImage base = image_;
    if (stretch_) {
        const int frame = frame_ ? 2 * zoom_ : 0;
        const QSize inner((width() - frame) / zoom_, (height() - frame) / zoom_);
        if (inner.isEmpty()) return shown_;
        base = image_.scaled(inner, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    // Then each pixel repeated zoom times across and down.
    shown_ = zoom_ == 1 ? base : base.scaled(base.size() * zoom_, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    return shown_;
}

void PictureWidget::paintEvent(QPaintEvent*) {
    QPainter p(this);
    if (background_.alpha() > 0) p.fillRect(rect(), background_);
    // With a frame, the picture lies inside it: the widget is one x1 pixel
    // larger on each side than the control (see View::Apply).
    const int f = frame_ ? zoom_ : 0;
    const QRect inner = rect().adjusted(f, f, -f, -f);
    if (const QImage& image = shown(); !image.isNull()) p.drawImage(inner.topLeft(), image);
    if (frame_) {
        const QRect r = rect();
        p.fillRect(QRect(r.left(), r.top(), r.width(), f), Qt::black);
        p.fillRect(QRect(r.left(), r.bottom() - f + 1, r.width(), f), Qt::black);
        p.fillRect(QRect(r.left(), r.top(), f, r.height()), Qt::black);
        p.fillRect(QRect(r.right() - f + 1, r.top(), f, r.height()), Qt::black);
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
    // Drawn at x1, then each pixel repeated: a zoomed line or border is as
    // many pixels thick as the zoom.
    const QSize own(std::max(1, width() / zoom_), std::max(1, height() / zoom_));
    QImage x1(own, QImage::Format_ARGB32_Premultiplied);
    x1.fill(Qt::transparent);
    {
        QPainter p(&x1);
        if (line_) {
            p.setPen(QPen(border_, 1));
            p.drawLine(0, 0, own.width() - 1, own.height() - 1);
        } else {
            if (fill_.alpha() > 0) p.fillRect(x1.rect(), fill_);
            if (border_.alpha() > 0) {
                p.setPen(QPen(border_, 1));
                p.drawRect(x1.rect().adjusted(0, 0, -1, -1));
            }
        }
    }
    QPainter p(this);
    p.drawImage(QPoint(0, 0), zoom_ == 1 ? x1 : x1.scaled(own * zoom_, Qt::IgnoreAspectRatio, Qt::FastTransformation));
}

}  // namespace ostrel
