/*
 * Checks the platform arithmetic helpers: Round sends exact halves to the even neighbour, Trunc
 * and Div cut toward zero, and MulDiv rounds halves away from zero and answers -1 for a zero
 * divisor or a result too large for int. Single-precision zoom steps are expected to land just
 * past 0.5 and 1.5.
 */
#include <gtest/gtest.h>

#include <limits>

#include "platform/Arith.h"

using namespace platform;

TEST(Arith, RoundHalvesToEven)
{
    const struct {
        double value;
        int expected;
    } cases[] = {{0.5, 0},    {1.5, 2},    {2.5, 2},     {-0.5, 0},  {-1.5, -2}, {-2.5, -2},
                 {2.4999, 2}, {2.5001, 3}, {254.4, 254}, {95.5, 96}, {96.5, 96}, {-7.6, -8}};
    for (const auto& c : cases)
        EXPECT_EQ(Round(c.value), c.expected) << c.value;
}

TEST(Arith, TruncAndDivGoTowardZero)
{
    EXPECT_EQ(Trunc(2.9), 2);
    EXPECT_EQ(Trunc(-2.9), -2);
    EXPECT_EQ(Div(7, 2), 3);
    EXPECT_EQ(Div(-7, 2), -3);
    EXPECT_EQ(Div(7, -2), -3);
    // INT_MIN / -1 does not fit in an int, and Div is expected to give INT_MAX for it.
    EXPECT_EQ(Div(std::numeric_limits<int>::min(), -1), std::numeric_limits<int>::max());
}

TEST(Arith, MulDivRoundsHalvesAwayFromZero)
{
    EXPECT_EQ(MulDiv(5, 1, 2), 3);
    EXPECT_EQ(MulDiv(-5, 1, 2), -3);
    EXPECT_EQ(MulDiv(5, -1, 2), -3);
    // 7/3 is 2.33 and rounds down to 2, while 8/3 is 2.67 and rounds up to 3.
    EXPECT_EQ(MulDiv(7, 1, 3), 2);
    EXPECT_EQ(MulDiv(8, 1, 3), 3);
    EXPECT_EQ(MulDiv(100000, 100000, 100000), 100000); // 64-bit intermediate
    // A zero divisor and an overflowing quotient (INT_MAX × 4) both give -1.
    EXPECT_EQ(MulDiv(1, 2, 0), -1);
    EXPECT_EQ(MulDiv(std::numeric_limits<int>::max(), 4, 1), -1);
}

TEST(Arith, SinglePrecisionZoomStepsStopAtTheEnds)
{
    // 1.0 minus five steps of 0.1 in single precision ends just below 0.5, plus five just above 1.5.
    Single down = 1.0f;
    Single up = 1.0f;
    for (int i = 0; i < 5; ++i) {
        down = ToSingle(static_cast<double>(down) - 0.1);
        up = ToSingle(static_cast<double>(up) + 0.1);
    }
    EXPECT_LT(down, 0.5f);
    EXPECT_GT(up, 1.5f);
    // Down lies just below 0.5, so down × 100 lies just below 50. Round brings it back to 50,
    // where truncation would give 49.
    EXPECT_EQ(Round(down * 100.0), 50);
    EXPECT_EQ(Round(up * 100.0), 150);
}
