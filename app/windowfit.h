#pragma once
// Where the main window goes on a screen too small for it: the arithmetic,
// free of widgets.

#include <QRect>

namespace perciva {

// The window's place inside `available`. A window that fits keeps its
// designed place and size. Otherwise each side too long is cut to the
// available length; a side cut makes the content scroll along it, and the
// scroll bar this brings takes `scrollBar` pixels from the other side, which
// grows by as much where there is room. The window then moves the least
// that keeps it inside.
QRect fitWindow(const QRect &designed, const QRect &available, int scrollBar);

} // namespace perciva
