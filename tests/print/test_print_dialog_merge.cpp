/*
 * Tests how the print dialog handles a chosen merge data file: how it reads and describes the
 * file, how the file sets the sheet count, and how it refuses problems before any print or preview
 * starts. Each test builds a design on the panel, writes it to a hand-over file and opens a
 * TLabelPrintPrep on that file. Picking a file goes through RecordingPrompts: ChooseData sets the
 * answer the open prompt returns, then clicks the merge button. Errors, questions, informations
 * and file-dialog titles pile up in the prompts object, and preview pages pile up in `previews`,
 * so each test checks its outcome by counting and matching those lists.
 */
#include <QBuffer>
#include <QByteArray>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <gtest/gtest.h>

#include "merge/MergeData.h"
#include "objects/barcode/Gbarcode.h"
#include "objects/text/Gplabel.h"
#include "platform/ReportFiler.h"
#include "print/Prelpr.h"
#include "support/AnswerModal.h"
#include "support/PanelFixture.h"
#include "support/RecordedText.h"
#include "support/RecordingPrompts.h"
#include "support/WrittenFile.h"

namespace {

// "Name,City" and `count` records "Person 1", "Person 2", ...
QByteArray People(int count)
{
    // The header row is followed by `count` rows, each with City "Town", so People(3) ends at
    // "Person 3" and People(0) is the header alone.
    QByteArray csv = "Name,City\n";
    for (int number = 1; number <= count; ++number)
        csv += "Person " + QByteArray::number(number) + ",Town\n";
    return csv;
}

// The print dialog on the default sheet (3 by 10) holding, from the hand-over file, one text
// label with `caption`.
class MergePrintDialogTest : public PanelTest {
protected:
    // The label goes on the panel and its caption is set before the hand-over file is written,
    // because the dialog only sees the design through ReadDesign of that file.
    void Open(const QString& caption)
    {
        auto* text = new TGPLabel(panel->Owner());
        text->Loaded();
        panel->AddObject(text, platform::TRect::Bounds(10, 10, 200, 30));
        text->SetCaption(caption);
        // The file name is made inside the fixture's temporary folder, so nothing outlives the
        // test.
        const QString handOver = TemporaryPrintFileName(folder.path() + QLatin1Char('/'));
        WriteHandOverFile(*panel, ToWorkingCopy(DefaultLayout()), handOver);
        dialog = std::make_unique<TLabelPrintPrep>(ToWorkingCopy(DefaultLayout()), TPrinterNudges{});
        dialog->ReadDesign(handOver);
        // The preview shower hands over the recorded pages instead of opening a preview window, so
        // a preview leaves one entry in `previews` and a refused preview leaves none.
        dialog->SetPreviewShower([this](const QByteArray& pages) { previews.append(pages); });
        dialog->show();
    }
    // Members are destroyed in reverse order, so `previews` would go before `dialog`; resetting
    // the dialog first keeps the lambda that captures `this` from outliving the list it appends
    // to.
    ~MergePrintDialogTest() override { dialog.reset(); }

    void ChooseData(const QByteArray& csv)
    {
        // The same name is written each time, so a later ChooseData replaces the earlier file at
        // the path the dialog already holds.
        prompts.openAnswer = WriteTestFile(folder, QStringLiteral("people.csv"), csv);
        dialog->MergeDataButton()->click();
    }

    RecordingPrompts prompts;
    std::unique_ptr<TLabelPrintPrep> dialog;
    QList<QByteArray> previews;
};

} // namespace

TEST_F(MergePrintDialogTest, ChosenDataShowsItsRecordsAndColumnsAndTheSheetCountFollowsTheRecords)
{
    Open(QStringLiteral("{{Name}}"));
    // With no data chosen there is nothing to clear, so the no-merge button starts disabled.
    EXPECT_FALSE(dialog->NoMergeButton()->isEnabled());
    ChooseData(People(35));
    // Picking the file asks exactly one file dialog, under the title "Merge data".
    EXPECT_EQ(prompts.fileDialogs, QStringList{QStringLiteral("Merge data")});
    EXPECT_TRUE(dialog->MergeCaption()->text().contains(QStringLiteral("35 records")))
        << dialog->MergeCaption()->text().toStdString();
    EXPECT_TRUE(dialog->MergeCaption()->text().contains(QStringLiteral("Columns: Name, City")));
    // One record gets the singular wording, with the newline right after it.
    ChooseData(People(1));
    EXPECT_TRUE(dialog->MergeCaption()->text().contains(QStringLiteral(": 1 record\n")))
        << dialog->MergeCaption()->text().toStdString();
    ChooseData(People(35));
    EXPECT_FALSE(dialog->NumberOfPagesToPrint()->isEnabled()) << "the records decide the sheets";
    // 35 records over the 30 positions of a 3 by 10 sheet need two sheets: 30 on the first and 5
    // on the second.
    EXPECT_EQ(dialog->NumberOfPagesToPrint()->value(), 2);

    dialog->SelectnoneClick();
    // Clicking just inside the first label rectangle, after clearing the selection, leaves
    // position 1 as the only chosen position.
    QTest::mouseClick(dialog->PaintBox1(), Qt::LeftButton, {},
                      QPoint(dialog->LabelRects()[0].Left + 2, dialog->LabelRects()[0].Top + 2));
    EXPECT_EQ(dialog->NumberOfPagesToPrint()->value(), 35) << "one chosen position: a sheet per record";

    prompts.openAnswer = WriteTestFile(folder, QStringLiteral("broken.csv"), "Name\n\"Ada\n");
    dialog->MergeDataButton()->click();
    ASSERT_EQ(prompts.errors.size(), 1);
    EXPECT_TRUE(prompts.errors[0].contains(QStringLiteral("line 2"))) << prompts.errors[0].toStdString();
    EXPECT_EQ(dialog->MergeData()->RecordCount(), 35) << "a file that cannot be read leaves the choice as it was";

    // Clearing the merge drops the data and hands the sheet count back to the user.
    dialog->NoMergeButton()->click();
    EXPECT_EQ(dialog->MergeData(), nullptr);
    EXPECT_TRUE(dialog->NumberOfPagesToPrint()->isEnabled());
    EXPECT_TRUE(dialog->MergeCaption()->text().startsWith(QStringLiteral("No merge")));
}

TEST_F(MergePrintDialogTest, AChosenSeparatorReadsWhatDetectionCannotTell)
{
    Open(QStringLiteral("{{Name}}"));
    // One column: detection takes the comma, which splits the record in two.
    ChooseData("Name\nLovelace, Ada\n");
    ASSERT_EQ(prompts.errors.size(), 1);
    EXPECT_TRUE(prompts.errors[0].contains(QStringLiteral("more than the 1 columns")))
        << prompts.errors[0].toStdString();
    EXPECT_EQ(dialog->MergeData(), nullptr);

    // Picking the semicolon and clicking the button again reads the same file anew, and the comma
    // in the value now stays inside the one field.
    dialog->SeparatorCombo()->setCurrentIndex(int(merge::TSeparator::Semicolon));
    dialog->MergeDataButton()->click();
    ASSERT_NE(dialog->MergeData(), nullptr);
    ASSERT_EQ(dialog->MergeData()->RecordCount(), 1);
    EXPECT_EQ(dialog->MergeData()->Fields(0), QStringList{QStringLiteral("Lovelace, Ada")});

    // setCurrentIndex from code does not emit QComboBox::activated, so the signal is emitted by
    // hand to make the dialog re-read the file as a user's pick would.
    dialog->SeparatorCombo()->setCurrentIndex(int(merge::TSeparator::Comma));
    emit dialog->SeparatorCombo()->activated(int(merge::TSeparator::Comma));
    EXPECT_EQ(prompts.errors.size(), 2) << "read again with the comma, the file is refused";
    EXPECT_EQ(dialog->MergeData()->Fields(0).front(), QStringLiteral("Lovelace, Ada")) << "and the data stays";
}

TEST_F(MergePrintDialogTest, UnknownFieldsAreRefusedByNameBeforeAnythingPrints)
{
    // The caption uses three merge fields. With no data file, the error lists the two named ones
    // together.
    Open(QStringLiteral("{{Name}} {{Street}} {{#}}"));
    dialog->PrintNow()->click();
    ASSERT_EQ(prompts.errors.size(), 1);
    EXPECT_TRUE(prompts.errors[0].contains(QStringLiteral("{{Name}}, {{Street}}"))) << prompts.errors[0].toStdString();
    EXPECT_TRUE(prompts.errors[0].contains(QStringLiteral("no data file")));

    // The data has Name and City, so only {{Street}} is unknown. Print and preview each refuse,
    // which gives errors 2 and 3.
    ChooseData(People(3));
    dialog->PrintNow()->click();
    dialog->Previewbutton()->click();
    ASSERT_EQ(prompts.errors.size(), 3);
    for (const QString& error : prompts.errors.mid(1)) {
        EXPECT_TRUE(error.contains(QStringLiteral("{{Street}}"))) << error.toStdString();
        EXPECT_FALSE(error.contains(QStringLiteral("{{Name}}"))) << error.toStdString();
        EXPECT_TRUE(error.contains(QStringLiteral("Name, City"))) << "the columns there are";
    }
    // No save dialog was asked for after "Merge data", so the refusal came before a PDF target was
    // chosen.
    EXPECT_EQ(prompts.fileDialogs, QStringList{QStringLiteral("Merge data")}) << "no PDF file is asked for";
    EXPECT_TRUE(previews.isEmpty());

    // A header with no rows passes the field check because Name is a column, but it is refused for
    // having no records.
    ChooseData("Name,Street\n");
    dialog->Previewbutton()->click();
    ASSERT_EQ(prompts.errors.size(), 4);
    EXPECT_TRUE(prompts.errors.last().contains(QStringLiteral("no records"))) << prompts.errors.last().toStdString();
}

// A record a barcode cannot hold is found before anything prints or previews, by its number.
TEST_F(MergePrintDialogTest, ARecordABarcodeCannotHoldIsRefusedBeforeAnythingPrints)
{
    // The barcode goes on the panel before Open, so it is part of the hand-over file the dialog
    // reads.
    auto* barcode = new TGBarcode(panel->Owner());
    barcode->Loaded();
    panel->AddObject(barcode, platform::TRect::Bounds(10, 45, 200, 45));
    barcode->SetSymbology(barcode::bcEAN13);
    barcode->SetData(QStringLiteral("{{SKU}}"));
    Open(QStringLiteral("{{SKU}}"));
    // Only the second record is refused, and both the print error and the preview error name it by
    // its number.
    ChooseData("SKU\n590123412345\n5901234123458\n");
    dialog->PrintNow()->click();
    dialog->Previewbutton()->click();
    ASSERT_EQ(prompts.errors.size(), 2);
    for (const QString& error : prompts.errors)
        EXPECT_TRUE(error.startsWith(QStringLiteral("The data of record 2 cannot be shown"))) << error.toStdString();
    EXPECT_EQ(prompts.fileDialogs, QStringList{QStringLiteral("Merge data")}) << "no PDF file is asked for";
    EXPECT_TRUE(previews.isEmpty());
}

// Each record's barcode is judged at the target's resolution before anything runs: modules
// narrower than scanners read are a question the user may say no to, a record with no room for a
// dot per module (here at the preview's 300 dpi) is refused.
TEST_F(MergePrintDialogTest, ABarcodeTooNarrowForItsScannersIsAskedAboutAndOneTooSmallToDrawIsRefused)
{
    auto* barcode = new TGBarcode(panel->Owner());
    barcode->Loaded();
    // The barcode box is narrow, 60 wide, so a long value squeezes its modules.
    panel->AddObject(barcode, platform::TRect::Bounds(10, 45, 60, 40));
    barcode->SetData(QStringLiteral("{{SKU}}"));
    Open(QStringLiteral("{{SKU}}"));
    // The short first record fits, while the long second one is the record both checks report.
    ChooseData("SKU\n12\nTESSALY-0123456789-ABCDEFGHIJKLMNOPQ\n");
    // The last printer entry is the PDF target here, which the assertion below confirms.
    dialog->PrinterCombo()->setCurrentIndex(dialog->PrinterCombo()->count() - 1);
    // The click handler is called directly, so the dialog acts on the new index without relying on
    // a combo signal.
    dialog->PrinterComboClick(dialog->PrinterCombo()->currentIndex());
    ASSERT_TRUE(dialog->PdfChosen());

    // Answering no to the scanner question must end the print before any save dialog opens.
    prompts.answerYes = false;
    dialog->PrintNow()->click();
    ASSERT_EQ(prompts.questions.size(), 1);
    EXPECT_TRUE(prompts.questions[0].startsWith(
        QStringLiteral("Print check|On record 2, the Code 128 barcode prints with modules of 0.02 mm, narrower than "
                       "the 0.19 mm its scanners are made to read, so it may not scan (record 2).")))
        << prompts.questions[0].toStdString();
    EXPECT_TRUE(prompts.questions[0].endsWith(QStringLiteral("Print anyway?")));
    EXPECT_EQ(prompts.fileDialogs, QStringList{QStringLiteral("Merge data")}) << "no was answered: nothing printed";

    prompts.answerYes = true;
    prompts.saveAnswer = folder.filePath(QStringLiteral("codes.pdf"));
    // The status window opens modally during the print; AnswerModal gets the click on its button
    // and the Finished() check, so the run can close its window and control returns to the test.
    AnswerModal<TLabelPrinter>([](TLabelPrinter* status) { status->CancelButton()->click(); },
                               [](TLabelPrinter* status) { return status->Finished(); });
    dialog->PrintNow()->click();
    // The module-width question is asked again on this print, and the yes answer lets it write the
    // PDF.
    EXPECT_EQ(prompts.questions.size(), 2);
    EXPECT_TRUE(QFile::exists(prompts.saveAnswer)) << "yes prints";

    // The preview has no question to answer: at 300 dpi record 2 has no dot per module, so it is
    // refused outright.
    dialog->Previewbutton()->click();
    ASSERT_EQ(prompts.errors.size(), 1);
    EXPECT_TRUE(prompts.errors[0].startsWith(QStringLiteral(
        "The data of record 2 cannot be shown as the design asks: the Code 128 barcode is too small to print at 300 "
        "dpi")))
        << prompts.errors[0].toStdString();
    EXPECT_TRUE(previews.isEmpty());
}

// The data file is read again when the print starts: records added since it was chosen print,
// and the dialog says the file changed; an unchanged file says nothing.
TEST_F(MergePrintDialogTest, APrintTakesTheDataFileAsItIsNowAndSaysItChanged)
{
    Open(QStringLiteral("{{Name}}"));
    ChooseData(People(3));
    AnswerModal<TLabelPrinter>([](TLabelPrinter* status) { status->CancelButton()->click(); },
                               [](TLabelPrinter* status) { return status->Finished(); });
    dialog->Previewbutton()->click();
    ASSERT_EQ(previews.size(), 1);
    EXPECT_TRUE(prompts.informations.isEmpty()) << prompts.informations.join(QLatin1Char('|')).toStdString();
    // Only three records were chosen, so the fourth person is not on the first preview.
    EXPECT_FALSE(RecordedText(previews[0], QStringLiteral("Person 4")));

    // The file is rewritten with five records at the path the dialog already holds; the next
    // preview reads it again.
    WriteTestFile(folder, QStringLiteral("people.csv"), People(5));
    AnswerModal<TLabelPrinter>([](TLabelPrinter* status) { status->CancelButton()->click(); },
                               [](TLabelPrinter* status) { return status->Finished(); });
    dialog->Previewbutton()->click();
    ASSERT_EQ(previews.size(), 2);
    EXPECT_TRUE(RecordedText(previews[1], QStringLiteral("Person 5"))) << "the records added since print";
    ASSERT_EQ(prompts.informations.size(), 1);
    EXPECT_TRUE(prompts.informations[0].contains(QStringLiteral("has changed since it was chosen")))
        << prompts.informations[0].toStdString();
    // The caption follows the re-read file, not the count it had when the file was chosen.
    EXPECT_TRUE(dialog->MergeCaption()->text().contains(QStringLiteral("5 records")));
}

// The preview of a merge records every sheet of the chosen records, which the preview window
// pages through; the sheet count follows the range.
TEST_F(MergePrintDialogTest, APreviewShowsEverySheetOfTheChosenRecordsAndReportsTextThatDoesNotFit)
{
    Open(QStringLiteral("{{Name}}"));
    QByteArray csv = People(40);
    // Record 7 is given a name too long for the label, to make the text-does-not-fit report.
    csv.replace("Person 7,", "Person 7 with a name far too long for the label it is printed on,");
    ChooseData(csv);
    // The last record defaults to the record count, 40.
    EXPECT_EQ(dialog->LastRecord()->value(), 40);
    dialog->FirstRecord()->setValue(5);
    QTest::keyClick(dialog->LastRecord(), Qt::Key_Down); // 39
    QTest::keyClick(dialog->LastRecord(), Qt::Key_Down);
    QTest::keyClick(dialog->LastRecord(), Qt::Key_Down);
    // Records 5 through 36 are 32 records; on 30 positions a sheet that makes two sheets.
    QTest::keyClick(dialog->LastRecord(), Qt::Key_Down); // 36: 32 records
    EXPECT_EQ(dialog->NumberOfPagesToPrint()->value(), 2) << "the sheet count follows the chosen records";
    EXPECT_TRUE(dialog->MergeCaption()->text().endsWith(QStringLiteral("32 labels to print")))
        << dialog->MergeCaption()->text().toStdString();
    AnswerModal<TLabelPrinter>([](TLabelPrinter* status) { status->CancelButton()->click(); },
                               [](TLabelPrinter* status) { return status->Finished(); });
    dialog->Previewbutton()->click();
    ASSERT_EQ(previews.size(), 1);
    // The recorded pages are read back as a device, to count sheets apart from the text search.
    QBuffer recorded(&previews[0]);
    ASSERT_TRUE(recorded.open(QIODevice::ReadOnly));
    EXPECT_EQ(platform::ReadRecordedPages(recorded).size(), 2) << "every sheet of the merge";
    // Records before the first chosen one are not printed.
    EXPECT_FALSE(RecordedText(previews[0], QStringLiteral("Person 4,")));
    EXPECT_TRUE(RecordedText(previews[0], QStringLiteral("Person 5")));
    EXPECT_TRUE(RecordedText(previews[0], QStringLiteral("Person 36")));
    EXPECT_FALSE(RecordedText(previews[0], QStringLiteral("Person 37")));
    EXPECT_FALSE(RecordedText(previews[0], QStringLiteral("{{Name}}")));
    ASSERT_EQ(prompts.informations.size(), 1);
    // Only record 7 is in range and too long, so the report counts one label and names its record.
    EXPECT_TRUE(prompts.informations[0].contains(QStringLiteral("1 label had merged text that does not fit")))
        << prompts.informations[0].toStdString();
    EXPECT_TRUE(prompts.informations[0].contains(QStringLiteral("(record 7)")));
}

// Copies: a number for every record, or a column giving each record's own; a record's labels
// follow each other, and a column value that is no count is refused with its record.
TEST_F(MergePrintDialogTest, EachRecordPrintsItsCopiesOneAfterAnother)
{
    // The angle brackets make "<Ada>" appear only where a label printed that record, so counting
    // it counts labels.
    Open(QStringLiteral("<{{Name}}>"));
    ChooseData("Name,Qty\nAda,2\nBob,0\nCy,3\n");
    // Each preview needs the modal status window answered, and takeLast empties `previews` so the
    // next call sees only its own pages. An empty result means the preview was refused.
    const auto preview = [this] {
        AnswerModal<TLabelPrinter>([](TLabelPrinter* status) { status->CancelButton()->click(); },
                                   [](TLabelPrinter* status) { return status->Finished(); });
        dialog->Previewbutton()->click();
        return previews.isEmpty() ? QByteArray() : previews.takeLast();
    };
    // The recorded text is searched as UTF-16 with the high byte first, so "A" becomes the bytes
    // 0x00 0x41.
    const auto count = [](const QByteArray& pages, const char* name) {
        QByteArray utf16;
        for (const QChar c : QString::fromLatin1(name))
            utf16 += QByteArray(1, char(c.unicode() >> 8)) + char(c.unicode() & 0xFF);
        return pages.count(utf16);
    };
    // Two copies of each of the three records make 6 labels, Bob included, although his Qty is 0.
    dialog->CopiesPerRecord()->setValue(2);
    const QByteArray twice = preview();
    EXPECT_EQ(count(twice, "<Ada>"), 2);
    EXPECT_EQ(count(twice, "<Bob>"), 2);
    EXPECT_TRUE(dialog->MergeCaption()->text().endsWith(QStringLiteral("6 labels to print")));

    // Choosing the Qty column gives each record its own count (Ada 2, Bob 0, Cy 3) and disables
    // the fixed number.
    dialog->CopiesColumn()->setCurrentIndex(dialog->CopiesColumn()->findText(QStringLiteral("Qty")));
    EXPECT_FALSE(dialog->CopiesPerRecord()->isEnabled());
    const QByteArray fromColumn = preview();
    EXPECT_EQ(count(fromColumn, "<Ada>"), 2);
    EXPECT_EQ(count(fromColumn, "<Bob>"), 0);
    EXPECT_EQ(count(fromColumn, "<Cy>"), 3);

    // The file is read again when the preview starts, so "many" in record 2 is refused even though
    // the file looked fine when chosen.
    WriteTestFile(folder, QStringLiteral("people.csv"), "Name,Qty\nAda,2\nBob,many\n");
    dialog->Previewbutton()->click(); // refused before any status window opens
    EXPECT_TRUE(previews.isEmpty());
    ASSERT_FALSE(prompts.errors.isEmpty());
    EXPECT_EQ(prompts.errors.last(),
              QStringLiteral("Record 2 holds \"many\" in the copies column \"Qty\": the copies "
                             "must be a number from 0 to 999."));
}
