// Where the keyboard focus goes among a page's controls: the reading order
// Tab follows, and one step in a direction as the arrow keys and a
// gamepad's d-pad take it. Geometry only: no widget, no page.
#pragma once

#include <QRect>
#include <cstddef>
#include <vector>

namespace ostrel {

enum class Direction { Left, Right, Up, Down };

// The indices of `places` in reading order: row by row from the top (a
// place whose top lies within the upper half of its row's first place is
// in that row), left to right within a row.
std::vector<std::size_t> ReadingOrder(const std::vector<QRect>& places);

// The place one step from `from` in `direction`, or -1 when there is none.
// A place lies in that direction when it begins past the middle of `from`
// (for Right: its left edge at or right of from's centre). Places in line
// with `from` (overlapping it across the direction) come first, nearest
// first, so a grid is walked as it looks; otherwise the nearest by the
// distance along the direction plus twice the distance across it. At an
// edge the step wraps to the farthest place in line on the other side; a
// place with nothing in line stays where it is (-1).
int StepFrom(const QRect& from, const std::vector<QRect>& places, Direction direction);

}  // namespace ostrel
