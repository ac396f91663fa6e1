/*
 * Builds edits, buttons and labels at fixed pixel places and changes one side of a widget's
 * geometry at a time; each new control belongs to its Qt parent, which deletes it.
 */
#include "widgets.h"

#include "digitsedit.h"

#include <algorithm>

namespace perciva::layout {

QLineEdit *edit(QWidget *parent, const char *name, const QString &text, int left, int top,
                int width, int height, bool enabled, Digits digits)
{
    // Both branches yield a QLineEdit pointer, so callers handle either kind alike.
    QLineEdit *e = digits == Digits::Only ? new DigitsEdit(text, parent) : new QLineEdit(text, parent);
    e->setObjectName(QString::fromLatin1(name));
    e->setGeometry(left, top, width, height);
    e->setEnabled(enabled);
    return e;
}

QPushButton *button(QWidget *parent, const char *name, const QString &caption, int left, int top,
                    int width, int height, bool enabled)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setGeometry(left, top, width, height);
    b->setEnabled(enabled);
    return b;
}

QLabel *label(QWidget *parent, const char *name, const QString &caption, int left, int top)
{
    auto *l = new QLabel(caption, parent);
    l->setObjectName(QString::fromLatin1(name));
    l->move(left, top);
    // No size is passed in, so the label takes the one its caption needs; a later caption change
    // needs another adjustSize.
    l->adjustSize();
    return l;
}

namespace {
constexpr long long kMax = 16777215; // QWIDGETSIZE_MAX
// Clamps while still 64-bit, so the cast to int can't wrap: 20000000 becomes 16777215, and -5
// stays -5.
int position(long long v) { return static_cast<int>(std::clamp(v, -kMax, kMax)); }
// Unlike a position, a size stops at zero: -5 becomes 0.
int extent(long long v) { return static_cast<int>(std::clamp(v, 0LL, kMax)); }
} // namespace

void setLeft(QWidget *w, long long left) { w->move(position(left), w->y()); }
void setTop(QWidget *w, long long top) { w->move(w->x(), position(top)); }
void setWidth(QWidget *w, long long width) { w->resize(extent(width), w->height()); }
void setHeight(QWidget *w, long long height) { w->resize(w->width(), extent(height)); }
// Relative to the current place, so repeated calls add up and the opposite offsets undo a shift.
void moveBy(QWidget *w, int dx, int dy) { w->move(w->x() + dx, w->y() + dy); }

} // namespace perciva::layout
