#include "platform/Arith.h"

#include <cmath>
#include <cstdlib>
#include <limits>

namespace platform {

namespace {

int ClampToInt(double value)
{
    constexpr double lowest = std::numeric_limits<int>::min();
    constexpr double highest = std::numeric_limits<int>::max();
    if (!(value >= lowest)) // also catches NaN
        return std::numeric_limits<int>::min();
    if (value > highest)
        return std::numeric_limits<int>::max();
    return static_cast<int>(value);
}

} // namespace

int Round(double value)
{
    // Half to even, independent of the current floating-point rounding mode.
    const double floor = std::floor(value);
    const double diff = value - floor;
    double result = floor;
    if (diff > 0.5 || (diff == 0.5 && std::fmod(floor, 2.0) != 0.0))
        result = floor + 1.0;
    return ClampToInt(result);
}

int Trunc(double value) { return ClampToInt(std::trunc(value)); }

int Div(int numerator, int denominator)
{
    // C++ integer division already truncates toward zero; the one overflow case is pinned.
    if (numerator == std::numeric_limits<int>::min() && denominator == -1)
        return std::numeric_limits<int>::max();
    return numerator / denominator;
}

int MulDiv(int a, int b, int c)
{
    if (c == 0)
        return -1;
    const std::int64_t product = static_cast<std::int64_t>(a) * b;
    std::int64_t quotient = product / c;
    const std::int64_t remainder = product % c;
    // Round halves away from zero: compare twice the remainder with the divisor.
    if (2 * std::llabs(remainder) >= std::llabs(static_cast<std::int64_t>(c)))
        quotient += ((product < 0) != (c < 0)) ? -1 : 1;
    if (quotient > std::numeric_limits<int>::max() || quotient < std::numeric_limits<int>::min())
        return -1;
    return static_cast<int>(quotient);
}

} // namespace platform
