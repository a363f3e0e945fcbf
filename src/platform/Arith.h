#pragma once

// The arithmetic conventions of the label geometry, in one place. Label files and printed
// positions depend on these exact rules, so no other code rounds or divides on its own:
// - Single: working values of zoom factors and layout dimensions are 32-bit floats;
// - Round: nearest integer, halves to even (banker's rounding);
// - Trunc: toward zero;
// - Div: integer division truncating toward zero;
// - MulDiv: a * b / c with a 64-bit intermediate, halves rounded away from zero.

#include <cstdint>

namespace platform {

using Single = float;

int Round(double value);
int Trunc(double value);
int Div(int numerator, int denominator);

// Returns -1 when the denominator is 0 or the result does not fit in 32 bits, as the
// system call it stands in for does.
int MulDiv(int a, int b, int c);

// Narrowing to single precision, spelled out where a working value passes through a float.
inline Single ToSingle(double value) { return static_cast<Single>(value); }

} // namespace platform
