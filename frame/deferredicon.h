#pragma once
// A style's standard icon that is looked up only when it is first drawn or
// measured. Looking one up searches the desktop's icon theme on disk and
// decodes the style's own pictures in several sizes, some milliseconds each:
// for buttons on a tab that is not shown at start, that work need not delay
// the window's first appearance.

#include <QIcon>
#include <QStyle>

namespace perciva {

QIcon deferredStandardIcon(QStyle::StandardPixmap which);

} // namespace perciva
