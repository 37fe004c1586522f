// The widgets the view builds for the form model's controls.
#pragma once

#include <QAccessible>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>

namespace ostrel {

// A label that reports clicks, double clicks and mouse moves, and can draw
// its text in vertical writing (characters stacked top to bottom).
class LabelWidget : public QLabel {
    Q_OBJECT
public:
    explicit LabelWidget(QWidget* parent) : QLabel(parent) {}
    void setVertical(bool vertical);

signals:
    void clicked();
    void doubleClicked();
    void mouseMoved();

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void paintEvent(QPaintEvent* e) override;

private:
    bool vertical_ = false;
};

// A command button. It takes the keyboard only by Tab, the arrows or a
// gamepad (a click leaves the keyboard where it was), and then wears a
// thick frame, so a player who moves by the keyboard sees which button a
// key presses. Enter, Space and the arrows go on to the window, which
// presses it or moves the focus (View::PressFocused, View::MoveFocus).
class ButtonWidget : public QPushButton {
    Q_OBJECT
public:
    explicit ButtonWidget(QWidget* parent);
    void setZoom(int zoom) {
        zoom_ = zoom;
        update();
    }

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;
    void paintEvent(QPaintEvent* e) override;

private:
    int zoom_ = 1;
};

// A text box. Files dragged over it are not typed in as their names: they
// go on to the window, which receives them (MainWindow::dropEvent).
class TextBoxWidget : public QLineEdit {
    Q_OBJECT
public:
    explicit TextBoxWidget(QWidget* parent) : QLineEdit(parent) {}

protected:
    void dragEnterEvent(QDragEnterEvent* e) override;
    void dragMoveEvent(QDragMoveEvent* e) override;
    void dropEvent(QDropEvent* e) override;
};

// Images, picture boxes and pages: a background colour and a picture, drawn
// at its own size or stretched to the control. A frame is drawn around the
// picture, never over it. Zoomed, each pixel of the x1 picture becomes a
// block of zoom x zoom pixels of one colour: never blurred.
class PictureWidget : public QWidget {
    Q_OBJECT
public:
    explicit PictureWidget(QWidget* parent) : QWidget(parent) {}
    void setImage(const QImage& image);
    void setStretch(bool stretch);
    void setBackground(const QColor& c) { background_ = c; update(); }
    void setFrame(bool frame);
    void setZoom(int zoom);
    // The picture as it is drawn inside the frame, zoomed.
    const QImage& shown();
    // What a screen reader calls it: a page (a pane) or a picture.
    void setRole(QAccessible::Role role) { role_ = role; }
    QAccessible::Role role() const { return role_; }

signals:
    void clicked();
    void doubleClicked();

protected:
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;

    void resizeEvent(QResizeEvent* e) override;

private:
    QImage image_;
    QImage shown_;  // made on demand from image_, zoom_ and the size
    bool stretch_ = false;
    bool frame_ = false;
    int zoom_ = 1;
    QColor background_ = Qt::transparent;
    QAccessible::Role role_ = QAccessible::Graphic;
};

// Shapes (filled rectangles with a border) and lines, drawn at x1 and
// repeated pixel by pixel when zoomed.
class ShapeWidget : public QWidget {
    Q_OBJECT
public:
    explicit ShapeWidget(QWidget* parent, bool line) : QWidget(parent), line_(line) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    void setColours(const QColor& fill, const QColor& border) {
        fill_ = fill;
        border_ = border;
        update();
    }
    void setZoom(int zoom) {
        zoom_ = zoom;
        update();
    }

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    bool line_;
    int zoom_ = 1;
    QColor fill_ = Qt::transparent;
    QColor border_ = Qt::black;
};

// Lets a screen reader tell pages, pictures and shapes apart (Qt names
// any plain widget a "client"). Once per program.
void InstallAccessibleRoles();

}  // namespace ostrel
