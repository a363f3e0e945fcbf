/*
 * Checks the bundled resources the program ships: stock art loaded by name, tool icons at two
 * pixel densities, the drawn cursors and the help page behind each dialog's topic. Two local
 * helpers inspect images pixel by pixel so the stock art test can demand an exact white
 * background, a real drawing and distinct shapes. Each stock's white mask is collected first and
 * then compared with every other, so a clash names both stocks. Icon and cursor checks look only
 * at what Qt reports back: available sizes, null icons, pixmap size and hot spot alpha.
 */
#include <gtest/gtest.h>

#include <QCursor>
#include <QIcon>
#include <QImage>
#include <QList>
#include <QPixmap>
#include <QRect>
#include <QRgb>
#include <QSize>
#include <QStringList>

#include "layout/Edittpl.h"
#include "layout/Loadtpl.h"
#include "objects/graphic/Gbimageb.h"
#include "objects/graphic/Gimageb.h"
#include "objects/graphic/Gssprop.h"
#include "objects/text/Gf3d.h"
#include "objects/text/Ggetctr.h"
#include "objects/text/Ggetsym.h"
#include "objects/text/Ggettext.h"
#include "objects/text/Gmlted.h"
#include "objects/text/gpcirctprop.h"
#include "objects/text/gstprop.h"
#include "platform/Help.h"
#include "print/Prelpr.h"
#include "print/Prevue.h"
#include "resources/StockArt.h"
#include "resources/ToolIcons.h"

namespace {

// Any pixel not exactly white counts, so anti-aliased greys and tinted edges count as drawing too.
qsizetype NonWhitePixels(const QImage& image)
{
    qsizetype count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += image.pixel(x, y) != qRgb(255, 255, 255);
    return count;
}

// Only the four corner pixels are read, as a cheap sign of a white background; a drawing that
// touches a corner fails it.
bool CornersAreWhite(const QImage& image)
{
    const QRect r = image.rect();
    for (const QPoint corner : {r.topLeft(), r.topRight(), r.bottomLeft(), r.bottomRight()})
        if (image.pixel(corner) != qRgb(255, 255, 255))
            return false;
    return true;
}

} // namespace

// Callers tint every non-white pixel, so the background has to be exactly white, the drawing has
// to be there, and two stocks must differ in shape, not just in colour, to look different.
TEST(StockArt, EachStockHasItsOwnDrawingOnPureWhite)
{
    const QStringList names = StockArtNames();
    QList<QImage> shapes;
    for (const QString& name : names) {
        const QImage picture = LoadStockArt(name);
        ASSERT_FALSE(picture.isNull()) << name.toStdString();
        EXPECT_EQ(picture.format(), QImage::Format_RGB32) << name.toStdString();
        EXPECT_TRUE(CornersAreWhite(picture)) << name.toStdString();
        // The drawing must cover more than one fiftieth of the picture: a 100 by 100 picture needs
        // more than 200 non-white pixels (10000 / 50, integer division).
        EXPECT_GT(NonWhitePixels(picture), picture.width() * picture.height() / 50) << name.toStdString();
        // The mask keeps only where pixels are white or not, so two stocks that differ only in
        // colour give equal masks and fail the pairwise check.
        shapes << picture.createMaskFromColor(qRgb(255, 255, 255));
    }
    // Every pair with i < j is compared once, so n stocks give n(n-1)/2 checks.
    for (qsizetype i = 0; i < shapes.size(); ++i)
        for (qsizetype j = i + 1; j < shapes.size(); ++j)
            EXPECT_FALSE(shapes[i] == shapes[j]) << names[i].toStdString() << " and " << names[j].toStdString();
}

TEST(StockArt, NamesAreMatchedExactly)
{
    EXPECT_FALSE(LoadStockArt("AV5196").isNull());
    // Lookup is case-sensitive and takes no file extension; an empty name and an unknown code both
    // give a null image.
    for (const char* name : {"", "AV9999", "av5196", "AV5196.BMP"})
        EXPECT_TRUE(LoadStockArt(name).isNull()) << name;
}

TEST(ToolIcons, EveryToolHasAnIconAtBothDensities)
{
    for (const char* name :
         {"Pointerbutton",       "DrawLabelButton",   "DrawMLTextButton",    "DrawCounterbutton",    "DrawSymbolButton",
          "DrawRectanglebutton", "DrawEllipseButton", "DrawRoundrectbutton", "DrawLinebutton",       "DrawImageButton",
          "DrawSupershape",      "DrawRichText",      "DrawSuperTextButton", "DrawCircleTextbutton", "ShowGrid",
          "SnapToGrid",          "ShowArt",           "PrintButton",         "Assistbutton",         "SaveButton",
          "CancelButton",        "Helpbutton",        "WhatsThisButton",     "CloseButton",          "sbZoomIn",
          "sbZoomOut",           "sbZoomPageWidth",   "sbZoomPage",          "sbFirstPage",          "sbPrevPage",
          "sbNextPage",          "sbLastPAge"}) {
        const QList<QSize> sizes = ToolIcon(name).availableSizes();
        // Both the 24 and the 48 pixel sizes must be among the sizes the icon has pixmaps for.
        EXPECT_TRUE(sizes.contains(QSize(24, 24)) && sizes.contains(QSize(48, 48))) << name;
    }
    // An unknown name gives a null icon rather than a placeholder.
    EXPECT_TRUE(ToolIcon("NoSuchButton").isNull());
    EXPECT_FALSE(ApplicationIcon().isNull());
}

// A hot spot off the drawn hand would make clicks land somewhere the user is not pointing.
TEST(ToolIcons, DrawnCursorsHaveTheirHotSpotOnThePicture)
{
    for (const QCursor& cursor : {HandGrabCursor(), HandPointCursor(), MagnifierCursor()}) {
        const QImage picture = cursor.pixmap().toImage();
        ASSERT_EQ(picture.size(), QSize(32, 32));
        ASSERT_TRUE(picture.rect().contains(cursor.hotSpot()));
        // A hot spot inside the pixmap but on a fully transparent pixel would still miss the drawn
        // hand, so its alpha must be above zero.
        EXPECT_GT(qAlpha(picture.pixel(cursor.hotSpot())), 0);
    }
}

// The Help button of every dialog opens a page of its own, not the contents with a note.
TEST(HelpPages, EveryDialogsTopicHasAPage)
{
    const int topics[] = {
        TGImageBrowser::HelpTopic,        TGBrushImageBrowser::HelpTopic,  TSuperShapeProperties::HelpTopic,
        TCircleTextProperties::HelpTopic, TMultiLineTextEditor::HelpTopic, TSuperTextProperties::HelpTopic,
        TGetLabelText::HelpTopic,         TGetCounter::HelpTopic,          TGetSymbol::HelpTopic,
        TGFont3DEffects::HelpTopic,       TUserEditLabelLayout::HelpTopic, TSelectTemplate::HelpTopic,
        TPreviewForm::HelpTopic,          TLabelPrintPrep::HelpTopic};
    for (const int topic : topics)
        EXPECT_FALSE(platform::Help::PageHtml(topic).contains(QStringLiteral("No help page"))) << topic;
}
