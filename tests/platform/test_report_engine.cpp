/*
 * Tests the report engine. PainterReport turns inch coordinates into device pixels on a QPainter
 * for rectangles, pen widths, fills, pictures, clip regions and text with its cursor, paths and
 * escapement. TReportFiler runs a job through Execute, calling OnBeforePrint then OnPrint and
 * recording each page to a stream. ReadRecordedPages and PlayRecordedPage replay that stream at
 * any scale. TReportPrinter picks paper and writes PDF files. Most drawing tests paint on an
 * ImageReport at 100 dpi, where an inch is 100 pixels, then check single pixels or the ink's
 * bounding box.
 */
#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPicture>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <stdexcept>

#include "layout/LabelLayout.h"
#include "platform/PainterReport.h"
#include "platform/ReportFiler.h"
#include "platform/ReportPrinter.h"

using namespace platform;

namespace {

// Values as QImage::pixel returns them for an RGB32 image, with the alpha byte set.
constexpr QRgb White = 0xFFFFFFFF;
constexpr QRgb Black = 0xFF000000;

// A white sheet image at `dpi` with a report drawing on it.
class ImageReport {
public:
    // The image is widthInches × dpi by heightInches × dpi pixels, 400 by 300 at the defaults and
    // 100 dpi. The report gets the same resolution on both axes.
    explicit ImageReport(int dpi, double widthInches = 4, double heightInches = 3)
        : image(int(widthInches * dpi), int(heightInches * dpi), QImage::Format_RGB32)
        , report(dpi, dpi)
    {
        image.fill(White);
        // The image's own resolution differs from the 96 dpi pictures are recorded at, so
        // picture playback has to undo QPicture's device scaling to land where it should.
        image.setDotsPerMeterX(qRound(dpi / 0.0254));
        image.setDotsPerMeterY(qRound(dpi / 0.0254));
        // The painter must be active on the image before BeginPainting hands it to the report.
        painter.begin(&image);
        report.BeginPainting(painter);
    }
    ~ImageReport() { Finish(); }
    // Ends the report before the painter. The isActive check makes the destructor's second call do
    // nothing. Tests call Finish before reading pixels so all painting has reached the image.
    void Finish()
    {
        if (painter.isActive()) {
            report.EndPainting();
            painter.end();
        }
    }
    QRgb At(int x, int y) const { return image.pixel(x, y); }

    QImage image;
    QPainter painter;
    PainterReport report;
};

// The bounding box of every non-white pixel.
QRect InkBounds(const QImage& image)
{
    // Starts empty and grows by each ink pixel, so an all-white image gives an empty rectangle.
    QRect bounds;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != White)
                bounds |= QRect(x, y, 1, 1);
    return bounds;
}

// Each edge may be off by at most tolerance pixels on its own.
void ExpectNear(const QRect& actual, const QRect& expected, int tolerance)
{
    EXPECT_NEAR(actual.left(), expected.left(), tolerance);
    EXPECT_NEAR(actual.top(), expected.top(), tolerance);
    EXPECT_NEAR(actual.right(), expected.right(), tolerance);
    EXPECT_NEAR(actual.bottom(), expected.bottom(), tolerance);
}

} // namespace

TEST(ReportGeometry, InchesLandOnRoundedDevicePixels)
{
    PainterReport report(300, 600);
    // Arguments are left, top, right and bottom in inches. 1 inch at 300 dpi across is 300 and 0.5
    // inch at 600 dpi down is 300. The right edge at 600 and the bottom at 450 give a rectangle
    // 300 wide and 150 high.
    EXPECT_EQ(report.CreateRect(1, 0.5, 2, 0.75), QRect(300, 300, 300, 150));
    // 0.125 inch at 300 dpi is 37.5 pixels, 0.0025 inch at 600 dpi 1.5 pixels: halves go to the
    // even neighbour.
    EXPECT_EQ(report.CreateRect(0.125, 0.0025, 0.375, 1), QRect(38, 2, 74, 598));
    // A report built from resolutions alone has no waste on either edge.
    EXPECT_EQ(report.LeftWaste(), 0.0);
    EXPECT_EQ(report.TopWaste(), 0.0);
}

TEST(ReportGeometry, PenWidthsInPixelsOrHundredthsOfAnInch)
{
    struct Case {
        int dpi;
        int width;
        int pixels;
    };
    // Negative widths are hundredths of an inch; -10 at 1200 dpi is 0.1 inch, or 120 pixels.
    const Case cases[] = {
        {300, 3, 3},                    // positive: printer pixels
        {300, 0, 0},                    // the thinnest pen the device has
        {300, -1, 3},                   // 0.01 inch
        {1200, -10, 120}, {150, -1, 2}, // 1.5 pixels, halves away from zero
        {72, -1, 1},                    // 0.72 pixel
        {30, -1, 1},                    // 0.3 pixel, raised to one
    };
    for (const Case& c : cases)
        EXPECT_EQ(PainterReport(c.dpi, c.dpi).PenPixels(c.width), c.pixels) << c.dpi << " dpi, width " << c.width;
}

TEST(ReportGeometry, FiguresSitOnTheirInchRectangle)
{
    ImageReport sheet(100);
    // bsClear leaves the inside unpainted, and width 1 is one printer pixel.
    sheet.report.SetBrush(clBlack, BrushStyle::bsClear, nullptr);
    sheet.report.SetPen(clBlack, PenStyle::psSolid, 1, PenMode::pmCopy);
    sheet.report.Rectangle(1, 0.5, 2, 1);
    sheet.Finish();
    // From 1 to 2 inches across and 0.5 to 1 down, the ink covers pixels 100 to 199 and 50 to 99.
    // The right and bottom edges stop one pixel short of 200 and 100.
    EXPECT_EQ(InkBounds(sheet.image), QRect(QPoint(100, 50), QPoint(199, 99)));
    EXPECT_EQ(sheet.At(150, 75), White); // clear brush
    EXPECT_EQ(sheet.At(100, 75), Black);
}

TEST(ReportGeometry, NegativePenWidthsDrawThatManyHundredths)
{
    ImageReport sheet(100);
    // -6 is 0.06 inch, six pixels at 100 dpi, centred on the line at y 100.
    sheet.report.SetPen(clBlack, PenStyle::psSolid, -6, PenMode::pmCopy);
    sheet.report.MoveTo(0.5, 1);
    sheet.report.LineTo(3, 1);
    sheet.Finish();
    const QRect ink = InkBounds(sheet.image);
    EXPECT_EQ(ink.height(), 6);
    EXPECT_NEAR(ink.center().y(), 100, 1);
    // The looser tolerance on the left allows for the pen's end cap.
    EXPECT_NEAR(ink.left(), 50, 3);
}

TEST(ReportGeometry, PolygonsAndFillsUsePrinterPixels)
{
    ImageReport sheet(100);
    sheet.report.SetPen(clBlack, PenStyle::psClear, 1, PenMode::pmCopy);
    sheet.report.SetBrush(clRed, BrushStyle::bsSolid, nullptr);
    sheet.report.FillRect(sheet.report.CreateRect(0.2, 0.2, 0.4, 0.4));
    // Polygon takes device pixels, not inches.
    sheet.report.Polygon({QPoint(200, 200), QPoint(260, 200), QPoint(260, 260), QPoint(200, 260)});
    sheet.Finish();
    EXPECT_EQ(sheet.At(20, 20), qRgb(255, 0, 0));
    // FillRect covers 20 to 39; pixel 40 lies outside, just as with Rectangle's right edge.
    EXPECT_EQ(sheet.At(39, 39), qRgb(255, 0, 0));
    EXPECT_EQ(sheet.At(40, 40), White);
    EXPECT_EQ(sheet.At(230, 230), qRgb(255, 0, 0));
    EXPECT_EQ(sheet.At(270, 230), White);
}

TEST(ReportGeometry, StretchDrawFitsPicturesAndBitmapsIntoTheirRectangle)
{
    QPicture picture;
    {
        QPainter recorder(&picture);
        recorder.fillRect(QRect(0, 0, 100, 50), Qt::blue);
    }
    // Set explicitly so the picture's extent is exactly the filled area.
    picture.setBoundingRect(QRect(0, 0, 100, 50));
    QImage bitmap(10, 10, QImage::Format_RGB32);
    bitmap.fill(Qt::green);

    ImageReport sheet(100);
    // The target runs 1 to 2 inches across and 1 to 1.5 down, 100 by 50 pixels, the same shape as
    // the picture. The bitmap's 250 to 299 by 50 to 99 widens the ink bounds checked below.
    sheet.report.StretchDraw(sheet.report.CreateRect(1, 1, 2, 1.5), picture);
    sheet.report.PrintBitmapRect(2.5, 0.5, 3, 1, bitmap);
    sheet.Finish();
    ExpectNear(InkBounds(sheet.image), QRect(QPoint(100, 50), QPoint(299, 149)), 1);
    EXPECT_EQ(sheet.At(150, 125), qRgb(0, 0, 255));
    // 205 lies in the gap between the picture, which ends at 199, and the bitmap, which starts at
    // 250.
    EXPECT_EQ(sheet.At(205, 125), White);
    EXPECT_EQ(sheet.At(275, 75), qRgb(0, 255, 0));
}

TEST(ReportGeometry, ClipRegionsStackAndIntersect)
{
    ImageReport sheet(100);
    Report& report = sheet.report;
    const QRect page = report.CreateRect(0, 0, 4, 3);
    // Regions take inches like CreateRect; left spans x 1 to 3 and right spans 2 to 4.
    const auto left = report.CreateRectRegion(1, 0, 3, 3);
    const auto right = report.CreateRectRegion(2, 0, 4, 3);
    // Samples the middle of each inch-wide column along y 100.
    const auto samples = [&] {
        return QList<QRgb>{sheet.At(50, 100), sheet.At(150, 100), sheet.At(250, 100), sheet.At(350, 100)};
    };

    report.SelectRegion(left);
    // The second region is intersected with the first, so only the column from 2 to 3 inches is
    // painted.
    report.SelectRegion(right);
    report.SetBrush(clRed, BrushStyle::bsSolid, nullptr);
    report.FillRect(page);
    EXPECT_EQ(samples(), (QList<QRgb>{White, White, qRgb(255, 0, 0), White}));

    // Unselecting removes the last region and leaves left alone, so columns 1–2 and 2–3 turn lime
    // over the red.
    report.UnselectRegion();
    report.SetBrush(clLime, BrushStyle::bsSolid, nullptr);
    report.FillRect(page);
    EXPECT_EQ(samples(), (QList<QRgb>{White, qRgb(0, 255, 0), qRgb(0, 255, 0), White}));

    // The second unselect empties the stack, and a deleted region adds no clip, so the whole page
    // is filled.
    report.UnselectRegion();
    report.DeleteRegion(left);
    report.SelectRegion(left); // deleted: selects nothing
    report.SetBrush(clBlue, BrushStyle::bsSolid, nullptr);
    report.FillRect(page);
    EXPECT_EQ(samples(), (QList<QRgb>(4, qRgb(0, 0, 255))));
    report.DeleteRegion(right);
}

TEST(ReportText, PrintPutsTheCellTopAtTheCursorAndAdvances)
{
    ImageReport sheet(100);
    Report& report = sheet.report;
    // 36 points is half an inch, 50 pixels at 100 dpi.
    report.SetFont(QStringLiteral("Arial"), 36); // 50 pixels
    report.GotoXY(1, 1);
    report.Print(QStringLiteral("HH"));
    // The vertical position stays at the cell top after printing.
    EXPECT_DOUBLE_EQ(report.YPos(), 1.0);
    const double height = report.FontHeight();
    // FontHeight is in inches, a little over the half inch of the point size.
    EXPECT_GT(height, 0.5);
    EXPECT_LT(height, 0.7);
    sheet.Finish();
    const QRect ink = InkBounds(sheet.image);
    ASSERT_FALSE(ink.isEmpty());
    EXPECT_GE(ink.top(), 100);
    EXPECT_LT(ink.top(), 100 + 20); // capitals start below the internal leading
    EXPECT_LE(ink.bottom(), 100 + 50);
    EXPECT_NEAR(ink.left(), 100, 8);

    // Two prints in a row set the text as one print of both would.
    ImageReport pieces(100);
    pieces.report.SetFont(QStringLiteral("Arial"), 36);
    pieces.report.GotoXY(1, 1);
    pieces.report.Print(QStringLiteral("H"));
    pieces.report.Print(QStringLiteral("H"));
    pieces.Finish();
    // The two-piece print lands within a pixel of the single print, so each Print advances x by
    // its text's full width.
    ExpectNear(InkBounds(pieces.image), ink, 1);
}

TEST(ReportText, TextOutlinesClipAndStroke)
{
    ImageReport sheet(100);
    Report& report = sheet.report;
    report.SetFont(QStringLiteral("Arial"), 72);
    // With the background off, the text's cell box does not become part of the path.
    report.TextBKMode(false);
    report.BeginPath();
    report.GotoXY(0.5, 0.5);
    report.Print(QStringLiteral("I"));
    report.EndPath();
    // Between BeginPath and EndPath, Print adds the letter's outline to the path. ClipToPath then
    // makes that outline the clip, so the page-sized fill paints only inside the letter.
    report.ClipToPath();
    report.SetBrush(clRed, BrushStyle::bsSolid, nullptr);
    report.FillRect(report.CreateRect(0, 0, 4, 3));
    report.UnselectRegion();
    sheet.Finish();
    const QRect ink = InkBounds(sheet.image);
    ASSERT_FALSE(ink.isEmpty());
    // Only the letter's stem is filled, not the page.
    EXPECT_GE(ink.left(), 50);
    EXPECT_LT(ink.width(), 40);
    EXPECT_LT(ink.height(), 100);
    EXPECT_EQ(sheet.At(10, 10), White);
}

// A quarter turn of the font's escapement turns the line up from the top-left corner of its cell,
// drawn as text or as an outline; a new font is upright again.
TEST(ReportText, EscapementTurnsTheLineAboutTheCornerOfItsCell)
{
    for (const bool outline : {false, true}) {
        SCOPED_TRACE(outline ? "outline" : "drawn");
        ImageReport sheet(100);
        Report& report = sheet.report;
        report.SetFont(QStringLiteral("Arial"), 36); // 50 pixels
        // Escapement is in tenths of a degree, so 900 is a quarter turn.
        report.SetFontEscapement(900);
        report.TextBKMode(false);
        if (outline)
            report.BeginPath();
        report.GotoXY(1, 2);
        report.Print(QStringLiteral("HHHH"));
        if (outline) {
            report.EndPath();
            report.ClipToPath();
            report.SetBrush(clBlack, BrushStyle::bsSolid, nullptr);
            report.FillRect(report.CreateRect(0, 0, 4, 3));
            report.UnselectRegion();
        }
        sheet.Finish();
        const QRect ink = InkBounds(sheet.image);
        ASSERT_FALSE(ink.isEmpty());
        // The turned line rises from the cell corner at (100, 200). It stays within one cell
        // height right of x 100, never goes below y 200, and reaches more than an inch upward.
        EXPECT_GE(ink.left(), 100);
        EXPECT_LE(ink.right(), 100 + 50);
        EXPECT_LE(ink.bottom(), 200);
        EXPECT_LT(ink.top(), 200 - 100);
    }

    ImageReport sheet(100);
    // Escapement set before SetFont is reset by the new font, so the line lies flat below the
    // cursor.
    sheet.report.SetFontEscapement(900);
    sheet.report.SetFont(QStringLiteral("Arial"), 36);
    sheet.report.GotoXY(1, 2);
    sheet.report.Print(QStringLiteral("HHHH"));
    sheet.Finish();
    const QRect ink = InkBounds(sheet.image);
    EXPECT_GT(ink.width(), ink.height());
    EXPECT_GE(ink.top(), 200);
}

TEST(ReportText, DrawingWithoutAPageIsAnError)
{
    PainterReport report(300, 300);
    // BeginPainting was never called, so there is no page and drawing throws logic_error.
    EXPECT_THROW(report.Rectangle(0, 0, 1, 1), std::logic_error);
}

TEST(ReportStatus, PlaceHoldersTakeThePageAndTheStatusLines)
{
    struct Case {
        const char* format;
        const char* expected;
    };
    // %p is the page number and %0 to %9 are the status lines, with a missing line as empty. A %
    // not followed by one of these stays as written.
    const Case cases[] = {
        {"Printing Page %p", "Printing Page 1"},
        {"%0|%1|%9", "first||"},
        {"%p\r%0", "1\rfirst"},
        {"100% done", "100% done"},
        {"%x%", "%x%"},
    };
    TReportFiler report;
    QBuffer stream;
    stream.open(QIODevice::WriteOnly);
    report.SetStream(&stream);
    // %0 is "first", %1 is empty and %9 is past the end.
    report.StatusText = {QStringLiteral("first"), QString()};
    report.OnPrint = [&](TBaseReport& running) {
        for (const Case& c : cases) {
            running.StatusFormat = QString::fromLatin1(c.format);
            EXPECT_EQ(running.StatusString(), QString::fromLatin1(c.expected)) << c.format;
        }
        running.NewPage();
        // Still in use after Execute returns: the page is 2 after NewPage, and the \r becomes a
        // line break in the label's text.
        running.StatusFormat = QStringLiteral("Printing page %p\r%0");
    };
    report.Execute();
    QLabel label;
    report.SetStatusLabel(&label);
    report.UpdateStatus();
    EXPECT_EQ(label.text(), QStringLiteral("Printing page 2\nfirst"));
}

TEST(ReportJob, ExecuteRunsTheEventsAndRecordsEveryPage)
{
    TReportFiler report;
    QBuffer stream;
    stream.open(QIODevice::ReadWrite);
    report.SetStream(&stream);
    QStringList events;
    // CurrentPage is 1 in both events.
    report.OnBeforePrint = [&](TBaseReport& r) { events << QStringLiteral("before %1").arg(r.CurrentPage()); };
    report.OnPrint = [&](TBaseReport& r) {
        events << QStringLiteral("print %1").arg(r.CurrentPage());
        r.NewPage();
        r.NewPage();
    };
    report.Execute();
    // Each event runs once per job, not once per page.
    EXPECT_EQ(events, (QStringList{QStringLiteral("before 1"), QStringLiteral("print 1")}));
    EXPECT_FALSE(report.Aborted());
    // The first page plus two NewPage calls make three recorded pages.
    EXPECT_EQ(ReadRecordedPages(stream).size(), 3);
}

TEST(ReportJob, AbortEndsTheJobSilentlyAtTheNextDrawing)
{
    TReportFiler report;
    QBuffer stream;
    stream.open(QIODevice::ReadWrite);
    report.SetStream(&stream);
    bool drewAfterAbort = false;
    report.OnPrint = [&](TBaseReport& r) {
        r.Rectangle(0, 0, 1, 1);
        // After Abort, the next drawing leaves OnPrint before the flag is set, and Execute returns
        // normally.
        r.Abort();
        r.Rectangle(0, 0, 1, 1);
        drewAfterAbort = true;
    };
    EXPECT_NO_THROW(report.Execute());
    EXPECT_TRUE(report.Aborted());
    EXPECT_FALSE(drewAfterAbort);
    // The page begun before the abort is still recorded.
    EXPECT_EQ(ReadRecordedPages(stream).size(), 1);

    // A new run starts afresh.
    report.OnPrint = nullptr;
    // The buffer is emptied and rewound so the new run writes from the start.
    stream.buffer().clear();
    stream.seek(0);
    // Aborted is reset when a new Execute begins.
    report.Execute();
    EXPECT_FALSE(report.Aborted());
}

TEST(ReportJob, AFailureInsideTheJobLeavesExecuteAndCountsAsAborted)
{
    TReportFiler report;
    QBuffer stream;
    stream.open(QIODevice::WriteOnly);
    report.SetStream(&stream);
    report.OnPrint = [](TBaseReport&) { throw std::runtime_error("driver"); };
    // An exception from OnPrint passes out of Execute, and the job still counts as aborted.
    EXPECT_THROW(report.Execute(), std::runtime_error);
    EXPECT_TRUE(report.Aborted());

    TReportFiler withoutStream;
    // Without a stream, Execute fails with runtime_error.
    EXPECT_THROW(withoutStream.Execute(), std::runtime_error);
}

TEST(RecordedPages, PlayBackAtAnyScale)
{
    TReportFiler report;
    QBuffer stream;
    stream.open(QIODevice::ReadWrite);
    report.SetStream(&stream);
    // Paper number 1 with no custom size gives the 8.5 by 11 inch page checked below.
    report.SetPaperSize(1, 0, 0);
    report.OnPrint = [](TBaseReport& r) {
        r.SetPen(clBlack, PenStyle::psSolid, -1, PenMode::pmCopy);
        r.SetBrush(clBlack, BrushStyle::bsClear, nullptr);
        r.Rectangle(1, 2, 3, 2.5);
    };
    report.Execute();
    const QList<RecordedPage> pages = ReadRecordedPages(stream);
    ASSERT_EQ(pages.size(), 1);
    EXPECT_EQ(pages[0].SizeInches, QSizeF(8.5, 11));

    for (const int dpi : {50, 96, 144}) {
        // Each image is the page at dpi pixels per inch, so the rectangle must land at dpi times
        // its inch edges.
        QImage image(int(8.5 * dpi), 11 * dpi, QImage::Format_RGB32);
        image.fill(White);
        {
            QPainter painter(&image);
            PlayRecordedPage(painter, pages[0], QRectF(0, 0, 8.5 * dpi, 11 * dpi));
        }
        // 1 to 3 inches across and 2 to 2.5 down; right and bottom are exclusive, hence the minus
        // 1.
        ExpectNear(InkBounds(image), QRect(QPoint(dpi, 2 * dpi), QPoint(3 * dpi - 1, int(2.5 * dpi) - 1)), 1);
    }
}

TEST(RecordedPages, AStreamWithoutARecordingIsRefused)
{
    QBuffer stream;
    stream.setData(QByteArrayLiteral("not a recording"));
    stream.open(QIODevice::ReadOnly);
    // Bytes that are not a recording are refused with runtime_error instead of reading as no
    // pages.
    EXPECT_THROW(ReadRecordedPages(stream), std::runtime_error);
}

TEST(ReportPaper, PaperCodesChooseSizeAndOrientation)
{
    struct Case {
        const char* code;
        QSizeF inches;
    };
    const Case cases[] = {
        {"LTR", {8.5, 11}}, {"LTRL", {11, 8.5}}, {"A4", {8.27, 11.69}}, {"A4L", {11.69, 8.27}}, {"A5", {5.83, 8.27}},
    };
    for (const Case& c : cases) {
        TReportPrinter printer;
        const TPaperChoice choice = PaperForCode(QString::fromLatin1(c.code));
        EXPECT_TRUE(printer.SetPaperSize(choice.PaperNumber, 0, 0)) << c.code;
        printer.SetOrientation(choice.Landscape ? TOrientation::poLandScape : TOrientation::poPortrait);
        EXPECT_NEAR(printer.PageSizeInches().width(), c.inches.width(), 0.01) << c.code;
        EXPECT_NEAR(printer.PageSizeInches().height(), c.inches.height(), 0.01) << c.code;
    }
    TReportFiler filer;
    // Paper number 0 needs a custom size; without one SetPaperSize fails and the page stays 8.5 by
    // 11.
    EXPECT_FALSE(filer.SetPaperSize(0, 0, 0));
    EXPECT_EQ(filer.PageSizeInches(), QSizeF(8.5, 11));
    EXPECT_TRUE(filer.SetPaperSize(0, 4, 6));
    filer.SetOrientation(TOrientation::poLandScape);
    // Landscape turns the custom 4 by 6 into 6 by 4.
    EXPECT_EQ(filer.PageSizeInches(), QSizeF(6, 4));
}

TEST(ReportPrinterPdf, WritesEveryPageAndDropsAnAbortedDocument)
{
    QTemporaryDir folder;
    const QString fileName = folder.filePath(QStringLiteral("labels.pdf"));
    TReportPrinter printer;
    printer.SetPdfFile(fileName);
    // Paper 9 in landscape is A4, seen below in a media box 841 or 842 points wide.
    printer.SetPaperSize(9, 0, 0);
    printer.SetOrientation(TOrientation::poLandScape);
    printer.Title = QStringLiteral("Vorlane");
    // -1 while a PDF file, not a printer, is the target.
    EXPECT_EQ(printer.PrinterIndex(), -1);
    printer.OnPrint = [](TBaseReport& r) {
        // PDF output runs at 1200 dpi.
        EXPECT_EQ(r.XDPI(), 1200);
        r.Rectangle(1, 1, 2, 2);
        r.NewPage();
        r.Ellipse(1, 1, 2, 2);
    };
    printer.Execute();
    QFile pdf(fileName);
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    const QByteArray bytes = pdf.readAll();
    EXPECT_TRUE(bytes.startsWith("%PDF"));
    // The PDF's page tree counts two pages.
    EXPECT_TRUE(bytes.contains("/Count 2"));
    EXPECT_TRUE(bytes.contains("/MediaBox [0 0 841") || bytes.contains("/MediaBox [0 0 842")) << "A4 landscape";
    // The title is stored in the PDF as UTF-16 big-endian, each letter after a zero byte.
    EXPECT_TRUE(bytes.contains(QByteArray("\0V\0o\0r\0l\0a\0n\0e", 14))) << "the job's title";
    pdf.close();
    // Removed so the existence check below concerns only the aborted run.
    QFile::remove(fileName);

    printer.OnPrint = [](TBaseReport& r) {
        r.Rectangle(1, 1, 2, 2);
        r.Abort();
        r.NewPage();
    };
    printer.Execute();
    EXPECT_TRUE(printer.Aborted());
    // An aborted job leaves no PDF file behind.
    EXPECT_FALSE(QFile::exists(fileName));
}
