/*
 * Tests the TGBarcode label object inside the application. It covers how the object's settings are
 * written to a label file and read back, how invalid data and undersized rectangles are marked on
 * screen and refused or warned about for print, and how bars get whole printer dots per module. It
 * also covers how merge fields fill each printed label, and how the popup menu, the properties
 * dialog and the main window's draw tool work with the object. BarcodeObjectTest builds objects on
 * the fixture's panel and captures prompts through RecordingPrompts; checks scan rendered images
 * or inspect the drawing calls a RecordingReport records. BarcodeWindowTest runs a whole main
 * window whose writable folder is redirected to a temporary directory. Each dialog test registers
 * its AnswerModal callback before the action that opens the dialog.
 */
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMetaProperty>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <cmath>
#include <gtest/gtest.h>
#include <memory>

#include "app/Main.h"
#include "app/Spdpop.h"
#include "layout/LabelLayout.h"
#include "merge/LabelContext.h"
#include "objects/barcode/BarcodeDrawing.h"
#include "objects/barcode/BarcodeEncoder.h"
#include "objects/barcode/BarcodeProperties.h"
#include "objects/barcode/BarcodeReader.h"
#include "objects/barcode/Gbarcode.h"
#include "platform/ColorButton.h"
#include "platform/ProgramFolder.h"
#include "platform/ValueStream.h"
#include "resources/ToolIcons.h"
#include "support/AnswerModal.h"
#include "support/MenuItems.h"
#include "support/PanelFixture.h"
#include "support/PrintedSheet.h"
#include "support/ReadBack.h"
#include "support/RecordingPrompts.h"
#include "support/RecordingReport.h"
#include "surface/LabelObjectFiler.h"

using namespace platform;

namespace {

// Panel fixture for single barcode objects, with prompts recorded instead of shown.
class BarcodeObjectTest : public PanelTest {
protected:
    // Same builder as in the scanner tests: Loaded() is called once bounds, symbology and data are
    // set.
    TGBarcode* AddBarcode(const QRect& bounds, barcode::TSymbology symbology, const QString& data)
    {
        auto* barcode = new TGBarcode(&owner);
        barcode->SetParent(panel.get());
        barcode->SetBounds(bounds.x(), bounds.y(), bounds.width(), bounds.height());
        barcode->SetSymbology(symbology);
        barcode->SetData(data);
        barcode->Loaded();
        return barcode;
    }

    // Collects error messages and gives the colour and save answers the tests set in place of real
    // prompts.
    RecordingPrompts prompts;
};

// Scans area, edges included, for a pixel whose RGB matches colour. Both values are masked to 24
// bits so alpha is ignored, and the scan stops at the first match.
bool HasPixelOf(const QImage& image, const QRect& area, QRgb colour)
{
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if ((image.pixel(x, y) & 0xFFFFFF) == (colour & 0xFFFFFF))
                return true;
    return false;
}

// The barcode's own published properties the label file holds for `object`, in stream order.
QStringList StoredNames(const QObject* object)
{
    // Only properties TGBarcode declares itself count; propertyOffset skips those of its base
    // classes.
    const QMetaObject& meta = TGBarcode::staticMetaObject;
    QStringList own;
    for (int i = meta.propertyOffset(); i < meta.propertyCount(); ++i)
        own.append(QString::fromLatin1(meta.property(i).name()));
    QStringList names;
    for (const auto& [name, value] : TGLabelObjectFiler::StoredProperties(object)) {
        // Entries named like Font.something share the part before the dot, and back-to-back
        // entries with the same part collapse into one name.
        const QString property = name.section(QLatin1Char('.'), 0, 0);
        if (own.contains(property) && (names.isEmpty() || names.last() != property))
            names.append(property);
    }
    return names;
}

// ---- Streaming --------------------------------------------------------------------------------

TEST_F(BarcodeObjectTest, ALabelFileKeepsEverySettingInItsOrderAndLeavesDefaultsOut)
{
    // At default settings only Data and Font are stored, so a Code 128 needs no Symbology entry.
    TGBarcode* plain = AddBarcode({10, 10, 200, 80}, barcode::bcCode128, QStringLiteral("123456789012"));
    EXPECT_EQ(StoredNames(plain), QStringList({"Data", "Font"}));

    // Every setting is moved off its default, and the data holds text beyond Latin-1 and a merge
    // field.
    TGBarcode* changed = AddBarcode({20, 5, 120, 90}, barcode::bcQRCode, QStringLiteral("Grüße € {{#}}"));
    changed->SetShowText(false);
    changed->SetBarColor(clNavy);
    changed->SetTransparent(false);
    changed->SetBGColor(clYellow);
    changed->SetBorderStyle(TGBarcode::bsSingle);
    changed->SetObjectFont({QStringLiteral("Times New Roman"), 11, true, false});
    changed->SetQuietZones(false);
    changed->SetErrorCorrection(4);
    EXPECT_EQ(StoredNames(changed),
              QStringList({"Symbology", "Data", "ShowText", "BarColor", "Transparent", "BGColor", "BorderStyle", "Font",
                           "QuietZones", "ErrorCorrection"}));

    // The symbology is written as text carrying its enumerator name, which the byte search looks
    // for.
    const QByteArray bytes = TGLabelObjectFiler::EncodeLabelFile(panel->LabelObjects(), DefaultLayout());
    EXPECT_TRUE(bytes.contains("\x09Symbology\x07\x08"
                               "bcQRCode"));
    // ReadBackDesign decodes the bytes into new objects, which must store the same properties as
    // the originals.
    const ReadBackDesign target(bytes);
    ASSERT_EQ(target.Objects().size(), 2);
    ExpectSameStoredProperties(target.Objects(), panel->LabelObjects());
    // Objects()[1] is the second object added, the changed QR Code.
    auto* read = qobject_cast<TGBarcode*>(target.Objects()[1]);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->Data(), QStringLiteral("Grüße € {{#}}"));
    EXPECT_EQ(read->BoundsRect(), QRect(20, 5, 120, 90));
    EXPECT_EQ(read->Font(), changed->Font());
    // The font read back is the object's own, not one taken from its parent.
    EXPECT_FALSE(read->ParentFont());
}

// The angle is stored after the other settings and only when the symbol is turned, so that a
// file without a turned barcode keeps its bytes; an angle other than a quarter turn, set or read
// from a file, leaves the angle as it was.
TEST_F(BarcodeObjectTest, AQuarterTurnIsStoredLastAndAnyOtherAngleIsIgnored)
{
    TGBarcode* upright = AddBarcode({10, 10, 200, 80}, barcode::bcCode128, QStringLiteral("123456789012"));
    TGBarcode* turned = AddBarcode({20, 5, 90, 90}, barcode::bcCode128, QStringLiteral("123456"));
    // An angle that is not a quarter turn is dropped: 45 leaves 0 on a fresh object, and leaves 90
    // once 90 has been set.
    turned->SetAngle(45);
    EXPECT_EQ(turned->Angle(), 0);
    turned->SetAngle(90);
    turned->SetAngle(45);
    EXPECT_EQ(turned->Angle(), 90);
    EXPECT_EQ(StoredNames(upright), QStringList({"Data", "Font"}));
    // Angle is stored only for the turned object, and after every other stored property.
    EXPECT_EQ(StoredNames(turned), QStringList({"Data", "Font", "Angle"}));

    const QByteArray bytes = TGLabelObjectFiler::EncodeLabelFile(panel->LabelObjects(), DefaultLayout());
    // The exact bytes of the stored angle. Exactly one match means the upright object wrote none.
    const QByteArray stored("\x05"
                            "Angle\x02\x5A");
    ASSERT_EQ(bytes.count(stored), 1);
    const ReadBackDesign target(bytes);
    ASSERT_EQ(target.Objects().size(), 2);
    ExpectSameStoredProperties(target.Objects(), panel->LabelObjects());
    EXPECT_EQ(qobject_cast<TGBarcode*>(target.Objects()[1])->Angle(), 90);
    EXPECT_EQ(target.Objects()[1]->property("Width").toInt(), 90) << "the rectangle is the object's own";

    // The stored angle's bytes are replaced by those of an angle that is not a quarter turn; the
    // object read back keeps its default 0.
    const ReadBackDesign odd(QByteArray(bytes).replace(stored,
                                                       "\x05"
                                                       "Angle\x02\x2D"));
    ASSERT_EQ(odd.Objects().size(), 2);
    EXPECT_EQ(qobject_cast<TGBarcode*>(odd.Objects()[1])->Angle(), 0);
}

// ---- Invalid data and a rectangle too small ----------------------------------------------------

TEST_F(BarcodeObjectTest, AnInvalidEan13ShowsAndPrintsTheInvalidDataMarkAndIsNotedForTheRun)
{
    // 13 digits whose last digit is a wrong check digit, so the encoder refuses them.
    TGBarcode* barcode = AddBarcode({10, 5, 240, 86}, barcode::bcEAN13, QStringLiteral("5901234123458"));
    EXPECT_TRUE(barcode->EncodingProblem().contains(QStringLiteral("Invalid check digit '8', expecting '7'")))
        << barcode->EncodingProblem().toStdString();

    const QImage screen = panel->RenderImage();
    // Pure red inside the object is the invalid-data mark, and no EAN-13 can be read from the
    // screen.
    EXPECT_TRUE(HasPixelOf(screen, barcode->BoundsRect(), qRgb(255, 0, 0)));
    EXPECT_EQ(ReadBarcode(screen, ZXing::BarcodeFormat::EAN13), QString());

    RecordingReport report;
    merge::TMergeProblems problems;
    // The print context carries label number 3 and the problem collector, and the collector notes
    // that label as invalid.
    barcode->PrintObject(report, 0, 0, {3, {}, &problems});
    EXPECT_EQ(report.Named(QStringLiteral("FillRect")).size(), 4) << "the mark's frame, no bars";
    EXPECT_EQ(report.Named(QStringLiteral("Print")).size(), 1) << "the mark's caption";
    EXPECT_EQ(problems.LabelsWithInvalidData(), 1);
    EXPECT_EQ(problems.FirstLabelsWithInvalidData(), QList<int>({3}));
}

// A symbol finer than the screen's pixels that has room on paper is shown scaled down, as it
// prints; one without room for a dot per module even on a fine printer shows the "too small" mark.
TEST_F(BarcodeObjectTest, ARectangleTooSmallForOnePixelModulesShowsTheSymbolScaledOrTheTooSmallMark)
{
    // 121 modules of Code 128 in 100 pixels, and in 8.
    TGBarcode* barcode = AddBarcode({10, 5, 100, 60}, barcode::bcCode128, QStringLiteral("123456789012"));
    // The tiny object has no room even on paper: 8 pixels are 100 dots at 1200 dpi for 121
    // modules.
    TGBarcode* tiny = AddBarcode({10, 80, 8, 60}, barcode::bcCode128, QStringLiteral("123456789012"));
    const QImage screen = panel->RenderImage();
    EXPECT_FALSE(HasPixelOf(screen, barcode->BoundsRect(), qRgb(255, 0, 0)));
    EXPECT_TRUE(HasPixelOf(screen, barcode->BoundsRect(), qRgb(0, 0, 0)));
    EXPECT_TRUE(HasPixelOf(screen, tiny->BoundsRect(), qRgb(255, 0, 0)));

    // On paper the same rectangle holds whole dots per module.
    RecordingReport report;
    // At 1200 dpi the 100-pixel object spans 1250 dots, about 10 per module, so it prints with no
    // problem noted.
    report.xdpi = report.ydpi = 1200;
    merge::TMergeProblems problems;
    barcode->PrintObject(report, 0, 0, {1, {}, &problems});
    EXPECT_GT(report.Named(QStringLiteral("FillRect")).size(), 20);
    EXPECT_TRUE(problems.Empty());
}

// Module widths are judged in millimetres at the printer's resolution: a symbol with no room for
// one dot per module is refused, one narrower than its symbology's scanners read is warned about.
TEST_F(BarcodeObjectTest, PrintedModulesAreJudgedInMillimetresAtThePrintersResolution)
{
    // 36 characters, long enough that 40 pixels at 1200 dpi give about one dot per module.
    const QString long128 = QStringLiteral("TESSALY-0123456789-ABCDEFGHIJKLMNOPQ");
    struct Case {
        const char* Description;
        barcode::TSymbology Symbology;
        QString Data;
        QRect Bounds;
        int Dpi;
        const char* Refusal; // a fragment, or null for none
        // A fragment of the expected warning, or null for none.
        const char* Warning;
        // Clockwise turn set before the check.
        int Angle = 0;
    };
    // One dot at 1200 dpi is 25.4/1200, about 0.02 mm, the module width both warnings report. 5
    // pixels are 5/96 inch, about 1.3 mm.
    const Case cases[] = {
        {"36 characters of Code 128 in 40 pixels at 1200 dpi: one dot a module",
         barcode::bcCode128,
         long128,
         {0, 0, 40, 30},
         1200,
         nullptr,
         "the Code 128 barcode prints with modules of 0.02 mm, narrower than the 0.19 mm"},
        {"the same at 300 dpi: no room",
         barcode::bcCode128,
         long128,
         {0, 0, 40, 30},
         300,
         "the Code 128 barcode is too small to print at 300 dpi: its",
         nullptr},
        {"a QR code 1.3 mm wide at 1200 dpi",
         barcode::bcQRCode,
         QStringLiteral("https://tessaly.example.org/"),
         {0, 0, 5, 5},
         1200,
         nullptr,
         "the QR Code barcode prints with modules of 0.02 mm, narrower than the 0.25 mm"},
        {"a QR code too low at 300 dpi",
         barcode::bcQRCode,
         QStringLiteral("https://tessaly.example.org/"),
         {0, 0, 100, 5},
         300,
         "along the symbol's height; make the object larger",
         nullptr},
        {"an EAN-13 an inch wide at 600 dpi",
         barcode::bcEAN13,
         QStringLiteral("590123412345"),
         {0, 0, 100, 60},
         600,
         nullptr,
         "narrower than the 0.26 mm"},
        {"the default Code 128 at 300 dpi",
         barcode::bcCode128,
         QStringLiteral("123456789012"),
         {0, 0, 200, 80},
         300,
         nullptr,
         nullptr},
        {"a tall object too narrow for the symbol across it",
         barcode::bcCode128,
         QStringLiteral("123456789012"),
         {0, 0, 30, 200},
         300,
         "too small to print at 300 dpi",
         nullptr},
        {"the same object turned a quarter: the symbol runs along its height",
         barcode::bcCode128,
         QStringLiteral("123456789012"),
         {0, 0, 30, 200},
         300,
         nullptr,
         nullptr,
         90},
        {"invalid data is refused with zint's reason",
         barcode::bcEAN13,
         QStringLiteral("12"),
         {0, 0, 200, 80},
         300,
         "EAN-13 data needs 12 digits",
         nullptr},
    };
    for (const Case& c : cases) {
        TGBarcode* barcode = AddBarcode(c.Bounds, c.Symbology, c.Data);
        barcode->SetAngle(c.Angle);
        // CheckPrint judges printing at the given dpi without drawing anything; this context
        // passes no problem collector.
        const TPrintCheck check = barcode->CheckPrint({1, {}, nullptr}, c.Dpi);
        if (c.Refusal)
            EXPECT_TRUE(check.Refusal.contains(QString::fromUtf8(c.Refusal)))
                << c.Description << ": " << check.Refusal.toStdString();
        else
            EXPECT_TRUE(check.Refusal.isEmpty()) << c.Description << ": " << check.Refusal.toStdString();
        if (c.Warning)
            EXPECT_TRUE(check.Warning.contains(QString::fromUtf8(c.Warning)))
                << c.Description << ": " << check.Warning.toStdString();
        else
            EXPECT_TRUE(check.Warning.isEmpty()) << c.Description << ": " << check.Warning.toStdString();
    }
}

// The dialog shows how wide the modules print and says when that is too narrow; the design marks
// such a barcode with a tag that never reaches paper.
TEST_F(BarcodeObjectTest, TheDialogShowsTheModuleWidthAndTheScreenMarksANarrowCode)
{
    TGBarcode* barcode = AddBarcode({10, 5, 240, 86}, barcode::bcCode128, QStringLiteral("123456789012"));
    QStringList shown;
    // The callback reads the module line before and after typing longer data. The line updates
    // while typing, before Ok is pressed.
    AnswerModal<TBarcodeProperties>([&shown](TBarcodeProperties* dialog) {
        shown.append(dialog->ModuleLabel()->text());
        dialog->DataEdit()->selectAll();
        QTest::keyClicks(dialog->DataEdit(), QStringLiteral("TESSALY-0123456789-ABCDEFGHIJKLMNOPQRSTUVWXYZ"));
        shown.append(dialog->ModuleLabel()->text());
        dialog->OkButton()->click();
    });
    barcode->OnEdit(panel.get());
    ASSERT_EQ(shown.size(), 2);
    // Only the message's start and end are fixed, so the width figure between them is not checked.
    EXPECT_TRUE(shown[0].startsWith(QStringLiteral("Modules print about 0.")) && !shown[0].contains("Too narrow"))
        << shown[0].toStdString();
    EXPECT_TRUE(shown[0].endsWith(QStringLiteral("Code 128 scanners read from 0.19 mm."))) << shown[0].toStdString();
    EXPECT_TRUE(shown[1].endsWith(QStringLiteral("Too narrow: it may not scan."))) << shown[1].toStdString();

    const QRect bounds = barcode->BoundsRect();
    // A 20 by 6 pixel strip at the object's top right is where the narrow-code tag is looked for.
    const QRect topRight(bounds.right() - 20, bounds.top(), 20, 6);
    EXPECT_TRUE(HasPixelOf(panel->RenderImage(), topRight, qRgb(255, 255, 0)));
    // PrintedSheet renders what goes to paper, which must not carry the tag.
    EXPECT_FALSE(HasPixelOf(PrintedSheet(*panel), topRight, qRgb(255, 255, 0)));
    // Short data gives wide modules again, and the tag disappears from the screen.
    barcode->SetData(QStringLiteral("12"));
    EXPECT_FALSE(HasPixelOf(panel->RenderImage(), topRight, qRgb(255, 255, 0)));
}

struct PlacementCase {
    const char* Description;
    barcode::TSymbology Symbology;
    // Rectangle in device units, such as dots at 1200 dpi.
    QRect Target;
    // Expected whole device units per module.
    int ModuleWidth;
    // Expected top-left corner of the placed symbol.
    QPoint Origin;
};

TEST(BarcodePlacement, WholeModulesFillTheWidthAndFixedRatioSymbolsStayCentredSquares)
{
    // At 96 dpi, 240 pixels give one pixel per module for 121 modules and leave 119 over. The
    // symbol starts at 59, half of 119 rounded down.
    const PlacementCase cases[] = {
        // 121 modules with quiet zones; 24 dots each in 3000, 96 left over, 48 either side.
        {"Code 128 at 1200 dpi", barcode::bcCode128, {100, 50, 3000, 1000}, 24, {148, 50}},
        {"Code 128 at 96 dpi", barcode::bcCode128, {0, 0, 240, 86}, 1, {59, 0}},
        // 29 modules: 2 each in an 80-pixel height, centred across a 100-pixel width.
        {"QR Code in a wide box", barcode::bcQRCode, {0, 0, 100, 80}, 2, {21, 11}},
    };
    for (const PlacementCase& row : cases) {
        const barcode::TSymbologyInfo& info = barcode::SymbologyOf(row.Symbology);
        // The QR Code takes fixed short data so that its size, 29 modules, is known; the other
        // symbologies use their table sample.
        const QString data = row.Symbology == barcode::bcQRCode ? QStringLiteral("Tessaly")
                                                                : QString::fromLatin1(info.Sample);
        const barcode::TEncodedSymbol symbol = barcode::EncodeBarcode({row.Symbology, data, false});
        ASSERT_TRUE(symbol.Valid()) << row.Description;
        // With a fixed ratio, one module size serves both directions, and the resulting square is
        // centred in the box.
        const barcode::TSymbolPlacement placement = barcode::PlaceSymbol(*symbol.Geometry, row.Target,
                                                                         barcode::HasFixedRatio(row.Symbology), 0);
        EXPECT_TRUE(placement.Fits) << row.Description;
        EXPECT_EQ(placement.ModuleWidth, row.ModuleWidth) << row.Description;
        EXPECT_EQ(placement.Origin, row.Origin) << row.Description;
        if (barcode::HasFixedRatio(row.Symbology)) {
            EXPECT_EQ(placement.ModuleHeight, placement.ModuleWidth) << row.Description;
        }
    }
}

// ---- Paper ------------------------------------------------------------------------------------

TEST_F(BarcodeObjectTest, PrintedBarsAreWholePrinterDotsPerModuleAndTheTextIsVectorText)
{
    // 240 pixels are 2.5 inches, the span the module size below is worked from.
    TGBarcode* barcode = AddBarcode({10, 5, 240, 86}, barcode::bcCode128, QStringLiteral("123456789012"));
    for (const int dpi : {1200, 600, 300}) {
        RecordingReport report;
        report.xdpi = report.ydpi = dpi;
        barcode->PrintObject(report, 1, 1, {});
        const QList<RecordingReport::Call> bars = report.Named(QStringLiteral("FillRect"));
        ASSERT_FALSE(bars.isEmpty());
        // 2.5 inches over 121 modules.
        const int module = int(2.5 * dpi) / 121;
        int narrowest = 1 << 30;
        for (const RecordingReport::Call& bar : bars) {
            // Every bar is a whole number of modules wide, and the narrowest bar is exactly one
            // module.
            EXPECT_EQ(int(bar.args[2]) % module, 0) << dpi << " dpi: a bar " << bar.args[2] << " dots wide";
            narrowest = std::min(narrowest, int(bar.args[2]));
        }
        EXPECT_EQ(narrowest, module) << dpi;
        EXPECT_EQ(report.Named(QStringLiteral("Print")).size(), 1) << "the human-readable text";
        // Paper uses neither screen drawing nor a stretched bitmap: the bars are filled rectangles
        // and the text is printed as text.
        EXPECT_TRUE(report.Named(QStringLiteral("ScreenDrawing")).isEmpty());
        EXPECT_TRUE(report.Named(QStringLiteral("StretchDrawImage")).isEmpty());
    }
}

// An EAN-13's add-on stands right of the main symbol with its digits on the symbol's top line and
// its bars starting under them, while the main digits lie under the bars.
TEST_F(BarcodeObjectTest, AnAddOnsDigitsPrintAboveItsShorterBars)
{
    // 12 digits plus a 2-digit add-on after the plus sign.
    TGBarcode* barcode = AddBarcode({10, 5, 240, 86}, barcode::bcEAN13, QStringLiteral("590123412345+12"));
    RecordingReport report;
    report.xdpi = report.ydpi = 1200;
    barcode->PrintObject(report, 0, 0, {});
    QList<QRect> bars;
    for (const RecordingReport::Call& bar : report.Named(QStringLiteral("FillRect")))
        bars.append(QRect(int(bar.args[0]), int(bar.args[1]), int(bar.args[2]), int(bar.args[3])));
    ASSERT_FALSE(bars.isEmpty());
    // The main symbol's bars start at the symbol's top line, so any bar starting lower belongs to
    // the add-on.
    const int top = bars.first().top();
    QList<QRect> addOn;
    int mainRight = 0;
    for (const QRect& bar : bars)
        if (bar.top() > top)
            addOn.append(bar);
        else
            mainRight = std::max(mainRight, bar.right());
    ASSERT_EQ(addOn.size(), 7) << "the bars of a 2-digit add-on";
    EXPECT_GT(addOn.first().left(), mainRight);
    const QList<RecordingReport::Call> lines = report.Named(QStringLiteral("GotoXY"));
    ASSERT_EQ(lines.size(), 4) << "the main symbol's three groups of digits and the add-on's";
    // GotoXY positions are in inches; this converts them to dots at 1200 dpi.
    const auto pixels = [&](double inches) { return int(std::lround(inches * 1200)); };
    // The fourth text position is the add-on's, level with the top of the main bars.
    EXPECT_EQ(pixels(lines[3].args[1]), top) << "the add-on's digits on the top line";
    EXPECT_GT(pixels(lines[3].args[0]), mainRight);
    for (const QRect& bar : addOn) {
        // 100 dots at 1200 dpi is a twelfth of an inch, left for the add-on's digits.
        EXPECT_GT(bar.top(), top + 100) << "a line of text above it";
        EXPECT_EQ(bar.top(), addOn.first().top());
        EXPECT_EQ(bar.bottom(), bars.first().bottom()) << "ending with the guard bars";
    }
    // The main symbol's three digit groups each start below its bars.
    for (int line = 0; line < 3; ++line)
        EXPECT_GT(pixels(lines[line].args[1]), bars.first().bottom()) << line;
}

// ---- Merge fields -----------------------------------------------------------------------------

TEST_F(BarcodeObjectTest, EachPrintedLabelEncodesItsOwnNumberWhileTheScreenShowsAMarkedSample)
{
    // The label-number field {{#}} is filled for each printed label.
    TGBarcode* barcode = AddBarcode({10, 5, 240, 86}, barcode::bcCode128, QStringLiteral("LBL-{{#}}"));
    const QImage screen = panel->RenderImage();
    // On screen the field shows as '#', so the sample reads LBL-#, and a yellow tag marks it as a
    // sample.
    EXPECT_EQ(ReadBarcode(screen, ZXing::BarcodeFormat::Code128), QStringLiteral("LBL-#"));
    EXPECT_TRUE(HasPixelOf(screen, barcode->BoundsRect(), qRgb(255, 255, 0))) << "the sample tag";
    EXPECT_EQ(barcode->EncodingProblem(), QString());

    // Two labels, one per 96-pixel row of the sheet, as the cropping below assumes.
    const QImage sheet = PrintedSheet(*panel, 2, 1.0);
    EXPECT_FALSE(HasPixelOf(sheet, sheet.rect(), qRgb(255, 255, 0))) << "no sample tag on paper";
    const auto label = [&](int row) { return sheet.copy(0, row * 96, sheet.width(), 96); };
    EXPECT_EQ(ReadBarcode(label(0), ZXing::BarcodeFormat::Code128), QStringLiteral("LBL-1"));
    EXPECT_EQ(ReadBarcode(label(1), ZXing::BarcodeFormat::Code128), QStringLiteral("LBL-2"));
    // Printing fills the field without changing the stored data.
    EXPECT_EQ(barcode->Data(), QStringLiteral("LBL-{{#}}"));
}

// A digits-only code takes a zero-padded label number: each label's EAN-13 holds its own number.
TEST_F(BarcodeObjectTest, APaddedLabelNumberFillsADigitsOnlyCode)
{
    // The field width of 6 pads the label number with zeros, so label 1 gives the 12 digits
    // 590123000001.
    AddBarcode({10, 5, 240, 86}, barcode::bcEAN13, QStringLiteral("590123{{#:6}}"));
    const QImage sheet = PrintedSheet(*panel, 2, 1.0);
    const auto label = [&](int row) { return sheet.copy(0, row * 96, sheet.width(), 96); };
    // left(12) drops the check digit the scanner returns.
    EXPECT_EQ(ReadBarcode(label(0), ZXing::BarcodeFormat::EAN13).left(12), QStringLiteral("590123000001"));
    EXPECT_EQ(ReadBarcode(label(1), ZXing::BarcodeFormat::EAN13).left(12), QStringLiteral("590123000002"));
}

TEST_F(BarcodeObjectTest, FilledDataTheSymbologyRefusesIsNotedPerLabelAndTheScreenFallsBackToTheSample)
{
    // The label numbers 1 to 3 are far too short for EAN-13, so the screen shows the symbology's
    // sample instead.
    TGBarcode* barcode = AddBarcode({10, 5, 240, 86}, barcode::bcEAN13, QStringLiteral("{{#}}"));
    EXPECT_EQ(ReadBarcode(panel->RenderImage(), ZXing::BarcodeFormat::EAN13), QStringLiteral("5901234123457"));

    merge::TMergeProblems problems;
    // Each label is printed with its own number into one shared collector, which ends up counting
    // all three.
    for (int label = 1; label <= 3; ++label) {
        RecordingReport report;
        barcode->PrintObject(report, 0, 0, {label, {}, &problems});
    }
    EXPECT_EQ(problems.LabelsWithInvalidData(), 3);
}

// ---- Menu and dialog --------------------------------------------------------------------------

TEST_F(BarcodeObjectTest, ThePopupMenuHasPropertiesAndTheSharedBackgroundItems)
{
    TGBarcode* barcode = AddBarcode({10, 5, 240, 86}, barcode::bcCode128, QStringLiteral("123456789012"));
    QMenu* menu = barcode->ObjectMenu();
    for (const char* caption : {"Properties", "Transparent", "Background Color", "Border"})
        EXPECT_NE(FindItem(menu, QString::fromLatin1(caption)), nullptr) << caption;

    // changes is the fixture's count of design changes, reset here so that only the menu's edits
    // count.
    changes = 0;
    FindItem(menu, QStringLiteral("Border"))->trigger();
    EXPECT_EQ(barcode->BorderStyle(), TGBarcode::bsSingle);
    // The colour prompt is set to answer aqua.
    prompts.colorAnswer = clAqua;
    FindItem(menu, QStringLiteral("Background Color"))->trigger();
    EXPECT_EQ(barcode->BGColor(), clAqua);
    EXPECT_FALSE(barcode->Transparent());
    // The menu's checks are refreshed from the object's state before they are read.
    barcode->UpdateMenuChecks();
    EXPECT_FALSE(FindItem(menu, QStringLiteral("Transparent"))->isChecked());
    EXPECT_TRUE(FindItem(menu, QStringLiteral("Border"))->isChecked());
    // The border item and the background colour item each count one change.
    EXPECT_EQ(changes, 2);
    // Aqua renders as pure cyan inside the object.
    EXPECT_TRUE(HasPixelOf(panel->RenderImage(), barcode->BoundsRect(), qRgb(0, 255, 255)));

    // Cancelling the dialog leaves the data as it was.
    AnswerModal<TBarcodeProperties>([](TBarcodeProperties* dialog) { dialog->reject(); });
    FindItem(menu, QStringLiteral("Properties"))->trigger();
    EXPECT_EQ(barcode->Data(), QStringLiteral("123456789012"));
}

TEST_F(BarcodeObjectTest, TheDialogRefusesEmptyAndInvalidDataWithZintsTextAndTakesValidSettings)
{
    TGBarcode* barcode = AddBarcode({10, 5, 240, 86}, barcode::bcCode128, QStringLiteral("123456789012"));
    bool stayedOpen = false;
    // While the dialog is open, the callback presses Ok twice with refused data, then enters valid
    // QR Code settings and presses Ok a final time.
    AnswerModal<TBarcodeProperties>([this, &stayedOpen](TBarcodeProperties* dialog) {
        dialog->SymbologyBox()->setCurrentIndex(dialog->SymbologyBox()->findData(int(barcode::bcEAN13)));
        EXPECT_FALSE(dialog->ErrorCorrectionBox()->isEnabled());
        dialog->DataEdit()->selectAll();
        QTest::keyClicks(dialog->DataEdit(), QStringLiteral("5901234123458"));
        // The message line shows the encoder's text while the data is typed.
        EXPECT_TRUE(dialog->MessageLabel()->text().contains(QStringLiteral("Invalid check digit")));
        dialog->OkButton()->click();
        dialog->DataEdit()->selectAll();
        QTest::keyClick(dialog->DataEdit(), Qt::Key_Backspace);
        dialog->OkButton()->click();
        stayedOpen = dialog->isVisible();
        // Each refused Ok raised an error prompt and left the dialog open.
        EXPECT_EQ(prompts.errors.size(), 2);

        dialog->SymbologyBox()->setCurrentIndex(dialog->SymbologyBox()->findData(int(barcode::bcQRCode)));
        EXPECT_TRUE(dialog->ErrorCorrectionBox()->isEnabled());
        dialog->ErrorCorrectionBox()->setCurrentIndex(4);
        // The euro sign is sent as a key event that carries it as text.
        QKeyEvent euro(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QStringLiteral("€"));
        QApplication::sendEvent(dialog->DataEdit(), &euro);
        // zint's warning text is shown as it comes from zint.
        EXPECT_TRUE(dialog->MessageLabel()->text().contains(QStringLiteral("Warning 222")))
            << "zint's warning is shown: " << dialog->MessageLabel()->text().toStdString();
        dialog->DataEdit()->selectAll();
        QTest::keyClicks(dialog->DataEdit(), QStringLiteral("Tessaly"));
        dialog->ShowTextCheck()->setChecked(false);
        dialog->QuietZonesCheck()->setChecked(false);
        dialog->BarColorButton()->ColorPicked(clMaroon);
        dialog->OkButton()->click();
    });
    ASSERT_NE(panel->LabelObjects().size(), 0);
    // OnEdit returns once the dialog has closed; everything the callback did is checked after it.
    barcode->OnEdit(panel.get());
    EXPECT_TRUE(stayedOpen);
    ASSERT_EQ(prompts.errors.size(), 2);
    EXPECT_TRUE(prompts.errors[0].contains(QStringLiteral("Invalid check digit '8', expecting '7'")))
        << prompts.errors[0].toStdString();
    // Empty data gets the dialog's own message rather than zint's.
    EXPECT_EQ(prompts.errors[1], QStringLiteral("Please type the data the barcode holds."));
    EXPECT_EQ(barcode->Symbology(), barcode::bcQRCode);
    EXPECT_EQ(barcode->Data(), QStringLiteral("Tessaly"));
    EXPECT_EQ(barcode->ErrorCorrection(), 4);
    EXPECT_FALSE(barcode->ShowText());
    EXPECT_FALSE(barcode->QuietZones());
    EXPECT_EQ(barcode->BarColor(), clMaroon);
    EXPECT_EQ(ReadBarcode(panel->RenderImage(), ZXing::BarcodeFormat::QRCode), QStringLiteral("Tessaly"));
}

// The rotation choice turns the preview's symbol inside the object's rectangle, which keeps its
// size: upright the Code 128 is too small for it, turned it runs along its height and reads.
TEST_F(BarcodeObjectTest, TheDialogsRotationTurnsThePreviewAndOkTurnsTheObject)
{
    // Upright, 121 modules with quiet zones do not fit across 90 pixels. Turned, the symbol runs
    // along the 250-pixel height.
    const QRect bounds(10, 5, 90, 250);
    TGBarcode* barcode = AddBarcode(bounds, barcode::bcCode128, QStringLiteral("123456789012"));
    AnswerModal<TBarcodeProperties>([](TBarcodeProperties* dialog) {
        QComboBox* rotation = dialog->RotationBox();
        ASSERT_EQ(rotation->count(), 4);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(rotation->itemData(i).toInt(), i * 90);
        EXPECT_EQ(rotation->currentData().toInt(), 0);
        // The preview's container is rendered, so the whole preview box is scanned.
        ControlContainer* previewBox = dialog->Preview()->Parent();
        EXPECT_EQ(ReadBarcode(previewBox->RenderImage(), ZXing::BarcodeFormat::Code128), QString());
        rotation->setCurrentIndex(rotation->findData(270));
        const ZXing::Result turned = ScanBarcode(previewBox->RenderImage(), ZXing::BarcodeFormat::Code128);
        EXPECT_EQ(QString::fromStdString(turned.text()), QStringLiteral("123456789012"));
        EXPECT_EQ(turned.orientation(), 90) << "reading downwards";
        // The preview keeps the object's size, with its sides not swapped.
        EXPECT_EQ(dialog->Preview()->BoundsRect().size(), QSize(90, 250));
        dialog->OkButton()->click();
    });
    changes = 0;
    barcode->OnEdit(panel.get());
    EXPECT_EQ(barcode->Angle(), 270);
    EXPECT_EQ(barcode->BoundsRect(), bounds);
    // The change counter shows that the turn marked the design as changed.
    EXPECT_GT(changes, 0) << "the design has changed";

    // A second opening starts from the turn the object now has.
    AnswerModal<TBarcodeProperties>([](TBarcodeProperties* dialog) {
        EXPECT_EQ(dialog->RotationBox()->currentData().toInt(), 270) << "the dialog shows the turn it has";
        dialog->reject();
    });
    barcode->OnEdit(panel.get());
}

// The line under the data says how a symbology's data is written where it takes more than plain
// text; the error correction follows the chosen symbology; a wrong add-on is refused on Ok.
TEST_F(BarcodeObjectTest, TheDialogShowsHowToWriteAnAddOnOrGs1DataAndRefusesAWrongAddOn)
{
    TGBarcode* barcode = AddBarcode({10, 5, 240, 86}, barcode::bcCode128, QStringLiteral("123456789012"));
    AnswerModal<TBarcodeProperties>([](TBarcodeProperties* dialog) {
        // Symbologies are selected by their enumeration value, stored as item data.
        const auto choose = [dialog](barcode::TSymbology symbology) {
            dialog->SymbologyBox()->setCurrentIndex(dialog->SymbologyBox()->findData(int(symbology)));
        };
        // Code 128 takes plain text, so no hint shows.
        EXPECT_FALSE(dialog->DataHintLabel()->isVisible());
        choose(barcode::bcEAN13);
        EXPECT_TRUE(dialog->DataHintLabel()->isVisible());
        EXPECT_TRUE(dialog->DataHintLabel()->text().contains(QStringLiteral("590123412345+12")))
            << dialog->DataHintLabel()->text().toStdString();
        choose(barcode::bcGS1QRCode);
        EXPECT_TRUE(dialog->DataHintLabel()->text().contains(QStringLiteral("[01]")));
        EXPECT_TRUE(dialog->ErrorCorrectionBox()->isEnabled());
        EXPECT_EQ(dialog->ErrorCorrectionBox()->count(), 5) << "Default, L, M, Q and H";
        choose(barcode::bcGS1DataMatrix);
        EXPECT_FALSE(dialog->ErrorCorrectionBox()->isEnabled());
        choose(barcode::bcQRCode);
        EXPECT_FALSE(dialog->DataHintLabel()->isVisible());

        choose(barcode::bcUPCA);
        dialog->DataEdit()->selectAll();
        // A 3-digit add-on is refused as it is typed.
        QTest::keyClicks(dialog->DataEdit(), QStringLiteral("03600029145+123"));
        EXPECT_EQ(dialog->MessageLabel()->text(), QStringLiteral("An add-on after the '+' needs 2 or 5 digits."));
        // Ok with the refused add-on raises one error prompt and leaves the dialog open.
        dialog->OkButton()->click();
        // Backspace removes the last digit, leaving a 2-digit add-on the dialog accepts.
        QTest::keyClick(dialog->DataEdit(), Qt::Key_Backspace);
        EXPECT_EQ(dialog->MessageLabel()->text(), QString());
        dialog->OkButton()->click();
    });
    barcode->OnEdit(panel.get());
    ASSERT_EQ(prompts.errors.size(), 1);
    EXPECT_TRUE(prompts.errors[0].endsWith(QStringLiteral("An add-on after the '+' needs 2 or 5 digits.")));
    EXPECT_EQ(barcode->Symbology(), barcode::bcUPCA);
    EXPECT_EQ(barcode->Data(), QStringLiteral("03600029145+12"));
    // The scanner returns the main code with its check digit and the add-on, separated by a space.
    EXPECT_EQ(ReadBarcode(panel->RenderImage(), ZXing::BarcodeFormat::UPCA), QStringLiteral("036000291452 12"));
}

// Data zint makes a symbol of but calls non-compliant, such as a GS1 number with a wrong check
// digit, is wrong data: the dialog refuses it with zint's text, and printing marks it.
TEST_F(BarcodeObjectTest, AWrongGs1CheckDigitIsRefusedAsInvalidData)
{
    // GS1 data with the right check digit encodes without a problem.
    TGBarcode* barcode = AddBarcode({10, 5, 240, 86}, barcode::bcGS1_128, QStringLiteral("[01]09501101530003"));
    ASSERT_EQ(barcode->EncodingProblem(), QString()) << "the right check digit";
    AnswerModal<TBarcodeProperties>([](TBarcodeProperties* dialog) {
        dialog->DataEdit()->selectAll();
        // Only the last digit changes, which makes the check digit wrong.
        QTest::keyClicks(dialog->DataEdit(), QStringLiteral("[01]09501101530004"));
        dialog->OkButton()->click();
        // Ok is refused with an error prompt, then reject closes the dialog and leaves the object
        // unchanged.
        dialog->reject();
    });
    barcode->OnEdit(panel.get());
    ASSERT_EQ(prompts.errors.size(), 1);
    EXPECT_TRUE(prompts.errors[0].contains(QStringLiteral("checksum"), Qt::CaseInsensitive))
        << prompts.errors[0].toStdString();
    EXPECT_EQ(barcode->Data(), QStringLiteral("[01]09501101530003"));

    // Set directly, bypassing the dialog, the same data is caught at print time and counted.
    barcode->SetData(QStringLiteral("[01]09501101530004"));
    RecordingReport report;
    merge::TMergeProblems problems;
    barcode->PrintObject(report, 0, 0, {1, {}, &problems});
    EXPECT_EQ(problems.LabelsWithInvalidData(), 1);
}

// ---- The window: draw, edit, save, reopen ------------------------------------------------------

class BarcodeWindowTest : public ::testing::Test {
protected:
    BarcodeWindowTest()
    {
        // The writable folder is redirected before the window is created, so the window only ever
        // sees the temporary folder.
        setWritableFolderOverride(folder.path() + QLatin1Char('/'));
        window = std::make_unique<TQZMainScreen>();
        window->FirstActivation();
    }
    ~BarcodeWindowTest() override
    {
        // The window is destroyed before the override is cleared, so its teardown still sees the
        // temporary folder.
        window.reset();
        setWritableFolderOverride(QString());
    }

    // Declared before the window, so it outlives it.
    QTemporaryDir folder;
    RecordingPrompts prompts;
    std::unique_ptr<TQZMainScreen> window;
};

TEST_F(BarcodeWindowTest, TheToolDrawsABarcodeWhoseDialogOpensAndWhichIsSavedAndReopened)
{
    // The drawing tool is looked up by its object name.
    TPSpeedButton* tool = window->ToolButton(QStringLiteral("DrawBarcodeButton"));
    ASSERT_NE(tool, nullptr);
    EXPECT_EQ(tool->toolTip(), QStringLiteral("Barcode"));
    EXPECT_FALSE(ToolIcon(QStringLiteral("DrawBarcodeButton")).isNull());
    tool->click();
    // The dialog answered here opens while the drag below draws the object.
    AnswerModal<TBarcodeProperties>([](TBarcodeProperties* dialog) {
        dialog->SymbologyBox()->setCurrentIndex(dialog->SymbologyBox()->findData(int(barcode::bcDataMatrix)));
        dialog->DataEdit()->selectAll();
        QTest::keyClicks(dialog->DataEdit(), QStringLiteral("Asset 42"));
        dialog->OkButton()->click();
    });
    TGTessalyPanel32* panel = window->LabelPanel();
    // A drag from 10,10 to 110,90 draws the object's rectangle.
    panel->PanelMouseDown(Qt::LeftButton, {}, 10, 10);
    panel->PanelMouseMove(Qt::LeftButton, {}, 110, 90);
    panel->PanelMouseUp(Qt::LeftButton, {}, 110, 90);
    auto* barcode = qobject_cast<TGBarcode*>(panel->LabelObjects().value(0));
    ASSERT_NE(barcode, nullptr);
    EXPECT_EQ(barcode->Symbology(), barcode::bcDataMatrix);
    EXPECT_EQ(barcode->Data(), QStringLiteral("Asset 42"));
    EXPECT_TRUE(window->ChangesMade());

    // The save prompt is answered with a path in the temporary folder, and that same file is
    // reopened.
    prompts.saveAnswer = folder.filePath(QStringLiteral("asset.QZ"));
    window->SaveAsCommand();
    window->OpenLabelFile(prompts.saveAnswer);
    auto* reopened = qobject_cast<TGBarcode*>(window->LabelPanel()->LabelObjects().value(0));
    ASSERT_NE(reopened, nullptr);
    EXPECT_EQ(reopened->Data(), QStringLiteral("Asset 42"));
    EXPECT_EQ(ReadBarcode(window->LabelPanel()->RenderImage(), ZXing::BarcodeFormat::DataMatrix),
              QStringLiteral("Asset 42"));
    // No error prompt appeared at any step; any that did are joined into the failure message.
    EXPECT_TRUE(prompts.errors.isEmpty()) << prompts.errors.join(QLatin1Char('|')).toStdString();
}

TEST_F(BarcodeWindowTest, ADoubleClickOnTheBarcodeOpensItsProperties)
{
    // The window is shown and made active so the double click can be delivered through its window
    // handle.
    window->show();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    window->ToolButton(QStringLiteral("DrawBarcodeButton"))->click();
    // The first dialog, opened by drawing, is accepted with its defaults.
    AnswerModal<TBarcodeProperties>([](TBarcodeProperties* dialog) { dialog->OkButton()->click(); });
    TGTessalyPanel32* panel = window->LabelPanel();
    panel->PanelMouseDown(Qt::LeftButton, {}, 10, 10);
    panel->PanelMouseMove(Qt::LeftButton, {}, 230, 90);
    panel->PanelMouseUp(Qt::LeftButton, {}, 230, 90);
    auto* barcode = qobject_cast<TGBarcode*>(panel->LabelObjects().value(0));
    ASSERT_NE(barcode, nullptr);
    AnswerModal<TBarcodeProperties>([](TBarcodeProperties* dialog) {
        dialog->DataEdit()->selectAll();
        QTest::keyClicks(dialog->DataEdit(), QStringLiteral("Clicked twice"));
        dialog->OkButton()->click();
    });
    // 60,30 lies inside the drawn rectangle from 10,10 to 230,90, and is mapped from panel to
    // window coordinates.
    QTest::mouseDClick(window->windowHandle(), Qt::LeftButton, {}, panel->mapTo(window.get(), QPoint(60, 30)));
    EXPECT_EQ(barcode->Data(), QStringLiteral("Clicked twice"));
}

} // namespace
