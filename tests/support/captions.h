#pragma once
// Captions as a user reads them, and those a control does not show whole:
// a French caption that would not fit is translated shorter, never clipped.

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QStringList>
#include <QStyle>
#include <QTabBar>

namespace perciva::testing {

// The control's caption as a user reads it, without its mnemonic's "&".
inline QString shown(const QString &text)
{
    return QString(text).remove(QLatin1Char('&'));
}

// Every caption of the frame that does not fit its control whole: a button's
// (its text, icon and the style's margins), a label's, a group box's title,
// a tab's.
inline QStringList clippedCaptions(const QWidget &f)
{
    QStringList clipped;
    for (QAbstractButton *b : f.findChildren<QAbstractButton *>()) {
        if (b->text().trimmed().isEmpty() || qobject_cast<QTabBar *>(b->parentWidget()))
            continue;
        // A push button's size hint is never below the style's 80 pixels:
        // what it needs is its text inside its frame (and its icon).
        int needed = b->sizeHint().width();
        if (qobject_cast<QPushButton *>(b))
            needed = b->fontMetrics().horizontalAdvance(shown(b->text()))
                   + 2 * b->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, b)
                   + (b->icon().isNull() ? 0 : b->iconSize().width() + 4);
        if (needed > b->width())
            clipped << QStringLiteral("%1 \"%2\": %3 pixels wide, needs %4")
                           .arg(b->objectName(), b->text())
                           .arg(b->width())
                           .arg(needed);
    }
    for (QLabel *l : f.findChildren<QLabel *>()) {
        if (l->text().trimmed().isEmpty() || l->wordWrap())
            continue;
        const int needed = l->fontMetrics().horizontalAdvance(l->text());
        if (needed > l->contentsRect().width())
            clipped << QStringLiteral("%1 \"%2\": %3 pixels wide, needs %4")
                           .arg(l->objectName(), l->text())
                           .arg(l->contentsRect().width())
                           .arg(needed);
    }
    for (QGroupBox *g : f.findChildren<QGroupBox *>()) {
        const int needed = g->fontMetrics().horizontalAdvance(g->title()) + 16;
        if (needed > g->width())
            clipped << QStringLiteral("%1 \"%2\": %3 pixels wide, needs %4")
                           .arg(g->objectName(), g->title())
                           .arg(g->width())
                           .arg(needed);
    }
    for (QTabBar *tabs : f.findChildren<QTabBar *>())
        for (int i = 0; i < tabs->count(); ++i) {
            const int needed = tabs->fontMetrics().horizontalAdvance(tabs->tabText(i));
            if (needed > tabs->tabRect(i).width())
                clipped << QStringLiteral("tab \"%1\"").arg(tabs->tabText(i));
        }
    return clipped;
}

} // namespace perciva::testing
