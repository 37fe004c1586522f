#include "ui/qt/focus_order.h"

#include <algorithm>
#include <cstdlib>
#include <tuple>

namespace ostrel {

namespace {
// Centres and edges in doubled units, so a centre is a whole number.
struct Span {
    long low, centre, high;  // doubled
};
Span Along(const QRect& r, Direction d) {
    const bool across = d == Direction::Left || d == Direction::Right;
    const long start = across ? r.left() : r.top(), size = across ? r.width() : r.height();
    return {2 * start, 2 * start + size, 2 * (start + size)};
}
Span Across(const QRect& r, Direction d) {
    return Along(r, d == Direction::Left || d == Direction::Right ? Direction::Down : Direction::Right);
}
bool Forward(Direction d) { return d == Direction::Right || d == Direction::Down; }
Direction Opposite(Direction d) {
    switch (d) {
        case Direction::Left: return Direction::Right;
        case Direction::Right: return Direction::Left;
        case Direction::Up: return Direction::Down;
        case Direction::Down: return Direction::Up;
    }
    return d;
}
// `to` begins past the middle of `from` in direction `d`.
bool Beyond(const QRect& from, const QRect& to, Direction d) {
    const Span f = Along(from, d), t = Along(to, d);
    return Forward(d) ? t.low >= f.centre : t.high <= f.centre;
}
// `to` overlaps `from` across the direction: it is in the same row (for
// Left and Right) or column (for Up and Down).
bool InLine(const QRect& from, const QRect& to, Direction d) {
    const Span f = Across(from, d), t = Across(to, d);
    return t.low < f.high && f.low < t.high;
}
}  // namespace

std::vector<std::size_t> ReadingOrder(const std::vector<QRect>& places) {
    std::vector<std::size_t> byTop(places.size());
    for (std::size_t i = 0; i < places.size(); ++i) byTop[i] = i;
    std::stable_sort(byTop.begin(), byTop.end(),
                     [&](std::size_t a, std::size_t b) { return places[a].top() < places[b].top(); });
    std::vector<std::vector<std::size_t>> rows;
    int rowTop = 0, rowHalf = 0;
    for (std::size_t i : byTop) {
        if (rows.empty() || places[i].top() >= rowTop + rowHalf) {
            rows.emplace_back();
            rowTop = places[i].top();
            rowHalf = std::max(1, places[i].height() / 2);
        }
        rows.back().push_back(i);
    }
    std::vector<std::size_t> order;
    for (auto& row : rows) {
        std::stable_sort(row.begin(), row.end(),
                         [&](std::size_t a, std::size_t b) { return places[a].left() < places[b].left(); });
        order.insert(order.end(), row.begin(), row.end());
    }
    return order;
}

int StepFrom(const QRect& from, const std::vector<QRect>& places, Direction direction) {
    const Span f = Along(from, direction), fa = Across(from, direction);
    // Ties go to the place that comes first in reading order.
    using Score = std::tuple<long, long, int, int>;
    int best = -1;
    Score bestScore{};
    bool bestInLine = false;
    for (std::size_t i = 0; i < places.size(); ++i) {
        const QRect& p = places[i];
        if (!Beyond(from, p, direction)) continue;
        const long along = std::labs(Along(p, direction).centre - f.centre);
        const long across = std::labs(Across(p, direction).centre - fa.centre);
        const bool inLine = InLine(from, p, direction);
        const Score score = inLine ? Score{along, across, p.top(), p.left()} : Score{along + 2 * across, 0, p.top(), p.left()};
        if (best < 0 || (inLine && !bestInLine) || (inLine == bestInLine && score < bestScore)) {
            best = static_cast<int>(i);
            bestScore = score;
            bestInLine = inLine;
        }
    }
    if (best >= 0) return best;
    // At the edge: round to the far end of the same row or column.
    const Direction back = Opposite(direction);
    for (std::size_t i = 0; i < places.size(); ++i) {
        const QRect& p = places[i];
        if (!InLine(from, p, direction) || !Beyond(from, p, back)) continue;
        const long along = std::labs(Along(p, direction).centre - f.centre);
        const long across = std::labs(Across(p, direction).centre - fa.centre);
        // The farthest first, then the nearest across.
        const Score score{-along, across, p.top(), p.left()};
        if (best < 0 || score < bestScore) {
            best = static_cast<int>(i);
            bestScore = score;
        }
    }
    return best;
}

}  // namespace ostrel
