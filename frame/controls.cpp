/*
 * Paints these simple controls and turns raw mouse and key events into their signals. A shape and
 * a panel signal as soon as a button goes down; an image waits for the release, or takes a key. An
 * image's picture may be given as a function, which the first paint or call of picture() runs and
 * discards. A group box keeps an inner widget fitted to the area its title and frame leave,
 * refitted when its size, font or style changes.
 */
#include "controls.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>
#include <QStyleOptionFocusRect>
#include <algorithm>
#include <utility>

namespace perciva {

TShape::TShape(Kind kind, const QColor &fill, QWidget *parent)
    : QWidget(parent), kind_(kind), fill_(fill)
{
}

void TShape::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    if (kind_ == Kind::Ellipse) {
        painter.setPen(QPen(Qt::black, 1));
        painter.setBrush(fill_);
        painter.setRenderHint(QPainter::Antialiasing);
        // The one-pixel outline reaches one pixel past the rectangle at the right and bottom, so a
        // 20 x 20 shape draws its ellipse in 19 x 19.
        painter.drawEllipse(rect().adjusted(0, 0, -1, -1));
        return;
    }
    // A one-pixel outline along the shape's own edge, then the fill inside:
    // whole pixels of the layout, so that on a scaled screen the outline
    // still covers the shape's first and last pixel exactly (a pen line
    // would stand half a pixel in).
    painter.fillRect(rect(), Qt::black);
    // A side of 2 pixels or less leaves nothing inside, and the shape is all outline.
    const QRect inside = rect().adjusted(1, 1, -1, -1);
    if (inside.isValid())
        painter.fillRect(inside, fill_);
    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        focus.rect = rect().adjusted(2, 2, -2, -2);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, this);
    }
}

void TShape::mousePressEvent(QMouseEvent *event)
{
    event->accept();
    emit mouseDown();
}

TPanel::TPanel(const QString &caption, const QColor &colour, QWidget *parent)
    : QLabel(caption, parent)
{
    setAlignment(Qt::AlignCenter);
    setFrameStyle(QFrame::Panel | QFrame::Raised);
    // A label paints no background of its own by default; without this the colour set below would
    // not show.
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, colour);
    setPalette(pal);
}

void TPanel::mousePressEvent(QMouseEvent *event)
{
    event->accept();
    emit clicked();
}

TStatusLine::TStatusLine(QWidget *parent) : QLabel(parent)
{
    setObjectName(QStringLiteral("statusLine"));
    // Left to guess, QLabel would render a message that looks like markup as rich text.
    setTextFormat(Qt::PlainText);
}

TImage::TImage(QWidget *parent) : QWidget(parent) {}

QImage &TImage::picture()
{
    // Goes through the const overload so that a waiting source is read first. Whoever draws into
    // the result calls update() afterwards; nothing here notices the change.
    return const_cast<QImage &>(std::as_const(*this).picture());
}

const QImage &TImage::picture() const
{
    // The source is emptied before it runs, so it runs once even if it throws, and a call of
    // picture() from inside it does not recurse.
    if (source_)
        picture_ = std::exchange(source_, nullptr)();
    return picture_;
}

void TImage::setPicture(const QImage &image)
{
    // A source still waiting would otherwise replace this image at the next picture().
    source_ = nullptr;
    picture_ = image;
    update();
}

void TImage::setPicture(std::function<QImage()> source)
{
    source_ = std::move(source);
    picture_ = QImage();
    update();
}

void TImage::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    if (const QImage &image = picture(); !image.isNull())
        painter.drawImage(0, 0, image);
    if (hasFocus()) {
        QStyleOptionFocusRect frame;
        frame.initFrom(this);
        frame.backgroundColor = palette().color(QPalette::Window);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &frame, &painter, this);
    }
}

void TImage::mousePressEvent(QMouseEvent *event)
{
    // Pressing another button while the left one is held also cancels the click.
    pressed_ = event->button() == Qt::LeftButton;
    event->accept();
}

void TImage::mouseReleaseEvent(QMouseEvent *event)
{
    // Dragging off the control before letting go gives no click.
    const bool click = pressed_ && event->button() == Qt::LeftButton && rect().contains(event->pos());
    pressed_ = false;
    event->accept();
    if (click)
        emit clicked();
}

void TImage::keyPressEvent(QKeyEvent *event)
{
    const int key = event->key();
    // Enter on the number pad carries the keypad modifier, so that one is let through; Ctrl+Space
    // goes to the base class.
    if ((key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter)
        && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        event->accept();
        // A held key's repeats are swallowed: one press, one click.
        if (!event->isAutoRepeat())
            emit clicked();
        return;
    }
    QWidget::keyPressEvent(event);
}

void TImage::focusInEvent(QFocusEvent *event)
{
    QWidget::focusInEvent(event);
    update();
}

void TImage::focusOutEvent(QFocusEvent *event)
{
    QWidget::focusOutEvent(event);
    update();
}

TGroupBox::TGroupBox(const QString &title, QWidget *parent)
    : QGroupBox(title, parent), client_(new QWidget(this))
{
}

void TGroupBox::place(int left, int top, int width, int height)
{
    setGeometry(left, top, width, height);
    client_->setGeometry(clientRect());
}

int TGroupBox::titleHeight() const { return title().isEmpty() ? 1 : fontMetrics().height(); }

QRect TGroupBox::clientRect() const
{
    const int top = titleHeight();
    // A 200 x 100 box with a 16-pixel title line gives (1, 16), 198 x 83. A box too small for its
    // frame gets an empty area, never a negative one.
    return QRect(1, top, std::max(0, width() - 2), std::max(0, height() - top - 1));
}

// The frame runs through the middle of the title's line; the title stands on
// the box's background over it, a little in from the left.
void TGroupBox::paintEvent(QPaintEvent *)
{
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(this);
    const int middle = titleHeight() / 2;
    painter.setPen(option.palette.color(QPalette::Mid));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(QRect(0, middle, width() - 1, height() - 1 - middle));
    if (title().isEmpty())
        return;
    const QRect text(6, 0, fontMetrics().horizontalAdvance(title()) + 4, titleHeight());
    painter.fillRect(text, option.palette.color(QPalette::Window));
    style()->drawItemText(&painter, text, Qt::AlignCenter | Qt::TextHideMnemonic, option.palette,
                          isEnabled(), title(), QPalette::WindowText);
}

void TGroupBox::resizeEvent(QResizeEvent *event)
{
    QGroupBox::resizeEvent(event);
    client_->setGeometry(clientRect());
}

void TGroupBox::changeEvent(QEvent *event)
{
    QGroupBox::changeEvent(event);
    // A taller font moves the client area's top down even when the box keeps its size.
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        client_->setGeometry(clientRect());
}

} // namespace perciva
