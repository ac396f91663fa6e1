#pragma once
// The program's style, keeping the standard icons it has looked up.
//
// A style asks the desktop's icon theme for each standard icon first. Qt 6.4
// keeps the icons the theme has, but looks again, at every call, for each
// one it lacks (most of them, where the desktop has no full icon theme):
// hundreds of file checks on the disk each time. A file dialog asks for
// about twenty as it is made, a message box for its own, so every dialog
// spent some 100 ms on them with hicolor's index fresh (four times that on
// a slow PC) with the window deaf meanwhile. This style looks each one up
// once, and again only when the icon theme changes.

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

// Makes the application's style keep its icons, and has it take them from
// Qt's own pictures where the desktop names no icon theme.
void keepStandardIcons();
// Where the icon theme is "hicolor" (the desktop names none), has the icons
// looked up in Qt's resources only. hicolor holds applications' own icons,
// normally none of the standard ones a style or a file dialog asks for, so
// each look-up found nothing after checking every one of its hundreds of
// folders, in every data folder, on the disk where the theme's index is
// older than one of them: a quarter of a second for Qt's 70 standard icons
// (a few milliseconds where the index is fresh). Qt's own pictures are
// shown, as they were where hicolor had none; where it has one of their
// names, Qt's picture is shown instead. The search stays so while the
// program runs, whatever theme the desktop names later.
void lookIconsUpInQtOnlyWithoutTheme();
// The application's style where it keeps its icons, else null.
KeptIconsStyle *keptIconsStyle();

} // namespace perciva
