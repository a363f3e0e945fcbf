/*
 * Tests the label-sheet layout functions: where a label's origin falls for a column and row, how
 * positions are numbered, how a record narrows into a working copy and back, how paper codes and
 * art names are read, and which range problem is reported. Each test starts from DefaultLayout,
 * which has 3 labels across and 10 down.
 */
#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <limits>

#include "layout/LabelLayout.h"

namespace {

TLabelLayout ThreeByTen(double horizontalGutter, double verticalGutter)
{
    TLabelLayout layout = DefaultLayout();
    layout.HorizontalGutter = horizontalGutter;
    layout.VerticalGutter = verticalGutter;
    return layout;
}

} // namespace

TEST(LabelLayout, GuttersShiftTheRightAndLowerHalves)
{
    // A gutter moves a column when column >= across / 2, and a row when row >= down / 2, in
    // integer division; a negative gutter moves nothing. With 3 across, columns 1 and 2 shift, and
    // with 1 across the only column shifts. With 10 down, row 4 stays and row 5 shifts.
    struct Case {
        int across, down;
        double hGutter, vGutter;
        int column, row;
        double expectedX, expectedY;
    };
    // Default sheet: left 0.188, pitch 2.765 across; top 0.5, pitch 1.01 down.
    const Case cases[] = {
        {3, 10, 0.25, 0, 0, 0, 0.188, 0.5},
        {3, 10, 0.25, 0, 1, 0, 0.188 + 2.765 + 0.25, 0.5},
        {3, 10, 0.25, 0, 2, 0, 0.188 + 2 * 2.765 + 0.25, 0.5},
        {3, 10, 0.0, 0, 2, 0, 0.188 + 2 * 2.765, 0.5},
        {3, 10, -0.5, 0, 2, 0, 0.188 + 2 * 2.765, 0.5},
        {2, 10, 0.25, 0, 1, 0, 0.188 + 2.765 + 0.25, 0.5},
        {1, 10, 0.25, 0, 0, 0, 0.188 + 0.25, 0.5},
        {3, 1, 0, 0.3, 0, 0, 0.188, 0.5 + 0.3},
        {3, 10, 0, 0.3, 0, 4, 0.188, 0.5 + 4 * 1.01},
        {3, 10, 0, 0.3, 0, 5, 0.188, 0.5 + 5 * 1.01 + 0.3},
    };
    for (const Case& c : cases) {
        TLabelLayout layout = ThreeByTen(c.hGutter, c.vGutter);
        layout.NumberAcross = c.across;
        layout.NumberDown = c.down;
        // Column comes before row, and the result is in inches.
        const TInchPoint origin = LabelOrigin(layout, c.column, c.row);
        EXPECT_DOUBLE_EQ(origin.X, c.expectedX) << c.across << " across, column " << c.column;
        EXPECT_DOUBLE_EQ(origin.Y, c.expectedY) << c.down << " down, row " << c.row;
    }
}

TEST(LabelLayout, PositionsAreNumberedAlongRows)
{
    const TLabelLayout layout = DefaultLayout();
    // Positions are counted from 1 along each row: row * across + column + 1. For column 2 of row
    // 9 this is 9 * 3 + 2 + 1 = 30.
    EXPECT_EQ(LabelPositionNumber(layout, 0, 0), 1);
    EXPECT_EQ(LabelPositionNumber(layout, 2, 0), 3);
    EXPECT_EQ(LabelPositionNumber(layout, 0, 1), 4);
    EXPECT_EQ(LabelPositionNumber(layout, 2, 9), 30);
}

TEST(LabelLayout, StringsAreCutToTheirFieldLengths)
{
    TLayoutWorkingCopy working = ToWorkingCopy(DefaultLayout());
    working.Name = QString(70, QLatin1Char('N'));
    working.PaperSize = QStringLiteral("LETTER");
    working.ArtName = QStringLiteral("AV5196.BMP.EXTRA");
    working.ProductType = QString(30, QLatin1Char('P'));
    const TLabelLayout record = ToRecord(working);
    // The cuts show the field lengths: Name 60, PaperSize 5, ArtName 12 and ProductType 25.
    EXPECT_EQ(record.Name, QString(60, QLatin1Char('N')));
    EXPECT_EQ(record.PaperSize, QStringLiteral("LETTE"));
    EXPECT_EQ(record.ArtName, QStringLiteral("AV5196.BMP.E"));
    EXPECT_EQ(record.ProductType.size(), 25);
}

TEST(LabelLayout, WorkingCopyNarrowsDimensionsButNotGutters)
{
    TLabelLayout layout = DefaultLayout();
    layout.HorizontalGutter = 0.1;
    // Dimensions pass through single precision, so 2.65 comes back as the float nearest to it,
    // which is not the double 2.65. A gutter of 0.1 comes back exact.
    const TLabelLayout back = ToRecord(ToWorkingCopy(layout));
    EXPECT_EQ(back.LabelWidth, static_cast<double>(2.65f));
    EXPECT_NE(back.LabelWidth, 2.65);
    EXPECT_EQ(back.HorizontalGutter, 0.1);
}

TEST(LabelLayout, PaperCodesAndArtNames)
{
    // Adding an L to a code keeps the paper number and sets the landscape flag. An empty code
    // gives paper 0, not landscape.
    EXPECT_EQ(PaperForCode(QStringLiteral("LTR")), (TPaperChoice{1, false}));
    EXPECT_EQ(PaperForCode(QStringLiteral("LTRL")), (TPaperChoice{1, true}));
    EXPECT_EQ(PaperForCode(QStringLiteral("A4L")), (TPaperChoice{9, true}));
    EXPECT_EQ(PaperForCode(QStringLiteral("A5")), (TPaperChoice{11, false}));
    EXPECT_EQ(PaperForCode(QString()), (TPaperChoice{0, false}));
    // The extension is dropped and the name is upper-cased.
    EXPECT_EQ(ArtResourceName(QStringLiteral("AV5196.BMP")), QStringLiteral("AV5196"));
    EXPECT_EQ(ArtResourceName(QStringLiteral("av5196.bmp")), QStringLiteral("AV5196"));
    EXPECT_EQ(ArtResourceName(QStringLiteral("AVWSD5")), QStringLiteral("AVWSD5"));
}

TEST(LabelLayout, RangeProblemNamesTheFirstBrokenLimit)
{
    const double nan = std::nan("");
    const double infinity = std::numeric_limits<double>::infinity();
    // Sizes must be above 0 and at most 100 inches, margins and gutters must lie between -100 and
    // 100, and a sheet holds 1 to 501 positions. 1e-60 becomes 0 in single precision, and 1 << 30
    // squared overflows 32 bits, yet both must still be caught.
    const struct {
        const char* what;
        std::function<void(TLabelLayout&)> change;
        const char* problem; // the start of the sentence, empty for a valid layout
    } cases[] = {
        {"the default", [](TLabelLayout&) {}, ""},
        {"100 inches everywhere",
         [](TLabelLayout& l) {
             l.LabelWidth = l.HorizontalPitch = l.PageWidth = l.LeftMargin = l.HorizontalGutter = 100;
             l.TopMargin = l.VerticalGutter = -100;
         },
         ""},
        {"501 positions", [](TLabelLayout& l) { l.NumberAcross = 3, l.NumberDown = 167; }, ""},
        {"zero-width label", [](TLabelLayout& l) { l.LabelWidth = 0; }, "Label Width must be above 0"},
        {"zero-height label", [](TLabelLayout& l) { l.LabelHeight = 0; }, "Label Height must be above 0"},
        {"a width single precision turns into 0", [](TLabelLayout& l) { l.LabelWidth = 1e-60; }, "Label Width"},
        {"just over 100 inches", [](TLabelLayout& l) { l.PageHeight = 100.000001; }, "Page Height"},
        {"1e300", [](TLabelLayout& l) { l.VerticalPitch = 1e300; }, "Vertical Pitch"},
        {"negative pitch", [](TLabelLayout& l) { l.HorizontalPitch = -1; }, "Horizontal Pitch"},
        {"not a number", [&](TLabelLayout& l) { l.PageWidth = nan; }, "Page Width"},
        {"infinite margin", [&](TLabelLayout& l) { l.TopMargin = -infinity; }, "Top Margin must lie between"},
        {"margin past -100", [](TLabelLayout& l) { l.LeftMargin = -100.5; }, "Left Margin"},
        {"gutter not a number", [&](TLabelLayout& l) { l.VerticalGutter = nan; }, "Vertical Gutter"},
        {"gutter past 100", [](TLabelLayout& l) { l.HorizontalGutter = 101; }, "Horizontal Gutter"},
        {"no label across", [](TLabelLayout& l) { l.NumberAcross = 0; }, "There must be at least one label"},
        {"negative count down", [](TLabelLayout& l) { l.NumberDown = -3; }, "There must be at least one label"},
        {"502 positions", [](TLabelLayout& l) { l.NumberAcross = 2, l.NumberDown = 251; }, "A sheet holds at most 501"},
        {"positions beyond 32 bits", [](TLabelLayout& l) { l.NumberAcross = l.NumberDown = 1 << 30; }, "A sheet"},
    };
    for (const auto& c : cases) {
        TLabelLayout layout = DefaultLayout();
        c.change(layout);
        const QString problem = LayoutRangeProblem(layout);
        // An empty expected text means the layout must be valid; otherwise only the start of the
        // message is compared.
        if (*c.problem == 0)
            EXPECT_TRUE(problem.isEmpty()) << c.what << ": " << problem.toStdString();
        else
            EXPECT_TRUE(problem.startsWith(QLatin1String(c.problem))) << c.what << ": " << problem.toStdString();
        EXPECT_EQ(IsValidLayout(layout), problem.isEmpty()) << c.what;
    }
}
