#pragma once
// What a picture of the simulator's window shows.

#include <QColor>
#include <QImage>

namespace perciva::testing {

// The circle's green, which only a job with a circle brings.
inline bool showsTheCircle(const QImage &image)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) == QColor(Qt::green).rgb())
                return true;
    return false;
}

} // namespace perciva::testing
