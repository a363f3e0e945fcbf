/*
 * Tests TSuperShape, whose figures include stars, polygons, diamonds, triangles, ellipses and
 * rectangles, with an optional shadow and a gradient, solid, pattern or texture surface. Static
 * geometry helpers are checked first against hand-worked vertices and rectangles. Fixture tests
 * then place a shape with Place and check the setters' guards, screen pixels, print calls,
 * label-file round trips and real drawing through PainterReport. PointRecordingReport keeps
 * polygon and region points, and WasteReport adds an unprintable page margin. Screen overrides
 * changed inside a test are set back before that test ends.
 */
#include <QFile>
#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

#include "objects/graphic/Gsshape.h"
#include "objects/graphic/Gssprop.h"
#include "platform/PainterReport.h"
#include "platform/Screen.h"
#include "platform/ValueStream.h"
#include "support/AnswerModal.h"
#include "support/PanelFixture.h"
#include "support/PictureFiles.h"
#include "support/ReadBack.h"
#include "support/RecordingReport.h"
#include "surface/GHandle.h"
#include "surface/LabelObjectFiler.h"

using namespace platform;

namespace {

using Points = QVector<QPoint>;
using Star = TSuperShape::StarSettings;

// Keeps the printer-pixel points of polygons and polygon regions as well.
class PointRecordingReport : public RecordingReport {
public:
    // The points of each polygon, in the order they were printed: the shadow first, then the
    // figure.
    QList<Points> polygons;
    QList<Points> regions;

    // Each override records the points and then forwards the call, so Names() still lists it in
    // sequence.
    void Polygon(const QVector<QPoint>& points) override
    {
        polygons.append(points);
        RecordingReport::Polygon(points);
    }
    RegionHandle CreatePolygonRegion(const QVector<QPoint>& points) override
    {
        regions.append(points);
        return RecordingReport::CreatePolygonRegion(points);
    }
};

class SuperShapeTest : public PanelTest {
protected:
    // This builds the shape as a file load would, with a unique name, the panel as parent, bounds
    // and Loaded. No tool or properties dialog runs.
    TSuperShape* Place(const QRect& bounds)
    {
        auto* shape = new TSuperShape(&owner);
        shape->setObjectName(panel->UniqueName(QStringLiteral("Component")));
        shape->SetParent(panel.get());
        shape->SetBounds(bounds.x(), bounds.y(), bounds.width(), bounds.height());
        shape->Loaded();
        return shape;
    }
};

// A printer whose page starts at an unprintable margin.
class WasteReport : public RecordingReport {
public:
    // The margins are in inches. Printed positions move back by them: 0.1 inch at 300 dpi moves x
    // 300 to 270.
    double leftWaste = 0;
    double topWaste = 0;
    double LeftWaste() const override { return leftWaste; }
    double TopWaste() const override { return topWaste; }
};

// A tolerance of 1e-6 absorbs floating rounding in pixel-to-inch conversions.
void ExpectArgs(const RecordingReport::Call& call, std::initializer_list<double> expected)
{
    ASSERT_EQ(call.args.size(), qsizetype(expected.size())) << call.name.toStdString();
    int i = 0;
    for (double value : expected)
        EXPECT_NEAR(call.args[i++], value, 1e-6) << call.name.toStdString() << " argument " << i;
}

// The rectangle is compared as x, y, width and height, in that order.
void ExpectRect(const RecordingReport::Call& call, const QRect& r)
{
    ExpectArgs(call, {double(r.x()), double(r.y()), double(r.width()), double(r.height())});
}

} // namespace

TEST(SuperShapeGeometry, StarAndPolygonVertices)
{
    // The star settings are Vectors, InVectorPercent and StartingAngle. The radius is half the
    // shorter side less 4, and vertices step clockwise by 360 / Vectors degrees. On 100 x 60 the
    // radius is 30 - 4 = 26, so the top point is (50, 4). The inner radius at 50 % is 13, and the
    // next vertex at 54 degrees is (50 + 7.6, 30 - 10.5), which rounds to (58, 19).
    const struct {
        const char* name;
        TRect rect;
        Star star;
        Points expected;
    } cases[] = {
        {"five-pointed star on 100 x 60",
         {0, 0, 100, 60},
         {10, 50, 90},
         {{50, 4}, {58, 19}, {75, 22}, {62, 34}, {65, 51}, {50, 43}, {35, 51}, {38, 34}, {25, 22}, {42, 19}}},
        {"square from angle 0 runs clockwise", {0, 0, 100, 100}, {4, 0, 0}, {{96, 50}, {50, 96}, {4, 50}, {50, 4}}},
        {"inner vertices pulled into the centre",
         {0, 0, 100, 100},
         {4, 100, 90},
         {{50, 4}, {50, 50}, {50, 96}, {50, 50}}},
        // 30 degrees in extended precision, stored as a double, lies just past 30 degrees: the
        // inner vertex's 13 x sin 30 ends just above 6.5.
        {"odd count, offset rectangle", {10, 20, 110, 80}, {3, 50, 90}, {{60, 24}, {71, 57}, {37, 63}}},
        {"narrow rectangle takes its half-width", {0, 0, 20, 100}, {4, 0, 90}, {{10, 44}, {16, 50}, {10, 56}, {4, 50}}},
    };
    // Points are compared exactly, so the direction of every rounding matters.
    for (const auto& c : cases)
        EXPECT_EQ(TSuperShape::CalcStarPoints(c.rect, c.star), c.expected) << c.name;
}

// With outline 3 and depth 5 on 100 x 60, the figure {1, 1, 93, 53} and its shadow have the same
// size, and soLowerRight moves the shadow 5 right and 5 down. A diamond's shadow moves only
// sideways and keeps the full height, so the upper and lower orientations on one side give the
// same pair.
TEST(SuperShapeGeometry, FigureAndShadowRectangles)
{
    using S = TSuperShape;
    const struct {
        S::TGPShapeType shape;
        S::TShadowOrient orient;
        int outline, width, height, shadow;
        S::ShapeRects expected;
    } cases[] = {
        {S::gstStar, S::soNone, 1, 100, 60, 5, {{0, 0, 100, 60}, {}}},
        {S::gstRectangle, S::soNone, 4, 100, 60, 5, {{2, 2, 97, 57}, {}}},
        {S::gstStar, S::soLowerRight, 3, 100, 60, 5, {{1, 1, 93, 53}, {6, 6, 98, 58}}},
        {S::gstEllipse, S::soUpperRight, 3, 100, 60, 5, {{1, 6, 93, 58}, {6, 1, 98, 53}}},
        {S::gstRectangle, S::soUpperLeft, 3, 100, 60, 5, {{6, 6, 98, 58}, {1, 1, 93, 53}}},
        {S::gstTriangleUp, S::soLowerLeft, 3, 100, 60, 5, {{6, 1, 98, 53}, {1, 6, 93, 58}}},
        {S::gstDiamond, S::soLowerRight, 3, 100, 60, 5, {{1, 1, 93, 58}, {6, 1, 98, 58}}},
        {S::gstDiamond, S::soUpperRight, 3, 100, 60, 5, {{1, 1, 93, 58}, {6, 1, 98, 58}}},
        {S::gstDiamond, S::soUpperLeft, 3, 100, 60, 5, {{6, 1, 98, 58}, {1, 1, 93, 58}}},
        {S::gstDiamond, S::soNone, 3, 100, 60, 5, {{1, 1, 98, 58}, {}}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(S::CalcShapeRects(c.shape, c.orient, c.outline, c.width, c.height, c.shadow), c.expected)
            << c.shape << " " << c.orient;
}

// Depth times zoom is truncated toward zero: 5 x 0.5 = 2.5 gives 2, 7 x 0.3 = 2.1 gives 2, and -5
// x 1.5 = -7.5 gives -7. The largest int gives 65534, the same as 32767 at zoom 2, instead of
// overflowing.
TEST(SuperShapeGeometry, ShadowDepthFollowsTheZoomTruncated)
{
    const struct {
        int depth;
        Single zoom;
        int expected;
    } cases[] = {{5, 1.0f, 5}, {5, 2.0f, 10}, {5, 0.5f, 2}, {7, 0.3f, 2}, {-5, 1.5f, -7}, {2147483647, 2.0f, 65534}};
    for (const auto& c : cases)
        EXPECT_EQ(TSuperShape::ShadowPixels(c.depth, c.zoom), c.expected) << c.depth << " at " << c.zoom;
    EXPECT_EQ(TSuperShape::CornerSize(100, 60, 25), 25);
    EXPECT_EQ(TSuperShape::CornerSize(30, 90, 33), 29);
    // A huge percentage is held to the longer side, 90.
    EXPECT_EQ(TSuperShape::CornerSize(30, 90, 2147483647), 90);
}

// Diamond vertices sit at the edge midpoints, with the right and bottom edges one pixel in. For
// {1, 1, 93, 53} the midpoints are (1 + 93) / 2 = 47 and (1 + 53) / 2 = 27, and the edges are 92
// and 52.
TEST(SuperShapeGeometry, DiamondAndTrianglesTakeTheirSizeFromTheFigure)
{
    using S = TSuperShape;
    const TRect figure{1, 1, 93, 53};
    const TRect shadow{6, 6, 98, 58};
    const struct {
        S::TGPShapeType shape;
        TRect target;
        Points expected;
    } cases[] = {
        {S::gstDiamond, figure, {{47, 1}, {92, 27}, {47, 52}, {1, 27}}},
        {S::gstDiamond, shadow, {{52, 6}, {97, 32}, {52, 57}, {6, 32}}},
        {S::gstTriangleLeft, figure, {{92, 1}, {92, 52}, {1, 27}}},
        {S::gstTriangleRight, figure, {{1, 1}, {92, 27}, {1, 52}}},
        {S::gstTriangleUp, shadow, {{52, 6}, {6, 57}, {97, 57}}},
        {S::gstTriangleDown, figure, {{1, 1}, {47, 52}, {92, 1}}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(S::PolygonPoints(c.shape, figure, c.target, {}), c.expected) << c.shape;
    // Only the polygon uses the star settings: six vectors give six points.
    EXPECT_EQ(S::PolygonPoints(S::gstPolyGon, figure, shadow, {6, 0, 90}).size(), 6);
}

TEST_F(SuperShapeTest, StarDefaultsAndIgnoredValues)
{
    TSuperShape* shape = Place({0, 0, 100, 60});
    EXPECT_EQ(shape->Shape(), TSuperShape::gstStar);

    // Polygon and star keep separate settings. Passing through the diamond keeps the polygon's 6
    // and 0, and returning to the star restores its 10 vectors, angle 90 and 50 %.
    shape->SetShape(TSuperShape::gstPolyGon);
    shape->SetVectors(6);
    shape->SetStartingAngle(0);
    shape->SetInVectorPercent(0);
    shape->SetShape(TSuperShape::gstDiamond);
    shape->SetShape(TSuperShape::gstPolyGon);
    EXPECT_EQ(shape->Vectors(), 6);
    EXPECT_EQ(shape->StartingAngle(), 0);
    shape->SetShape(TSuperShape::gstStar);
    EXPECT_EQ(shape->Vectors(), 10);
    EXPECT_EQ(shape->StartingAngle(), 90);
    EXPECT_EQ(shape->InVectorPercent(), 50);

    // Each of these values is ignored and the previous one kept: 61, 2 and 0 vectors, angles 360
    // and -1, 101 %, and orientation value 5.
    for (int vectors : {61, 2, 0})
        shape->SetVectors(vectors);
    shape->SetStartingAngle(360);
    shape->SetStartingAngle(-1);
    shape->SetInVectorPercent(101);
    shape->SetShadowOrient(static_cast<TSuperShape::TShadowOrient>(5));
    EXPECT_EQ(shape->Vectors(), 10);
    EXPECT_EQ(shape->StartingAngle(), 90);
    EXPECT_EQ(shape->InVectorPercent(), 50);
    EXPECT_EQ(shape->ShadowOrient(), TSuperShape::soNone);
}

// The setter checks whether the depth already stored fits, not the new value. A depth fits when
// twice it is at most the shorter side. So 5 fits 20 x 20, and 15 is then stored. After that, 15
// blocks changes until the shorter side reaches 30, since 29 is too small.
TEST_F(SuperShapeTest, ShadowDepthGuardJudgesTheStoredDepth)
{
    TSuperShape* shape = Place({0, 0, 20, 20});
    shape->SetShadowDepth(15);
    EXPECT_EQ(shape->ShadowDepth(), 15) << "the old depth 5 was small enough";
    shape->SetShadowDepth(3);
    EXPECT_EQ(shape->ShadowDepth(), 15);
    shape->SetBounds(0, 0, 30, 29);
    shape->SetShadowDepth(3);
    EXPECT_EQ(shape->ShadowDepth(), 15);
    shape->SetBounds(0, 0, 30, 30);
    shape->SetShadowDepth(3);
    EXPECT_EQ(shape->ShadowDepth(), 3);
}

TEST_F(SuperShapeTest, TransparentSurfaceDropsShadowAndTextureAndShowsTheOutline)
{
    TSuperShape* shape = Place({0, 0, 50, 50});
    QImage texture(4, 4, QImage::Format_RGB32);
    texture.fill(Qt::green);
    shape->SetSurfaceType(TSuperShape::stBrushImage);
    shape->Image()->SetImage(texture);
    shape->SetShadowOrient(TSuperShape::soUpperLeft);
    shape->SetOutlineStyle(PenStyle::psClear);
    shape->SetPattern(BrushStyle::bsCross);

    // Choosing a transparent surface clears the texture, removes the shadow, forces a solid
    // outline and a clear pattern. Switching on to another surface does not bring the shadow or
    // outline style back.
    shape->SetSurfaceType(TSuperShape::stBrushTransparent);
    EXPECT_TRUE(shape->Image()->IsEmpty());
    EXPECT_EQ(shape->ShadowOrient(), TSuperShape::soNone);
    EXPECT_EQ(shape->OutlineStyle(), PenStyle::psSolid);
    EXPECT_EQ(shape->Pattern(), BrushStyle::bsClear);
    shape->SetSurfaceType(TSuperShape::stBrushPattern);
    EXPECT_EQ(shape->ShadowOrient(), TSuperShape::soNone);
    EXPECT_EQ(shape->OutlineStyle(), PenStyle::psSolid);
}

TEST_F(SuperShapeTest, AssignSettingsKeepsTheSourcesStarValuesAndTexture)
{
    TSuperShape* source = Place({0, 0, 80, 70});
    source->SetShape(TSuperShape::gstPolyGon);
    source->SetVectors(6);
    source->SetStartingAngle(30);
    source->SetSurfaceType(TSuperShape::stBrushImage);
    QImage texture(3, 2, QImage::Format_RGB32);
    texture.fill(Qt::red);
    source->Image()->SetImage(texture);
    source->SetShadowOrient(TSuperShape::soLowerLeft);

    TSuperShape* target = Place({100, 0, 30, 30});
    target->SetShape(TSuperShape::gstEllipse);
    target->SetSurfaceType(TSuperShape::stBrushTransparent);
    // The target takes the source's shape, star values, surface, texture, shadow and size, but
    // keeps its own position, 100, 0.
    target->AssignSettings(*source);
    EXPECT_EQ(target->Shape(), TSuperShape::gstPolyGon);
    EXPECT_EQ(target->Vectors(), 6);
    EXPECT_EQ(target->StartingAngle(), 30);
    EXPECT_EQ(target->SurfaceType(), TSuperShape::stBrushImage);
    EXPECT_EQ(target->Image()->Image(), texture);
    EXPECT_EQ(target->ShadowOrient(), TSuperShape::soLowerLeft);
    EXPECT_EQ(target->BoundsRect(), QRect(100, 0, 80, 70));
}

TEST_F(SuperShapeTest, ScreenLayersShadowSurfaceAndOutline)
{
    TSuperShape* shape = Place({10, 10, 100, 60});
    shape->SetShape(TSuperShape::gstRectangle);
    shape->SetSurfaceType(TSuperShape::stBrushPattern);
    shape->SetBackColor(clYellow);
    shape->SetShadowColor(clBlue);
    shape->SetShadowOrient(TSuperShape::soLowerRight);
    const QRgb black = qRgb(0, 0, 0), yellow = qRgb(255, 255, 0), blue = qRgb(0, 0, 255), white = qRgb(255, 255, 255);
    // F = (0, 0, 95, 55), S = (5, 5, 100, 60) inside the object.
    QImage image = panel->RenderImage();
    // Column 10 is the left outline and 11 the yellow fill. Column 104, at 10 + 94, is the
    // figure's right outline, and 106 falls in the blue shadow beyond it.
    EXPECT_EQ(image.pixel(10, 30), black);
    EXPECT_EQ(image.pixel(11, 30), yellow);
    EXPECT_EQ(image.pixel(104, 30), black);
    EXPECT_EQ(image.pixel(106, 30), blue);
    EXPECT_EQ(image.pixel(17, 67), blue);
    EXPECT_EQ(image.pixel(12, 64), black);
    // At x 11 below the figure, the point lies left of where the shadow starts, 15, so the panel's
    // white shows.
    EXPECT_EQ(image.pixel(11, 67), white);

    // At zoom 2.0 the shadow doubles while the outline keeps its one pixel.
    panel->SetZoom(2.0f);
    image = panel->RenderImage();
    const QRect b = shape->BoundsRect();
    ASSERT_EQ(b, QRect(20, 20, 200, 120));
    EXPECT_EQ(image.pixel(b.x(), 60), black);
    EXPECT_EQ(image.pixel(b.x() + 1, 60), yellow);
    // At zoom 2 the shadow depth is 10, so the figure ends at 189 and the shadow shows at 191.
    EXPECT_EQ(image.pixel(b.x() + 189, 60), black);
    EXPECT_EQ(image.pixel(b.x() + 191, 60), blue);
    // Below the figure and left of the shadow, the panel stays white.
    EXPECT_EQ(image.pixel(b.x() + 5, b.y() + 115), white);
}

TEST_F(SuperShapeTest, StarSurfaceIsClippedToTheFigure)
{
    TSuperShape* shape = Place({20, 10, 100, 60});
    shape->SetSurfaceType(TSuperShape::stBrushPattern);
    shape->SetBackColor(clRed);
    shape->SetOutlineStyle(PenStyle::psClear);
    const QImage image = panel->RenderImage();
    // The shape's centre and a point just inside the top star point are red. Points between two
    // star points and at the corner stay white, so the fill is clipped to the star, not to the
    // bounds.
    EXPECT_EQ(image.pixel(20 + 50, 10 + 30), qRgb(255, 0, 0));
    EXPECT_EQ(image.pixel(20 + 50, 10 + 6), qRgb(255, 0, 0)) << "inside the top point";
    EXPECT_EQ(image.pixel(20 + 30, 10 + 10), qRgb(255, 255, 255)) << "between two points";
    EXPECT_EQ(image.pixel(21, 11), qRgb(255, 255, 255));
}

TEST_F(SuperShapeTest, PolygonsPrintInPrinterPixelsAtEachResolution)
{
    TSuperShape* shape = Place({10, 20, 100, 60});
    shape->SetShadowOrient(TSuperShape::soLowerRight);
    shape->SetShadowColor(clGray);
    shape->SetOutlineWidth(3);
    shape->SetOutlineColor(clNavy);
    const struct {
        int dpi;
        Points firstFigurePoints;
    } cases[] = {
        // Star over F = (1, 1, 93, 53): centre (47, 27), radius 22, first vertices (47, 5) and
        // (53, 18).
        {300, {{478, 228}, {496, 268}}},
        {600, {{956, 456}, {993, 537}}},
    };
    // Printing goes in this order: the shadow polygon with a gray solid brush and black pen, then
    // the figure polygon, which also becomes the clip region for the surface. The region is then
    // released and the figure is drawn again with the navy 3-pixel outline.
    for (const auto& c : cases) {
        PointRecordingReport report;
        report.xdpi = report.ydpi = c.dpi;
        // Worked at 300 dpi: the object sits at x 10, y 20, so star vertex (47, 5) lands at 300 +
        // 57 x 300/96 = 478.1 and 150 + 25 x 300/96 = 228.1, which is (478, 228).
        shape->PrintObject(report, 1.0, 0.5, {});
        const QStringList names = report.Names();
        EXPECT_EQ(names.mid(0, 5),
                  QStringList({"SetBrush", "SetPen", "Polygon", "CreatePolygonRegion", "SelectRegion"}));
        EXPECT_EQ(names.mid(names.size() - 5),
                  QStringList({"UnselectRegion", "DeleteRegion", "SetBrush", "SetPen", "Polygon"}));
        ExpectArgs(report.calls[0], {double(clGray), double(BrushStyle::bsSolid), 0});
        ExpectArgs(report.calls[1], {clBlack, double(PenStyle::psSolid), -1, double(PenMode::pmCopy)});
        ExpectArgs(report.calls[names.size() - 2],
                   {double(clNavy), double(PenStyle::psSolid), -3, double(PenMode::pmCopy)});
        ASSERT_EQ(report.polygons.size(), 2);
        EXPECT_EQ(report.polygons[1].mid(0, 2), c.firstFigurePoints) << c.dpi;
        // The clip region uses exactly the figure polygon's points, so the surface cannot spill
        // past the star.
        EXPECT_EQ(report.regions.value(0), report.polygons[1]);
        EXPECT_EQ(report.polygons[0].size(), 10);
        // The shadow is the same star five screen pixels further right and down.
        EXPECT_EQ(report.polygons[0][0] - report.polygons[1][0], QPoint(c.dpi * 5 / 96, c.dpi * 5 / 96)) << c.dpi;
    }
}

TEST_F(SuperShapeTest, RoundedRectanglePrintsInInchesAndClearOutlineStillPrints)
{
    TSuperShape* shape = Place({10, 20, 100, 60});
    shape->SetShape(TSuperShape::gstRoundRect);
    shape->SetSurfaceType(TSuperShape::stBrushTransparent);
    shape->SetOutlineStyle(PenStyle::psClear);
    RecordingReport report;
    shape->PrintObject(report, 1.0, 0.5, {});
    // Even with a clear outline, a SetPen call is issued carrying psClear, and the rounded
    // rectangle is still printed.
    ASSERT_EQ(report.Names(), QStringList({"SetBrush", "SetPen", "RoundRect"}));
    ExpectArgs(report.calls[1], {clBlack, double(PenStyle::psClear), -1, double(PenMode::pmCopy)});
    // The corner is 25 % of the 100-pixel width, so 25 pixels, or 25/96 inch.
    const double corner = 25 / 96.0;
    ExpectArgs(report.calls[2], {1 + 10 / 96.0, 0.5 + 20 / 96.0, 1 + 110 / 96.0, 0.5 + 80 / 96.0, corner, corner});
}

TEST_F(SuperShapeTest, PrintedFiguresLandInTheirInchRectangle)
{
    TSuperShape* ellipse = Place({0, 0, 96, 48});
    ellipse->SetShape(TSuperShape::gstEllipse);
    ellipse->SetSurfaceType(TSuperShape::stBrushPattern);
    ellipse->SetBackColor(clLime);
    TSuperShape* star = Place({96, 0, 96, 96});
    star->SetSurfaceType(TSuperShape::stBrushPattern);
    star->SetBackColor(clBlue);
    // Real drawing at two resolutions must put each figure in the same inch positions.
    for (int dpi : {150, 300}) {
        QImage page(3 * dpi, 2 * dpi, QImage::Format_RGB32);
        page.fill(Qt::white);
        QPainter painter(&page);
        PainterReport report(dpi, dpi);
        report.BeginPainting(painter);
        ellipse->PrintObject(report, 0.5, 0.5, {});
        star->PrintObject(report, 0.5, 0.5, {});
        report.EndPainting();
        painter.end();
        // The ellipse fills one by a half inch from (0.5, 0.5); the star the inch square right of it.
        const auto at = [&](double x, double y) { return page.pixel(int(x * dpi), int(y * dpi)); };
        EXPECT_EQ(at(1.0, 0.75), qRgb(0, 255, 0)) << dpi;
        // Just inside the ellipse's bounding corner lies outside the ellipse, so the page stays
        // white there.
        EXPECT_EQ(at(0.52, 0.52), qRgb(255, 255, 255)) << dpi;
        EXPECT_EQ(at(2.0, 1.0), qRgb(0, 0, 255)) << dpi;
        EXPECT_EQ(at(1.55, 0.55), qRgb(255, 255, 255)) << dpi;
        // Just inside the star's top-left corner, and slightly above its bounds, the page stays
        // white.
        EXPECT_EQ(at(2.0, 0.47), qRgb(255, 255, 255)) << dpi;
    }
}

// The tool opens the properties dialog at once; cancelled, the shape keeps its constructor's look.
TEST_F(SuperShapeTest, ToolCreatesAComplexObject)
{
    EXPECT_FALSE(panel->HasComplexObjects());
    // The properties dialog is rejected as soon as it opens modally, which stands for the user
    // cancelling it.
    AnswerModal<TSuperShapeProperties>([](TSuperShapeProperties* dialog) { dialog->reject(); });
    panel->SetPanelState(TGTessalyPanel32::psSuperShape);
    panel->CreateToolObject({10, 10, 70, 50});
    ASSERT_EQ(panel->LabelObjects().size(), 1);
    auto* shape = qobject_cast<TSuperShape*>(panel->LabelObjects().first());
    ASSERT_NE(shape, nullptr);
    // The dragged rectangle 10, 10 to 70, 50 becomes bounds of 60 x 40.
    EXPECT_EQ(shape->BoundsRect(), QRect(10, 10, 60, 40));
    EXPECT_NE(shape->ObjectMenu(), nullptr);
    EXPECT_EQ(shape->Shape(), TSuperShape::gstStar);
    EXPECT_EQ(shape->SurfaceType(), TSuperShape::stGradientFill);
    // A super shape counts as a complex object, unlike the plain shapes.
    EXPECT_TRUE(panel->HasComplexObjects());
}

TEST_F(SuperShapeTest, EveryPropertyIsStoredAndRoundTrips)
{
    TSuperShape* shape = Place({10, 20, 100, 60});
    QStringList names;
    // StoredProperties lists what a label file will hold, in the order it is written.
    for (const auto& [name, value] : TGLabelObjectFiler::StoredProperties(shape))
        names << name;
    EXPECT_EQ(
        names,
        QStringList(
            {"Left",         "Top",           "Width",         "Height",          "Locked",          "Unselectable",
             "BackColor",    "FillDirection", "ForeColor",     "GradientToColor", "InVectorPercent", "OutlineColor",
             "OutlineStyle", "OutlineWidth",  "Pattern",       "RoundPerc",       "ShadowColor",     "ShadowDepth",
             "ShadowOrient", "Shape",         "StartingAngle", "SurfaceType",     "Vectors"}))
        << "constructor values are written too; an empty texture and path are not";

    shape->SetShape(TSuperShape::gstPolyGon);
    shape->SetVectors(7);
    shape->SetStartingAngle(45);
    shape->SetInVectorPercent(0);
    shape->SetSurfaceType(TSuperShape::stBrushImage);
    QImage texture(5, 3, QImage::Format_RGB32);
    texture.fill(qRgb(10, 20, 30));
    texture.setPixel(4, 2, qRgb(200, 100, 0));
    shape->Image()->SetImage(texture);
    shape->SetShadowOrient(TSuperShape::soUpperLeft);
    shape->SetShadowDepth(8);
    shape->SetOutlineStyle(PenStyle::psDashDot);
    shape->SetOutlineWidth(2);
    shape->SetPattern(BrushStyle::bsDiagCross);
    shape->SetFillDirection(TSuperShape::gdRight);
    shape->SetBackColor(RGBColor(1, 2, 3));
    // The stored path is also part of the round trip, although it is absent from the default list
    // while empty.
    shape->SetLastBitmapFileNameandPath(QStringLiteral("/textures/wood.bmp"));

    // Encoding and reading back must give an object whose stored properties all equal those of the
    // source.
    const QByteArray bytes = TGLabelObjectFiler::EncodeObjects({shape});
    const ReadBackDesign target(bytes);
    ASSERT_EQ(target.Objects().size(), 1);
    auto* copy = qobject_cast<TSuperShape*>(target.Objects().first());
    ASSERT_NE(copy, nullptr);
    ExpectSameStoredProperties(target.Objects(), {shape});
    // The decoded texture is converted because its pixel format may differ from the one set.
    EXPECT_EQ(copy->Image()->Image().convertToFormat(QImage::Format_RGB32), texture);
    // The encoded bytes include the object's name, so the copy takes the source's name before its
    // encoding is compared byte for byte.
    copy->setObjectName(shape->objectName());
    EXPECT_EQ(TGLabelObjectFiler::EncodeObjects({copy}), bytes);
}

// A bitmap read from a label file is written back as it was read: its own resolution and, for
// a 1-bit bitmap, its palette order (black first), which decoding would have turned round.
TEST_F(SuperShapeTest, ALabelFilesBitmapResavesByteIdentical)
{
    const QByteArray palette = picture_files::Bytes({0, 0, 0, 0, 255, 255, 255, 0});
    const QByteArray rows = picture_files::Bytes({0x0F, 0, 0, 0, 0xF0, 0, 0, 0});
    const QByteArray bmp = picture_files::BmpFile(8, 2, 1, 0, palette, rows, 2835);
    TSuperShape* shape = Place({10, 10, 60, 40});
    shape->SetSurfaceType(TSuperShape::stBrushImage);
    // Stream data is a 4-byte little-endian length followed by exactly that many bitmap file
    // bytes.
    shape->Image()->SetStreamData(picture_files::Le32(quint32(bmp.size())) + bmp);
    const QString first = folder.filePath(QStringLiteral("first.QZ"));
    TGLabelObjectFiler().WriteLabelFile(panel.get(), first, DefaultLayout());

    QObject readOwner;
    TGTessalyPanel32 target(&readOwner, nullptr);
    TLabelLayout layout;
    TGLabelObjectFiler().ReadLabelFile(&readOwner, &target, layout, first);
    ASSERT_EQ(target.LabelObjects().size(), 1);
    auto* copy = qobject_cast<TSuperShape*>(target.LabelObjects().first());
    // Through the properties dialog's copy and back, as an Ok without changes does.
    TSuperShape sample(&readOwner);
    sample.AssignSettings(*copy);
    copy->AssignSettings(sample);
    const QString second = folder.filePath(QStringLiteral("second.QZ"));
    TGLabelObjectFiler().WriteLabelFile(&target, second, layout);

    QFile firstFile(first), secondFile(second);
    ASSERT_TRUE(firstFile.open(QIODevice::ReadOnly) && secondFile.open(QIODevice::ReadOnly));
    const QByteArray written = firstFile.readAll();
    // The first file holds the bitmap exactly as given, and the second save must match it byte for
    // byte.
    EXPECT_TRUE(written.contains(bmp));
    EXPECT_EQ(secondFile.readAll(), written);
}

TEST(SuperShapeTexture, DamagedBitmapContentIsRefused)
{
    TStoredBitmap bitmap;
    QImage image(2, 2, QImage::Format_RGB32);
    image.fill(Qt::blue);
    bitmap.SetImage(image);
    const QByteArray good = bitmap.StreamData();
    // A valid stream has the 4-byte length and then the bitmap file, which starts with BM.
    ASSERT_EQ(good.mid(4, 2), QByteArray("BM"));
    QByteArray wrongSize = good;
    wrongSize[0] = char(wrongSize[0] + 1);
    // Three damaged streams: two bytes too short to hold a length, a length off by one from the
    // content, and a length of 4 over bytes that are not a bitmap. Each must throw EReadError and
    // leave the target empty.
    for (const QByteArray& bad : {QByteArray("\x01\x00"), wrongSize, QByteArray("\x04\x00\x00\x00JUNK", 8)}) {
        TStoredBitmap target;
        EXPECT_THROW(target.SetStreamData(bad), EReadError);
        EXPECT_TRUE(target.IsEmpty());
    }
}

// ---- Surfaces -----------------------------------------------------------------------------

TEST_F(SuperShapeTest, GradientOnScreenForEachDirection)
{
    // The panel is enlarged so the whole shape falls inside the rendered image.
    panel->resize(240, 200);
    TSuperShape* shape = Place({10, 10, 100, 100});
    shape->SetShape(TSuperShape::gstRectangle);
    shape->SetOutlineStyle(PenStyle::psClear);
    // Red to blue over 100 pixels: band 0 and band 255 cover nothing, so the edges show bands 1
    // and 254; the middle row or column shows band 129.
    const QRgb band1FromBlue = qRgb(1, 0, 254), band254FromBlue = qRgb(254, 0, 1);
    const QRgb band1FromRed = qRgb(254, 0, 1), band254FromRed = qRgb(1, 0, 254);
    const struct {
        TSuperShape::TFillDirection direction;
        QPoint point;
        QRgb expected;
    } cases[] = {
        {TSuperShape::gdUp, {50, 0}, band1FromBlue},      {TSuperShape::gdUp, {50, 50}, qRgb(129, 0, 126)},
        {TSuperShape::gdUp, {50, 99}, band254FromBlue},   {TSuperShape::gdDown, {50, 0}, band1FromRed},
        {TSuperShape::gdDown, {50, 99}, band254FromRed},  {TSuperShape::gdLeft, {0, 50}, band1FromBlue},
        {TSuperShape::gdLeft, {99, 50}, band254FromBlue}, {TSuperShape::gdRight, {0, 50}, band1FromRed},
        {TSuperShape::gdRight, {99, 50}, band254FromRed},
    };
    for (const auto& c : cases) {
        // Points are given inside the object, so each is shifted by its 10, 10 position before
        // sampling.
        shape->SetFillDirection(c.direction);
        EXPECT_EQ(panel->RenderImage().pixel(c.point + QPoint(10, 10)), c.expected)
            << c.direction << " " << c.point.x() << "," << c.point.y();
    }
}

TEST_F(SuperShapeTest, GradientFollowsSizeAndColoursAndMovesStillMarkChanges)
{
    panel->resize(240, 200);
    TSuperShape* shape = Place({10, 10, 100, 100});
    shape->SetShape(TSuperShape::gstRectangle);
    shape->SetOutlineStyle(PenStyle::psClear);
    shape->SetFillDirection(TSuperShape::gdDown);
    changes = 0;
    // Moving and resizing the shape counts as a design change, and the gradient is rebuilt for the
    // new height.
    shape->SetBounds(20, 10, 100, 50);
    EXPECT_GT(changes, 0) << "a move and resize marks the design changed";
    // 50 rows: the bottom row shows band 253.
    EXPECT_EQ(panel->RenderImage().pixel(20 + 50, 10 + 49), qRgb(2, 0, 253));
    shape->SetGradientToColor(clLime);
    // The bottom band takes the new end colour at once, so the cached gradient is refreshed when
    // GradientToColor changes.
    EXPECT_EQ(panel->RenderImage().pixel(20 + 50, 10 + 49), qRgb(2, 253, 0));
    shape->SetBackColor(clBlack);
    // BackColor is the start colour: with black at the start, the red part of (2, 253, 0) drops to
    // 0.
    EXPECT_EQ(panel->RenderImage().pixel(20 + 50, 10 + 49), qRgb(0, 253, 0));

    // Zooming rebuilds the gradient at the new size.
    panel->SetZoom(2.0f);
    const QRect b = shape->BoundsRect();
    // At zoom 2 the gradient spans 100 rows, so the bottom row shows band 254 instead of 253.
    ASSERT_EQ(b.height(), 100);
    EXPECT_EQ(panel->RenderImage().pixel(b.x() + 50, b.bottom()), qRgb(0, 254, 0));
}

TEST_F(SuperShapeTest, SolidSurfaceTilesItsCacheAndIgnoresPatternAndForeColor)
{
    panel->resize(240, 200);
    TSuperShape* shape = Place({10, 10, 50, 40});
    shape->SetShape(TSuperShape::gstRectangle);
    shape->SetOutlineStyle(PenStyle::psClear);
    shape->SetSurfaceType(TSuperShape::stBrushPattern);
    // The shape is created at 50 x 40 and then enlarged, so the solid surface must cover the new
    // size from its cache.
    shape->SetBounds(10, 10, 150, 120);
    EXPECT_EQ(panel->RenderImage().pixel(10 + 140, 10 + 110), qRgb(255, 0, 0)) << "the cache tiles seamlessly";
    shape->SetPattern(BrushStyle::bsCross);
    shape->SetForeColor(clBlue);
    // With a solid surface, neither the pattern nor the fore colour changes what is drawn.
    EXPECT_EQ(panel->RenderImage().pixel(10 + 140, 10 + 110), qRgb(255, 0, 0));
    shape->SetBackColor(clTeal);
    // Changing BackColor rebuilds the cache, so the new teal shows at once.
    EXPECT_EQ(panel->RenderImage().pixel(10 + 5, 10 + 5), qRgb(0, 128, 128));
}

TEST_F(SuperShapeTest, TextureTilesFromTheObjectsCornerAndScaleWithTheZoom)
{
    panel->resize(240, 200);
    TSuperShape* shape = Place({10, 10, 100, 100});
    shape->SetShape(TSuperShape::gstRectangle);
    shape->SetOutlineStyle(PenStyle::psClear);
    shape->SetSurfaceType(TSuperShape::stBrushImage);
    const QRgb red = qRgb(255, 0, 0), green = qRgb(0, 128, 0), white = qRgb(255, 255, 255);
    // An image surface with no texture leaves the figure unfilled.
    EXPECT_EQ(panel->RenderImage().pixel(60, 60), white) << "no texture, no fill";

    QImage texture(40, 30, QImage::Format_RGB32);
    texture.fill(green);
    // A red 2 x 2 mark at the texture's corner shows where each 40 x 30 tile begins. The tiles
    // start at the object's corner, so one starts at 10 + 40, 10 + 30.
    for (const QPoint& p : {QPoint(0, 0), QPoint(1, 0), QPoint(0, 1), QPoint(1, 1)})
        texture.setPixel(p, red);
    shape->Image()->SetImage(texture);
    QImage image = panel->RenderImage();
    EXPECT_EQ(image.pixel(10 + 40, 10 + 30), red);
    EXPECT_EQ(image.pixel(10 + 39, 10 + 29), green);
    // The fourth column of tiles and fourth row of tiles start at 80 and 90 and are cut at the
    // object's edge at 100.
    EXPECT_EQ(image.pixel(10 + 80, 10 + 90), red) << "the last tile, cut at the object's edge";

    // At zoom 0.5 the tiles scale with the object and become 20 x 15.
    panel->SetZoom(0.5f);
    ASSERT_EQ(shape->BoundsRect(), QRect(5, 5, 50, 50));
    image = panel->RenderImage();
    EXPECT_EQ(image.pixel(5 + 20, 5 + 15), red) << "tiles of 20 x 15";
    EXPECT_EQ(image.pixel(5 + 19, 5 + 14), green);
}

TEST_F(SuperShapeTest, PrintedGradientBands)
{
    TSuperShape* shape = Place({0, 0, 96, 48});
    shape->SetShape(TSuperShape::gstRectangle);
    // At 300 dpi from (1, 0.5) the object covers printer pixels (300, 150) to (600, 300); the
    // bands span 301 x (151 + 75) pixels, a quarter inch past the bottom edge.
    const struct {
        TSuperShape::TFillDirection direction;
        double leftWaste, topWaste;
        QRect firstBand, lastBand;
        TColor firstColor, lastColor;
    } cases[] = {
        {TSuperShape::gdUp, 0, 0, QRect(300, 150, 301, 1), QRect(300, 375, 301, 1), clBlue, clRed},
        {TSuperShape::gdDown, 0.1, 0.05, QRect(270, 135, 301, 1), QRect(270, 360, 301, 1), clRed, clBlue},
        {TSuperShape::gdRight, 0, 0, QRect(300, 150, 1, 226), QRect(600, 150, 1, 226), clRed, clBlue},
        {TSuperShape::gdLeft, 0, 0, QRect(300, 150, 1, 226), QRect(600, 150, 1, 226), clBlue, clRed},
    };
    // Each print first sets up the clip region and the default pen. Then, for every band, a brush
    // is set and the band is filled. The first brush carries the start colour, and the brush at
    // index GradientBands - 1 carries the end colour.
    for (const auto& c : cases) {
        shape->SetFillDirection(c.direction);
        WasteReport report;
        report.leftWaste = c.leftWaste;
        // A 0.1 inch left margin and a 0.05 inch top margin at 300 dpi move the bands 30 and 15
        // printer pixels back, to 270 and 135.
        report.topWaste = c.topWaste;
        shape->PrintObject(report, 1.0, 0.5, {});
        const QStringList names = report.Names();
        ASSERT_EQ(names.mid(0, 4), QStringList({"CreateRectRegion", "SelectRegion", "SetPen", "SetBrush"}));
        ExpectArgs(report.calls[2], {clBlack, double(PenStyle::psSolid), -1, double(PenMode::pmCopy)});
        const QList<RecordingReport::Call> fills = report.Named("FillRect");
        const QList<RecordingReport::Call> brushes = report.Named("SetBrush");
        ExpectRect(fills.first(), c.firstBand);
        ExpectRect(fills.last(), c.lastBand);
        ExpectArgs(brushes.first(), {double(c.firstColor), double(BrushStyle::bsSolid), 0});
        ExpectArgs(brushes.value(surfacefill::GradientBands - 1),
                   {double(c.lastColor), double(BrushStyle::bsSolid), 0});
        // The clip region is released immediately after the last band is filled.
        EXPECT_EQ(names.indexOf("UnselectRegion"), names.lastIndexOf("FillRect") + 1) << c.direction;
    }
}

TEST_F(SuperShapeTest, PrintedTiles)
{
    TSuperShape* shape = Place({0, 0, 64, 32});
    shape->SetShape(TSuperShape::gstRectangle);
    QImage texture(32, 32, QImage::Format_RGB32);
    texture.fill(Qt::darkCyan);
    const double third = 1 / 3.0, tile = third + 0.01;
    using Rects = QList<QVector<double>>;
    // Rows and columns of tiles that run one tile past the object.
    const Rects sixTiles{{0, 0, tile, tile},
                         {third, 0, third + tile, tile},
                         {2 * third, 0, 2 * third + tile, tile},
                         {0, third, tile, third + tile},
                         {third, third, third + tile, third + tile},
                         {2 * third, third, 2 * third + tile, third + tile}};
    const struct {
        const char* name;
        bool texture;
        bool previewing;
        int screenBits;
        Rects expected;
    } cases[] = {
        // At 600 x 300 dpi a 32 x 32 texture makes tiles of 200 x 100 printer pixels, a third of
        // an inch each way; the rows and columns run one tile past the object.
        {"texture", true, false, 32, sixTiles},
        {"texture in a preview on a true-colour screen", true, true, 32, sixTiles},
        {"texture in a preview on a 256-colour screen: one picture", true, true, 8, {{0, 0, 400 / 600.0, third}}},
        {"solid: the cache has the object's size",
         false,
         false,
         32,
         {{0, 0, 400 / 600.0 + 0.01, third + 0.01},
          {400 / 600.0, 0, 800 / 600.0 + 0.01, third + 0.01},
          {0, third, 400 / 600.0 + 0.01, 2 * third + 0.01},
          {400 / 600.0, third, 800 / 600.0 + 0.01, 2 * third + 0.01}}},
    };
    for (const auto& c : cases) {
        // The same shape is reused for each case, so the surface type is reset every time.
        shape->SetSurfaceType(c.texture ? TSuperShape::stBrushImage : TSuperShape::stBrushPattern);
        if (c.texture)
            shape->Image()->SetImage(texture);
        panel->SetPreviewing(c.previewing);
        // An 8-bit screen in preview makes the texture print as one picture instead of tiles. The
        // override returns to 32 right after printing.
        Screen::setBitsPerPixelOverride(c.screenBits);
        RecordingReport report;
        report.xdpi = 600;
        report.ydpi = 300;
        // A 64 x 32 object at 600 x 300 dpi covers 400 x 100 printer pixels. A solid cache of that
        // size fills it in two columns and two rows, since the tiling runs one tile past the
        // object.
        shape->PrintObject(report, 0, 0, {});
        Screen::setBitsPerPixelOverride(32);
        Rects printed;
        for (const RecordingReport::Call& call : report.Named("PrintBitmapRect"))
            printed.append(call.args);
        // Each tile is printed 0.01 inch larger than its step, so neighbouring tiles overlap.
        ASSERT_EQ(printed.size(), c.expected.size()) << c.name;
        for (int i = 0; i < printed.size(); ++i)
            for (int k = 0; k < 4; ++k)
                EXPECT_NEAR(printed[i][k], c.expected[i][k], 1e-9) << c.name << " tile " << i << " value " << k;
    }
}

TEST_F(SuperShapeTest, EmptyTexturePrintsNothingInsideTheFigure)
{
    TSuperShape* shape = Place({0, 0, 64, 32});
    shape->SetShape(TSuperShape::gstRectangle);
    shape->SetSurfaceType(TSuperShape::stBrushImage);
    RecordingReport report;
    shape->PrintObject(report, 0, 0, {});
    // An empty texture selects and releases the clip region with nothing printed in between. Only
    // the outline rectangle follows.
    EXPECT_EQ(report.Names(),
              QStringList({"CreateRectRegion", "SelectRegion", "UnselectRegion", "DeleteRegion", "SetBrush", "SetPen",
                           "Rectangle"}));
}

TEST_F(SuperShapeTest, PrintedGradientLandsOnPaper)
{
    TSuperShape* shape = Place({0, 0, 96, 96});
    shape->SetShape(TSuperShape::gstRectangle);
    shape->SetOutlineStyle(PenStyle::psClear);
    shape->SetFillDirection(TSuperShape::gdRight);
    const int dpi = 150;
    QImage page(2 * dpi, 2 * dpi, QImage::Format_RGB32);
    page.fill(Qt::white);
    QPainter painter(&page);
    PainterReport report(dpi, dpi);
    report.BeginPainting(painter);
    // At 150 dpi the 96-pixel object is one inch, or 150 printer pixels, while the bands are laid
    // over 151 pixels.
    shape->PrintObject(report, 0.5, 0.5, {});
    report.EndPainting();
    painter.end();
    // An inch square from (0.5, 0.5), 150 printer pixels wide with bands over 151: band 0 at its
    // left edge, band 253 at its right, white outside.
    EXPECT_EQ(page.pixel(dpi / 2, dpi), qRgb(255, 0, 0));
    // The last pixel inside the square shows band 253, because band 254 would start beyond it.
    EXPECT_EQ(page.pixel(dpi * 3 / 2 - 1, dpi), qRgb(2, 0, 253));
    EXPECT_EQ(page.pixel(dpi * 3 / 2 + 2, dpi), qRgb(255, 255, 255));
    EXPECT_EQ(page.pixel(dpi, dpi * 3 / 2 + 2), qRgb(255, 255, 255)) << "the quarter inch below is clipped";
}
