/*
 * Checks the printer fine-tuning dialog and its free functions. Nudges are whole thirty-seconds of
 * an inch, the arrow buttons move them one step within -8 to 8, and Default zeroes the dialog's
 * working copy. OK or Cancel then sets the dialog's result, and Nudges() reports the working copy.
 */
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include "print/Printft.h"

TEST(FineTune, CaptionsShowTheNudgeInThirtySecondsOfAnInch)
{
    const std::pair<int, const char*> cases[] = {
        {-8, "Decrease by 8/32\""}, {-1, "Decrease by 1/32\""}, {0, "None"},
        {1, "Increase by 1/32\""},  {5, "Increase by 5/32\""},  {8, "Increase by 8/32\""},
    };
    for (const auto& [nudge, caption] : cases)
        EXPECT_EQ(NudgeCaption(nudge), QString::fromLatin1(caption)) << nudge;
}

TEST(FineTune, DownArrowIncreasesUpArrowDecreasesWithinEight)
{
    struct Case {
        int nudge;
        int afterDown;
        int afterUp;
    };
    // Down adds one and Up subtracts one, each clamped at 8 and -8. A value already outside the
    // range, such as 12 from an edited file, never moves further out and steps one toward the
    // range: 12 becomes 11 on Up and stays 12 on Down.
    const Case cases[] = {
        {0, 1, -1},      {7, 8, 6},    {8, 8, 7},
        {-7, -6, -8},    {-8, -7, -8}, {12, 12, 11}, // from an edited preferences file: one step back toward the range
        {-12, -11, -12},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(NudgeAfterDownArrow(c.nudge), c.afterDown) << c.nudge;
        EXPECT_EQ(NudgeAfterUpArrow(c.nudge), c.afterUp) << c.nudge;
    }
}

TEST(FineTune, ArrowsDefaultAndOkWorkOnTheWorkingCopy)
{
    // The four nudges are top margin, left margin, vertical spacing and horizontal spacing, in
    // that order, as the captions and the Nudges() comparison below show.
    TPrintFineTune dialog(TPrinterNudges{0, 2, -3, 8});
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Printer Fine-Tuning"));
    EXPECT_EQ(dialog.ValueCaption(TPrintFineTune::LeftMargin)->text(), QStringLiteral("Increase by 2/32\""));
    EXPECT_EQ(dialog.ValueCaption(TPrintFineTune::VerticalSpacing)->text(), QStringLiteral("Decrease by 3/32\""));

    auto* down = dialog.findChild<QToolButton*>(QStringLiteral("TopMarginSpinnerDown"));
    auto* up = dialog.findChild<QToolButton*>(QStringLiteral("HorizontalSpacingSpinnerUp"));
    ASSERT_TRUE(down && up);
    // Nine Down clicks from 0 stop at the limit of 8, and one Up click takes the horizontal
    // spacing from 8 to 7.
    for (int click = 0; click < 9; ++click)
        QTest::mouseClick(down, Qt::LeftButton);
    QTest::mouseClick(up, Qt::LeftButton);
    EXPECT_EQ(dialog.ValueCaption(TPrintFineTune::TopMargin)->text(), QStringLiteral("Increase by 8/32\""));
    EXPECT_EQ(dialog.Nudges(), (TPrinterNudges{8, 2, -3, 7}));

    dialog.DefaultButton()->click();
    EXPECT_EQ(dialog.Nudges(), TPrinterNudges{});
    EXPECT_EQ(dialog.ValueCaption(TPrintFineTune::HorizontalSpacing)->text(), QStringLiteral("None"));

    dialog.Cancelbutton()->click();
    EXPECT_EQ(dialog.result(), QDialog::Rejected);

    // Up on vertical spacing takes it from 1 to 0, and after OK, Nudges() returns that edited
    // working copy.
    TPrintFineTune accepted(TPrinterNudges{1, 1, 1, 1});
    accepted.show();
    accepted.UpArrowClick(TPrintFineTune::VerticalSpacing);
    accepted.OKButton()->click();
    EXPECT_EQ(accepted.result(), QDialog::Accepted);
    EXPECT_EQ(accepted.Nudges(), (TPrinterNudges{1, 1, 0, 1}));
}
