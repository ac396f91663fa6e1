#pragma once
// The few kinds of control that Qt has no direct match for: a shape (rectangle
// or ellipse that reports mouse presses), a panel with a caption and a colour
// (which reports clicks), and an image control holding a persistent picture
// that can be drawn on and clicked.

#include <QColor>
#include <QImage>
#include <functional>
#include <QLabel>
#include <QGroupBox>
#include <QPushButton>
#include <QWidget>

namespace perciva {

class TShape : public QWidget {
    Q_OBJECT
public:
    enum class Kind { Rectangle, Ellipse };

    TShape(Kind kind, const QColor &fill, QWidget *parent);

    Kind kind() const { return kind_; }
    QColor fill() const { return fill_; }

signals:
    void mouseDown();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    Kind kind_;
    QColor fill_;
};

class TPanel : public QLabel {
    Q_OBJECT
public:
    TPanel(const QString &caption, const QColor &colour, QWidget *parent);

signals:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent *event) override;
};

class TImage : public QWidget {
    Q_OBJECT
public:
    explicit TImage(QWidget *parent);

    // The picture, drawn from the top-left corner at its own size and
    // clipped by the control. It persists between drawings.
    QImage &picture();
    const QImage &picture() const;
    void setPicture(const QImage &image);
    // A picture read only when it is first drawn or asked for: one on a tab
    // that is not shown at start costs the start nothing.
    void setPicture(std::function<QImage()> source);

signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    // Given the focus, Space, Enter or Return clicks it, and a focus frame
    // shows that it has the focus.
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    mutable QImage picture_;
    mutable std::function<QImage()> source_;
    bool pressed_ = false;
};

// A button that keeps a pressed look while its action runs (EXECUTE); a
// class of its own so that it can be announced as the push button it is.
class TPressButton : public QPushButton {
    Q_OBJECT
public:
    using QPushButton::QPushButton;
};

// The status line: one line of text saying what the last action did, for
// the eye and, through its accessible role, for a screen reader.
class TStatusLine : public QLabel {
    Q_OBJECT
public:
    explicit TStatusLine(QWidget *parent);
};

// A group box whose children are placed in its client area, below the title.
// The box draws its title and a one-pixel frame itself, so that its client
// area is all of it but the title's line and the frame: controls laid out for
// a thin frame fit whole, at the places the layout gives them.
class TGroupBox : public QGroupBox {
    Q_OBJECT
public:
    TGroupBox(const QString &title, QWidget *parent);
    QWidget *client() const { return client_; }
    // Place the box and lay its client area out at once (a hidden widget gets
    // no resize event until it is shown).
    void place(int left, int top, int width, int height);
    // The client area inside the box.
    QRect clientRect() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    int titleHeight() const;

    QWidget *client_;
};

} // namespace perciva
