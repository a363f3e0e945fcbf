/*
 * Checks ColorButton's palette of Columns × Rows swatches. Clicking a swatch sets Color and emits
 * ColorPicked with that colour, and the swatches fill the grid one column at a time. The Other
 * button opens a colour dialog that starts from the current colour. The test prompts answer that
 * dialog: a cancelled dialog leaves the colour unchanged and emits nothing, and SetColor itself
 * never emits ColorPicked.
 */
#include <QGridLayout>
#include <QPushButton>
#include <QSignalSpy>
#include <QToolButton>
#include <gtest/gtest.h>
#include <utility>

#include "platform/ColorButton.h"
#include "support/RecordingPrompts.h"

using namespace platform;

namespace {

TEST(ColorButton, ThePaletteRunsDownEachOfFourColumnsOfFive)
{
    ColorButton button;
    // The palette must fill the grid exactly, with no empty and no extra cells.
    EXPECT_EQ(ColorButton::Columns * ColorButton::Rows, int(ColorButtonPalette.size()));
    const struct {
        int index;
        TColor color;
    } picks[] = {{0, RGBColor(255, 255, 255)},
                 {4, RGBColor(191, 215, 191)},
                 {5, RGBColor(0, 0, 0)},
                 {14, RGBColor(255, 247, 239)},
                 {19, RGBColor(159, 159, 159)}};
    QSignalSpy picked(&button, &ColorButton::ColorPicked);
    for (const auto& pick : picks) {
        button.Swatch(pick.index)->click();
        EXPECT_EQ(button.Color(), pick.color) << pick.index;
        // takeLast removes the recorded emission, so each click is checked against its own signal.
        EXPECT_EQ(picked.takeLast().at(0).value<TColor>(), pick.color) << pick.index;
    }
    // Row by row, the first row holds the first colour of each column.
    const auto* grid = button.Swatch(0)->parentWidget()->findChild<QGridLayout*>();
    ASSERT_NE(grid, nullptr);
    // Returns the (row, column) of a swatch in the grid layout.
    const auto cell = [&](int index) {
        int row = 0, column = 0, rows = 0, columns = 0;
        grid->getItemPosition(grid->indexOf(button.Swatch(index)), &row, &column, &rows, &columns);
        return std::pair(row, column);
    };
    EXPECT_EQ(cell(0), std::pair(0, 0));
    // Index = column × 5 + row: 4 is the bottom of the first column, 5 starts the second, and 19
    // is row 4 of column 3.
    EXPECT_EQ(cell(4), std::pair(4, 0));
    EXPECT_EQ(cell(5), std::pair(0, 1));
    EXPECT_EQ(cell(19), std::pair(4, 3));
}

TEST(ColorButton, OtherAsksForAnyColourAndSetColorReportsNothing)
{
    // Prompts records the colour the dialog started with and answers with colorAnswer. While
    // colorAnswer is unset, the dialog counts as cancelled.
    RecordingPrompts prompts;
    ColorButton button;
    QSignalSpy picked(&button, &ColorButton::ColorPicked);
    button.SetColor(clNavy);
    EXPECT_EQ(button.Color(), clNavy);
    EXPECT_EQ(picked.count(), 0);
    EXPECT_EQ(button.OtherButton()->text(), "&Other");

    button.OtherButton()->click();
    EXPECT_EQ(prompts.colorDialogStart, clNavy);
    EXPECT_EQ(button.Color(), clNavy) << "cancelled";
    EXPECT_EQ(picked.count(), 0);

    prompts.colorAnswer = RGBColor(12, 34, 56);
    button.OtherButton()->click();
    EXPECT_EQ(button.Color(), RGBColor(12, 34, 56));
    ASSERT_EQ(picked.count(), 1);
    EXPECT_EQ(picked.at(0).at(0).value<TColor>(), RGBColor(12, 34, 56));
}

} // namespace
