#pragma once
// Small helpers that create a control at its designed place, with its object
// name, so that the layout code reads like the layout tables.

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QString>

namespace perciva::layout {

// Only: an edit that drops every typed or pasted character but digits
// (DigitsEdit).
enum class Digits { Any, Only };

QLineEdit *edit(QWidget *parent, const char *name, const QString &text, int left, int top,
                int width, int height, bool enabled, Digits digits);
QPushButton *button(QWidget *parent, const char *name, const QString &caption, int left, int top,
                    int width, int height, bool enabled);
QLabel *label(QWidget *parent, const char *name, const QString &caption, int left, int top);

// Set one side of a control's geometry, keeping the others. Values beyond what
// a widget can take are clamped.
void setLeft(QWidget *w, long long left);
void setTop(QWidget *w, long long top);
void setWidth(QWidget *w, long long width);
void setHeight(QWidget *w, long long height);
void moveBy(QWidget *w, int dx, int dy);

} // namespace perciva::layout
