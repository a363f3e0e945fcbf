/*
 * Tests a colour drop-down combo: its list and initial black selection, that choosing a colour in
 * code picks the first entry holding it without raising OnChange, that an unlisted colour leaves
 * the selection alone, and that a user's choice raises OnChange once. It also checks the row
 * height derived from the font and how the item delegate paints each row's framed swatch.
 */
#include <gtest/gtest.h>

#include <QAbstractItemDelegate>
#include <QAbstractItemView>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QSignalSpy>
#include <QStyle>
#include <QStyleOptionViewItem>

#include "objects/graphic/ColDrop.h"
#include "platform/Canvas.h"

using namespace platform;

namespace {

// Colours that appear twice in the list must show their first name.
struct ProgramChoice {
    TColor Color;
    int Index;
    const char* Name;
};

// Silver is also listed at 15 as "Light Gray", so SetSelectedColor(clSilver) must land on 8, not
// 15.
constexpr ProgramChoice ProgramChoices[] = {
    {clSilver, 8, "Silver"},
    {clGray, 7, "Gray"},
    {clWhite, 17, "White"},
    {clBlack, 0, "Black"},
};

} // namespace

TEST(ColorDrop, StartsWithEveryEntryAndBlackSelected)
{
    const TColorDrop combo;
    ASSERT_EQ(combo.count(), static_cast<int>(ColorDropEntries().size()));
    for (int i = 0; i < combo.count(); ++i) {
        EXPECT_EQ(combo.itemText(i), QString::fromLatin1(ColorDropEntries()[i].Name));
        EXPECT_EQ(combo.itemData(i).toInt(), ColorDropEntries()[i].Color);
    }
    EXPECT_EQ(combo.currentIndex(), 0);
    EXPECT_EQ(combo.SelectedColor(), clBlack);
}

TEST(ColorDrop, ProgramSelectsFirstEntryOfTheColourSilently)
{
    TColorDrop combo;
    // The spy exists before every programmatic change, so any OnChange from the loop would be
    // counted.
    const QSignalSpy changes(&combo, &TColorDrop::OnChange);
    for (const ProgramChoice& choice : ProgramChoices) {
        SCOPED_TRACE(choice.Name);
        combo.SetSelectedColor(choice.Color);
        EXPECT_EQ(combo.currentIndex(), choice.Index);
        EXPECT_EQ(combo.currentText(), QString::fromLatin1(choice.Name));
        EXPECT_EQ(combo.SelectedColor(), choice.Color);
    }
    EXPECT_EQ(changes.count(), 0);
}

TEST(ColorDrop, ColourOutsideTheListChangesNothing)
{
    TColorDrop combo;
    combo.SetSelectedColor(clRed);
    // The spies are made after the first selection, so only the unlisted colour's effect is
    // counted.
    const QSignalSpy changes(&combo, &TColorDrop::OnChange);
    const QSignalSpy indexChanges(&combo, &QComboBox::currentIndexChanged);
    // setProperty reaches the setter by the property's name through the meta-object rather than by
    // a direct call.
    combo.setProperty("SelectedColor", RGBColor(0x12, 0x34, 0x56));
    // Index 9 is where the earlier clRed selection left the combo.
    EXPECT_EQ(combo.currentIndex(), 9);
    EXPECT_EQ(combo.SelectedColor(), clRed);
    EXPECT_EQ(changes.count(), 0);
    EXPECT_EQ(indexChanges.count(), 0);
}

TEST(ColorDrop, UserChoiceStoresItsColourAndNotifiesOnce)
{
    TColorDrop combo;
    const QSignalSpy changes(&combo, &TColorDrop::OnChange);
    combo.setCurrentIndex(15);
    // setCurrentIndex alone stands for a change made in code; emitting activated is what marks the
    // change as the user's own choice.
    emit combo.activated(15);
    EXPECT_EQ(combo.currentText(), QStringLiteral("Light Gray"));
    EXPECT_EQ(combo.SelectedColor(), clSilver);
    EXPECT_EQ(changes.count(), 1);
}

TEST(ColorDrop, RowsAreFourPixelsTallerThanTheFontsEmHeight)
{
    // 8 points at 96 ppi is an 11-pixel em, 12 points a 16-pixel one.
    EXPECT_EQ(ColorDropItemHeight(PointsToPixels(8, 96)), 15);
    TColorDrop combo;
    for (const auto& [points, height] : {std::pair{8, 15}, std::pair{12, 20}}) {
        combo.setFont(QFont(QStringLiteral("Arial"), points));
        EXPECT_EQ(combo.ItemHeight(), height) << points << " pt";
        EXPECT_EQ(combo.view()->sizeHintForRow(0), height) << points << " pt";
    }
}

TEST(ColorDrop, SwatchStopsBeforeTheRowHeightAndTwoPixelsAboveTheBottom)
{
    // Exclusive corners (4, 32) to (15, 43) for a 15-pixel row at y = 30.
    EXPECT_EQ(ColorDropSwatchRect(QRect(0, 30, 200, 15)), QRect(4, 32, 11, 11));
}

TEST(ColorDrop, ListRowShowsItsColourFramedInTheTextColour)
{
    const TColorDrop combo;
    // Row 12 is the list's blue entry, as the centre-pixel check confirms.
    const int blue = 12;
    for (const bool selected : {false, true}) {
        SCOPED_TRACE(selected ? "selected" : "not selected");
        // RGB32 has no alpha, so pixel() can be compared with the palette's rgb().
        QImage image(120, 15, QImage::Format_RGB32);
        QStyleOptionViewItem option;
        option.rect = image.rect();
        option.font = combo.font();
        option.palette = combo.palette();
        option.state = selected ? QStyle::State_Selected : QStyle::State_None;
        {
            QPainter painter(&image);
            combo.itemDelegate()->paint(&painter, option, combo.model()->index(blue, 0));
        }
        const QRect swatch = ColorDropSwatchRect(option.rect);
        const QRgb background = option.palette.color(selected ? QPalette::Highlight : QPalette::Base).rgb();
        const QRgb text = option.palette.color(selected ? QPalette::HighlightedText : QPalette::Text).rgb();
        EXPECT_EQ(image.pixel(swatch.center()), qRgb(0, 0, 255));
        EXPECT_EQ(image.pixel(swatch.topLeft()), text);
        // QRect(4, 32, 11, 11).bottomRight() is (14, 42), so the frame covers the swatch's own
        // edge pixels and (15, 43) stays background.
        EXPECT_EQ(image.pixel(swatch.bottomRight()), text);
        EXPECT_EQ(image.pixel(swatch.right() + 1, swatch.bottom() + 1), background);
        EXPECT_EQ(image.pixel(0, 0), background);
    }
}
