/*
 * Cuts a rectangle to the room available, widens it for scroll bars, then shifts it inside.
 */
#include "windowfit.h"

#include <algorithm>

namespace perciva {

QRect fitWindow(const QRect &designed, const QRect &available, int scrollBar)
{
    if (available.contains(designed))
        return designed;
    int width = std::min(designed.width(), available.width());
    int height = std::min(designed.height(), available.height());
    const bool scrollsAcross = width < designed.width();
    const bool scrollsDown = height < designed.height();
    // 1437 x 723 in 1280 x 1024 with a 15-pixel bar becomes 1280 x 738.
    if (scrollsAcross)
        height = std::min(available.height(), height + scrollBar);
    if (scrollsDown)
        width = std::min(available.width(), width + scrollBar);
    // QRect's right() is left + width - 1, hence the + 1. As width is at most the available width,
    // clamp's bounds stay in order.
    const int left = std::clamp(designed.left(), available.left(), available.right() + 1 - width);
    const int top = std::clamp(designed.top(), available.top(), available.bottom() + 1 - height);
    return {left, top, width, height};
}

} // namespace perciva
