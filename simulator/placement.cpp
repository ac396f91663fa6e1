#include "placement.h"

#include <array>
#include <charconv>
#include <limits>

namespace perciva::sim {

Rect intersected(const Rect &a, const Rect &b)
{
    const int left = std::max(a.x, b.x);
    const int top = std::max(a.y, b.y);
    const int right = std::min(a.right(), b.right());
    const int bottom = std::min(a.bottom(), b.bottom());
    if (right <= left || bottom <= top)
        return {};
    return {left, top, right - left, bottom - top};
}

std::int64_t area(const Rect &r)
{
    return r.empty() ? 0 : std::int64_t(r.width) * r.height;
}

namespace {

enum class Side { Right, Left, Below, Above };

struct Band {
    Rect room;
    Side side;
};

// The four bands beside `keep` (which lies on the screen): right and left
// of it as tall as it, below and above it as wide as it, each reaching to
// the screen's edge.
std::array<Band, 4> bandsAround(const Rect &screen, const Rect &keep)
{
    return {Band{{keep.right(), keep.y, screen.right() - keep.right(), keep.height}, Side::Right},
            Band{{screen.x, keep.y, keep.x - screen.x, keep.height}, Side::Left},
            Band{{keep.x, keep.bottom(), keep.width, screen.bottom() - keep.bottom()}, Side::Below},
            Band{{keep.x, screen.y, keep.width, keep.y - screen.y}, Side::Above}};
}

// The window in the band, as large as preferred and the band allow, next
// to `keep` and level with its top (beside it) or its left (above or below).
std::optional<Rect> inBand(const Band &band, const Rect &keep, Size minimum, Size preferred)
{
    const Rect &room = band.room;
    if (room.width < minimum.width || room.height < minimum.height)
        return std::nullopt;
    const int width = std::min(room.width, preferred.width);
    const int height = std::min(room.height, preferred.height);
    switch (band.side) {
    case Side::Right:
        return Rect{room.x, std::clamp(keep.y, room.y, room.bottom() - height), width, height};
    case Side::Left:
        return Rect{room.right() - width, std::clamp(keep.y, room.y, room.bottom() - height), width, height};
    case Side::Below:
        return Rect{std::clamp(keep.x, room.x, room.right() - width), room.y, width, height};
    case Side::Above:
        return Rect{std::clamp(keep.x, room.x, room.right() - width), room.bottom() - height, width, height};
    }
    return std::nullopt;
}

// The largest window that fits in one of the bands around `keep`; the first
// of equals in the order right, left, below, above.
std::optional<Rect> besides(const Rect &screen, const Rect &keep, Size minimum, Size preferred)
{
    const Rect shown = intersected(screen, keep);
    if (shown.empty())
        return Rect{screen.x, screen.y, preferred.width, preferred.height};
    std::optional<Rect> best;
    for (const Band &band : bandsAround(screen, shown)) {
        const std::optional<Rect> placed = inBand(band, shown, minimum, preferred);
        if (placed && (!best || area(*placed) > area(*best)))
            best = placed;
    }
    return best;
}

} // namespace

Rect placeBeside(const Rect &screen, const Perciva &perciva, Size minimum, Size preferred)
{
    minimum = {std::min(minimum.width, screen.width), std::min(minimum.height, screen.height)};
    preferred = {std::clamp(preferred.width, minimum.width, screen.width),
                 std::clamp(preferred.height, minimum.height, screen.height)};
    if (perciva.window.empty())
        return {screen.right() - preferred.width, screen.y, preferred.width, preferred.height};

    if (const std::optional<Rect> beside = besides(screen, perciva.window, minimum, preferred))
        return *beside;
    const Rect controls = perciva.controls.empty() ? perciva.window : perciva.controls;
    if (const std::optional<Rect> beside = besides(screen, controls, minimum, preferred))
        return *beside;

    // No room: the corner that hides the least, the jog pad kept free.
    const int left = screen.x;
    const int right = screen.right() - minimum.width;
    const int top = screen.y;
    const int bottom = screen.bottom() - minimum.height;
    const std::array<Rect, 4> corners{Rect{right, top, minimum.width, minimum.height},
                                      Rect{right, bottom, minimum.width, minimum.height},
                                      Rect{left, bottom, minimum.width, minimum.height},
                                      Rect{left, top, minimum.width, minimum.height}};
    const Rect *best = nullptr;
    auto cost = [&](const Rect &r) {
        // Covering the jog pad costs more than covering anything else.
        return std::pair(area(intersected(r, perciva.pad)), area(intersected(r, controls)));
    };
    for (const Rect &corner : corners)
        if (!best || cost(corner) < cost(*best))
            best = &corner;
    return *best;
}

std::optional<std::vector<std::int64_t>> parseNumbers(std::string_view text, std::size_t count)
{
    std::vector<std::int64_t> numbers;
    const char *at = text.data();
    const char *end = text.data() + text.size();
    while (numbers.size() < count) {
        std::int64_t n = 0;
        const auto [next, error] = std::from_chars(at, end, n);
        if (error != std::errc())
            return std::nullopt;
        numbers.push_back(n);
        at = next;
        if (numbers.size() < count) {
            if (at == end || *at != ',')
                return std::nullopt;
            ++at;
        }
    }
    if (at != end)
        return std::nullopt;
    return numbers;
}

std::optional<Rect> parseRect(std::string_view text)
{
    const std::optional<std::vector<std::int64_t>> n = parseNumbers(text, 4);
    constexpr std::int64_t kMax = std::numeric_limits<int>::max() / 2;
    if (!n)
        return std::nullopt;
    for (std::int64_t v : *n)
        if (v < -kMax || v > kMax)
            return std::nullopt;
    if ((*n)[2] < 0 || (*n)[3] < 0)
        return std::nullopt;
    return Rect{int((*n)[0]), int((*n)[1]), int((*n)[2]), int((*n)[3])};
}

} // namespace perciva::sim
