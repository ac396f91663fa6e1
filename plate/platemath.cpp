/*
 * Pure functions whose results depend on their arguments alone: pixel arithmetic stays in 64 bits,
 * and markerBox narrows to int only after clamping.
 */
#include "platemath.h"

#include <algorithm>

namespace perciva::plate {

std::string fittedText(int holes, bool circle)
{
    if (holes <= 0 && !circle)
        return "Nothing to fit: no hole is open";
    std::string text;
    if (holes > 0)
        text = std::to_string(holes) + (holes == 1 ? " hole" : " holes");
    if (circle)
        text += text.empty() ? "The circle" : " and the circle";
    return text + " fitted";
}

std::int64_t clampPixel(std::int64_t value)
{
    return std::clamp(value, -kMaxPixel, kMaxPixel);
}

std::int64_t trackBarValueAt(std::int64_t zero, std::int64_t barStart, std::int64_t pixel,
                             std::int64_t minimum, std::int64_t maximum)
{
    const std::int64_t fromZero = barStart + pixel - zero;
    // Division truncates towards zero, so negatives are shifted first to round down: pixels -1 and
    // -2 both give millimetre -1, where plain -1 / 2 would give 0.
    const std::int64_t mm = fromZero >= 0 ? fromZero / kPixelsPerMm
                                          : (fromZero - (kPixelsPerMm - 1)) / kPixelsPerMm;
    // std::clamp needs ordered bounds; if maximum lies below minimum, the result is minimum.
    return std::clamp(mm, minimum, std::max(minimum, maximum));
}

AxisFit fitAxis(std::int64_t start, std::int64_t size, std::int64_t extent)
{
    if (size + start <= extent)
        return {start, size, false, false};
    if (start <= extent)
        return {start, extent - start, false, true};
    // With extent 120, start 130 and size 50 become 120 and 0, while size -5 becomes -6.
    return {extent, std::min<std::int64_t>(size - 1, 0), true, true};
}

Box markerBox(std::int64_t areaLeft, std::int64_t areaTop, std::int64_t x, std::int64_t y,
              std::int64_t width, std::int64_t height, bool normalise)
{
    std::int64_t left = areaLeft + 2 * x;
    std::int64_t top = areaTop + 2 * y;
    std::int64_t w = 2 * width;
    std::int64_t h = 2 * height;
    // Flip before the final clamp, which would cut a negative size to 0: left 300, w -20 becomes
    // left 280, w 20.
    if (normalise) {
        if (w < 0) {
            left += w;
            w = -w;
        }
        if (h < 0) {
            top += h;
            h = -h;
        }
    }
    return {static_cast<int>(clampPixel(left)), static_cast<int>(clampPixel(top)),
            static_cast<int>(std::clamp<std::int64_t>(w, 0, kMaxPixel)),
            static_cast<int>(std::clamp<std::int64_t>(h, 0, kMaxPixel))};
}

} // namespace perciva::plate
