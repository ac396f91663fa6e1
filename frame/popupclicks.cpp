/*
 * Watches the application's mouse presses for a left click outside the open popup and, once that
 * popup is gone, sends a press and a release to the dialog's control at the same spot.
 */
#include "popupclicks.h"

#include <QApplication>
#include <QDialog>
#include <QMouseEvent>
#include <QTimer>

namespace perciva {

PopupClicks::PopupClicks(QDialog &dialog) : QObject(&dialog), dialog_(dialog)
{
    QCoreApplication::instance()->installEventFilter(this);
}

bool PopupClicks::eventFilter(QObject *watched, QEvent *event)
{
    QWidget *popup = QApplication::activePopupWidget();
    if (event->type() != QEvent::MouseButtonPress || !popup || watched != popup)
        return false;
    const auto *press = static_cast<QMouseEvent *>(event);
    const QPoint at = press->globalPosition().toPoint();
    // The popup holds the mouse while open, so a press outside it is delivered to it all the same;
    // only the position tells the two apart.
    if (popup->geometry().contains(at) || press->button() != Qt::LeftButton)
        return false;
    // Once the popup has taken the press and closed.
    QTimer::singleShot(0, this, [this, at] {
        QWidget *under = QApplication::widgetAt(at);
        if (QApplication::activePopupWidget() || !under || !dialog_.isAncestorOf(under))
            return;
        const QPointF local = under->mapFromGlobal(QPointF(at));
        for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            QMouseEvent click(type, local, QPointF(at), Qt::LeftButton,
                              type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                              Qt::NoModifier);
            // The filter sees this press too, but with no popup open it lets it through at its
            // first test.
            QCoreApplication::sendEvent(under, &click);
        }
    });
    return false;
}

} // namespace perciva
