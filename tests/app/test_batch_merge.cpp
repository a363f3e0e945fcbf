/*
 * Runs the batch printing tool on designs written into a temporary folder and checks its exit
 * status, its summary on standard output, its messages on standard error and the text or pixels of
 * the PDF it writes. The shown runs finish with 0 when labels print, 1 when the data or design is
 * refused and nothing is written, and 2 on a wrong combination of arguments with a usage message.
 * Each design is built in memory on a panel and saved by the object filer; each PDF check is
 * skipped when its text or page cannot be read, with the reason given.
 */
#include <QCoreApplication>
#include <QFile>
#include <QImage>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextStream>
#include <gtest/gtest.h>

#include "layout/LabelLayout.h"
#include "objects/barcode/Gbarcode.h"
#include "objects/graphic/Gimage.h"
#include "objects/text/Gplabel.h"
#include "platform/ProgramFolder.h"
#include "support/BatchRun.h"
#include "support/RenderedPdf.h"
#include "support/WrittenFile.h"
#include "surface/Gqzpanel32.h"
#include "surface/LabelObjectFiler.h"

namespace {

// A design on the default sheet (Avery 5160, 30 labels) with one text label showing `caption`.
void WriteTextDesign(const QString& fileName, const QString& caption)
{
    // The text object's QObject parent is `owner`, which frees it at return; SetParent puts it on
    // the panel that the filer then writes with the default layout.
    QObject owner;
    TGTessalyPanel32 panel(&owner, nullptr);
    auto* text = new TGPLabel(&owner);
    text->SetParent(&panel);
    text->SetCaption(caption);
    text->SetBounds(10, 10, 200, 30);
    TGLabelObjectFiler().WriteLabelFile(&panel, fileName, DefaultLayout());
}

// "Name" and `count` records "Person 1", "Person 2", ...
QByteArray People(int count)
{
    // The header names two columns; for example People(2) gives "Name,City", "Person 1,Town" and
    // "Person 2,Town", each line ending in a newline.
    QByteArray csv = "Name,City\n";
    for (int number = 1; number <= count; ++number)
        csv += "Person " + QByteArray::number(number) + ",Town\n";
    return csv;
}

class BatchMergeTest : public ::testing::Test {
protected:
    // Points the writable folder at this test's temporary directory and clears the override when
    // the test ends.
    BatchMergeTest() { platform::setWritableFolderOverride(folder.path() + QLatin1Char('/')); }
    ~BatchMergeTest() override { platform::setWritableFolderOverride(QString()); }

    QTemporaryDir folder;
    // Declared after `folder`, so the directory already exists when these paths are built from it.
    const QString design = folder.filePath(QStringLiteral("names.QZ"));
    const QString pdf = folder.filePath(QStringLiteral("out.pdf"));
};

} // namespace

// "--start 29": the first sheet's records go to positions 29 and 30, the rest fill the next sheet
// from position 1, in record order.
TEST_F(BatchMergeTest, AMergeOnAPartlyUsedSheetStartsAtTheStartPosition)
{
    // The caption's {{#}} prints the label number and {{Name}} the record's Name field, as the
    // expected "3: Person 3" shows.
    WriteTextDesign(design, QStringLiteral("{{#}}: {{Name}}"));
    const QString data = WriteTestFile(folder, QStringLiteral("people.csv"), People(5));
    // With 30 positions a sheet, 5 records from position 29 put records 1 and 2 at 29 and 30 and
    // records 3 to 5 at positions 1 to 3 of a second sheet.
    const BatchRun run = RunBatch({QStringLiteral("print"), design, QStringLiteral("--merge"), data,
                                   QStringLiteral("--start"), QStringLiteral("29"), QStringLiteral("--pdf"), pdf});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    EXPECT_EQ(run.out, QStringLiteral("Printed 5 labels from 5 records on 2 sheets to %1\n").arg(pdf));
    QString whyNot;
    const QString text = PdfTextInDrawingOrder(pdf, &whyNot);
    // The PDF's text could not be read, so the rest is skipped with the reason in whyNot.
    if (!whyNot.isEmpty())
        GTEST_SKIP() << whyNot.toStdString();
    EXPECT_EQ(PdfPageCount(pdf, &whyNot), 2);
    // Record 3 opens the second sheet, so it comes after record 2 in drawing order with at least
    // two labels before it.
    const qsizetype second = text.indexOf(QStringLiteral("3: Person 3"));
    EXPECT_GT(second, text.indexOf(QStringLiteral("2: Person 2"))) << text.toStdString();
    EXPECT_GE(text.left(second).count(QStringLiteral("Person")), 2) << "two labels on the first sheet";

    // Position 31 lies past the sheet's 30, a usage error (status 2) whose message gives the
    // allowed range.
    const BatchRun beyond = RunBatch({QStringLiteral("print"), design, QStringLiteral("--merge"), data,
                                      QStringLiteral("--start"), QStringLiteral("31"), QStringLiteral("--pdf"), pdf});
    EXPECT_EQ(beyond.status, 2);
    EXPECT_TRUE(beyond.err.contains(QStringLiteral("from 1 to 30"))) << beyond.err.toStdString();
}

// "--merge -" reads the data from standard input, as a pipe gives it.
TEST_F(BatchMergeTest, DataFromStandardInputMergesAsAFileDoes)
{
    WriteTextDesign(design, QStringLiteral("{{#}}: {{Name}}"));
    // Run directly instead of through RunBatch so the test can feed standard input; the program is
    // looked for beside the test executable.
    QProcess batch;
    batch.start(QCoreApplication::applicationDirPath() + QStringLiteral("/tessaly-batch"),
                {QStringLiteral("print"), design, QStringLiteral("--merge"), QStringLiteral("-"),
                 QStringLiteral("--pdf"), pdf});
    ASSERT_TRUE(batch.waitForStarted());
    batch.write(People(3));
    // Closing the channel ends the input, so a tool reading to end of file can finish before the
    // 60-second wait runs out.
    batch.closeWriteChannel();
    ASSERT_TRUE(batch.waitForFinished(60000));
    EXPECT_EQ(batch.exitCode(), 0) << batch.readAllStandardError().toStdString();
    // Three records fit one sheet, and the summary says "sheet" in the singular.
    EXPECT_EQ(QString::fromLocal8Bit(batch.readAllStandardOutput()),
              QStringLiteral("Printed 3 labels from 3 records on 1 sheet to %1\n").arg(pdf));
    QString whyNot;
    const QString text = PdfTextInDrawingOrder(pdf, &whyNot);
    if (!whyNot.isEmpty())
        GTEST_SKIP() << whyNot.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("1: Person 1")) && text.contains(QStringLiteral("3: Person 3")))
        << text.toStdString();
}

// "{{#:4}}" prints the label number with zeros in front, in a text and in the order printed; the
// number runs on across sheets without a data file.
TEST_F(BatchMergeTest, APaddedLabelNumberPrintsWithZerosInFront)
{
    WriteTextDesign(design, QStringLiteral("No. {{#:4}}"));
    // No data file: two sheets of positions 1 and 2 give four labels, numbered 1 to 4 across the
    // sheets and padded to four digits by {{#:4}}.
    const BatchRun run = RunBatch({QStringLiteral("print"), design, QStringLiteral("--pdf"), pdf,
                                   QStringLiteral("--sheets"), QStringLiteral("2"), QStringLiteral("--positions"),
                                   QStringLiteral("1-2")});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    QString whyNot;
    const QString text = PdfTextInDrawingOrder(pdf, &whyNot);
    if (!whyNot.isEmpty())
        GTEST_SKIP() << whyNot.toStdString();
    QStringList printed;
    // Captures the digits after each "No. " in drawing order.
    const QRegularExpression number(QStringLiteral("No\\. (\\d+)"));
    for (auto match = number.globalMatch(text); match.hasNext();)
        printed.append(match.next().captured(1));
    EXPECT_EQ(
        printed,
        (QStringList{QStringLiteral("0001"), QStringLiteral("0002"), QStringLiteral("0003"), QStringLiteral("0004")}))
        << text.toStdString();
}

// A barcode of 36 characters in a 60 by 40 pixel object: one 1200 dpi dot a module in a PDF,
// too small for one dot a module at the preview's 300 dpi; in 8 pixels, too small even for a PDF.
TEST_F(BatchMergeTest, ANarrowBarcodeIsWarnedAboutAndOneTooSmallToDrawStopsTheRunBeforeAnythingIsWritten)
{
    // Writes the same barcode at `width` pixels wide, replacing the design file; its owner frees
    // the object at the end of each call.
    const auto writeDesign = [this](int width) {
        QObject owner;
        TGTessalyPanel32 panel(&owner, nullptr);
        auto* barcode = new TGBarcode(&owner);
        barcode->SetParent(&panel);
        barcode->SetData(QStringLiteral("TESSALY-0123456789-ABCDEFGHIJKLMNOPQ"));
        barcode->SetBounds(10, 10, width, 40);
        TGLabelObjectFiler().WriteLabelFile(&panel, design, DefaultLayout());
    };
    // At 60 pixels the PDF run succeeds and writes the file, warning on standard error that the
    // modules are narrower than advised.
    writeDesign(60);
    const BatchRun printed = RunBatch({QStringLiteral("print"), design, QStringLiteral("--pdf"), pdf});
    ASSERT_EQ(printed.status, 0) << printed.err.toStdString();
    EXPECT_TRUE(printed.err.startsWith(QStringLiteral(
        "tessaly-batch: warning: The Code 128 barcode prints with modules of 0.02 mm, narrower than the 0.19 mm")))
        << printed.err.toStdString();
    EXPECT_TRUE(QFile::exists(pdf));

    const QString pages = folder.filePath(QStringLiteral("pages"));
    // The preview draws at 300 dpi, too coarse for these modules, so it stops with status 1 and
    // creates no pages folder.
    const BatchRun previewed = RunBatch({QStringLiteral("preview"), design, QStringLiteral("--png"), pages});
    EXPECT_EQ(previewed.status, 1);
    EXPECT_TRUE(previewed.err.contains(QStringLiteral("the Code 128 barcode is too small to print at 300 dpi")))
        << previewed.err.toStdString();
    EXPECT_FALSE(QFile::exists(pages));

    // Removed so the check below shows the refused run wrote nothing.
    QFile::remove(pdf);
    // At 8 pixels even 1200 dpi cannot give each module a dot, so the print is refused before any
    // PDF exists.
    writeDesign(8);
    const BatchRun refused = RunBatch({QStringLiteral("print"), design, QStringLiteral("--pdf"), pdf});
    EXPECT_EQ(refused.status, 1);
    EXPECT_TRUE(refused.err.contains(QStringLiteral("too small to print at 1200 dpi"))) << refused.err.toStdString();
    EXPECT_FALSE(QFile::exists(pdf));
}

TEST_F(BatchMergeTest, EachLabelPrintsTheNextRecordOnAsManySheetsAsTheRecordsNeed)
{
    WriteTextDesign(design, QStringLiteral("{{#}}: {{Name}}"));
    const QString data = WriteTestFile(folder, QStringLiteral("people.csv"), People(35));
    // 35 records on 30-position sheets: 30 on the first sheet and 5 on the second, with no
    // warning.
    const BatchRun run = RunBatch(
        {QStringLiteral("print"), design, QStringLiteral("--merge"), data, QStringLiteral("--pdf"), pdf});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    EXPECT_EQ(run.out, QStringLiteral("Printed 35 labels from 35 records on 2 sheets to %1\n").arg(pdf));
    EXPECT_TRUE(run.err.isEmpty()) << run.err.toStdString();

    QString whyNot;
    const QString text = PdfTextInDrawingOrder(pdf, &whyNot);
    if (!whyNot.isEmpty())
        GTEST_SKIP() << whyNot.toStdString();
    EXPECT_EQ(PdfPageCount(pdf, &whyNot), 2);
    QStringList printed;
    // Label number and record number are captured apart, so each match checks that they agree and
    // the record numbers run 1 to 35 in drawing order.
    const QRegularExpression label(QStringLiteral("(\\d+): Person (\\d+)"));
    for (auto match = label.globalMatch(text); match.hasNext();) {
        const QRegularExpressionMatch found = match.next();
        EXPECT_EQ(found.captured(1), found.captured(2)) << "the label number is the record number";
        printed.append(found.captured(2));
    }
    QStringList expected;
    for (int number = 1; number <= 35; ++number)
        expected.append(QString::number(number));
    EXPECT_EQ(printed, expected) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("{{"))) << "no placeholder prints as it stands";

    const QString one = WriteTestFile(folder, QStringLiteral("one.csv"), People(1));
    const QString onePdf = folder.filePath(QStringLiteral("one.pdf"));
    // A single record checks the singular wording of label, record and sheet in the summary.
    const BatchRun single = RunBatch(
        {QStringLiteral("print"), design, QStringLiteral("--merge"), one, QStringLiteral("--pdf"), onePdf});
    EXPECT_EQ(single.out, QStringLiteral("Printed 1 label from 1 record on 1 sheet to %1\n").arg(onePdf));
}

TEST_F(BatchMergeTest, PositionsStillApplyAndTextThatDoesNotFitIsReportedWithItsRecords)
{
    WriteTextDesign(design, QStringLiteral("{{Name}}"));
    QByteArray csv = People(4);
    csv += QByteArray("Person 5 with a name far too long to fit the label it is printed on,Town\n");
    const QString data = WriteTestFile(folder, QStringLiteral("people.csv"), csv);
    // Positions 1-2 leave two labels a sheet, so 5 records need 3 sheets (2, 2 and 1); record 5's
    // long name overflows, which is reported but does not fail the run.
    const BatchRun run = RunBatch({QStringLiteral("print"), design, QStringLiteral("--pdf"), pdf,
                                   QStringLiteral("--positions"), QStringLiteral("1-2"), QStringLiteral("--merge"),
                                   data});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    EXPECT_EQ(run.out, QStringLiteral("Printed 5 labels from 5 records on 3 sheets to %1\n").arg(pdf));
    EXPECT_TRUE(run.err.contains(QStringLiteral("1 label had merged text that does not fit"))) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains(QStringLiteral("(record 5)"))) << run.err.toStdString();
}

// "--records 2-3 --copies 2": each chosen record twice, one after the other, on paper in that
// order; "--copies-column" takes each record's own count, and a count that is none is refused
// with its record before anything is written.
TEST_F(BatchMergeTest, ChosenRecordsPrintTheirCopiesOneAfterAnother)
{
    WriteTextDesign(design, QStringLiteral("{{#}}: {{Name}}"));
    const QString data = WriteTestFile(folder, QStringLiteral("people.csv"), People(4));
    // Records 2 and 3 with 2 copies each: 4 labels from 2 records, each record's copies next to
    // each other.
    const BatchRun run = RunBatch({QStringLiteral("print"), design, QStringLiteral("--merge"), data,
                                   QStringLiteral("--records"), QStringLiteral("2-3"), QStringLiteral("--copies"),
                                   QStringLiteral("2"), QStringLiteral("--pdf"), pdf});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    EXPECT_EQ(run.out, QStringLiteral("Printed 4 labels from 2 records on 1 sheet to %1\n").arg(pdf));
    QString whyNot;
    const QString text = PdfTextInDrawingOrder(pdf, &whyNot);
    if (!whyNot.isEmpty())
        GTEST_SKIP() << whyNot.toStdString();
    QStringList printed;
    // Matches each whole label text, a single digit either side, in drawing order.
    const QRegularExpression label(QStringLiteral("\\d: Person \\d"));
    for (auto match = label.globalMatch(text); match.hasNext();)
        printed.append(match.next().captured());
    EXPECT_EQ(printed,
              (QStringList{QStringLiteral("2: Person 2"), QStringLiteral("2: Person 2"), QStringLiteral("3: Person 3"),
                           QStringLiteral("3: Person 3")}))
        << text.toStdString();

    // Ada asks for 3 copies and Bob for 1, spaces around his count accepted: 4 labels.
    const QString counted = WriteTestFile(folder, QStringLiteral("counted.csv"), "Name,Qty\nAda,3\nBob, 1 \n");
    const BatchRun column = RunBatch({QStringLiteral("print"), design, QStringLiteral("--merge"), counted,
                                      QStringLiteral("--copies-column"), QStringLiteral("Qty"), QStringLiteral("--pdf"),
                                      pdf});
    ASSERT_EQ(column.status, 0) << column.err.toStdString();
    EXPECT_EQ(column.out, QStringLiteral("Printed 4 labels from 2 records on 1 sheet to %1\n").arg(pdf));

    QFile::remove(pdf);
    // -1 is no count, so the run stops with status 1, names record 2, the value and the column,
    // and writes no PDF.
    const QString bad = WriteTestFile(folder, QStringLiteral("bad.csv"), "Name,Qty\nAda,3\nBob,-1\n");
    const BatchRun refused = RunBatch({QStringLiteral("print"), design, QStringLiteral("--merge"), bad,
                                       QStringLiteral("--copies-column"), QStringLiteral("Qty"),
                                       QStringLiteral("--pdf"), pdf});
    EXPECT_EQ(refused.status, 1);
    EXPECT_TRUE(refused.err.contains(QStringLiteral("Record 2 holds \"-1\" in the copies column \"Qty\"")))
        << refused.err.toStdString();
    EXPECT_FALSE(QFile::exists(pdf));
}

// A clip art whose file name is "{{Photo}}" prints each record's picture, found beside the data
// file; a picture that cannot be read is refused with its record before anything is written.
TEST_F(BatchMergeTest, EachRecordPrintsItsOwnPictureAndAMissingOneIsRefusedByRecord)
{
    {
        // In its own scope, so the design's objects are freed once the file is written.
        QObject owner;
        TGTessalyPanel32 panel(&owner, nullptr);
        auto* image = new TGImage(&owner);
        image->SetParent(&panel);
        image->SetBounds(0, 0, 96, 60);
        image->SetPictureFile(QStringLiteral("{{Photo}}"));
        TGLabelObjectFiler().WriteLabelFile(&panel, design, DefaultLayout());
    }
    // Two solid 8 by 8 pictures in different colours, saved beside the data file where the
    // records' names are looked for.
    for (const auto& [name, colour] : {std::pair{"red.bmp", Qt::red}, std::pair{"blue.bmp", Qt::blue}}) {
        QImage picture(8, 8, QImage::Format_RGB32);
        picture.fill(colour);
        ASSERT_TRUE(picture.save(folder.filePath(QString::fromLatin1(name)), "BMP"));
    }
    const QString data = WriteTestFile(folder, QStringLiteral("photos.csv"), "Photo\nred.bmp\nblue.bmp\n");
    const BatchRun run = RunBatch(
        {QStringLiteral("print"), design, QStringLiteral("--merge"), data, QStringLiteral("--pdf"), pdf});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    QString whyNot;
    // Rendered at 48 dpi; a null page skips the check with whyNot's reason.
    const QImage page = RenderFirstPdfPage(pdf, 48, &whyNot);
    if (page.isNull())
        GTEST_SKIP() << whyNot.toStdString();
    // Two labels, each an inch by 0.625 of its own picture's shade.
    QMap<int, int> shades;
    // Counts the darker pixels (grey below 200) in buckets of 8 grey levels; with qGray, pure red
    // is 87 and pure blue 39, buckets 10 and 4, and an inch by 0.625 at 48 dpi fills 48 by 30,
    // 1440 pixels.
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x)
            if (const int grey = qGray(page.pixel(x, y)); grey < 200)
                ++shades[grey / 8];
    QList<int> large;
    // Buckets above 500 pixels are taken as whole label fills; two of them show each record drew
    // its own picture.
    for (auto it = shades.cbegin(); it != shades.cend(); ++it)
        if (it.value() > 500)
            large.append(it.key());
    EXPECT_EQ(large.size(), 2) << "each record's own picture";

    QFile::remove(pdf);
    // Record 2 names a picture that does not exist; the message gives its path as resolved beside
    // the data file.
    const QString missing = WriteTestFile(folder, QStringLiteral("missing.csv"), "Photo\nred.bmp\ngone.bmp\n");
    const BatchRun refused = RunBatch(
        {QStringLiteral("print"), design, QStringLiteral("--merge"), missing, QStringLiteral("--pdf"), pdf});
    EXPECT_EQ(refused.status, 1);
    EXPECT_TRUE(refused.err.contains(QStringLiteral("The data of record 2 cannot be shown as the design asks: the "
                                                    "picture \"%1\" cannot be read")
                                         .arg(folder.filePath(QStringLiteral("gone.bmp")))))
        << refused.err.toStdString();
    EXPECT_FALSE(QFile::exists(pdf));
}

TEST_F(BatchMergeTest, UnknownFieldsEmptyDataAndFieldsWithoutDataAreRefusedByName)
{
    WriteTextDesign(design, QStringLiteral("{{Name}} {{Street}}"));
    const QString data = WriteTestFile(folder, QStringLiteral("people.csv"), People(3));
    const QString empty = WriteTestFile(folder, QStringLiteral("empty.csv"), "Name,Street\n");
    const QString broken = WriteTestFile(folder, QStringLiteral("broken.csv"), "Name\n\"Ada\n");
    const QString streets = WriteTestFile(folder, QStringLiteral("streets.csv"), "Name,Street\nA,B\nC,D\nE,F\n");
    // Each row pairs arguments the tool refuses with status 1, in print and preview alike, with
    // text the error must contain.
    const struct {
        QStringList arguments;
        QString named;
    } refused[] = {
        {{QStringLiteral("--merge"), data}, QStringLiteral("{{Street}}")},
        {{QStringLiteral("--merge"), empty}, QStringLiteral("no records")},
        {{QStringLiteral("--merge"), broken}, QStringLiteral("line 2")},
        {{}, QStringLiteral("{{Name}}, {{Street}}")},
        {{QStringLiteral("--merge"), streets, QStringLiteral("--records"), QStringLiteral("2-4")},
         QStringLiteral("from 1 to 3")},
        {{QStringLiteral("--merge"), streets, QStringLiteral("--copies-column"), QStringLiteral("Qty")},
         QStringLiteral("no column \"Qty\"")},
    };
    // The rows: a field missing from the data, a file with only a header, an unclosed quote
    // reported by line, fields with no data named together, records past the third, and a copies
    // column the data lacks.
    for (const auto& row : refused) {
        const BatchRun print = RunBatch(QStringList{QStringLiteral("print"), design, QStringLiteral("--pdf"), pdf}
                                        + row.arguments);
        EXPECT_EQ(print.status, 1) << row.named.toStdString();
        EXPECT_TRUE(print.err.contains(row.named)) << print.err.toStdString();
        EXPECT_FALSE(QFile::exists(pdf)) << "nothing is printed";
        const BatchRun preview = RunBatch(QStringList{QStringLiteral("preview"), design, QStringLiteral("--png"),
                                                      folder.filePath(QStringLiteral("pages"))}
                                          + row.arguments);
        EXPECT_EQ(preview.status, 1) << row.named.toStdString();
        EXPECT_TRUE(preview.err.contains(row.named)) << preview.err.toStdString();
    }
    // Combinations refused as wrong use, with status 2 and a usage message: sheets with data, the
    // separator "pipe", a separator or records with no data, a bad range, zero copies, and both
    // copies options together.
    const QStringList wrong[] = {
        {QStringLiteral("--sheets"), QStringLiteral("2"), QStringLiteral("--merge"), data}, // the records decide
        {QStringLiteral("--merge"), data, QStringLiteral("--separator"), QStringLiteral("pipe")},
        {QStringLiteral("--separator"), QStringLiteral("tab")}, // without data
        {QStringLiteral("--records"), QStringLiteral("2-3")},   // without data
        {QStringLiteral("--merge"), data, QStringLiteral("--records"), QStringLiteral("3-x")},
        {QStringLiteral("--merge"), data, QStringLiteral("--copies"), QStringLiteral("0")},
        {QStringLiteral("--merge"), data, QStringLiteral("--copies"), QStringLiteral("2"),
         QStringLiteral("--copies-column"), QStringLiteral("City")},
    };
    for (const QStringList& arguments : wrong) {
        const BatchRun run = RunBatch(QStringList{QStringLiteral("print"), design, QStringLiteral("--pdf"), pdf}
                                      + arguments);
        EXPECT_EQ(run.status, 2) << arguments.join(QLatin1Char(' ')).toStdString();
        EXPECT_TRUE(run.err.contains(QStringLiteral("usage:"))) << run.err.toStdString();
    }
}

TEST_F(BatchMergeTest, APreviewShowsEverySheetOfRecordsReadWithTheChosenSeparator)
{
    WriteTextDesign(design, QStringLiteral("{{Name}}"));
    // One column, so the header cannot tell the separator, and a comma inside a name.
    QByteArray csv = "Name\nLovelace, Ada\n";
    // Records 2 to 40 follow the first, 40 records in all.
    for (int number = 2; number <= 40; ++number)
        csv += "Person " + QByteArray::number(number) + "\n";
    const QString data = WriteTestFile(folder, QStringLiteral("people.txt"), csv);
    const QString pages = folder.filePath(QStringLiteral("pages"));
    const QStringList preview = {QStringLiteral("preview"), design, QStringLiteral("--png"), pages,
                                 QStringLiteral("--merge"), data};
    // Left to detect the separator, the run is refused naming Record 1, the one holding the comma.
    const BatchRun detected = RunBatch(preview);
    EXPECT_EQ(detected.status, 1);
    EXPECT_TRUE(detected.err.contains(QStringLiteral("Record 1"))) << detected.err.toStdString();
    // With tab as separator each line is one field: 40 records fill 30 positions and then 10, two
    // sheets written as two PNG files.
    const BatchRun run = RunBatch(preview + QStringList{QStringLiteral("--separator"), QStringLiteral("tab")});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    EXPECT_EQ(run.out,
              QStringLiteral("%1/page-1.png\n%1/page-2.png\nPreviewed records 1 to 40 of 40 on 2 sheets\n").arg(pages));
}
