/*
 * Returns an icon at once, whose engine asks the application's style for the real one at the first
 * call that paints it, measures it or takes a pixmap. The style used is the one in force at that
 * moment, and the icon found is kept even if the style changes later.
 */
#include "deferredicon.h"

#include <QApplication>
#include <QIconEngine>

namespace perciva {

namespace {

class DeferredStandardIcon : public QIconEngine {
public:
    explicit DeferredStandardIcon(QStyle::StandardPixmap which) : which_(which) {}

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override
    {
        icon().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QSize actualSize(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        return icon().actualSize(size, mode, state);
    }
    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        return icon().pixmap(size, mode, state);
    }
    QPixmap scaledPixmap(const QSize &size, QIcon::Mode mode, QIcon::State state,
                         qreal scale) override
    {
        return icon().pixmap(size, scale, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override
    {
        return icon().availableSizes(mode, state);
    }
    QString key() const override { return QStringLiteral("perciva.deferredstandardicon"); }
    // A copy made before the lookup does its own later; one made after it shares the icon found.
    QIconEngine *clone() const override { return new DeferredStandardIcon(*this); }

private:
    QIcon &icon()
    {
        // If the style has no such icon, the result stays null and the next call asks again.
        if (icon_.isNull())
            icon_ = QApplication::style()->standardIcon(which_);
        return icon_;
    }

    QStyle::StandardPixmap which_;
    QIcon icon_;
};

} // namespace

QIcon deferredStandardIcon(QStyle::StandardPixmap which)
{
    return QIcon(new DeferredStandardIcon(which));
}

} // namespace perciva
