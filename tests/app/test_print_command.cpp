/*
 * Drives the main window's Print/Preview command from start to finish. Answers for the modal
 * dialogs it opens are registered with AnswerModal before the command runs, because each dialog
 * blocks until it closes, and RecordingPrompts collects the messages and answers the file prompts.
 * The fixture points the writable folder at a temporary directory and reports a printer as
 * available, so prints can go into PDF files there. Results are checked by rendering the PDF, by
 * comparing the preview window with the batch tool's preview, or by asking CUPS through lpstat.
 * Tests that need a CUPS queue or a PDF renderer skip when the machine has none.
 */
#include <QApplication>
#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPrinterInfo>
#include <QProcess>
#include <QPushButton>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "app/Main.h"
#include "app/Preferences.h"
#include "objects/graphic/Glshapes.h"
#include "objects/text/Gplabel.h"
#include "platform/FilePreview.h"
#include "platform/ProgramFolder.h"
#include "platform/ReportPrinter.h"
#include "print/Prelpr.h"
#include "print/Prevue.h"
#include "print/Printft.h"
#include "print/Printlbl.h"
#include "support/AnswerModal.h"
#include "support/BatchRun.h"
#include "support/PrintedSheet.h"
#include "support/RecordingPrompts.h"
#include "support/RenderedPdf.h"
#include "support/StoredNudges.h"
#include "surface/Gqzpanel32.h"

using namespace platform;

namespace {

class PrintCommandTest : public ::testing::Test {
protected:
    // The tests print into PDF files; whether the machine has a default printer is answered for
    // them, so that a stopped print system does not add its message.
    PrintCommandTest()
    {
        SetPrinterAvailableForTesting(true);
        setWritableFolderOverride(folder.path() + QLatin1Char('/'));
        // The window is built only after both overrides are in place, so it starts under them.
        window = std::make_unique<TQZMainScreen>();
        window->FirstActivation();
    }
    ~PrintCommandTest() override
    {
        // The window is destroyed first, while the folder override still names the temporary
        // directory. Both overrides are then cleared so the next test starts without them.
        window.reset();
        setWritableFolderOverride(QString());
        SetPrinterAvailableForTesting(std::nullopt);
    }

    // Declared before window, so the directory outlives it. prompts keeps the information messages
    // shown, the answer given to save prompts and the captions of file dialogs opened.
    QTemporaryDir folder;
    RecordingPrompts prompts;
    std::unique_ptr<TQZMainScreen> window;
};

} // namespace

// Print/Preview that cannot hand the design over to the print dialog says so, and why.
TEST_F(PrintCommandTest, AFailureBeforeTheDialogOpensIsShownWithItsReason)
{
    // The override names a folder where the hand-over file QZ0.TMP cannot be created, so the
    // command fails before its dialog and must report that path.
    setWritableFolderOverride(QStringLiteral("/proc/tessaly-nowhere/"));
    window->PrintOrPreview();
    ASSERT_EQ(prompts.informations.size(), 1);
    EXPECT_TRUE(prompts.informations[0].startsWith(PrintPreviewErrorText()));
    EXPECT_TRUE(prompts.informations[0].contains(QStringLiteral("/proc/tessaly-nowhere/QZ0.TMP")))
        << prompts.informations[0].toStdString();
}

// A text label and a black box on the default sheet, printed from the main window into a PDF
// file: every one of the 30 positions of Avery 5160 carries the box, moved by the stored nudges.
TEST_F(PrintCommandTest, PrintOrPreviewPrintsTheWholeSheetIntoAPdfFile)
{
    ASSERT_TRUE(window->PrinterAvailableForPrinting()) << "a PDF file can always be printed into";
    // Nudges are in 32nds of an inch, top first and then left. {4, -2} moves every label 4/32 inch
    // down and 2/32 inch left, and the expected positions below add this in.
    ASSERT_TRUE(StoreNudges({4, -2, 0, 0}));
    window->LoadPreferences();
    TGTessalyPanel32* panel = window->LabelPanel();
    auto* text = new TGPLabel(window.get());
    text->Loaded();
    text->SetCaption(QStringLiteral("Tessaly"));
    panel->AddObject(text, TRect::Bounds(120, 40, 100, 30));
    auto* box = new TGLabelShapes(window.get());
    box->Loaded();
    box->Brush()->SetColor(clBlack);
    box->Pen()->SetStyle(PenStyle::psClear);
    panel->AddObject(box, TRect::Bounds(24, 12, 48, 24));
    window->ZoomIn(); // the hand-over returns to 100 % for the moment
    // An empty clipboard file is created so the test can show that printing leaves it in place.
    QFile clipboard(panel->ClipboardFile());
    ASSERT_TRUE(clipboard.open(QIODevice::WriteOnly));
    clipboard.close();

    const QString pdf = folder.filePath(QStringLiteral("labels.pdf"));
    prompts.saveAnswer = pdf;
    QString finalStatus;
    // The last entry of the printer box is the PDF file choice. Clicking Print Now with it opens
    // the status window answered below, whose answer waits for Finished before reading the final
    // status.
    AnswerModal<TLabelPrintPrep>([](TLabelPrintPrep* dialog) {
        dialog->PrinterCombo()->setCurrentIndex(dialog->PrinterCombo()->count() - 1);
        dialog->PrinterComboClick(dialog->PrinterCombo()->currentIndex());
        dialog->PrintNow()->click();
        dialog->reject();
    });
    AnswerModal<TLabelPrinter>(
        [&finalStatus](TLabelPrinter* status) {
            finalStatus = status->RStatusLabel()->text();
            status->CancelButton()->click();
        },
        [](TLabelPrinter* status) { return status->Finished(); });
    window->PrintOrPreview();

    EXPECT_EQ(finalStatus, QStringLiteral("Label Print Completed!"));
    EXPECT_TRUE(prompts.informations.isEmpty()) << prompts.informations.join(QLatin1Char('|')).toStdString();
    // 110% shows that the zoom set before the command comes back afterwards, and both labels are
    // still on the panel.
    EXPECT_EQ(window->ZoomCaption(), QStringLiteral("110%"));
    EXPECT_EQ(panel->LabelObjects().size(), 2);
    EXPECT_TRUE(QDir(folder.path()).entryList({QStringLiteral("QZ*.TMP")}).isEmpty()) << "the hand-over file goes";
    EXPECT_TRUE(QFile::exists(panel->ClipboardFile())) << "printing leaves the user's clipboard alone";

    constexpr int dpi = 200;
    QString whyNot;
    const QImage page = RenderFirstPdfPage(pdf, dpi, &whyNot);
    if (page.isNull())
        GTEST_SKIP() << whyNot.toStdString();
    for (int position = 1; position <= 30; ++position) {
        // Positions are numbered across 3 columns and down 10 rows: position 4 is column 0, row 1.
        const int column = (position - 1) % 3;
        const int row = (position - 1) / 3;
        // The box sits 24 by 12 units into the label, which is 0.25 by 0.125 inch. Adding the
        // sheet margin, the column and row steps and the nudges puts position 1 at (0.3755, 0.75)
        // inch, which is (75.1, 150) pixels at 200 dpi.
        const QPointF inches(0.188 - 2 / 32.0 + column * 2.765 + 0.25, 0.5 + 4 / 32.0 + row * 1.01 + 0.125);
        // DarkBoxCorner is given the expected corner and the box's size of half by a quarter inch
        // in pixels. The corner it finds must lie within one pixel of the expected one.
        const QPoint found = DarkBoxCorner(page, inches * dpi, QSizeF(0.5, 0.25) * dpi);
        EXPECT_NEAR(found.x(), inches.x() * dpi, 1) << "position " << position;
        EXPECT_NEAR(found.y(), inches.y() * dpi, 1) << "position " << position;
    }
}

namespace {

// The highest job number CUPS has taken for `queue`, finished or not; 0 without lpstat or jobs.
int LastCupsJob(const QString& queue)
{
    const QString lpstat = QStandardPaths::findExecutable(QStringLiteral("lpstat"));
    if (lpstat.isEmpty())
        return 0;
    QProcess process;
    // "-W all" also lists completed jobs, so a job CUPS has already finished still counts.
    process.start(lpstat, {QStringLiteral("-W"), QStringLiteral("all"), QStringLiteral("-o"), queue});
    process.waitForFinished(10000);
    int last = 0;
    const QString prefix = queue + QLatin1Char('-');
    // A job line starts with the queue name, a dash and a number, such as "PDF-17 user ...", from
    // which 17 is taken. A number that does not parse gives 0 and leaves the maximum unchanged.
    for (const QString& line : QString::fromLocal8Bit(process.readAllStandardOutput()).split(QLatin1Char('\n'))) {
        if (line.startsWith(prefix))
            last = std::max(last, line.mid(prefix.size()).section(QLatin1Char(' '), 0, 0).toInt());
    }
    return last;
}

} // namespace

// Print into a PDF file, then choose the queue in the same dialog and print again: the second run
// goes to the queue and leaves the file alone, and the dialog opened again still shows the queue.
TEST_F(PrintCommandTest, AQueueChosenAfterAPdfFileGetsTheNextRunAndStaysChosen)
{
    const QString queue = QStringLiteral("PDF");
    const int queueIndex = int(TReportPrinter::Printers().indexOf(queue));
    if (queueIndex < 0)
        GTEST_SKIP() << "No CUPS queue named PDF: the CUPS daemon is not running here or has no cups-pdf "
                        "queue (scripts/start-cups.sh starts it and creates the queue)";
    const QString pdf = folder.filePath(QStringLiteral("a.pdf"));
    const QByteArray marker("the first print, looked at");
    prompts.saveAnswer = pdf;
    QList<PrintOutput> runs;
    QStringList finalStatuses;
    const auto answerStatus = [&] {
        AnswerModal<TLabelPrinter>(
            [&](TLabelPrinter* status) {
                runs.append(status->LabelReportPrinter().Output());
                finalStatuses.append(status->RStatusLabel()->text());
                status->CancelButton()->click();
            },
            [](TLabelPrinter* status) { return status->Finished(); });
    };
    const auto choose = [](TLabelPrintPrep* dialog, int index) {
        dialog->PrinterCombo()->setCurrentIndex(index);
        dialog->PrinterComboClick(index);
    };
    // This is the highest job number before the test; a higher one afterwards shows the second run
    // reached the queue.
    const int jobsBefore = LastCupsJob(queue);
    // Both runs happen within one opening of the dialog. The status answer is registered before
    // each Print Now click, because that click opens the modal status window. Between the runs,
    // the PDF file is overwritten with the marker, so any later write into it would show.
    AnswerModal<TLabelPrintPrep>([&](TLabelPrintPrep* dialog) {
        choose(dialog, dialog->PrinterCombo()->count() - 1);
        answerStatus();
        dialog->PrintNow()->click();
        QFile file(pdf);
        if (file.open(QIODevice::WriteOnly))
            file.write(marker);
        file.close();
        choose(dialog, queueIndex);
        answerStatus();
        dialog->PrintNow()->click();
        dialog->reject();
    });
    window->PrintOrPreview();

    EXPECT_EQ(finalStatuses, QStringList(2, QStringLiteral("Label Print Completed!")));
    // PrintOutput holds a printer name and a file name, with one of them empty. The first run
    // named only the file; the second named only the queue.
    EXPECT_EQ(runs, (QList<PrintOutput>{{QString(), pdf}, {queue, QString()}}));
    EXPECT_TRUE(prompts.informations.isEmpty()) << prompts.informations.join(QLatin1Char('|')).toStdString();
    QFile file(pdf);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), marker) << "the queue's run must not write into the earlier file";
    if (!QStandardPaths::findExecutable(QStringLiteral("lpstat")).isEmpty()) {
        EXPECT_GT(LastCupsJob(queue), jobsBefore) << "the run reached CUPS";
    }

    QString shown;
    PrintOutput kept;
    AnswerModal<TLabelPrintPrep>([&](TLabelPrintPrep* dialog) {
        shown = dialog->PrinterCombo()->currentText();
        kept = dialog->ReportPrinter1().Output();
        dialog->reject();
    });
    window->PrintOrPreview();
    EXPECT_EQ(shown, queue);
    EXPECT_EQ(kept, (PrintOutput{queue, QString()}));
}

namespace {

// What the printer box shows for `output`: the queue's name, or the PDF file entry.
QString ShownFor(const PrintOutput& output)
{
    return output.ToFile() ? TLabelPrintPrep::PdfChoiceCaption() : output.PrinterName;
}

// Returns true only when lpadmin is found, finishes within 20 seconds, exits normally and returns
// code 0.
bool RunLpadmin(const QStringList& arguments)
{
    const QString lpadmin = QStandardPaths::findExecutable(QStringLiteral("lpadmin"));
    if (lpadmin.isEmpty())
        return false;
    QProcess process;
    process.start(lpadmin, arguments);
    return process.waitForFinished(20000) && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

} // namespace

// Reopened after a print into a PDF file, the dialog shows the PDF file entry (not the default
// queue), and printing asks for the file's name again instead of overwriting it silently.
TEST_F(PrintCommandTest, TheReopenedDialogShowsThePdfFileAndAsksBeforeWritingIt)
{
    if (TReportPrinter::Printers().isEmpty())
        GTEST_SKIP() << "No CUPS queue: with no queue the PDF file is the only entry";
    const QString pdf = folder.filePath(QStringLiteral("e.pdf"));
    prompts.saveAnswer = pdf;
    // The first run prints into the PDF file so that the dialog keeps it as its output. The file's
    // modification time is recorded to show later that it is not written again.
    AnswerModal<TLabelPrintPrep>([&](TLabelPrintPrep* dialog) {
        const int pdfEntry = dialog->PrinterCombo()->count() - 1;
        dialog->PrinterCombo()->setCurrentIndex(pdfEntry);
        dialog->PrinterComboClick(pdfEntry);
        AnswerModal<TLabelPrinter>([](TLabelPrinter* status) { status->CancelButton()->click(); },
                                   [](TLabelPrinter* status) { return status->Finished(); });
        dialog->PrintNow()->click();
        dialog->reject();
    });
    window->PrintOrPreview();
    ASSERT_TRUE(QFile::exists(pdf));
    const QDateTime written = QFileInfo(pdf).lastModified();

    QString shown;
    PrintOutput kept;
    prompts.fileDialogs.clear();
    prompts.saveAnswer.clear(); // the PDF name dialog is cancelled
    // Three pages are asked for, but with the name prompt cancelled the file keeps its time stamp.
    // The prompt opens once, under the PDF entry's caption.
    AnswerModal<TLabelPrintPrep>([&](TLabelPrintPrep* dialog) {
        shown = dialog->PrinterCombo()->currentText();
        kept = dialog->ReportPrinter1().Output();
        dialog->NumberOfPagesToPrint()->setValue(3);
        dialog->PrintNow()->click();
        dialog->reject();
    });
    window->PrintOrPreview();
    EXPECT_EQ(shown, TLabelPrintPrep::PdfChoiceCaption());
    EXPECT_EQ(kept, (PrintOutput{QString(), pdf}));
    EXPECT_EQ(prompts.fileDialogs, QStringList{TLabelPrintPrep::PdfChoiceCaption()});
    EXPECT_EQ(QFileInfo(pdf).lastModified(), written);
}

// A queue chosen in an earlier run and deleted since gives way to the default queue: the box and
// the run name the same device.
TEST_F(PrintCommandTest, AQueueDeletedSinceTheLastRunGivesWayToTheDefaultQueue)
{
    const QString gone = QStringLiteral("TessalyGoneQueue");
    // The queue uses the cups-pdf backend, so no real device is needed; the test skips where
    // lpadmin cannot add it.
    if (!RunLpadmin({QStringLiteral("-p"), gone, QStringLiteral("-v"), QStringLiteral("cups-pdf:/"),
                     QStringLiteral("-E"), QStringLiteral("-m"), QStringLiteral("lsb/usr/cups-pdf/CUPS-PDF_opt.ppd")}))
        GTEST_SKIP() << "A CUPS queue cannot be added here (no CUPS daemon, cups-pdf or rights)";
    // Removes the queue on every way out of the test, including a failed assertion that ends it
    // before the explicit removal below.
    struct RemoveQueue {
        QString name;
        ~RemoveQueue() { RunLpadmin({QStringLiteral("-x"), name}); }
    } removeQueue{gone};
    // The queue to be deleted must not be the default printer, or the fallback could not be told
    // apart from it.
    ASSERT_NE(QPrinterInfo::defaultPrinterName(), gone);
    AnswerModal<TLabelPrintPrep>([&](TLabelPrintPrep* dialog) {
        const int index = dialog->PrinterCombo()->findText(gone);
        ASSERT_GE(index, 0);
        dialog->PrinterCombo()->setCurrentIndex(index);
        dialog->PrinterComboClick(index);
        dialog->reject();
    });
    window->PrintOrPreview();
    // The main window's printer keeps the chosen queue after the dialog is cancelled. The queue is
    // then deleted while the window still names it.
    ASSERT_EQ(window->ReportPrinter()->Output(), (PrintOutput{gone, QString()}));
    ASSERT_TRUE(RunLpadmin({QStringLiteral("-x"), gone}));

    QString shown;
    PrintOutput used;
    AnswerModal<TLabelPrintPrep>([&](TLabelPrintPrep* dialog) {
        shown = dialog->PrinterCombo()->currentText();
        used = dialog->ReportPrinter1().Output();
        dialog->reject();
    });
    window->PrintOrPreview();
    EXPECT_NE(used.PrinterName, gone);
    EXPECT_EQ(shown, ShownFor(used));
    // Only when a default printer exists can the exact fallback be named. Without one, only the
    // match between the box and the output is checked.
    if (!QPrinterInfo::defaultPrinterName().isEmpty()) {
        EXPECT_EQ(used, (PrintOutput{QPrinterInfo::defaultPrinterName(), QString()}));
    }
}

// Without an installed default printer, Print/Preview says so each time and then opens the dialog,
// which can print into a PDF file.
TEST_F(PrintCommandTest, WithoutADefaultPrinterPrintPreviewSaysSoAndOpensTheDialog)
{
    SetPrinterAvailableForTesting(false);
    QAction* print = nullptr;
    // The Print or Preview item is found through the menu bar, as a user reaches it, and
    // triggering it runs the command.
    for (QAction* menu : window->menuBar()->actions())
        for (QAction* item : menu->menu() ? menu->menu()->actions() : QList<QAction*>())
            if (item->text() == QStringLiteral("&Print or Preview"))
                print = item;
    ASSERT_NE(print, nullptr);
    ASSERT_TRUE(print->isEnabled());
    const QString message = QStringLiteral(
        "No printers and/or no default printer found.\rOutput can go to a PDF file instead.");
    // Messages pile up in prompts across both rounds. Before the second dialog opens, the list
    // holds the message twice, which shows it is given on every use.
    for (int time = 1; time <= 2; ++time) {
        QStringList toldBeforeTheDialog;
        bool opened = false;
        AnswerModal<TLabelPrintPrep>([&](TLabelPrintPrep* dialog) {
            toldBeforeTheDialog = prompts.informations;
            opened = true;
            dialog->reject();
        });
        print->trigger();
        EXPECT_TRUE(opened) << time;
        EXPECT_EQ(toldBeforeTheDialog, QStringList(time, message)) << time;
    }
}

TEST_F(PrintCommandTest, FineTuningStoresTheNudgesOnOkOnly)
{
    // One down-arrow click on the top margin and OK raise the stored top nudge from 1 to 2.
    // Default followed by Cancel then stores nothing.
    ASSERT_TRUE(StoreNudges({1, 2, 3, 4}));
    window->LoadPreferences();
    AnswerModal<TPrintFineTune>([](TPrintFineTune* dialog) {
        dialog->DownArrowClick(TPrintFineTune::TopMargin);
        dialog->OKButton()->click();
    });
    window->PrinterFineTuning();
    EXPECT_EQ(StoredPrinterNudges(), (TPrinterNudges{2, 2, 3, 4}));

    AnswerModal<TPrintFineTune>([](TPrintFineTune* dialog) {
        dialog->DefaultButtonClick();
        dialog->Cancelbutton()->click();
    });
    window->PrinterFineTuning();
    EXPECT_EQ(StoredPrinterNudges(), (TPrinterNudges{2, 2, 3, 4}));
}

// Two text labels, previewed from the main window as a user does it (Print/Preview, Preview):
// the preview window shows their text, in every position of the sheet where the batch tool's
// preview of the same saved design puts it.
TEST_F(PrintCommandTest, ThePreviewWindowShowsTheTextWhereTheBatchPreviewDoes)
{
    TGTessalyPanel32* panel = window->LabelPanel();
    for (const int top : {8, 50}) {
        auto* text = new TGPLabel(window.get());
        text->Loaded();
        panel->AddObject(text, TRect::Bounds(12, top, 150, 30));
        text->SetCaption(QStringLiteral("Preview %1").arg(top));
    }
    const QString design = folder.filePath(QStringLiteral("texts.QZ"));
    prompts.saveAnswer = design;
    // Save As writes the design to the name in saveAnswer; the batch tool previews that file
    // afterwards.
    window->SaveAsCommand();
    ASSERT_TRUE(QFile::exists(design));

    // The preview opens over the active modal widget, so the preview form is itself a modal that
    // AnswerModal can answer.
    window->SetPreviewShower(
        [](const QByteArray& recordedPages) { ShowPreviewWindow(recordedPages, QApplication::activeModalWidget()); });
    QImage paper;
    // Three modals open in turn: the print dialog, where Preview is clicked; the status window;
    // and the preview form. The form's paper area is grabbed in RGB32 to match the batch PNG.
    AnswerModal<TLabelPrintPrep>([](TLabelPrintPrep* dialog) {
        dialog->Previewbutton()->click();
        dialog->reject();
    });
    AnswerModal<TLabelPrinter>([](TLabelPrinter* status) { status->CancelButton()->click(); },
                               [](TLabelPrinter* status) { return status->Finished(); });
    AnswerModal<TPreviewForm>([&paper](TPreviewForm* form) {
        TFilePreview& preview = form->FilePreview1();
        paper = preview.PageControl()->grab(preview.PaperRect()).toImage().convertToFormat(QImage::Format_RGB32);
        form->CloseButton()->click();
    });
    window->PrintOrPreview();
    ASSERT_FALSE(paper.isNull()) << "the preview window opened";

    const QString pages = folder.filePath(QStringLiteral("pages"));
    // The batch tool renders the saved design at 96 dpi, the same scale as the window, which is
    // why both images must be the same size.
    const BatchRun run = RunBatch({QStringLiteral("preview"), design, QStringLiteral("--png"), pages,
                                   QStringLiteral("--dpi"), QStringLiteral("96")});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    const QImage batch = QImage(pages + QStringLiteral("/page-1.png")).convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(paper.size(), batch.size());
    // Avery 5160 at 96 pixels per inch: 3 across, 10 down.
    for (int position = 0; position < 30; ++position) {
        // Each cell is 250 by 96 pixels from a label's corner. Position 5 (index 4, column 1, row
        // 1) starts at (2.938, 1.5) inch, which is pixel (282, 144).
        const QPointF corner(0.188 + (position % 3) * 2.75, 0.5 + (position / 3) * 1.0);
        const QRect cell(QPoint(int(corner.x() * 96), int(corner.y() * 96)), QSize(250, 96));
        // The ink extents in the two images must agree within one pixel on every side.
        const QRect want = InkExtent(batch, cell);
        const QRect got = InkExtent(paper, cell);
        ASSERT_FALSE(want.isEmpty()) << "position " << position + 1;
        ASSERT_FALSE(got.isEmpty()) << "the window shows no text at position " << position + 1;
        EXPECT_NEAR(got.left(), want.left(), 1) << position + 1;
        EXPECT_NEAR(got.top(), want.top(), 1) << position + 1;
        EXPECT_NEAR(got.right(), want.right(), 1) << position + 1;
        EXPECT_NEAR(got.bottom(), want.bottom(), 1) << position + 1;
    }
}
