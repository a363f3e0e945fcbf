#pragma once

// The turns a label object takes: quarter turns counter-clockwise, in degrees. The objects'
// Angle setters ignore any other value, so that a file holding one reads as if it held none.

#include <algorithm>
#include <iterator>

constexpr int QuarterTurns[] = {0, 90, 180, 270};

constexpr bool IsQuarterTurn(int angle)
{
    return std::find(std::begin(QuarterTurns), std::end(QuarterTurns), angle) != std::end(QuarterTurns);
}
