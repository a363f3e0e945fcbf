/*
 * Exercises the outlined text object with shadow, surface fill and an optional background and
 * border: the pure layout function that places text and shadow and sizes the object, cutting the
 * caption to its width, the zoomed shadow, changes of surface type, the gradient cache, clipping
 * on screen, the calls it makes on a recording report when printed, limits on extreme stored
 * values, menu commands, creation by the panel tool, and a round trip through a label file. Print
 * tests locate a stretch of the report's recorded calls with IndexOf and then read it with
 * NamesBetween.
 */
#include <QAction>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <climits>
#include <gtest/gtest.h>

#include "objects/text/gsstext.h"
#include "objects/text/gstprop.h"
#include "platform/Arith.h"
#include "platform/ValueStream.h"
#include "support/AnswerModal.h"
#include "support/MenuItems.h"
#include "support/PanelFixture.h"
#include "support/ReadBack.h"
#include "support/RecordingReport.h"
#include "surface/LabelObjectFiler.h"

using namespace platform;

namespace {

class SuperTextTest : public PanelTest {
protected:
    TGSuperText* Place(const QRect& bounds)
    {
        // Loaded runs last, once the object has a unique name, the panel as parent and its bounds.
        auto* text = new TGSuperText(&owner);
        text->setObjectName(panel->UniqueName(QStringLiteral("Component")));
        text->SetParent(panel.get());
        text->SetBounds(bounds.x(), bounds.y(), bounds.width(), bounds.height());
        text->Loaded();
        return text;
    }
};

// The calls of `report` from the first call named `from` up to the next call
// named `to`, both included.
QStringList NamesBetween(const RecordingReport& report, int first, const QString& to)
{
    // Starts at index first and stops after the first call named to, which is included; when none
    // follows, it runs to the end, and a first beyond the list gives an empty list.
    QStringList names;
    for (int i = first; i < report.calls.size(); ++i) {
        names << report.calls[i].name;
        if (report.calls[i].name == to)
            break;
    }
    return names;
}

int IndexOf(const RecordingReport& report, const QString& name, int from = 0)
{
    // Returns -1 when no call has the name; from lets a search start after an earlier match.
    for (int i = from; i < report.calls.size(); ++i)
        if (report.calls[i].name == name)
            return i;
    return -1;
}

} // namespace

TEST(TSuperTextLayout, PlacesTextAndShadowAndSizesTheObject)
{
    const struct {
        const char* name;
        TSuperTextLayoutInput input;
        TSuperTextLayout expected;
    } cases[] = {
        {"a new object grows to the text height",
         {142, 33, 120, 55, {0, 0}, true},
         {142, 55, {0, 0}, {5, 0, 142, 55}, {5, 0, 142, 55}, {5, 0}, {5, 0}}},
        {"a shadow down and left keeps room on the left",
         {142, 100, 120, 55, {-4, 4}, false},
         {142, 100, {4, 0}, {9, 0, 142, 55}, {5, 4, 138, 59}, {9, 0}, {5, 4}}},
        {"a shadow up would keep room above",
         {142, 100, 120, 50, {0, -6}, false},
         {142, 100, {0, 6}, {5, 6, 142, 56}, {5, 0, 142, 50}, {5, 6}, {5, 0}}},
        {"a transparent borderless object is cut to 1.2 x (TH + |dy|)",
         {142, 100, 120, 50, {3, 3}, true},
         {142, 63, {0, 0}, {5, 0, 142, 50}, {8, 3, 145, 53}, {5, 0}, {8, 3}}},
        {"an opaque or bordered one is never shrunk",
         {142, 100, 120, 50, {3, 3}, false},
         {142, 100, {0, 0}, {5, 0, 142, 50}, {8, 3, 145, 53}, {5, 0}, {8, 3}}},
        {"a width of 5 or less becomes the text width",
         {5, 60, 120, 50, {0, 0}, true},
         {120, 60, {0, 0}, {5, 0, 120, 50}, {5, 0, 120, 50}, {5, 0}, {5, 0}}},
    };
    // In these cases the text starts 5 in from the left, plus any room a shadow needs on that
    // side. A transparent borderless object is cut to 1.2 × (50 + 3) = 63.6 → 63 high; a height of
    // 33 grows to the text's 55; a width of 5 becomes the text width of 120.
    for (const auto& c : cases)
        EXPECT_EQ(ComputeSuperTextLayout(c.input), c.expected) << c.name;
}

TEST(TSuperTextLayout, CaptionIsCutToTheRoomNeverWrapped)
{
    // At 10 per character, a room of 39 fits three characters, "Hel" at 30, and a room of 9 fits
    // none, giving an empty string.
    const auto tenPerCharacter = [](const QString& text) { return int(text.size()) * 10; };
    EXPECT_EQ(CutToWidth(QStringLiteral("Hello"), 50, tenPerCharacter), QStringLiteral("Hello"));
    EXPECT_EQ(CutToWidth(QStringLiteral("Hello"), 39, tenPerCharacter), QStringLiteral("Hel"));
    EXPECT_EQ(CutToWidth(QStringLiteral("Hello"), 9, tenPerCharacter), QString());
}

TEST_F(SuperTextTest, ShadowFollowsTheZoomTruncated)
{
    TGSuperText* text = Place({0, 0, 300, 90});
    text->SetShadowOrientation(TGSuperText::sdDownLeft);
    text->SetShadowDepth(4);
    // A down-left shadow of depth 4 moves 4 left and 4 down, so the text moves right to 5 + 4 = 9
    // and the shadow starts at (5, 4).
    EXPECT_EQ(text->ShadowOffset(), QPoint(-4, 4));
    text->CalcLayout();
    EXPECT_EQ(text->Layout().TextRect.Left, 9);
    EXPECT_EQ(text->Layout().ShadowOrigin, QPoint(5, 4));
    // At zoom 2 the offset doubles, so the text moves 8 and the shadow sits 8 left and 8 below the
    // text.
    panel->SetZoom(2.0f);
    text->CalcLayout();
    EXPECT_EQ(text->Layout().TextOffset, QPoint(8, 0));
    EXPECT_EQ(text->Layout().ShadowOrigin - text->Layout().TextOrigin, QPoint(-8, 8));
}

TEST_F(SuperTextTest, SurfaceTypeDropsTheTextureAndKeepsLettersVisible)
{
    TGSuperText* text = Place({0, 0, 300, 90});
    text->SetSurfaceType(TGSuperText::stBrushImage);
    QImage texture(4, 4, QImage::Format_RGB32);
    texture.fill(Qt::green);
    text->Image()->SetImage(texture);
    // A clear outline is set first so the test can see the transparent surface turn it solid,
    // which keeps the letters visible.
    text->SetOutlineStyle(PenStyle::psClear);
    text->SetSurfaceType(TGSuperText::stBrushTransparent);
    EXPECT_TRUE(text->Image()->IsEmpty());
    EXPECT_EQ(text->OutlineStyle(), PenStyle::psSolid);
    text->SetSurfaceType(TGSuperText::stBrushImage);
    // Changing the type back does not restore the texture that was dropped.
    EXPECT_TRUE(text->Image()->IsEmpty()) << "the property alone does not bring the texture back";
}

// The gradient cache runs from the "from" colour to the "to" colour in the fill
// direction.
TEST_F(SuperTextTest, GradientCacheUsesTheFromColourAsTheStart)
{
    TGSuperText* text = Place({0, 0, 256, 256});
    // With a border the object keeps a height above its text's.
    text->SetBorderStyle(TGSuperText::bsSingle);
    text->SetBounds(0, 0, 256, 256);
    const QRgb blue = qRgb(0, 0, 255), yellow = qRgb(255, 255, 0);
    const QImage& strip = text->GradientBitmap();
    ASSERT_EQ(strip.size(), QSize(256, 1));
    EXPECT_EQ(strip.pixel(0, 0), blue);
    EXPECT_EQ(strip.pixel(255, 0), yellow);
    // Upward fill gives one column with the "to" colour at the top and the "from" colour at the
    // bottom, so the fill starts at the bottom.
    text->SetFillDirection(TGSuperText::gdUp);
    ASSERT_EQ(text->GradientBitmap().width(), 1);
    EXPECT_EQ(text->GradientBitmap().pixel(0, 0), yellow);
    EXPECT_EQ(text->GradientBitmap().pixel(0, text->GradientBitmap().height() - 1), blue);
}

// The surface is cut to the letters: the solid font colour shows inside the
// text and nowhere else; the object's corner stays as the panel is.
TEST_F(SuperTextTest, ScreenSurfaceIsClippedToTheLetters)
{
    TGSuperText* text = Place({10, 10, 230, 80});
    text->SetCaption(QStringLiteral("HI"));
    text->SetOutlineStyle(PenStyle::psClear);
    text->SetSurfaceType(TGSuperText::stNormal);
    text->FontObject()->SetColor(clRed);
    const QImage image = panel->RenderImage();
    const QRect bounds = text->BoundsRect();
    int red = 0;
    // Pure red comes only from the solid surface, so every red pixel must lie inside the object's
    // bounds.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) == qRgb(255, 0, 0)) {
                ++red;
                EXPECT_TRUE(bounds.contains(x, y)) << x << "," << y;
            }
    EXPECT_GT(red, 0);
    // One pixel inside the corner is white, so nothing is painted behind the letters.
    EXPECT_EQ(image.pixel(bounds.x() + 1, bounds.y() + 1), qRgb(255, 255, 255));
}

TEST_F(SuperTextTest, PrintsShadowAsTextThenClipsTheSurfaceAndStrokesTheOutline)
{
    TGSuperText* text = Place({96, 48, 200, 80});
    text->SetShadowDepth(3);
    text->SetOutlineWidth(3);
    text->CalcLayout();
    RecordingReport report;
    text->PrintObject(report, 1.0, 2.0, {});
    const TSuperTextLayout& layout = text->Layout();
    // P is pixels per inch; report positions are inches from the page offset, (1, 2), plus the
    // object's place and the layout's origin divided by P.
    const double P = 96;
    const double tx = 1.0 + (96 + layout.TextOrigin.x()) / P, ty = 2.0 + (48 + layout.TextOrigin.y()) / P;
    const double sx = 1.0 + (96 + layout.ShadowOrigin.x()) / P, sy = 2.0 + (48 + layout.ShadowOrigin.y()) / P;

    EXPECT_EQ(report.Named("SetFont").first().args, QVector<double>({48}));
    EXPECT_EQ(report.Named("SetBold").first().args, QVector<double>({1}));
    // The shadow: plain text in the shadow colour, the cursor on the baseline and
    // then at the top.
    const int shadow = IndexOf(report, QStringLiteral("SetFontColor"));
    EXPECT_EQ(report.calls[shadow].args, QVector<double>({double(clGray)}));
    EXPECT_EQ(NamesBetween(report, shadow, QStringLiteral("Print")),
              QStringList({"SetFontColor", "TextBKMode", "GotoXY", "SetYPos", "Print"}));
    // The first position lies 0.88 × 0.2 = 0.176 inch below the shadow's top, and the SetYPos that
    // follows moves to the top.
    EXPECT_EQ(report.calls[shadow + 2].args, QVector<double>({sx, sy + 0.88 * 0.2}));
    EXPECT_EQ(report.calls[shadow + 3].args, QVector<double>({sy}));

    // The gradient: 256 bands through the clip path of the letters.
    const int surface = IndexOf(report, QStringLiteral("BeginPath"));
    ASSERT_GT(surface, 0);
    // TextBKMode just before BeginPath belongs to the surface, so the stretch starts one call
    // before the match.
    EXPECT_EQ(NamesBetween(report, surface - 1, QStringLiteral("ClipToPath")),
              QStringList({"TextBKMode", "BeginPath", "GotoXY", "SetYPos", "Print", "EndPath", "ClipToPath"}));
    EXPECT_EQ(report.calls[surface + 1].args, QVector<double>({tx, ty + 0.88 * 0.2}));
    // The bands cover the object widened by 0.03 inch at the left and the top,
    // each extent a quarter inch (75 printer pixels) longer.
    const QList<RecordingReport::Call> bands = report.Named("FillRect");
    ASSERT_EQ(bands.size(), 256);
    const QRect device = report.CreateRect(1.0 + 96 / P - 0.03, 2.0 + 48 / P - 0.03, 1.0 + (96 + text->Width()) / P,
                                           2.0 + (48 + text->Height()) / P);
    const int width = device.width() + 1 + 75, height = device.height() + 1 + 75;
    // Band k starts at MulDiv(k, width, 256) from the left; for a width of 1000, the last band
    // starts at 255 × 1000 / 256 = 996.1 → 996.
    EXPECT_EQ(bands.first().args,
              QVector<double>({double(device.x()), double(device.y()), double(MulDiv(1, width, 256)), double(height)}));
    EXPECT_EQ(bands.last().args[0], device.x() + MulDiv(255, width, 256));

    // The outline: the letters' path stroked with a pen of OutlineWidth
    // hundredths of an inch.
    const int outline = IndexOf(report, QStringLiteral("UnselectRegion"));
    EXPECT_EQ(NamesBetween(report, outline, QStringLiteral("StrokePath")),
              QStringList({"UnselectRegion", "SetBrush", "SetPen", "TextBKMode", "BeginPath", "GotoXY", "SetYPos",
                           "Print", "EndPath", "StrokePath"}));
    // Colour, style, width and mode: OutlineWidth 3 reaches the pen as -3.
    EXPECT_EQ(report.calls[outline + 2].args,
              QVector<double>({double(clBlack), double(PenStyle::psSolid), -3, double(PenMode::pmCopy)}));
}

// A printer whose printable area starts at an unprintable margin.
class WasteReport : public RecordingReport {
public:
    // Unprintable margins of 0.1 inch on the left and 0.2 inch at the top.
    double LeftWaste() const override { return 0.1; }
    double TopWaste() const override { return 0.2; }
};

TEST_F(SuperTextTest, PrintedSurfaceByType)
{
    // A 96 × 48 object at the origin is 1 inch wide and half an inch high.
    TGSuperText* text = Place({0, 0, 96, 48});
    text->SetSurfaceType(TGSuperText::stNormal);
    text->FontObject()->SetColor(clRed);
    RecordingReport solid;
    text->PrintObject(solid, 0, 0, {});
    const QRect device = solid.CreateRect(-0.03, -0.03, 1, text->Height() / 96.0);
    int clip = IndexOf(solid, QStringLiteral("ClipToPath"));
    ASSERT_GT(clip, 0);
    // A solid surface is one red brush and one FillRect over the object widened by 0.03 inch at
    // the left and top.
    EXPECT_EQ(NamesBetween(solid, clip + 1, QStringLiteral("UnselectRegion")),
              QStringList({"SetBrush", "FillRect", "UnselectRegion"}));
    EXPECT_EQ(solid.calls[clip + 1].args, QVector<double>({double(clRed), double(BrushStyle::bsSolid), 0}));
    EXPECT_EQ(
        solid.calls[clip + 2].args,
        QVector<double>({double(device.x()), double(device.y()), double(device.width()), double(device.height())}));

    // The report's rectangle is measured from the printable area, so the tiles
    // get the unprintable margin back: they start on the rectangle, 100 printer
    // pixels a side at 300 dpi.
    text->SetSurfaceType(TGSuperText::stBrushImage);
    QImage texture(32, 32, QImage::Format_RGB32);
    texture.fill(Qt::darkCyan);
    text->Image()->SetImage(texture);
    WasteReport tiled;
    text->PrintObject(tiled, 0, 0, {});
    clip = IndexOf(tiled, QStringLiteral("ClipToPath"));
    ASSERT_GT(clip, 0);
    EXPECT_EQ(tiled.calls[clip + 1].name, QStringLiteral("PrintBitmapRect"));
    const QRect printable = tiled.CreateRect(-0.03, -0.03, 1, text->Height() / 96.0);
    const double x1 = printable.x() / 300.0 + 0.1, y1 = printable.y() / 300.0 + 0.2;
    const QVector<double> first = tiled.calls[clip + 1].args;
    // A tile of 100 printer pixels at 300 dpi is 1/3 inch; each one reaches 0.01 inch further than
    // that.
    const QVector<double> expected = {x1, y1, x1 + 1 / 3.0 + 0.01, y1 + 1 / 3.0 + 0.01};
    for (int k = 0; k < 4; ++k)
        EXPECT_NEAR(first[k], expected[k], 1e-9) << k;

    text->SetSurfaceType(TGSuperText::stBrushTransparent);
    RecordingReport outlined;
    text->PrintObject(outlined, 0, 0, {});
    // With a transparent surface nothing fills the letters, so no clip path is built and only the
    // stroke remains.
    EXPECT_EQ(IndexOf(outlined, QStringLiteral("ClipToPath")), -1) << "letters without a surface are only stroked";
    EXPECT_GT(IndexOf(outlined, QStringLiteral("StrokePath")), 0);
}

TEST_F(SuperTextTest, BackgroundAndBorderPrintOnlyWhenAsked)
{
    TGSuperText* text = Place({0, 0, 96, 48});
    RecordingReport plain;
    text->PrintObject(plain, 0, 0, {});
    // By default the object is transparent and borderless, so no rectangle is printed.
    EXPECT_TRUE(plain.Named("Rectangle").isEmpty());
    text->SetBorderStyle(TGSuperText::bsSingle);
    text->SetBGColor(clYellow);
    text->SetControlTransparent(false);
    RecordingReport framed;
    text->PrintObject(framed, 0, 0, {});
    const int rectangle = IndexOf(framed, QStringLiteral("Rectangle"));
    ASSERT_GE(rectangle, 2);
    // The yellow solid brush comes two calls before the rectangle and the one-unit black pen one
    // call before it; the rectangle spans 1 inch by Height / 96.
    EXPECT_EQ(framed.calls[rectangle - 2].args, QVector<double>({double(clYellow), double(BrushStyle::bsSolid), 0}));
    EXPECT_EQ(framed.calls[rectangle - 1].args,
              QVector<double>({double(clBlack), double(PenStyle::psSolid), 1, double(PenMode::pmCopy)}));
    EXPECT_EQ(framed.calls[rectangle].args, QVector<double>({0, 0, 1, text->Height() / 96.0}));
}

// Values from a damaged file cannot overflow the layout or ask for a pen wider than any label.
TEST_F(SuperTextTest, ExtremeStoredDepthAndWidthStayBounded)
{
    TGSuperText* text = Place({0, 0, 96, 48});
    text->SetShadowOrientation(TGSuperText::sdDown);
    // INT_MIN cannot be negated in an int; the downward offset ends at -32767.
    text->SetShadowDepth(INT_MIN);
    EXPECT_EQ(text->ShadowOffset(), QPoint(0, -32767));
    text->SetOutlineWidth(INT_MAX);
    RecordingReport report;
    text->PrintObject(report, 0, 0, {});
    ASSERT_FALSE(report.Named("SetPen").isEmpty());
    // A pen width of INT_MAX reaches the report as -32767.
    EXPECT_EQ(report.Named("SetPen").last().args[2], -32767);
}

TEST_F(SuperTextTest, MenuTogglesMarkTheDesignChanged)
{
    TGSuperText* text = Place({10, 10, 200, 80});
    const bool transparent = text->ControlTransparent();
    const TGSuperText::TBorderStyle border = text->BorderStyle();
    // Each command flips its value and marks the design changed; both values end up different from
    // where they started.
    for (const QString& caption : {QStringLiteral("Transparent"), QStringLiteral("Border")}) {
        changes = 0;
        FindItem(text->ObjectMenu(), caption)->trigger();
        EXPECT_GT(changes, 0) << caption.toStdString();
    }
    EXPECT_NE(text->ControlTransparent(), transparent);
    EXPECT_NE(text->BorderStyle(), border);
}

TEST_F(SuperTextTest, ToolCreatesAComplexObjectInItsOwnFontAndOpensItsProperties)
{
    EXPECT_FALSE(panel->HasComplexObjects());
    CanvasFont panelFont;
    panelFont.Name = QStringLiteral("Courier New");
    // The panel's font is changed so the test shows that the new object takes its own font and not
    // the panel's.
    panel->SetContainerFont(panelFont);
    // The properties dialog opens during CreateToolObject, so its answer is registered first;
    // FormActivate fills the dialog, whose caption starts as "Text".
    AnswerModal<TSuperTextProperties>([](TSuperTextProperties* dialog) {
        dialog->FormActivate();
        EXPECT_EQ(dialog->TextEdit()->text(), "Text");
        dialog->TextEdit()->setText(QStringLiteral("Big"));
        dialog->OkButton()->click();
    });
    panel->SetPanelState(TGTessalyPanel32::psSuperText);
    panel->CreateToolObject({10, 10, 210, 90});
    ASSERT_EQ(panel->LabelObjects().size(), 1);
    auto* text = qobject_cast<TGSuperText*>(panel->LabelObjects().first());
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->Caption(), "Big");
    EXPECT_EQ(text->FontObject()->Name(), "Arial");
    EXPECT_EQ(text->ObjectMenu()->actions().last()->text(), "Properties");
    EXPECT_TRUE(panel->HasComplexObjects());
}

TEST_F(SuperTextTest, EveryPropertyRoundTripsThroughALabelFile)
{
    TGSuperText* text = Place({10, 20, 200, 80});
    QStringList names;
    // Names in the order they are written; values left at their declared defaults are skipped.
    for (const auto& [name, value] : TGLabelObjectFiler::StoredProperties(text))
        names << name;
    EXPECT_EQ(names,
              QStringList({"Left",
                           "Top",
                           "Width",
                           "Height",
                           "Locked",
                           "Unselectable",
                           "BorderStyle",
                           "ControlTransparent",
                           "BGColor",
                           "Caption",
                           "Font.Color",
                           "Font.Height",
                           "Font.Name",
                           "Font.Style",
                           "FillDirection",
                           "GradientToColor",
                           "GradientFromColor",
                           "OutlineColor",
                           "OutlineStyle",
                           "OutlineWidth",
                           "SurfaceType"}))
        << "declared defaults, an empty texture and an empty path are not "
           "written";

    // Sets the values missing from the list above, so they get written too, and changes every
    // other one from its default.
    text->SetShadowDepth(6);
    text->SetShadowOrientation(TGSuperText::sdLeft);
    text->SetShadowcolor(clRed);
    text->SetBorderStyle(TGSuperText::bsSingle);
    text->SetControlTransparent(false);
    text->SetBGColor(RGBColor(1, 2, 3));
    text->SetCaption(QStringLiteral("Grand Opening"));
    text->FontObject()->SetName(QStringLiteral("DejaVu Serif"));
    text->SetFillDirection(TGSuperText::gdDown);
    text->SetSurfaceType(TGSuperText::stBrushImage);
    QImage texture(5, 3, QImage::Format_RGB32);
    texture.fill(qRgb(10, 20, 30));
    texture.setPixel(4, 2, qRgb(200, 100, 0));
    text->Image()->SetImage(texture);
    text->SetOutlineStyle(PenStyle::psDashDot);
    text->SetOutlineWidth(4);
    text->SetLastBitmapFileNameandPath(QStringLiteral("/textures/wood.bmp"));

    const QByteArray bytes = TGLabelObjectFiler::EncodeObjects({text});
    const ReadBackDesign target(bytes);
    ASSERT_EQ(target.Objects().size(), 1);
    auto* copy = qobject_cast<TGSuperText*>(target.Objects().first());
    ASSERT_NE(copy, nullptr);
    ExpectSameStoredProperties(target.Objects(), {text});
    EXPECT_EQ(copy->Image()->Image().convertToFormat(QImage::Format_RGB32), texture);
    // A left shadow of depth 6 gives (-6, 0) after the read.
    EXPECT_EQ(copy->ShadowOffset(), QPoint(-6, 0));
    // The name is copied first so that only the object's own values decide whether a second
    // encoding matches the first byte for byte.
    copy->setObjectName(text->objectName());
    EXPECT_EQ(TGLabelObjectFiler::EncodeObjects({copy}), bytes);
}

TEST_F(SuperTextTest, MadeTransparentWithoutABorderItIsCutDownToItsTextAtOnce)
{
    TGSuperText* text = Place({10, 10, 300, 90});
    // An opaque object keeps a height it is given, so the 250 set next is kept.
    text->SetControlTransparent(false);
    text->SetBounds(10, 10, 300, 250);
    ASSERT_EQ(text->Height(), 250) << "an opaque object keeps the height given";

    FindItem(text->ObjectMenu(), QStringLiteral("Transparent"))->trigger();
    const int cut = text->Height();
    EXPECT_LT(cut, 250) << "the menu command fits the object at once";
    // The cut height matches the one the design layout computes.
    EXPECT_EQ(text->DesignLayout().Height, text->DesignHeight());

    FindItem(text->ObjectMenu(), QStringLiteral("Border"))->trigger();
    text->SetBounds(10, 10, 300, 250);
    ASSERT_EQ(text->Height(), 250) << "a bordered object keeps the height given";
    text->SetBorderStyle(TGSuperText::bsNone);
    // Removing the border through the property cuts the object to the same height the menu command
    // gave.
    EXPECT_EQ(text->Height(), cut) << "so does the published property";
}

// On paper, as on screen, the letters are cut at the object's rectangle: the shadow, the surface
// and the outline all print inside a clip region of exactly the object's rectangle, so nothing
// of them reaches into the next label.
TEST_F(SuperTextTest, PrintedLettersAreClippedToTheObjectsRectangle)
{
    TGSuperText* text = Place({96, 48, 200, 80});
    text->SetShadowDepth(3);
    text->SetOutlineWidth(3);
    RecordingReport report;
    text->PrintObject(report, 1.0, 2.0, {});
    const QRect bounds = text->BoundsRect();
    // The clip region is the object's rectangle in inches from the page offset: 1 + 96 / 96 = 2.0
    // at the left and 2 + 48 / 96 = 2.5 at the top.
    const int region = IndexOf(report, QStringLiteral("CreateRectRegion"));
    ASSERT_GE(region, 0);
    EXPECT_EQ(report.calls[region].args,
              QVector<double>({1.0 + bounds.left() / 96.0, 2.0 + bounds.top() / 96.0,
                               1.0 + (bounds.left() + bounds.width()) / 96.0,
                               2.0 + (bounds.top() + bounds.height()) / 96.0}));
    EXPECT_EQ(report.calls[region + 1].name, QStringLiteral("SelectRegion"));
    QStringList tail;
    // The last two calls release the region and then delete it.
    for (int i = report.calls.size() - 2; i < report.calls.size(); ++i)
        tail.append(report.calls[i].name);
    EXPECT_EQ(tail, QStringList({"UnselectRegion", "DeleteRegion"}));
    // No letters are printed before the region is created.
    for (int i = 0; i < region; ++i)
        EXPECT_NE(report.calls[i].name, QStringLiteral("Print")) << "letters printed before the clip";
}
