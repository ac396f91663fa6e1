#include "keptstyle.h"

#include <QApplication>
#include <QGuiApplication>
#include <QIcon>

namespace perciva {

KeptIconsStyle::KeptIconsStyle(QStyle *base) : QProxyStyle(base) {}

QIcon KeptIconsStyle::standardIcon(StandardPixmap which, const QStyleOption *option,
                                   const QWidget *widget) const
{
    // An option may ask for another direction or state: looked up as asked.
    if (option)
        return QProxyStyle::standardIcon(which, option, widget);
    if (QIcon::themeName() != theme_) {
        kept_.clear();
        theme_ = QIcon::themeName();
    }
    const int key = int(which) * 2 + (QGuiApplication::isRightToLeft() ? 1 : 0);
    auto it = kept_.constFind(key);
    if (it == kept_.constEnd())
        it = kept_.insert(key, QProxyStyle::standardIcon(which, nullptr, widget));
    return *it;
}

bool KeptIconsStyle::keepNext()
{
    if (next_ >= int(NStandardPixmap))
        return false;
    standardIcon(StandardPixmap(next_++));
    return true;
}

void keepStandardIcons()
{
    if (!keptIconsStyle())
        QApplication::setStyle(new KeptIconsStyle); // the application takes it
}

KeptIconsStyle *keptIconsStyle()
{
    return dynamic_cast<KeptIconsStyle *>(QApplication::style());
}

} // namespace perciva
