/*
 * Checks the barcode label object end to end: each symbology's symbol is drawn on the panel or
 * printed to PDF through the batch tool, then read back with a ZXing scanner and compared with the
 * text a scanner should return. BarcodeTest adds configured TGBarcode objects to the fixture's
 * panel. Its PrintedPage writes the panel as a design file, prints it with the batch tool and
 * rasterises the first PDF page. Parameterised suites run these steps over tables of scanned,
 * turned and capacity cases, while plain tests cover data lengths and add-ons, merge records and
 * the batch tool's info and preview commands. Tests that need a rasterised page skip themselves
 * when the page comes back null.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QMetaEnum>
#include <QPushButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "layout/LabelLayout.h"
#include "objects/barcode/BarcodeDrawing.h"
#include "objects/barcode/BarcodeEncoder.h"
#include "objects/barcode/BarcodeProperties.h"
#include "objects/barcode/BarcodeReader.h"
#include "objects/barcode/Gbarcode.h"
#include "platform/ValueStream.h"
#include "support/AnswerModal.h"
#include "support/BatchRun.h"
#include "support/CaseName.h"
#include "support/MenuItems.h"
#include "support/PanelFixture.h"
#include "support/RecordingPrompts.h"
#include "support/RecordingReport.h"
#include "support/RenderedPdf.h"
#include "support/WrittenFile.h"
#include "surface/LabelObjectFiler.h"

using namespace platform;

namespace {

// Fixture over PanelTest whose panel is made 1500 by 620 pixels, room for the 1480 by 600
// rectangle the capacity cases draw in.
class BarcodeTest : public PanelTest {
protected:
    BarcodeTest() { panel->resize(1500, 620); }

    // The object is owned by the fixture's owner and parented to the panel, and Loaded() is called
    // only after bounds, symbology and data are in place; callers may ask EncodingProblem()
    // straight after it returns.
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

    // The design printed by the batch tool into a PDF file with `options` (its first label only
    // unless they say otherwise), rasterised; `err` takes what the tool reported.
    QImage PrintedPage(int dpi, QString* whyNot,
                       const QStringList& options = {QStringLiteral("--positions"), QStringLiteral("1")},
                       QString* err = nullptr)
    {
        // Both files go into the fixture's folder under fixed names, so each call overwrites what
        // an earlier call wrote.
        const QString design = folder.filePath(QStringLiteral("barcode.QZ"));
        const QString pdf = folder.filePath(QStringLiteral("barcode.pdf"));
        TGLabelObjectFiler().WriteLabelFile(panel.get(), design, DefaultLayout());
        const BatchRun run = RunBatch(QStringList{QStringLiteral("print"), design, QStringLiteral("--pdf"), pdf}
                                      + options);
        // EXPECT_EQ does not stop the test: after a failed print the PDF is still rendered, and
        // the page may come back null.
        EXPECT_EQ(run.status, 0) << run.err.toStdString();
        if (err)
            *err = run.err;
        // A null image means no page could be rasterised; callers then skip with whyNot as the
        // reason.
        return RenderFirstPdfPage(pdf, dpi, whyNot);
    }
};

// ---- Read back by a scanner, for every symbology ------------------------------------------------

struct ScannedCase {
    // Also used as the test instance's name.
    const char* Description;
    barcode::TSymbology Symbology;
    // Empty: the symbology's sample data.
    const char* Data;
    // What a scanner reads: check digits added, GS1 without brackets.
    const char* Read;
    // The format handed to the reader, so only this symbology is looked for.
    ZXing::BarcodeFormat Format;
    // Linear or Square, below.
    QRect Bounds;
};

// Box for one-dimensional and stacked symbols: 240 by 86 pixels, set 10 pixels in and 5 down.
constexpr QRect Linear(10, 5, 240, 86);
// Narrower box of the same height for two-dimensional symbols.
constexpr QRect Square(10, 5, 96, 86);

// The add-on rows show the scanner returning the main code, with its check digit, and the add-on
// separated by a space: 590123412345+12 reads as 5901234123457 12.
const ScannedCase ScannedCases[] = {
    {"Code 128", barcode::bcCode128, "", "123456789012", ZXing::BarcodeFormat::Code128, Linear},
    {"Code 39", barcode::bcCode39, "", "TESSALY-39", ZXing::BarcodeFormat::Code39, Linear},
    {"EAN-13 with its check digit added", barcode::bcEAN13, "", "5901234123457", ZXing::BarcodeFormat::EAN13, Linear},
    {"EAN-8 with its check digit added", barcode::bcEAN8, "", "96385074", ZXing::BarcodeFormat::EAN8, Linear},
    {"UPC-A with its check digit added", barcode::bcUPCA, "", "036000291452", ZXing::BarcodeFormat::UPCA, Linear},
    {"ITF-14 with its check digit added", barcode::bcITF14, "", "15400141288763", ZXing::BarcodeFormat::ITF, Linear},
    {"GS1-128 without brackets", barcode::bcGS1_128, "", "010950110153000310AB12", ZXing::BarcodeFormat::Code128,
     Linear},
    {"QR Code", barcode::bcQRCode, "", "https://tessaly.example.org/", ZXing::BarcodeFormat::QRCode, Square},
    {"QR Code of text beyond Latin-1", barcode::bcQRCode, "Grüße € 東京", "Grüße € 東京", ZXing::BarcodeFormat::QRCode,
     Square},
    {"Data Matrix", barcode::bcDataMatrix, "", "Tessaly 0001", ZXing::BarcodeFormat::DataMatrix, Square},
    {"PDF417", barcode::bcPDF417, "", "Tessaly PDF417", ZXing::BarcodeFormat::PDF417, Linear},
    {"Aztec", barcode::bcAztec, "", "Tessaly Aztec", ZXing::BarcodeFormat::Aztec, Square},
    {"UPC-E with its check digit added", barcode::bcUPCE, "", "01234565", ZXing::BarcodeFormat::UPCE, Linear},
    {"Codabar without its start and stop letters", barcode::bcCodabar, "", "40156", ZXing::BarcodeFormat::Codabar,
     Linear},
    {"Code 93", barcode::bcCode93, "", "TESSALY-93", ZXing::BarcodeFormat::Code93, Linear},
    {"GS1 DataMatrix without brackets", barcode::bcGS1DataMatrix, "", "01095011015300031725010110AB12",
     ZXing::BarcodeFormat::DataMatrix, Square},
    {"GS1 QR Code without brackets", barcode::bcGS1QRCode, "", "010950110153000310AB12", ZXing::BarcodeFormat::QRCode,
     Square},
    {"EAN-13 with a 2-digit add-on", barcode::bcEAN13, "590123412345+12", "5901234123457 12",
     ZXing::BarcodeFormat::EAN13, Linear},
    {"UPC-A with a 5-digit add-on", barcode::bcUPCA, "03600029145+12345", "036000291452 12345",
     ZXing::BarcodeFormat::UPCA, Linear},
    {"EAN-8 with a 5-digit add-on", barcode::bcEAN8, "9638507+12345", "96385074 12345", ZXing::BarcodeFormat::EAN8,
     Linear},
    {"UPC-E with a 2-digit add-on", barcode::bcUPCE, "0123456+12", "01234565 12", ZXing::BarcodeFormat::UPCE, Linear},
};

// Parameterised over ScannedCases; each test adds the row's barcode, then scans either the panel's
// rendering or a printed page.
class ScannedBarcode : public BarcodeTest, public ::testing::WithParamInterface<ScannedCase> {
protected:
    TGBarcode* AddCase()
    {
        const ScannedCase& row = GetParam();
        // *row.Data tests the first character. A non-empty literal is read as UTF-8, so text
        // beyond Latin-1 such as the Tokyo row keeps its characters. The symbology table's Sample
        // is read as Latin-1.
        const QString data = *row.Data ? QString::fromUtf8(row.Data)
                                       : QString::fromLatin1(barcode::SymbologyOf(row.Symbology).Sample);
        TGBarcode* barcode = AddBarcode(row.Bounds, row.Symbology, data);
        // Checked first so that a refused encoding is told apart from a symbol that fails to scan.
        EXPECT_EQ(barcode->EncodingProblem(), QString());
        return barcode;
    }
};

TEST_P(ScannedBarcode, TheScreenAt96DpiReadsBack)
{
    // The panel's own rendering at screen resolution is what gets scanned.
    AddCase();
    EXPECT_EQ(ReadBarcode(panel->RenderImage(), GetParam().Format), QString::fromUtf8(GetParam().Read));
}

TEST_P(ScannedBarcode, APrintedPdfPageAt300DpiReadsBack)
{
    AddCase();
    QString whyNot;
    // The default options print only position 1, so the page holds a single symbol.
    const QImage page = PrintedPage(300, &whyNot);
    if (page.isNull())
        GTEST_SKIP() << whyNot.toStdString();
    EXPECT_EQ(ReadBarcode(page, GetParam().Format), QString::fromUtf8(GetParam().Read));
}

// NamedBy supplies each instance's name from the row's Description.
INSTANTIATE_TEST_SUITE_P(Symbologies, ScannedBarcode, ::testing::ValuesIn(ScannedCases),
                         NamedBy<&ScannedCase::Description>());

TEST(BarcodeSymbologies, TheTableCoversTheEnumerationInOrderAndEverySampleEncodes)
{
    // QMetaEnum::fromType needs the symbology enumeration registered with Qt's meta-object system;
    // its keys give the expected order and count.
    const QMetaEnum names = QMetaEnum::fromType<barcode::TSymbology>();
    // Asserted, not expected, so that the loop's index stays inside the table.
    ASSERT_EQ(qsizetype(barcode::Symbologies().size()), names.keyCount());
    for (int i = 0; i < names.keyCount(); ++i) {
        const barcode::TSymbologyInfo& info = barcode::Symbologies()[i];
        // Entry i of the table must hold the value of enumeration key i, so the table and the
        // enumeration list symbologies in the same order.
        EXPECT_EQ(int(info.Value), names.value(i)) << info.Name;
        EXPECT_TRUE(barcode::EncodeBarcode({info.Value, QString::fromLatin1(info.Sample)}).Valid()) << info.Name;
    }
    // The linked zint library must be a version the encoder supports; the version found is printed
    // on failure.
    EXPECT_TRUE(barcode::ZintVersionSupported()) << barcode::ZintVersion();
}

// One data-length row: either the text zint shows for the encoded symbol or the encoder's refusal,
// never both.
struct LengthCase {
    const char* Description;
    barcode::TSymbology Symbology;
    const char* Data;
    // What the symbol holds as zint shows it; empty when the data is refused.
    const char* HumanReadable;
    // Why it is refused; empty when it encodes.
    const char* Refusal;
};

// EAN/UPC data is taken only at the lengths its symbology has, with an add-on of 2 or 5 digits:
// zint would otherwise choose another symbology, pad the data with zeros or drop a digit of it.
TEST(BarcodeSymbologies, EanUpcDataAndItsAddOnAreTakenOnlyAtTheirLengths)
{
    // The refusal texts are compared whole, so any rewording of the encoder's messages fails these
    // rows.
    const char* const upce = "UPC-E data needs 6 digits, or 7 starting with the number system 0 or 1, or 8 with the "
                             "check digit.";
    const char* const addOn = "An add-on after the '+' needs 2 or 5 digits.";
    const LengthCase cases[] = {
        {"UPC-E of 6 digits in number system 0", barcode::bcUPCE, "123456", "01234565", ""},
        {"UPC-E of 7 digits in number system 1", barcode::bcUPCE, "1234567", "12345670", ""},
        {"UPC-E of 8 digits with its check digit", barcode::bcUPCE, "01234565", "01234565", ""},
        {"UPC-E in number system 2", barcode::bcUPCE, "2234567", "", upce},
        {"UPC-E of 5 digits", barcode::bcUPCE, "12345", "", upce},
        {"UPC-E of 9 digits", barcode::bcUPCE, "012345650", "", upce},
        {"EAN-13 with a 2-digit add-on", barcode::bcEAN13, "590123412345+12", "5901234123457+12", ""},
        {"EAN-8 with a 5-digit add-on", barcode::bcEAN8, "9638507+12345", "96385074+12345", ""},
        {"UPC-A with a 5-digit add-on", barcode::bcUPCA, "03600029145+12345", "036000291452+12345", ""},
        {"UPC-E with a 2-digit add-on", barcode::bcUPCE, "0123456+12", "01234565+12", ""},
        {"EAN-13 with a 1-digit add-on", barcode::bcEAN13, "590123412345+1", "", addOn},
        {"UPC-A with a 3-digit add-on", barcode::bcUPCA, "03600029145+123", "", addOn},
        {"EAN-13 short of a digit before its add-on", barcode::bcEAN13, "59012341234+12", "",
         "EAN-13 data needs 12 digits, or 13 with the check digit."},
        {"a plus sign in Code 128 is data", barcode::bcCode128, "A+123", "A+123", ""},
    };
    // For example, UPC-E 123456 is taken in number system 0 and shows as 01234565 with its check
    // digit. 2234567 is refused because number system 2 is not allowed. In Code 128 the plus sign
    // is plain data, not an add-on separator.
    for (const LengthCase& row : cases) {
        const barcode::TEncodedSymbol symbol = barcode::EncodeBarcode({row.Symbology, QString::fromLatin1(row.Data)});
        EXPECT_EQ(symbol.HumanReadable, QString::fromLatin1(row.HumanReadable)) << row.Description;
        // An encoded row expects an empty Message; a refused row expects an empty HumanReadable.
        EXPECT_EQ(symbol.Message, QString::fromLatin1(row.Refusal)) << row.Description;
    }
}

// ---- Turned ------------------------------------------------------------------------------------

struct TurnedCase {
    const char* Description;
    // Clockwise quarter turns passed to SetAngle.
    int Angle;
    // The direction a scanner reads the symbol in, in degrees clockwise on the page.
    int Orientation;
};

// The scan orientation is the turn's negative modulo 360: 90 reads at -90, 180 at 180, and 270 at
// 90.
const TurnedCase TurnedCases[] = {
    {"a quarter turn", 90, -90},
    {"a half turn", 180, 180},
    {"three quarter turns", 270, 90},
};

// Parameterised over TurnedCases, using BarcodeTest's builder and printing.
class TurnedBarcode : public BarcodeTest, public ::testing::WithParamInterface<TurnedCase> { };

// A turned Code 128 keeps its rectangle, runs along its height at a quarter turn, reads back in
// the direction it was turned on screen and on a printed page, and has whole printer dots per
// module and its text turned with it.
TEST_P(TurnedBarcode, ReadsBackTurnedInsideItsRectangleOnScreenAndOnPaper)
{
    const TurnedCase& row = GetParam();
    // 88 modules: they fit 90 pixels only along the rectangle's length.
    const QRect bounds(10, 3, 90, 92);
    TGBarcode* barcode = AddBarcode(bounds, barcode::bcCode128, QStringLiteral("123456"));
    barcode->SetAngle(row.Angle);
    // Turning keeps the object's rectangle; only the symbol inside it turns.
    EXPECT_EQ(barcode->BoundsRect(), bounds);

    // ScanBarcode returns the whole result, so the reading direction can be checked along with the
    // text.
    const ZXing::Result screen = ScanBarcode(panel->RenderImage(), ZXing::BarcodeFormat::Code128);
    EXPECT_EQ(QString::fromStdString(screen.text()), QStringLiteral("123456"));
    EXPECT_EQ(screen.orientation(), row.Orientation);

    RecordingReport report;
    // A 1200 dpi recording report captures the drawing calls in printer dots instead of painting
    // pixels.
    report.xdpi = report.ydpi = 1200;
    barcode->PrintObject(report, 0, 0, {});
    // The last two arguments are the bounds' right and bottom edges in inches (10+90 and 3+92
    // pixels), which makes the box about 1125 by 1150 dots at 1200 dpi.
    const QRect target = report.CreateRect(10 / 96.0, 3 / 96.0, 100 / 96.0, 95 / 96.0);
    // The module count comes from encoding the same data directly, so the check follows the
    // encoder's own geometry.
    const double modules = barcode::EncodeBarcode({barcode::bcCode128, barcode->Data()}).Geometry->Size.width();
    // At a half turn the symbol still runs along the width. At a quarter turn it runs along the
    // height.
    const int length = row.Angle == 180 ? target.width() : target.height();
    // Truncated to whole dots. For example, 1150 dots over 88 modules gives 13 dots, and every
    // bar's thickness along the symbol must be a multiple of it.
    const int module = int(length / modules);
    for (const RecordingReport::Call& bar : report.Named(QStringLiteral("FillRect"))) {
        // FillRect's third and fourth arguments are width and height. When turned a quarter, bars
        // become horizontal strips, so their height is the dimension checked.
        const int across = int(row.Angle == 180 ? bar.args[2] : bar.args[3]);
        EXPECT_EQ(across % module, 0) << "a bar " << across << " dots across";
    }
    // Text is turned through a font escapement in tenths of a degree, 900 for a quarter turn.
    // value(0) yields a call with no arguments when none was recorded, which fails the comparison.
    EXPECT_EQ(report.Named(QStringLiteral("SetFontEscapement")).value(0).args, QVector<double>({row.Angle * 10.0}));

    QString whyNot;
    const QImage page = PrintedPage(300, &whyNot);
    if (page.isNull())
        GTEST_SKIP() << whyNot.toStdString();
    const ZXing::Result paper = ScanBarcode(page, ZXing::BarcodeFormat::Code128);
    EXPECT_EQ(QString::fromStdString(paper.text()), QStringLiteral("123456"));
    EXPECT_EQ(paper.orientation(), row.Orientation);
}

INSTANTIATE_TEST_SUITE_P(Angles, TurnedBarcode, ::testing::ValuesIn(TurnedCases), NamedBy<&TurnedCase::Description>());

// ---- The batch tool ---------------------------------------------------------------------------

TEST_F(BarcodeTest, TheBatchToolListsTheBarcodesPropertiesAndPreviewsIt)
{
    AddBarcode(Square, barcode::bcAztec, QStringLiteral("Batch preview"));
    const QString design = folder.filePath(QStringLiteral("barcode.QZ"));
    TGLabelObjectFiler().WriteLabelFile(panel.get(), design, DefaultLayout());
    // The info command prints the stored properties: the symbology by its enumerator name and the
    // data as written.
    const BatchRun info = RunBatch({QStringLiteral("info"), design});
    ASSERT_EQ(info.status, 0) << info.err.toStdString();
    EXPECT_TRUE(info.out.contains(QStringLiteral("\"Symbology\": \"bcAztec\""))) << info.out.toStdString();
    EXPECT_TRUE(info.out.contains(QStringLiteral("\"Data\": \"Batch preview\""))) << info.out.toStdString();

    const QString pictures = folder.filePath(QStringLiteral("preview"));
    // The preview command writes one PNG per page into the folder given after --png, here at 200
    // dpi.
    const BatchRun preview = RunBatch({QStringLiteral("preview"), design, QStringLiteral("--png"), pictures,
                                       QStringLiteral("--dpi"), QStringLiteral("200")});
    ASSERT_EQ(preview.status, 0) << preview.err.toStdString();
    const QImage page(pictures + QStringLiteral("/page-1.png"));
    ASSERT_FALSE(page.isNull());
    // The preview shows every position of the sheet; the first label is at the top left.
    EXPECT_EQ(ReadBarcode(page.copy(0, 0, 550, 300), ZXing::BarcodeFormat::Aztec), QStringLiteral("Batch preview"));
}

// A human-readable line wider than its object is cut at the object's edges, on screen and on
// paper, so that it never runs over the next label.
TEST_F(BarcodeTest, AHumanReadableLineWiderThanItsObjectIsCutAtItsEdges)
{
    TGBarcode* barcode = AddBarcode(Linear, barcode::bcCode39, QStringLiteral("TESSALY-39"));
    // A 36-point font makes the human-readable text of TESSALY-39 wider than the 240-pixel object.
    barcode->FontObject()->SetSize(36);
    // Counts pixels darker than mid-grey inside area but outside object. QRect() is empty and
    // contains no point, so passing it counts every dark pixel.
    const auto inkOutside = [](const QImage& image, const QRect& area, const QRect& object) {
        int found = 0;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                if (!object.contains(x, y) && qGray(image.pixel(x, y)) < 128)
                    ++found;
        return found;
    };
    const QImage screen = panel->RenderImage();
    // This first proves that something dark is drawn at all, so the zero count below cannot come
    // from a blank render.
    ASSERT_GT(inkOutside(screen, screen.rect(), QRect()), 0) << "the symbol shows";
    EXPECT_EQ(inkOutside(screen, screen.rect(), Linear), 0);

    QString whyNot;
    const QImage page = PrintedPage(96, &whyNot);
    if (page.isNull())
        GTEST_SKIP() << whyNot.toStdString();
    // The first label of Avery 5160 at 96 dpi: 0.188 inch from the left, half an inch down,
    // 2.625 by 1 inch.
    const QRect label(18, 48, 252, 96);
    // The object's rectangle is moved to the label's origin on the page and widened by one pixel
    // each way before outside ink is counted.
    EXPECT_EQ(inkOutside(page, label, Linear.translated(label.topLeft()).adjusted(-1, -1, 1, 1)), 0);
}

// ---- Merge data --------------------------------------------------------------------------------

TEST_F(BarcodeTest, TheBatchToolPrintsEachRecordsCode)
{
    // The data is one merge field, filled from each record's SKU column.
    AddBarcode(Linear, barcode::bcEAN13, QStringLiteral("{{SKU}}"));
    // Three records: 12 digits, then the same code with its check digit, then another 12 digits.
    const QString data = WriteTestFile(folder, QStringLiteral("stock.csv"),
                                       "SKU\n590123412345\n5901234123457\n400638133393\n");
    QString whyNot;
    // --merge replaces the default --positions option, so the page carries one label per record.
    const QImage page = PrintedPage(300, &whyNot, {QStringLiteral("--merge"), data});
    if (page.isNull())
        GTEST_SKIP() << whyNot.toStdString();
    // The first row of the sheet: three labels 2.75 inches apart.
    const auto label = [&](int column) { return page.copy(column * 825, 0, 825, 600); };
    EXPECT_EQ(ReadBarcode(label(0), ZXing::BarcodeFormat::EAN13), QStringLiteral("5901234123457"));
    // The first two records print the same code. The encoder adds check digit 7 to the first
    // record and accepts the second, which already ends in it.
    EXPECT_EQ(ReadBarcode(label(1), ZXing::BarcodeFormat::EAN13), QStringLiteral("5901234123457"));
    // The third record gains the check digit 1.
    EXPECT_EQ(ReadBarcode(label(2), ZXing::BarcodeFormat::EAN13), QStringLiteral("4006381333931"));
}

// Records whose data a barcode cannot hold are found before anything is printed: the batch tool
// names them with zint's reason for the first and writes nothing; so does the print dialog.
TEST_F(BarcodeTest, RecordsABarcodeCannotHoldStopThePrintBeforeItStarts)
{
    AddBarcode(Linear, barcode::bcEAN13, QStringLiteral("{{SKU}}"));
    // Records 2 and 4 cannot be encoded: record 2 has the check digit 8 where 7 is due, and record
    // 4 has only 8 digits.
    const QString data = WriteTestFile(folder, QStringLiteral("stock.csv"),
                                       "SKU\n590123412345\n5901234123458\n400638133393\n59012341\n");
    const QString design = folder.filePath(QStringLiteral("barcode.QZ"));
    TGLabelObjectFiler().WriteLabelFile(panel.get(), design, DefaultLayout());
    const QString pdf = folder.filePath(QStringLiteral("refused.pdf"));
    const BatchRun run = RunBatch(
        {QStringLiteral("print"), design, QStringLiteral("--merge"), data, QStringLiteral("--pdf"), pdf});
    // The status is exactly 1, and the message gives the count of refused records followed by
    // their numbers.
    EXPECT_EQ(run.status, 1);
    EXPECT_TRUE(run.err.contains(QStringLiteral("The data of 2 records (2, 4) cannot be shown as the design asks: ")))
        << run.err.toStdString();
    // The reason shown is the first refused record's, that of record 2.
    EXPECT_TRUE(run.err.contains(QStringLiteral("Invalid check digit '8', expecting '7'"))) << run.err.toStdString();
    EXPECT_FALSE(QFile::exists(pdf)) << "nothing is written";
}

TEST_F(BarcodeTest, APlaceholderTheDataLacksStopsThePrint)
{
    AddBarcode(Square, barcode::bcQRCode, QStringLiteral("{{Asset}}"));
    // The field Asset is not among the CSV's columns, which hold only SKU.
    const QString data = WriteTestFile(folder, QStringLiteral("stock.csv"), "SKU\n590123412345\n");
    const QString design = folder.filePath(QStringLiteral("barcode.QZ"));
    TGLabelObjectFiler().WriteLabelFile(panel.get(), design, DefaultLayout());
    const BatchRun run = RunBatch({QStringLiteral("print"), design, QStringLiteral("--merge"), data,
                                   QStringLiteral("--pdf"), folder.filePath(QStringLiteral("refused.pdf"))});
    EXPECT_NE(run.status, 0);
    // The error names the missing field; any non-zero status is accepted.
    EXPECT_TRUE(run.err.contains(QStringLiteral("Asset"))) << run.err.toStdString();
}

// ---- Capacity ---------------------------------------------------------------------------------

struct CapacityCase {
    const char* Description;
    barcode::TSymbology Symbology;
    // Fixed text placed before the repeated Fill character.
    QString Head;
    // Repeated after Head to build the data.
    QChar Fill;
    // The most Fill characters the symbology is expected to take after Head.
    int Largest;
    // The shortest data zint refuses as too long.
    int TooLong;
    ZXing::BarcodeFormat Format;
};

// For EAN-13 and EAN-8, TooLong is two more than Largest, because one digit more is still read as
// the code with its check digit.
const CapacityCase CapacityCases[] = {
    {"Code 128 digits", barcode::bcCode128, {}, u'1', 120, 121, ZXing::BarcodeFormat::Code128},
    {"Code 39", barcode::bcCode39, {}, u'A', 85, 86, ZXing::BarcodeFormat::Code39},
    {"EAN-13", barcode::bcEAN13, {}, u'4', 12, 14, ZXing::BarcodeFormat::EAN13},
    {"EAN-8", barcode::bcEAN8, {}, u'4', 7, 9, ZXing::BarcodeFormat::EAN8},
    {"ITF-14", barcode::bcITF14, {}, u'4', 13, 14, ZXing::BarcodeFormat::ITF},
    {"GS1-128", barcode::bcGS1_128, QStringLiteral("[90]"), u'7', 30, 31, ZXing::BarcodeFormat::Code128},
    {"QR Code digits", barcode::bcQRCode, {}, u'1', 7089, 7090, ZXing::BarcodeFormat::QRCode},
    {"Data Matrix digits", barcode::bcDataMatrix, {}, u'1', 3116, 3117, ZXing::BarcodeFormat::DataMatrix},
    {"PDF417 digits", barcode::bcPDF417, {}, u'1', 2528, 2529, ZXing::BarcodeFormat::PDF417},
    {"Aztec digits", barcode::bcAztec, {}, u'1', 3835, 3836, ZXing::BarcodeFormat::Aztec},
};

// Parameterised over CapacityCases; each row encodes its largest data, scans it, then checks that
// one character more is refused.
class BarcodeCapacity : public BarcodeTest, public ::testing::WithParamInterface<CapacityCase> { };

TEST_P(BarcodeCapacity, TheLargestDataReadsBackAndOneMoreCharacterIsRefusedWithZintsMessage)
{
    const CapacityCase& row = GetParam();
    // For example, the GS1-128 row gives [90] followed by 30 sevens.
    const QString largest = row.Head + QString(row.Largest, row.Fill);
    // Three pixels per module for the largest QR Code: zxing-cpp 1.4 misses version 40 at two.
    TGBarcode* barcode = AddBarcode({0, 0, 1480, 600}, row.Symbology, largest);
    ASSERT_EQ(barcode->EncodingProblem(), QString());
    const QString read = ReadBarcode(panel->RenderImage(), row.Format);
    // A scanner returns GS1 data without its brackets, and EAN and ITF codes with the check digit
    // the encoder adds, taken from its human-readable text. Every other symbology reads back
    // verbatim.
    if (row.Symbology == barcode::bcGS1_128)
        EXPECT_EQ(read, QString(largest).remove(u'[').remove(u']'));
    else if (row.Symbology == barcode::bcEAN13 || row.Symbology == barcode::bcEAN8 || row.Symbology == barcode::bcITF14)
        EXPECT_EQ(read, barcode::EncodeBarcode({row.Symbology, largest}).HumanReadable);
    else
        EXPECT_EQ(read, largest);

    // Calling SetData after Loaded re-encodes the symbol, so one Fill character over the limit
    // must leave a problem message.
    barcode->SetData(row.Head + QString(row.TooLong, row.Fill));
    EXPECT_FALSE(barcode->EncodingProblem().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Symbologies, BarcodeCapacity, ::testing::ValuesIn(CapacityCases),
                         NamedBy<&CapacityCase::Description>());

} // namespace
