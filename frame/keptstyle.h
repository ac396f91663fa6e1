#pragma once
// The program's style, keeping the standard icons it has looked up.
//
// A style asks the desktop's icon theme for each standard icon first. Qt 6.4
// keeps the icons the theme has, but looks again, at every call, for each
// one it lacks (most of them, where the desktop has no full icon theme):
// hundreds of file checks on the disk each time. A file dialog asks for
// about twenty as it is made, a message box for its own, so every dialog
// spent some 100 ms on them (four times that on a slow PC) with the window
// deaf meanwhile. This style looks each one up once, and again only when
// the icon theme changes.

#include <QHash>
#include <QProxyStyle>
#include <QString>

namespace perciva {

class Ahead;

class KeptIconsStyle : public QProxyStyle {
public:
    // Keeps the icons of `base` (the platform's default style when null),
    // which it takes.
    explicit KeptIconsStyle(QStyle *base = nullptr);

    QIcon standardIcon(StandardPixmap which, const QStyleOption *option = nullptr,
                       const QWidget *widget = nullptr) const override;

    // Looks up ahead the icons the program's dialogs and buttons show, one
    // at a step, so that the first dialog finds its icons kept.
    void keepAhead(Ahead &ahead);

private:
    mutable QHash<int, QIcon> kept_; // by StandardPixmap and layout direction
    mutable QString theme_;          // the icon theme they came from
};

// Makes the application's style keep its icons.
void keepStandardIcons();
// The application's style where it keeps its icons, else null.
KeptIconsStyle *keptIconsStyle();

} // namespace perciva
