/*
 * Tests the plain shapes TGLabelShapes and TGLineShape on the fixture's panel. It covers the
 * static geometry helpers, the drawing tools and the object menus. It also covers rendered pixels,
 * printing through a recording report in inches, and the published property names. Finally, it
 * checks that painting at changing zooms neither moves objects nor marks the design changed.
 * ShapeTest::Draw creates an object through a tool as a user would, and ExpectArgs compares a
 * recorded report call with expected numbers.
 */
#include <QAction>
#include <QCoreApplication>
#include <QImage>
#include <QMenu>
#include <QMetaEnum>
#include <gtest/gtest.h>

#include "objects/graphic/Glines.h"
#include "objects/graphic/Glshapes.h"
#include "objects/graphic/Gsshape.h"
#include "objects/graphic/ShapeMenus.h"
#include "platform/Screen.h"
#include "support/MenuItems.h"
#include "support/PanelFixture.h"
#include "support/RecordingPrompts.h"
#include "support/RecordingReport.h"
#include "surface/GHandle.h"

using namespace platform;

namespace {

class ShapeTest : public PanelTest {
protected:
    // The tool is chosen, the object is created over rect, and the panel goes back to pointing
    // with nothing selected, so the next Draw starts clean. The new object is the last in
    // LabelObjects, and the cast yields null if it has another type.
    template<typename T>
    T* Draw(TGTessalyPanel32::TLPanelState tool, const TRect& rect)
    {
        panel->SetPanelState(tool);
        panel->CreateToolObject(rect);
        panel->SetPanelState(TGTessalyPanel32::psPointing);
        panel->Selection()->Clear();
        return qobject_cast<T*>(panel->LabelObjects().last());
    }
};

// Checking the count first keeps the loop from indexing past the recorded arguments.
void ExpectArgs(const RecordingReport::Call& call, std::initializer_list<double> expected)
{
    ASSERT_EQ(call.args.size(), qsizetype(expected.size())) << call.name.toStdString();
    int i = 0;
    for (double value : expected)
        EXPECT_NEAR(call.args[i++], value, 1e-12) << call.name.toStdString() << " argument " << i;
}

} // namespace

TEST(ShapeGeometry, PenWidthsFollowTheZoomAndOutlinesStayInside)
{
    EXPECT_EQ(TGLabelShapes::FigureRect(100, 40, 1), (TRect{0, 0, 100, 40}));
    // A 4-pixel pen moves the left and top edges in by 2 and the right and bottom edges in by 1,
    // so the outline stays inside the 100 x 40 bounds.
    EXPECT_EQ(TGLabelShapes::FigureRect(100, 40, 4), (TRect{2, 2, 99, 39}));
    EXPECT_EQ(TGLabelShapes::CornerSize(100, 40, 25), 25);
    // The corner is the given percentage of the longer side, truncated: 25 % of 100 is 25, and 33
    // % of 90 is 29.7, which gives 29.
    EXPECT_EQ(TGLabelShapes::CornerSize(30, 90, 33), 29);
    const struct {
        int width;
        Single zoom;
        int expected;
    } zoomed[] = {{1, 1.0f, 1}, {1, 0.3f, 0}, {5, 0.5f, 2}, {3, 0.5f, 2}, {4, 1.5f, 6}, {7, 1.1f, 8}};
    for (const auto& c : zoomed)
        EXPECT_EQ(ZoomedPenWidth(c.width, c.zoom), c.expected) << c.width << " at " << c.zoom;
}

TEST_F(ShapeTest, ToolsCreateTheirShapesAndANewLineIsVertical)
{
    auto* rectangle = Draw<TGLabelShapes>(TGTessalyPanel32::psRectangle, {10, 10, 60, 40});
    auto* ellipse = Draw<TGLabelShapes>(TGTessalyPanel32::psEllipse, {10, 10, 60, 40});
    auto* rounded = Draw<TGLabelShapes>(TGTessalyPanel32::psRoundRectangle, {10, 10, 60, 40});
    auto* line = Draw<TGLineShape>(TGTessalyPanel32::psLine, {100, 10, 130, 40});
    ASSERT_TRUE(rectangle && ellipse && rounded && line);
    EXPECT_EQ(rectangle->Shape(), TGLabelShapes::stRectangle);
    EXPECT_EQ(ellipse->Shape(), TGLabelShapes::stEllipse);
    EXPECT_EQ(rounded->Shape(), TGLabelShapes::stRoundRect);
    // The line tool always starts with a vertical line, whatever the shape of the dragged
    // rectangle.
    EXPECT_EQ(line->LineStyle(), TGLineShape::stVertical);
    // Only the rounded rectangle's menu offers the degree of rounding.
    EXPECT_EQ(FindItem(rectangle->ObjectMenu(), QStringLiteral("Degree of Rounding")), nullptr);
    ASSERT_NE(FindItem(rounded->ObjectMenu(), QStringLiteral("Degree of Rounding")), nullptr);

    FindItem(rounded->ObjectMenu(), QStringLiteral("60 %"))->trigger();
    EXPECT_EQ(rounded->RoundPerc(), 60);
    FindItem(line->ObjectMenu(), QStringLiteral("Stretch To Edges"))->trigger();
    // The line keeps its column and width, and its height now runs from y 0 to 96.
    EXPECT_EQ(line->BoundsRect(), QRect(100, 0, 30, 96));
    FindItem(line->ObjectMenu(), QStringLiteral("Angled Sloping Up"))->trigger();
    EXPECT_EQ(line->LineStyle(), TGLineShape::stAngleSlopingUp);
}

TEST_F(ShapeTest, ThickOutlinesStayInsideAndThinOnesSurviveSmallZooms)
{
    auto* rectangle = Draw<TGLabelShapes>(TGTessalyPanel32::psRectangle, {10, 10, 60, 40});
    // The 4-pixel outline covers x 10 to 13, and the yellow fill starts at 14. At the far corner,
    // 59 is still outline and 60 lies outside, so a thick pen never paints beyond the bounds.
    rectangle->Pen()->SetWidth(4);
    rectangle->Brush()->SetColor(clYellow);
    QImage image = panel->RenderImage();
    const QRgb black = qRgb(0, 0, 0);
    EXPECT_EQ(image.pixel(10, 10), black);
    EXPECT_EQ(image.pixel(13, 20), black);
    EXPECT_EQ(image.pixel(14, 20), qRgb(255, 255, 0));
    EXPECT_EQ(image.pixel(59, 39), black);
    EXPECT_NE(image.pixel(60, 39), black);

    rectangle->Pen()->SetWidth(1);
    // At zoom 0.3 a one-pixel pen rounds to 0, yet both side edges must still be drawn in black.
    panel->SetZoom(0.3f);
    image = panel->RenderImage();
    const QRect bounds = rectangle->BoundsRect();
    EXPECT_EQ(image.pixel(bounds.left(), bounds.center().y()), black);
    EXPECT_EQ(image.pixel(bounds.right(), bounds.center().y()), black);
}

TEST_F(ShapeTest, ShapesPrintTheirFullBoundsInInches)
{
    auto* rounded = Draw<TGLabelShapes>(TGTessalyPanel32::psRoundRectangle, {10, 20, 110, 60});
    rounded->SetTransparent(true);
    RecordingReport report;
    // The two offsets are inches added to the object's pixel position divided by 96. For example,
    // left 10 prints at 1 + 10/96.
    rounded->PrintObject(report, 1.0, 2.0, {});
    ASSERT_EQ(report.Names(), QStringList({"SetPen", "SetBrush", "RoundRect"}));
    ExpectArgs(report.calls[0], {clBlack, double(PenStyle::psSolid), -1, double(PenMode::pmCopy)});
    // A transparent shape prints with a clear brush.
    ExpectArgs(report.calls[1], {clWhite, double(BrushStyle::bsClear), 0});
    // The corner is 25 % of the 100-pixel width, or 25 pixels, which prints as 25/96 inch.
    const double corner = 0.25 * (100 / 96.0);
    ExpectArgs(report.calls[2], {1 + 10 / 96.0, 2 + 20 / 96.0, 1 + 110 / 96.0, 2 + 60 / 96.0, corner, corner});

    // At 120 pixels per inch a one-pixel pen is less than a hundredth of an inch.
    Screen::setPixelsPerInchOverride(120);
    report.calls.clear();
    rounded->PrintObject(report, 0, 0, {});
    // The 96 default is restored so later tests measure in the usual screen inches.
    Screen::setPixelsPerInchOverride(96);
    // The third pen argument becomes 0, because one pixel at 120 per inch is under a hundredth of
    // an inch.
    EXPECT_EQ(report.calls[0].args[2], 0);
}

TEST_F(ShapeTest, LinesPrintTheirWidthInHundredthsAlwaysInCopyMode)
{
    auto* line = Draw<TGLineShape>(TGTessalyPanel32::psLine, {100, 10, 130, 50});
    line->Pen()->SetWidth(3);
    // The XOR drawing mode is set here, yet the printed pen still uses copy mode.
    line->Pen()->SetMode(PenMode::pmXor);
    RecordingReport report;
    line->PrintObject(report, 0.5, 0.25, {});
    ASSERT_EQ(report.Names(), QStringList({"SetPen", "MoveTo", "LineTo"}));
    ExpectArgs(report.calls[0], {clBlack, double(PenStyle::psSolid), -3, double(PenMode::pmCopy)});
    // The vertical line prints at its bounds' left edge, x 100, from y 11 to y 51, shifted by the
    // 0.5 and 0.25 inch origin.
    ExpectArgs(report.calls[1], {0.5 + 100 / 96.0, 0.25 + 11 / 96.0});
    ExpectArgs(report.calls[2], {0.5 + 100 / 96.0, 0.25 + 51 / 96.0});
}

TEST_F(ShapeTest, MenusChangeColoursThicknessAndTransparency)
{
    // RecordingPrompts answers the colour dialog. Until colorAnswer is set, it cancels, as the
    // first trigger shows.
    RecordingPrompts prompts;
    auto* rectangle = Draw<TGLabelShapes>(TGTessalyPanel32::psRectangle, {10, 10, 60, 40});
    rectangle->SetTransparent(true);
    // Setup has already marked changes, so the counter is reset before checking the menus alone.
    changes = 0;

    FindItem(rectangle->ObjectMenu(), QStringLiteral("Background Color"))->trigger();
    EXPECT_TRUE(rectangle->Transparent()) << "a cancelled dialog changes nothing";
    EXPECT_EQ(changes, 0);
    prompts.colorAnswer = clRed;
    FindItem(rectangle->ObjectMenu(), QStringLiteral("Background Color"))->trigger();
    // The dialog opens on the brush's current colour, white, even though the shape is transparent.
    EXPECT_EQ(prompts.colorDialogStart, clWhite);
    EXPECT_EQ(rectangle->Brush()->Color(), clRed);
    // Choosing a colour also ends transparency and makes the brush solid.
    EXPECT_FALSE(rectangle->Transparent());
    EXPECT_EQ(rectangle->Brush()->Style(), BrushStyle::bsSolid);
    EXPECT_GT(changes, 0);

    FindItem(rectangle->ObjectMenu(), QStringLiteral("3 Point"))->trigger();
    EXPECT_EQ(rectangle->Pen()->Width(), 3);
    // Menu check marks change only when UpdateMenuChecks runs, so it is called before each check
    // is read.
    rectangle->UpdateMenuChecks();
    EXPECT_TRUE(FindItem(rectangle->ObjectMenu(), QStringLiteral("3 Point"))->isChecked());
    EXPECT_FALSE(FindItem(rectangle->ObjectMenu(), QStringLiteral("Transparent"))->isChecked());
    rectangle->Pen()->SetWidth(12);
    rectangle->UpdateMenuChecks();
    // Width 12 matches no thickness item, so the 3 Point mark is cleared.
    EXPECT_FALSE(FindItem(rectangle->ObjectMenu(), QStringLiteral("3 Point"))->isChecked());
}

TEST(ShapeProperties, PublishedNamesAndValuesAreThoseOfTheLabelFiles)
{
    // Starting at propertyOffset lists only the properties the class itself declares, in
    // declaration order, and leaves out inherited ones.
    const auto declared = [](const QMetaObject& meta) {
        QStringList names;
        for (int i = meta.propertyOffset(); i < meta.propertyCount(); ++i)
            names << QString::fromLatin1(meta.property(i).name());
        return names;
    };
    EXPECT_EQ(declared(TGLabelShapes::staticMetaObject),
              QStringList({"Transparent", "Brush", "Pen", "RoundPerc", "Shape"}));
    EXPECT_EQ(declared(TGLineShape::staticMetaObject), QStringList({"LineStyle", "Pen"}));
    EXPECT_EQ(declared(TPen::staticMetaObject), QStringList({"Color", "Mode", "Style", "Width"}));
    EXPECT_EQ(declared(TBrush::staticMetaObject), QStringList({"Color", "Style"}));
    const QMetaEnum shapes = QMetaEnum::fromType<TGLabelShapes::TShapeType>();
    // Enumeration keys must match these exact names, such as stRoundSquare and pmNotXor, and Style
    // must be published as an enum, not as a plain number.
    EXPECT_STREQ(shapes.valueToKey(TGLabelShapes::stRoundSquare), "stRoundSquare");
    EXPECT_STREQ(QMetaEnum::fromType<TGLineShape::TLineStyle>().valueToKey(3), "stAngleSlopingDown");
    EXPECT_STREQ(QMetaEnum::fromType<PenMode>().valueToKey(int(PenMode::pmNotXor)), "pmNotXor");
    EXPECT_TRUE(TPen::staticMetaObject.property(TPen::staticMetaObject.indexOfProperty("Style")).isEnumType());
}

TEST_F(PanelTest, PaintingTheShapesLeavesTheirBoundsAndTheDesignAlone)
{
    // Loaded runs before AddObject, as it does for objects read from a file, so adding does not
    // treat the object as freshly drawn.
    auto place = [this](TGGraphicControl* object, const TRect& bounds) {
        object->Loaded();
        panel->AddObject(object, bounds);
        return object;
    };
    QList<TGGraphicControl*> objects = {
        place(new TGLabelShapes(&owner), TRect::Bounds(5, 5, 50, 30)),
        place(new TGLineShape(&owner), TRect::Bounds(60, 5, 50, 30)),
        place(new TSuperShape(&owner), TRect::Bounds(120, 5, 60, 60)),
    };
    QList<QRect> bounds;
    for (TGGraphicControl* object : objects)
        bounds << object->BoundsRect();
    // Zooming in and back, then painting twice with events processed, must leave every bound
    // unchanged and record no design change. This catches rounding through the zoom that would
    // creep into the stored rectangles.
    changes = 0;
    panel->SetZoom(1.5f);
    panel->SetZoom(1.0f);
    for (int i = 0; i < 2; ++i) {
        panel->grab();
        QCoreApplication::processEvents();
    }
    EXPECT_EQ(changes, 0);
    for (int i = 0; i < objects.size(); ++i)
        EXPECT_EQ(objects[i]->BoundsRect(), bounds[i]) << i;
}
