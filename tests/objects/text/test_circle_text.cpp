/*
 * Tests the circle-text label object from its pure letter-placement function up to the panel tool
 * that creates it. PlaceCircleLetters is checked against a table of worked cases: centre, radius,
 * sweep, and each letter's anchor, turn and whether it is drawn. Object tests use the PanelTest
 * fixture: they check published properties and the label-file round trip, drawing through InkBox
 * on images from Drawn, setter notifications counted in the fixture's changes, the object menu and
 * printing via a recorded QPicture. Dialog tests drive the properties dialog's controls and watch
 * its preview object, while RecordingPrompts and AnswerModal supply the answers to prompts and to
 * the modal dialog.
 */
#include <QAction>
#include <QCheckBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMetaProperty>
#include <QPainter>
#include <QPicture>
#include <QPushButton>
#include <QScrollArea>
#include <QSlider>
#include <QToolButton>
#include <gtest/gtest.h>
#include <ostream>

#include "layout/LabelLayout.h"
#include "objects/text/Gpcirct.h"
#include "objects/text/gpcirctprop.h"
#include "platform/Canvas.h"
#include "platform/ColorButton.h"
#include "platform/Help.h"
#include "platform/Screen.h"
#include "support/AnswerModal.h"
#include "support/CaseName.h"
#include "support/MenuItems.h"
#include "support/PanelFixture.h"
#include "support/ReadBack.h"
#include "support/RecordingPrompts.h"
#include "support/RecordingReport.h"
#include "surface/LabelObjectFiler.h"

using namespace platform;

// Lets gtest print a failing TCircleLetter as its index, anchor, turn and a note when it is left
// out, instead of raw bytes.
void PrintTo(const TCircleLetter& letter, std::ostream* os)
{
    *os << "letter " << letter.Index << " at (" << letter.Anchor.x() << "," << letter.Anchor.y() << ") turned "
        << letter.Escapement << (letter.Drawn ? "" : " (left out)");
}

namespace {

using Deg = TGPCircleText::TDegrees;

// ---- Placement of the letters --------------------------------------------------------------

struct PlacementCase {
    // Label for the case, printed with every failed expectation.
    const char* name;
    TCircleTextInput input;
    // The expected centre, radius and sweep in degrees follow the input; letters lists only the
    // ones worth checking.
    QPoint centre;
    int radius;
    int sweep;
    // Letters by their position along the arc; a negative position counts from the end.
    QVector<std::pair<int, TCircleLetter>> letters;
};

// h = 15 and a = 7 throughout: Arial 10 points on the screen.
const PlacementCase PlacementCases[] = {
    {"fifteen letters round a full circle leave a gap of 5 degrees; the last is 14 steps on",
     {200, 200, 15, 7, TGPCircleText::dg180, TGPCircleText::dg360, 15},
     {100, 100},
     81,
     355,
     {{0, {0, {19, 100}, 900, true}}, {4, {4, {107, 19}, 3553, true}}, {-1, {14, {29, 139}, 1187, true}}}},
    {"five letters share the full circle: the last is 72 degrees before the first",
     {200, 200, 15, 7, TGPCircleText::dg180, TGPCircleText::dg360, 5},
     {100, 100},
     81,
     360,
     {{0, {0, {19, 100}, 900, true}}, {-1, {4, {75, 177}, 1620, true}}}},
    {"a half circle from the top runs down the left edge and ends exactly at the bottom",
     {200, 100, 15, 7, TGPCircleText::dg90, TGPCircleText::dg180, 3},
     {7, 50},
     31,
     180,
     {{0, {0, {7, 19}, 0, true}}, {1, {1, {38, 50}, 2700, true}}, {2, {2, {7, 81}, 1800, true}}}},
    {"one letter round a full circle sits at the start",
     {200, 200, 15, 7, TGPCircleText::dg180, TGPCircleText::dg360, 1},
     {100, 100},
     81,
     360,
     {{0, {0, {19, 100}, 900, true}}}},
    {"one letter on a quarter circle is the last letter and sits at the end of the arc",
     {200, 200, 15, 7, TGPCircleText::dg180, TGPCircleText::dg90, 1},
     {193, 185},
     166,
     90,
     {{0, {0, {193, 19}, 0, true}}}},
    {"mirrored letters run backwards, hang inward and turn half round",
     {200, 100, 15, 7, TGPCircleText::dg90, TGPCircleText::dg180, 3, true, true},
     {7, 50},
     46,
     180,
     {{0, {2, {7, 4}, 1800, true}}, {1, {1, {53, 50}, 900, true}}, {2, {0, {7, 96}, 3600, true}}}},
    {"mirroring without turned letters changes nothing",
     {200, 100, 15, 7, TGPCircleText::dg90, TGPCircleText::dg180, 3, true, false},
     {7, 50},
     31,
     180,
     {{0, {0, {7, 19}, 0, true}}, {1, {1, {38, 50}, 2700, true}}, {2, {2, {7, 81}, 1800, true}}}},
    {"turns that fall on a half are rounded to even",
     {200, 200, 15, 7, TGPCircleText::dg180, TGPCircleText::dg90, 9},
     {193, 185},
     166,
     90,
     {{1, {1, {30, 153}, 788, true}}, {3, {3, {55, 93}, 562, true}}, {5, {5, {101, 47}, 338, true}}}},
    {"a 100 pixel square in a 10 point font has a radius of 50 - 4 - h",
     {100, 100, 15, 7, TGPCircleText::dg180, TGPCircleText::dg360, 15},
     {50, 50},
     31,
     355,
     {{0, {0, {19, 50}, 900, true}}}},
    {"an object smaller than its letters turns the circle inside out and leaves them all out",
     {10, 10, 15, 7, TGPCircleText::dg180, TGPCircleText::dg360, 3},
     {5, 5},
     -14,
     360,
     {{0, {0, {19, 5}, 900, false}}, {1, {1, {-2, 17}, 3300, false}}, {2, {2, {-2, -7}, 2100, false}}}},
};

// Each PlacementCase runs as its own test.
class CirclePlacement : public ::testing::TestWithParam<PlacementCase> { };

TEST_P(CirclePlacement, PlacesEachLetterOnTheArc)
{
    const PlacementCase& c = GetParam();
    const TCircleTextPlacement placement = PlaceCircleLetters(c.input);
    EXPECT_EQ(placement.Centre, c.centre) << c.name;
    EXPECT_EQ(placement.Radius, c.radius) << c.name;
    EXPECT_EQ(placement.Sweep, c.sweep) << c.name;
    // Every character gets a letter, even one that is left out, so the count always equals the
    // input length.
    ASSERT_EQ(placement.Letters.size(), c.input.Length) << c.name;
    for (const auto& [position, letter] : c.letters) {
        // A negative position counts back from the end: with 15 letters, -1 selects letter 14.
        const int b = position < 0 ? c.input.Length + position : position;
        EXPECT_EQ(placement.Letters[b], letter) << c.name << ", position " << b;
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, CirclePlacement, ::testing::ValuesIn(PlacementCases), NamedBy<&PlacementCase::name>());

TEST(CirclePlacementRules, StepsAreSinglePrecisionAndEmptyTextPlacesNothing)
{
    // The step is stored in single precision: for a full circle it is the sweep divided by the
    // letter count (355 / 15). For shorter arcs the divisor is one less, so 270 / 3 gives 90 and
    // the last letter lands on the end of the arc.
    EXPECT_EQ(PlaceCircleLetters({200, 200, 15, 7, TGPCircleText::dg180, TGPCircleText::dg360, 15}).Step,
              ToSingle(355.0 / 15));
    EXPECT_EQ(PlaceCircleLetters({200, 200, 15, 7, TGPCircleText::dg180, TGPCircleText::dg270, 4}).Step, 90.0f);
    // With no letters, the placement holds no letters at all.
    EXPECT_TRUE(PlaceCircleLetters({200, 200, 15, 7, TGPCircleText::dg180, TGPCircleText::dg360, 0}).Letters.isEmpty());

    // Each quarter and half circle opens towards the edges the table names.
    const struct {
        Deg degrees;
        Deg start;
        QPoint centre;
    } arcs[] = {
        {TGPCircleText::dg90, TGPCircleText::dg90, {7, 85}},    {TGPCircleText::dg90, TGPCircleText::dg180, {93, 85}},
        {TGPCircleText::dg90, TGPCircleText::dg270, {93, 15}},  {TGPCircleText::dg90, TGPCircleText::dg360, {7, 15}},
        {TGPCircleText::dg180, TGPCircleText::dg90, {7, 50}},   {TGPCircleText::dg180, TGPCircleText::dg180, {50, 85}},
        {TGPCircleText::dg180, TGPCircleText::dg270, {93, 50}}, {TGPCircleText::dg180, TGPCircleText::dg360, {50, 15}},
        {TGPCircleText::dg270, TGPCircleText::dg90, {50, 50}},  {TGPCircleText::dg360, TGPCircleText::dg270, {50, 50}},
    };
    // Arcs of 270 and 360 degrees are centred in the 100-pixel square, whatever their start.
    for (const auto& arc : arcs)
        EXPECT_EQ(PlaceCircleLetters({100, 100, 15, 7, arc.start, arc.degrees, 4}).Centre, arc.centre)
            << arc.degrees << " from " << arc.start;
}

// ---- The object ------------------------------------------------------------------------------

// The bounding box of the dark pixels of `image`, or a null rectangle.
QRect InkBox(const QImage& image)
{
    // A null rectangle grows to the union of every pixel darker than mid-grey, and stays null when
    // there is none.
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 128)
                box |= QRect(x, y, 1, 1);
    return box;
}

// The object drawn by itself on a white image of its size.
QImage Drawn(TGPCircleText& text)
{
    // Draws at the screen's pixels per inch so that letters take the same size as on screen; the
    // image is white wherever nothing is drawn.
    QImage image(text.BoundsRect().size(), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    Canvas canvas(painter, Screen::PixelsPerInch());
    text.DrawCircle(canvas);
    return image;
}

class CircleTextTest : public PanelTest {
protected:
    TGPCircleText* AddCircleText(const QRect& bounds)
    {
        // Created with the fixture's owner, marked loaded and then added to the panel at the given
        // bounds.
        auto* text = new TGPCircleText(&owner);
        text->Loaded();
        panel->AddObject(text, TRect::FromQRect(bounds));
        return text;
    }
};

TEST(CircleTextProperties, PublishedNamesAndValuesAfterConstruction)
{
    const QMetaObject& meta = TGPCircleText::staticMetaObject;
    QStringList declared;
    // Starting at propertyOffset reads only the properties this class declares itself, not
    // inherited ones. None may carry a "default:" class info, which is why the label file writes
    // even values left as constructed.
    for (int i = meta.propertyOffset(); i < meta.propertyCount(); ++i) {
        declared << QString::fromLatin1(meta.property(i).name());
        EXPECT_EQ(meta.indexOfClassInfo(QByteArray("default:") + meta.property(i).name()), -1);
    }
    EXPECT_EQ(declared,
              QStringList({"StartingVector", "Degrees", "Font", "Mirror", "DrawLettersAngled", "BorderStyle",
                           "ControlTransparent", "BGColor", "Caption"}));

    TGPCircleText text(nullptr);
    // A new object is 142 by 33 pixels, before anything else has changed.
    EXPECT_EQ(text.BoundsRect().size(), QSize(142, 33));
    EXPECT_EQ(text.StartingVector(), TGPCircleText::dg180);
    EXPECT_EQ(text.Degrees(), TGPCircleText::dg360);
    EXPECT_EQ(text.FontObject()->Name(), "Arial");
    EXPECT_EQ(text.FontObject()->Size(), 10);
    EXPECT_EQ(text.FontObject()->Style(), TFont::fsBold);
    EXPECT_EQ(text.FontObject()->Color(), clBlack);
    EXPECT_FALSE(text.Mirror());
    EXPECT_TRUE(text.DrawLettersAngled());
    EXPECT_EQ(text.BorderStyle(), TGPCircleText::bsNone);
    EXPECT_TRUE(text.ControlTransparent());
    EXPECT_EQ(text.BGColor(), clWhite);
    EXPECT_EQ(text.Caption(), "ABC DEF GHI JKL");
    EXPECT_FALSE(text.ParentFont());
}

TEST_F(CircleTextTest, ALabelFileKeepsEverySetting)
{
    // The first object keeps every constructed value, while the second changes all of them. This
    // lets the file be checked for both kinds of value.
    TGPCircleText* plain = AddCircleText({10, 10, 142, 33});
    plain->setObjectName(QStringLiteral("Special1"));
    TGPCircleText* text = AddCircleText({20, 5, 120, 90});
    text->setObjectName(QStringLiteral("Special2"));
    text->SetStartingVector(TGPCircleText::dg270);
    text->SetDegrees(TGPCircleText::dg90);
    text->SetObjectFont({QStringLiteral("Times New Roman"), 14, false, true});
    text->FontObject()->SetColor(clNavy);
    text->SetMirror(true);
    text->SetDrawLettersAngled(false);
    text->SetBorderStyle(TGPCircleText::bsSingle);
    text->SetControlTransparent(false);
    text->SetBGColor(RGBColor(191, 215, 191));
    text->SetCaption(QStringLiteral("Round and round"));
    // The encoded label file is searched for property names followed by their values. dg180 and
    // clWhite can only come from the untouched object, and dg90 from the changed one.
    const QByteArray bytes = TGLabelObjectFiler::EncodeLabelFile(panel->LabelObjects(), DefaultLayout());
    // Nothing has a declared default: the values after construction are written too.
    EXPECT_TRUE(bytes.contains("\x0eStartingVector\x07\x05"
                               "dg180"));
    EXPECT_TRUE(bytes.contains("\x07"
                               "BGColor\x07\x07"
                               "clWhite"));
    EXPECT_TRUE(bytes.contains("\x07"
                               "Degrees\x07\x04"
                               "dg90"));

    // Decoding the bytes again must give both objects back in order, with every stored property
    // equal.
    const ReadBackDesign target(bytes);
    ASSERT_EQ(target.Objects().size(), 2);
    ExpectSameStoredProperties(target.Objects(), panel->LabelObjects());
    // The second object read back is the one with every setting changed.
    auto* read = qobject_cast<TGPCircleText*>(target.Objects()[1]);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->BoundsRect(), QRect(20, 5, 120, 90));
    EXPECT_EQ(read->Font(), text->Font());
    EXPECT_EQ(read->Caption(), "Round and round");
    // An object read from a file still builds its own menu with its Properties item.
    EXPECT_NE(FindItem(read->ObjectMenu(), QStringLiteral("Properties")), nullptr);
}

TEST_F(CircleTextTest, DrawsTheLettersWhereTheyArePlaced)
{
    TGPCircleText* text = AddCircleText({0, 0, 200, 200});
    text->SetCaption(QStringLiteral("I"));
    // Turned a quarter counter-clockwise at the leftmost point (19, 100), the letter stands out
    // to the left of its anchor, centred on it.
    const QRect turned = InkBox(Drawn(*text));
    EXPECT_TRUE(QRect(3, 90, 17, 21).contains(turned))
        << turned.x() << "," << turned.y() << " " << turned.width() << "x" << turned.height();
    EXPECT_GT(turned.width(), turned.height());

    text->SetDrawLettersAngled(false);
    const QRect upright = InkBox(Drawn(*text));
    // Unturned, the letter stands upright just above the same point, so it is taller than wide.
    EXPECT_TRUE(QRect(15, 84, 9, 17).contains(upright)) << upright.x() << "," << upright.y();
    EXPECT_GT(upright.height(), upright.width());
    text->SetMirror(true);
    // Mirroring has no effect while letters are drawn upright, matching the placement case where
    // mirroring without turned letters changes nothing.
    EXPECT_EQ(InkBox(Drawn(*text)), upright) << "mirroring needs turned letters";

    // Mirrored and turned, the letter hangs inward from the leftmost point of a circle that is
    // no longer made smaller by the letters' height: (4, 100).
    text->SetDrawLettersAngled(true);
    const QRect mirrored = InkBox(Drawn(*text));
    // The mirrored letter lies inside a slightly smaller box than the turned one, starting further
    // left at x = 4.
    EXPECT_TRUE(QRect(4, 90, 16, 21).contains(mirrored))
        << mirrored.x() << "," << mirrored.y() << " " << mirrored.width() << "x" << mirrored.height();
    EXPECT_GT(mirrored.width(), mirrored.height());
}

TEST_F(CircleTextTest, AnEmptyCaptionDrawsOnlyBackgroundAndBorder)
{
    TGPCircleText* text = AddCircleText({0, 0, 60, 40});
    text->SetCaption(QString());
    // With no caption and the default transparent background and no border, nothing dark is drawn.
    EXPECT_TRUE(InkBox(Drawn(*text)).isNull());

    text->SetBorderStyle(TGPCircleText::bsSingle);
    QImage image = Drawn(*text);
    // A single border draws black on the outermost pixels, corner to corner.
    EXPECT_EQ(image.pixel(0, 0), qRgb(0, 0, 0));
    EXPECT_EQ(image.pixel(59, 39), qRgb(0, 0, 0));
    EXPECT_EQ(image.pixel(30, 20), qRgb(255, 255, 255)) << "transparent inside the border";

    text->SetControlTransparent(false);
    text->SetBGColor(clRed);
    text->SetBorderStyle(TGPCircleText::bsNone);
    image = Drawn(*text);
    // An opaque background fills the whole image with BGColor, corners included, once the border
    // is gone.
    for (const QPoint p : {QPoint(0, 0), QPoint(30, 20), QPoint(59, 39)})
        EXPECT_EQ(image.pixel(p), qRgb(255, 0, 0));
}

TEST_F(CircleTextTest, SettersRepaintAndOnlySomeMarkTheDesignChanged)
{
    TGPCircleText* text = AddCircleText({0, 0, 100, 100});
    const struct {
        const char* name;
        // Each entry changes one property to a value other than its constructed one. The flag says
        // whether that change must reach the fixture's changes counter.
        std::function<void()> change;
        bool notifies;
    } setters[] = {
        {"Caption", [text] { text->SetCaption(QStringLiteral("x")); }, true},
        {"DrawLettersAngled", [text] { text->SetDrawLettersAngled(false); }, true},
        {"BorderStyle", [text] { text->SetBorderStyle(TGPCircleText::bsSingle); }, true},
        {"BGColor", [text] { text->SetBGColor(clYellow); }, true},
        {"Mirror", [text] { text->SetMirror(true); }, false},
        {"StartingVector", [text] { text->SetStartingVector(TGPCircleText::dg90); }, false},
        {"Degrees", [text] { text->SetDegrees(TGPCircleText::dg180); }, false},
        {"ControlTransparent", [text] { text->SetControlTransparent(false); }, false},
    };
    // Each setter runs twice. The first call must notify exactly when its entry says so; the
    // second, setting the same value again, must not notify at all.
    for (const auto& setter : setters) {
        changes = 0;
        setter.change();
        EXPECT_EQ(changes > 0, setter.notifies) << setter.name;
        changes = 0;
        setter.change();
        EXPECT_EQ(changes, 0) << setter.name << ": the same value again";
    }
    // A zero width and a negative height are both raised to 1, so the bounds never collapse to
    // empty.
    text->SetBounds(0, 0, 0, -5);
    EXPECT_EQ(text->BoundsRect(), QRect(0, 0, 1, 1));
}

TEST_F(CircleTextTest, MenusChangeTheObjectAndCarryItsState)
{
    RecordingPrompts prompts;
    TGPCircleText* text = AddCircleText({10, 10, 100, 100});
    QMenu* menu = text->ObjectMenu();
    QStringList own;
    const QList<QAction*> items = menu->actions();
    // The last five items are this object's own, and a separator sits just before them.
    for (qsizetype i = items.size() - 5; i < items.size(); ++i)
        own << items[i]->text();
    EXPECT_EQ(own, QStringList({"Font", "Transparent", "Background Color", "Border", "Properties"}));
    EXPECT_TRUE(items[items.size() - 6]->isSeparator());
    QAction* transparent = FindItem(menu, QStringLiteral("Transparent"));
    QAction* border = FindItem(menu, QStringLiteral("Border"));

    // Transparent and Border each toggle their property when triggered.
    changes = 0;
    transparent->trigger();
    EXPECT_FALSE(text->ControlTransparent());
    EXPECT_GT(changes, 0);
    border->trigger();
    EXPECT_EQ(text->BorderStyle(), TGPCircleText::bsSingle);
    // The checkmarks are only updated by UpdateMenuChecks, not by triggering the items.
    text->UpdateMenuChecks();
    EXPECT_FALSE(transparent->isChecked());
    EXPECT_TRUE(border->isChecked());
    transparent->trigger();
    border->trigger();
    text->UpdateMenuChecks();
    EXPECT_TRUE(transparent->isChecked());
    EXPECT_FALSE(border->isChecked());

    // A cancelled colour dialog changes nothing; a chosen colour makes the object opaque.
    FindItem(menu, QStringLiteral("Background Color"))->trigger();
    // The colour prompt starts from the current BGColor. With no answer set it counts as
    // cancelled, so the object stays transparent.
    EXPECT_EQ(prompts.colorDialogStart, clWhite);
    EXPECT_TRUE(text->ControlTransparent());
    prompts.colorAnswer = clLime;
    changes = 0;
    FindItem(menu, QStringLiteral("Background Color"))->trigger();
    EXPECT_EQ(text->BGColor(), clLime);
    // Choosing a colour also turns transparency off, so the colour shows.
    EXPECT_FALSE(text->ControlTransparent());
    EXPECT_GT(changes, 0);

    QFont chosen(QStringLiteral("Times New Roman"));
    chosen.setPointSize(16);
    prompts.fontAnswer = chosen;
    FindItem(menu, QStringLiteral("Font"))->trigger();
    // The font prompt starts bold like the object's font. Its family is checked as "Liberation
    // Sans" rather than the stored name "Arial".
    EXPECT_EQ(prompts.fontDialogStart.family(), "Liberation Sans");
    EXPECT_TRUE(prompts.fontDialogStart.bold());
    EXPECT_EQ(text->FontObject()->Name(), "Times New Roman");
    EXPECT_EQ(text->FontObject()->Size(), 16);

    // The two-argument form sets just the name and size.
    text->SetObjectFont({QStringLiteral("Courier New"), 12});
    EXPECT_EQ(text->FontObject()->Name(), "Courier New");
    EXPECT_EQ(text->FontObject()->Size(), 12);
}

// ---- Printing --------------------------------------------------------------------------------

class PictureReport : public RecordingReport {
public:
    // Records the call through the base class and keeps the picture so the test can replay it.
    void ScreenDrawing(const QRect& r, const QPicture& drawn) override
    {
        RecordingReport::ScreenDrawing(r, drawn);
        picture = drawn;
    }
    QPicture picture;
};

TEST_F(CircleTextTest, PrintsItsPictureIntoItsInchRectangleAtAnyResolution)
{
    // Printed with offsets of 1.0 and 0.5 inches, the object's pixel bounds become inches through
    // the screen's pixels per inch. At 96 pixels per inch, (48, 24, 96, 96) would fill 1.5 to 2.5
    // inches across and 0.75 to 1.75 inches down.
    TGPCircleText* text = AddCircleText({48, 24, 96, 96});
    text->SetCaption(QStringLiteral("W"));
    const QRect bounds = text->BoundsRect();
    for (const int dpi : {300, 600}) {
        PictureReport report;
        report.xdpi = report.ydpi = dpi;
        text->PrintObject(report, 1.0, 0.5, {});
        // Printing issues exactly one report call, which draws the object's recorded picture.
        ASSERT_EQ(report.Names(), QStringList({"ScreenDrawing"}));
        const double P = Screen::PixelsPerInch();
        const QRect expected = report.CreateRect(1.0 + bounds.left() / P, 0.5 + bounds.top() / P,
                                                 1.0 + (bounds.left() + bounds.width()) / P,
                                                 0.5 + (bounds.top() + bounds.height()) / P);
        const QVector<double>& args = report.calls[0].args;
        // The first four arguments of the recorded call, read as x, y, width and height, must
        // match that rectangle. This holds at both resolutions.
        EXPECT_EQ(QRect(int(args[0]), int(args[1]), int(args[2]), int(args[3])), expected) << dpi;
        // The picture is drawn in the object's own pixels, starting at the origin.
        EXPECT_EQ(report.picture.boundingRect(), QRect(QPoint(0, 0), bounds.size()));

        // Replayed at the printer's resolution, the one letter lies at the left middle, where
        // the full circle starts.
        QImage page(expected.size(), QImage::Format_RGB32);
        // Dots per metre are the printer's dots per inch divided by 0.0254; 300 dots per inch
        // gives 11811.
        page.setDotsPerMeterX(Round(dpi / 0.0254));
        page.setDotsPerMeterY(Round(dpi / 0.0254));
        page.fill(Qt::white);
        QPainter painter(&page);
        const double scale = 96.0 / dpi;
        // The factor 96 / dpi is paired with the page's raised resolution, and the rest stretches
        // the object's pixel size over the printed rectangle.
        painter.scale(scale * page.width() / bounds.width(), scale * page.height() / bounds.height());
        report.picture.play(&painter);
        painter.end();
        const QRect ink = InkBox(page);
        ASSERT_FALSE(ink.isNull()) << dpi;
        // The ink must sit in the left third of the page and straddle its vertical middle.
        EXPECT_LT(ink.right(), page.width() / 3) << dpi;
        EXPECT_LT(ink.top(), page.height() / 2) << dpi;
        EXPECT_GT(ink.bottom(), page.height() / 2) << dpi;
    }
}

// ---- The dialog and the tool -----------------------------------------------------------------

TEST(CircleTextDialog, CaptionsHelpAndWhatsThis)
{
    TCircleTextProperties dialog;
    EXPECT_EQ(dialog.windowTitle(), "CircleText Properties");
    EXPECT_EQ(dialog.size(), QSize(582, 423));
    EXPECT_EQ(dialog.PreviewScrollBox()->size(), QSize(298, 334));
    // The preview starts as a 100 by 100 object with no object menu of its own.
    EXPECT_EQ(dialog.Preview()->BoundsRect(), QRect(0, 0, 100, 100));
    EXPECT_EQ(dialog.Preview()->ObjectMenu(), nullptr);
    EXPECT_EQ(dialog.ZoomLabel()->text(), "100%");
    EXPECT_EQ(dialog.SelectFontButton()->text(), "Select Font");
    EXPECT_EQ(dialog.AngledCheck()->text(), "Angled Characters");
    EXPECT_EQ(dialog.MirroredCheck()->text(), "Mirrored");
    EXPECT_EQ(dialog.OkButton()->text(), "Ok");
    EXPECT_TRUE(dialog.OkButton()->isDefault());
    EXPECT_EQ(dialog.TextEdit()->whatsThis(), "Enter the text here");
    EXPECT_EQ(dialog.DegreesBar()->whatsThis(),
              "Click here to set the number of degrees in the circle, i.e.:\n\n90 degrees = 1/4 circle\n"
              "180 degrees = 1/2 circle\n270 degrees = 3/4 circle\n360 degrees = full circle");
    EXPECT_EQ(dialog.SizeUpButton()->whatsThis(),
              "Click the up or down arrow to increase or decrease the font size by 5 points");
    EXPECT_EQ(dialog.ZoomInButton()->whatsThis(), "Click here to zoom in");
    EXPECT_EQ(dialog.ZoomOutButton()->whatsThis(), "Click here to zoom out");
    EXPECT_EQ(dialog.FontColorButton()->whatsThis(), "Click here to set the font color");

    QString shown;
    // The help viewer is replaced so that the HTML it would show can be inspected. It is reset
    // afterwards so later tests get the normal viewer.
    Help::SetViewerForTesting([&shown](const QString& html) { shown = html; });
    dialog.HelpButton()->click();
    EXPECT_TRUE(shown.contains("Writing text around a circle"));
    Help::SetViewerForTesting({});
}

TEST(CircleTextDialog, ControlsFollowThePreviewAndChangeItAtOnce)
{
    RecordingPrompts prompts;
    TCircleTextProperties dialog;
    TGPCircleText* preview = dialog.Preview();
    preview->SetDegrees(TGPCircleText::dg90);
    preview->SetMirror(true);
    preview->FontObject()->SetColor(clRed);
    // FormActivate loads the controls from the preview. Both bars count quarter turns, so dg90
    // shows as 1 and dg180 as 2.
    dialog.FormActivate();
    EXPECT_EQ(dialog.DegreesBar()->value(), 1);
    EXPECT_EQ(dialog.DegreesLabel()->text(), "90 degrees");
    EXPECT_EQ(dialog.StartingAngleBar()->value(), 2);
    EXPECT_EQ(dialog.StartingAngleLabel()->text(), "180 degrees");
    EXPECT_TRUE(dialog.AngledCheck()->isChecked());
    EXPECT_TRUE(dialog.MirroredCheck()->isChecked());
    EXPECT_EQ(dialog.FontColorButton()->Color(), clRed);
    EXPECT_EQ(dialog.TextEdit()->text(), "ABC DEF GHI JKL");

    // Moving a control changes the preview immediately: starting bar 4 gives dg360, and degrees
    // bar 3 gives dg270.
    dialog.StartingAngleBar()->setValue(4);
    EXPECT_EQ(preview->StartingVector(), TGPCircleText::dg360);
    EXPECT_EQ(dialog.StartingAngleLabel()->text(), "360 degrees");
    dialog.DegreesBar()->setValue(3);
    EXPECT_EQ(preview->Degrees(), TGPCircleText::dg270);
    dialog.AngledCheck()->setChecked(false);
    EXPECT_FALSE(preview->DrawLettersAngled());
    dialog.TextEdit()->setText(QStringLiteral("Hello"));
    EXPECT_EQ(preview->Caption(), "Hello");
    dialog.FontColorButton()->Swatch(7)->click();
    EXPECT_EQ(preview->FontObject()->Color(), RGBColor(0, 127, 0));

    // The size steps by 5 points between 10 and 150.
    for (int i = 0; i < 30; ++i)
        dialog.SizeUpButton()->click();
    // Thirty steps of 5 from 10 would reach 160, but the size stops at 150. Thirty steps down stop
    // at 10.
    EXPECT_EQ(preview->FontObject()->Size(), 150);
    for (int i = 0; i < 30; ++i)
        dialog.SizeDownButton()->click();
    EXPECT_EQ(preview->FontObject()->Size(), 10);

    QFont chosen(QStringLiteral("Courier New"));
    chosen.setPointSize(20);
    prompts.fontAnswer = chosen;
    dialog.SelectFontButton()->click();
    // The font prompt starts from the preview's current size of 10 points.
    EXPECT_EQ(prompts.fontDialogStart.pointSize(), 10);
    EXPECT_EQ(preview->FontObject()->Name(), "Courier New");
    EXPECT_EQ(preview->FontObject()->Size(), 20);
    EXPECT_EQ(preview->BoundsRect(), QRect(0, 0, 100, 100)) << "text and font leave the size alone";

    // An empty text is refused with the focus back in the text box.
    dialog.TextEdit()->clear();
    // With an empty text, Ok raises the information prompt and the dialog is not accepted.
    dialog.OkButtonClick();
    EXPECT_EQ(prompts.informations, QStringList({"Please enter some text"}));
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
}

TEST(CircleTextDialog, ZoomStaysBetweenFiftyAndOneHundredPercent)
{
    TCircleTextProperties dialog;
    TGPCircleText* preview = dialog.Preview();
    // The preview is enlarged first, so zooming has a size worth scaling.
    preview->SetBounds(0, 0, 200, 100);
    QStringList shown;
    for (int i = 0; i < 6; ++i) {
        dialog.ZoomOutButton()->click();
        shown << dialog.ZoomLabel()->text();
    }
    // Each zoom out takes 10 percent off, and the zoom stops at 50%. At 50% the 200 by 100 preview
    // becomes 100 by 50.
    EXPECT_EQ(shown, QStringList({"90%", "80%", "70%", "60%", "50%", "50%"}));
    EXPECT_EQ(preview->BoundsRect(), QRect(0, 0, 100, 50));
    for (int i = 0; i < 6; ++i)
        dialog.ZoomInButton()->click();
    EXPECT_EQ(dialog.ZoomLabel()->text(), "100%");
    EXPECT_EQ(preview->ZoomFactor(), 1.0f);
    // Zooming back to 100% restores the exact size and a zoom factor of 1.
    EXPECT_EQ(preview->BoundsRect(), QRect(0, 0, 200, 100));
}

TEST(CircleTextDialog, TheBoxShowsThePreviewAsOfTheLastTimerTick)
{
    TCircleTextProperties dialog;
    // The shown picture is refreshed from the preview on a 200 ms timer. RefreshPreview stands in
    // here for one tick.
    EXPECT_EQ(dialog.PreviewTimer()->interval(), 200);
    dialog.Preview()->SetBounds(0, 0, 150, 120);
    dialog.RefreshPreview();
    const QImage before = dialog.ShownPreview();
    EXPECT_EQ(before.size(), QSize(150, 120));
    EXPECT_FALSE(InkBox(before).isNull());

    dialog.TextEdit()->setText(QStringLiteral("Z"));
    EXPECT_EQ(dialog.Preview()->Caption(), "Z") << "the preview changes at once";
    EXPECT_EQ(dialog.ShownPreview(), before) << "the box waits for the tick";
    dialog.RefreshPreview();
    const QImage after = dialog.ShownPreview();
    EXPECT_NE(after, before);
    // After the tick, the box shows exactly what the preview draws by itself.
    EXPECT_EQ(after, Drawn(*dialog.Preview()));

    // A zoom resizes the box with the preview.
    dialog.ZoomOutButton()->click();
    dialog.RefreshPreview();
    // At 90%, the 150 by 120 preview becomes 135 by 108.
    EXPECT_EQ(dialog.ShownPreview().size(), QSize(135, 108));

    dialog.show();
    // The timer runs only while the dialog is visible.
    EXPECT_TRUE(dialog.PreviewTimer()->isActive());
    dialog.hide();
    EXPECT_FALSE(dialog.PreviewTimer()->isActive());
}

TEST_F(CircleTextTest, TheToolPlacesAnObjectInItsOwnFontAndOpensItsProperties)
{
    // The panel's font is Courier New, but the new object keeps its own Arial default.
    CanvasFont panelFont;
    panelFont.Name = QStringLiteral("Courier New");
    panel->SetContainerFont(panelFont);
    // Answers the modal properties dialog that the tool opens. The preview is already the size of
    // the drawn rectangle, 77 by 60, and degrees bar 2 picks dg180.
    AnswerModal<TCircleTextProperties>([](TCircleTextProperties* dialog) {
        dialog->FormActivate();
        EXPECT_EQ(dialog->TextEdit()->text(), "ABC DEF GHI JKL");
        EXPECT_EQ(dialog->Preview()->BoundsRect(), QRect(0, 0, 77, 60));
        dialog->TextEdit()->setText(QStringLiteral("Round"));
        dialog->DegreesBar()->setValue(2);
        dialog->OkButton()->click();
    });
    panel->SetPanelState(TGTessalyPanel32::psCircleText);
    // Drawing a rectangle with the circle-text tool creates the object, opens its dialog and
    // returns the panel to pointing.
    panel->CreateToolObject({10, 20, 87, 80});
    auto* text = qobject_cast<TGPCircleText*>(panel->LabelObjects().last());
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(panel->PanelState(), TGTessalyPanel32::psPointing);
    EXPECT_EQ(text->Caption(), "Round");
    EXPECT_EQ(text->Degrees(), TGPCircleText::dg180);
    EXPECT_EQ(text->Font().Name, "Arial");
    EXPECT_EQ(text->BoundsRect(), QRect(10, 20, 77, 60));
}

TEST_F(CircleTextTest, PropertiesKeepTheSizeThroughAZoomedPreviewAndCancelChangesNothing)
{
    TGPCircleText* text = AddCircleText({10, 10, 77, 33});
    AnswerModal<TCircleTextProperties>([](TCircleTextProperties* dialog) {
        // Zooming the preview out and back in must not leak into the object's bounds or zoom
        // factor.
        for (int i = 0; i < 5; ++i)
            dialog->ZoomOutButton()->click();
        for (int i = 0; i < 5; ++i)
            dialog->ZoomInButton()->click();
        dialog->MirroredCheck()->setChecked(true);
        dialog->OkButton()->click();
    });
    changes = 0;
    // Ok copies the dialog's settings onto the object and marks the design changed.
    text->ShowProperties();
    EXPECT_TRUE(text->Mirror());
    EXPECT_EQ(text->BoundsRect(), QRect(10, 10, 77, 33));
    EXPECT_EQ(text->ZoomFactor(), 1.0f);
    EXPECT_GT(changes, 0);

    AnswerModal<TCircleTextProperties>([](TCircleTextProperties* dialog) {
        dialog->TextEdit()->setText(QStringLiteral("never taken"));
        dialog->CancelButton()->click();
    });
    // Cancel leaves the object as it was, even though the dialog's text was edited.
    text->ShowProperties();
    EXPECT_EQ(text->Caption(), "ABC DEF GHI JKL");
}

} // namespace
