#include <gtest/gtest.h>

#include "surface/PaperPlace.h"

// A label corner that single precision moves across a printer pixel: 0.29 inch is
// 0.28999999 as a 32-bit float, 86.99999 pixels at 300 dpi, while the exact value gives 87. The
// super shape prints its polygons from the narrowed corner, so a place that kept the exact value
// would move them a printer pixel.
TEST(PaperPlaceTest, SinglePrecisionNarrowsTheCornerTheScaleAndEveryInchPosition)
{
    const TPaperPlace exact(0.37, 0.29);
    const TPaperPlace narrowed(0.37, 0.29, TInchPrecision::Single);
    EXPECT_EQ(exact.PrinterTop(300), 87);
    EXPECT_EQ(narrowed.PrinterTop(300), 86);
    EXPECT_EQ(narrowed.PrinterLeft(300), 111);
    EXPECT_DOUBLE_EQ(exact.InchY(0), 0.29);
    EXPECT_EQ(narrowed.InchY(0), static_cast<double>(0.29f));
    EXPECT_EQ(narrowed.InchX(10),
              static_cast<double>(static_cast<float>(static_cast<double>(0.37f) + 10 / exact.PixelsPerInch())));
    EXPECT_EQ(narrowed.PrinterScale(1000), static_cast<double>(static_cast<float>(1000 / exact.PixelsPerInch())));
}
