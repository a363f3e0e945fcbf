/*
 * Tests the rich text label end to end: drawing it with the tool, editing it in the modal editor,
 * saving and reopening it, copying and pasting, printing from the window and printing or
 * previewing with the batch tool. Because the editor opens modally, each test registers its answer
 * (AnswerEditorWithRedWords or an AnswerModal lambda) before the action that opens it, whether a
 * tool drag, the Edit menu item or a double click. Results are read from the label's
 * QTextDocument, the RTF writer's output, text that pdftotext pulls from a PDF and red pixels in a
 * batch preview image. The PDF checks are skipped when pdftotext cannot run.
 */
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFontComboBox>
#include <QFontInfo>
#include <QFrame>
#include <QGraphicsTextItem>
#include <QGraphicsView>
#include <QImage>
#include <QLabel>
#include <QMimeData>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QToolButton>
#include <gtest/gtest.h>

#include "app/Main.h"
#include "app/Spdpop.h"
#include "objects/text/Gprich.h"
#include "objects/text/Gpriched.h"
#include "platform/ColorButton.h"
#include "platform/ProgramFolder.h"
#include "platform/RichTextEngine.h"
#include "platform/RtfReader.h"
#include "platform/RtfWriter.h"
#include "print/Prelpr.h"
#include "support/AnswerModal.h"
#include "support/BatchRun.h"
#include "support/MainWindowFixture.h"
#include "support/MenuItems.h"
#include "support/RecordingPrompts.h"
#include "support/RenderedPdf.h"
#include "surface/Gqzpanel32.h"

using namespace platform;

namespace {

// Passing "-" as the output file makes pdftotext write the text to standard output. Callers skip
// the test when whyNot comes back non-empty.
QString PdfText(const QString& pdf, QString* whyNot)
{
    return PopplerToolOutput(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")}, whyNot);
}

// Types words in the editor at the start of its text, makes the whole text red and 20 points
// large through the tool bar and closes the editor with Ok.
void AnswerEditorWithRedWords(const QString& words)
{
    // The first lambda answers the editor. The second is the condition passed with it: the
    // editor's page panel is visible.
    AnswerModal<TRichTextLabelEditor>(
        [words](TRichTextLabelEditor* editor) {
            QTest::keyClicks(editor->TextView(), words);
            QTextCursor all = editor->TextItem()->textCursor();
            // Selecting the whole document makes the colour and size below apply to all the typed
            // words.
            all.select(QTextCursor::Document);
            editor->TextItem()->setTextCursor(all);
            editor->FontColorButton()->ColorPicked(clRed);
            editor->FontSizeBox()->setCurrentText(QStringLiteral("20"));
            // setCurrentText does not emit activated, which only fires on user interaction, so the
            // signal is emitted by hand to apply the size.
            editor->FontSizeBox()->activated(editor->FontSizeBox()->currentIndex());
            editor->findChild<QPushButton*>(QStringLiteral("OKButton"))->click();
        },
        [](TRichTextLabelEditor* editor) { return editor->PagePanel()->isVisible(); });
}

class RichTextWindowTest : public MainWindowFixture {
protected:
    // Drags a rectangle with the rich text tool on the panel; the editor that then opens is
    // answered by what the test has set up. Returns the new label.
    TGPRichBaseLabel* DragRichTextTool()
    {
        // The drag runs from (10, 10) to (200, 70), which gives the label bounds QRect(10, 10,
        // 190, 60) checked below. The result is null if the first object is not a rich text label.
        window->ToolButton(QStringLiteral("DrawRichText"))->click();
        panel->PanelMouseDown(Qt::LeftButton, {}, 10, 10);
        panel->PanelMouseMove(Qt::LeftButton, {}, 200, 70);
        panel->PanelMouseUp(Qt::LeftButton, {}, 200, 70);
        return qobject_cast<TGPRichBaseLabel*>(panel->LabelObjects().value(0));
    }

    // A rich text label drawn with the tool and given its text in the editor that opens.
    TGPRichBaseLabel* DrawRichText(const QString& words)
    {
        // The editor answer is armed first because the drag opens the editor modally.
        AnswerEditorWithRedWords(words);
        return DragRichTextTool();
    }
};

} // namespace

TEST_F(RichTextWindowTest, TheToolDrawsOneThatIsEditedSavedAndReopened)
{
    TGPRichBaseLabel* label = DrawRichText(QStringLiteral("Rich words"));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(window->LabelPanel()->PanelState(), TGTessalyPanel32::psPointing);
    EXPECT_EQ(label->BoundsRect(), QRect(10, 10, 190, 60));
    EXPECT_EQ(label->Document().toPlainText(), "Rich words");
    EXPECT_EQ(label->MasterRichText(), window->findChild<RichTextEngine*>(QStringLiteral("MASTERWPRICHTEXT")));
    EXPECT_TRUE(window->ChangesMade());
    // The reopened label must write byte-identical RTF, so save and load keep every format.
    const QByteArray written = WriteRtf(label->Document());

    prompts.saveAnswer = folder.filePath(QStringLiteral("rich.QZ"));
    window->SaveAsCommand();
    ASSERT_TRUE(QFile::exists(prompts.saveAnswer));
    window->OpenLabelFile(prompts.saveAnswer);
    ASSERT_EQ(window->LabelPanel()->LabelObjects().size(), 1);
    auto* reopened = qobject_cast<TGPRichBaseLabel*>(window->LabelPanel()->LabelObjects()[0]);
    ASSERT_NE(reopened, nullptr);
    EXPECT_EQ(WriteRtf(reopened->Document()), written);
    EXPECT_TRUE(prompts.errors.isEmpty()) << prompts.errors.join(QLatin1Char('|')).toStdString();
}

namespace {

// What the editor's font boxes show.
struct EditorShows {
    QString family;
    QString size;
};

} // namespace

// New text is typed in Arial 10 pt and stored so, and the font boxes show the format at the caret,
// also after the label is opened in the editor again.
TEST_F(RichTextWindowTest, TypedTextIsArialTenPointAndTheBoxesShowIt)
{
    EditorShows typing;
    AnswerModal<TRichTextLabelEditor>(
        [&](TRichTextLabelEditor* editor) {
            QTest::keyClicks(editor->TextView(), QStringLiteral("Hello"));
            typing = {editor->FontNameBox()->currentFont().family(), editor->FontSizeBox()->currentText()};
            editor->findChild<QPushButton*>(QStringLiteral("OKButton"))->click();
        },
        [](TRichTextLabelEditor* editor) { return editor->PagePanel()->isVisible(); });
    TGPRichBaseLabel* label = DragRichTextTool();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(typing.family, QStringLiteral("Arial"));
    EXPECT_EQ(typing.size, QStringLiteral("10"));

    // The char format of the first fragment of the first block, where "Hello" was typed.
    const QTextCharFormat typed = label->Document().begin().begin().fragment().charFormat();
    EXPECT_EQ(typed.fontFamilies().toStringList(), QStringList({QStringLiteral("Arial")}));
    EXPECT_EQ(typed.fontPointSize(), 10);
    const QByteArray rtf = WriteRtf(label->Document());
    EXPECT_TRUE(rtf.contains("Arial;")) << rtf.constData();
    // RTF gives font sizes in half-points, so 10 pt is written as \fs20.
    EXPECT_TRUE(rtf.contains("\\fs20 Hello")) << rtf.constData();

    EditorShows reopened;
    AnswerModal<TRichTextLabelEditor>(
        [&](TRichTextLabelEditor* editor) {
            reopened = {editor->FontNameBox()->currentFont().family(), editor->FontSizeBox()->currentText()};
            editor->reject();
        },
        [](TRichTextLabelEditor* editor) { return editor->PagePanel()->isVisible(); });
    // The Edit menu item reopens the editor. Its answer was armed above, and it only reads the
    // boxes and rejects.
    FindItem(label->ObjectMenu(), QStringLiteral("Edit"))->trigger();
    EXPECT_EQ(reopened.family, QStringLiteral("Arial"));
    EXPECT_EQ(reopened.size, QStringLiteral("10"));
}

// Without a selection, Bold, Italic and Under change only what is typed next: the word at the
// caret keeps its style, and the button shows the style at the caret.
TEST_F(RichTextWindowTest, StyleButtonsWithoutASelectionStyleWhatIsTypedNext)
{
    QList<std::pair<QString, bool>> runs;
    bool checkedWhileTyping = false;
    bool checkedAfter = true;
    AnswerModal<TRichTextLabelEditor>(
        [&](TRichTextLabelEditor* editor) {
            auto* under = editor->findChild<QToolButton*>(QStringLiteral("UnderButton"));
            QTest::keyClicks(editor->TextView(), QStringLiteral("under"));
            QTest::mouseClick(under, Qt::LeftButton);
            QTest::keyClicks(editor->TextView(), QStringLiteral("line"));
            checkedWhileTyping = under->isChecked();
            QTest::mouseClick(under, Qt::LeftButton);
            QTest::keyClicks(editor->TextView(), QStringLiteral("x"));
            checkedAfter = under->isChecked();
            // Walks the fragments of the first block. Each run of equal format is one fragment, so
            // the expected list below has three entries.
            for (QTextBlock::iterator it = editor->Document().begin().begin(); !it.atEnd(); ++it)
                runs.append({it.fragment().text(), it.fragment().charFormat().fontUnderline()});
            editor->findChild<QPushButton*>(QStringLiteral("OKButton"))->click();
        },
        [](TRichTextLabelEditor* editor) { return editor->PagePanel()->isVisible(); });
    DragRichTextTool();
    EXPECT_TRUE(checkedWhileTyping);
    EXPECT_FALSE(checkedAfter);
    EXPECT_EQ(runs, (QList<std::pair<QString, bool>>{{"under", false}, {"line", true}, {"x", false}}));
}

// Formatted text copied from a word processor arrives as RTF (with HTML beside it): Ctrl+V reads
// the RTF, alignment and indent included; Ctrl+C puts RTF and plain text on the clipboard.
TEST_F(RichTextWindowTest, CtrlVPastesRtfAndCtrlCCopiesIt)
{
    // The clipboard takes ownership of the QMimeData, so it is not deleted here. The RTF centres
    // the paragraph (\qc), indents it 720 twips (\li720) and sets 14 pt (\fs28). The HTML and
    // plain text differ so the paste source can be told apart.
    auto* offered = new QMimeData;
    offered->setData(QStringLiteral("text/rtf"),
                     QByteArrayLiteral("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Times New Roman;}}"
                                       "\\pard\\qc\\li720\\f0\\fs28 Centred from RTF\\par}"));
    offered->setHtml(QStringLiteral("<p>From HTML</p>"));
    offered->setText(QStringLiteral("From plain text"));
    QApplication::clipboard()->setMimeData(offered);

    QString pasted;
    Qt::Alignment alignment;
    qreal indent = 0;
    QStringList copiedFormats;
    QString copiedText;
    AnswerModal<TRichTextLabelEditor>(
        [&](TRichTextLabelEditor* editor) {
            QTest::keyClick(editor->TextView(), Qt::Key_V, Qt::ControlModifier);
            pasted = editor->Document().toPlainText();
            const QTextBlockFormat block = editor->Document().begin().blockFormat();
            alignment = block.alignment();
            indent = block.leftMargin();
            // Ctrl+A selects everything so Ctrl+C copies the pasted paragraph.
            QTest::keyClick(editor->TextView(), Qt::Key_A, Qt::ControlModifier);
            QTest::keyClick(editor->TextView(), Qt::Key_C, Qt::ControlModifier);
            const QMimeData* copied = QApplication::clipboard()->mimeData();
            copiedFormats = copied->formats();
            QTextDocument back;
            // Reading the copied RTF back proves the clipboard holds readable RTF, not just a
            // format name.
            ReadRtf(copied->data(QStringLiteral("text/rtf")), back);
            copiedText = back.toPlainText();
            editor->findChild<QPushButton*>(QStringLiteral("OKButton"))->click();
        },
        [](TRichTextLabelEditor* editor) { return editor->PagePanel()->isVisible(); });
    DragRichTextTool();

    EXPECT_TRUE(pasted.startsWith(QStringLiteral("Centred from RTF"))) << pasted.toStdString();
    // Only the horizontal bits are compared, since the block alignment may carry vertical flags as
    // well.
    EXPECT_EQ(alignment & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    EXPECT_GT(indent, 0);
    EXPECT_TRUE(copiedFormats.contains(QStringLiteral("text/rtf"))) << copiedFormats.join(' ').toStdString();
    EXPECT_TRUE(copiedFormats.contains(QStringLiteral("text/plain")));
    EXPECT_TRUE(copiedText.startsWith(QStringLiteral("Centred from RTF"))) << copiedText.toStdString();
}

TEST_F(RichTextWindowTest, ADoubleClickOnTheObjectOpensTheEditor)
{
    // The window is shown and made active so the double click goes through the real window handle.
    window->show();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    TGPRichBaseLabel* label = DrawRichText(QStringLiteral("First"));
    ASSERT_NE(label, nullptr);
    AnswerEditorWithRedWords(QStringLiteral("Second "));
    // Panel point (60, 30) lies inside the label's (10, 10)-(200, 70) rectangle. The armed editor
    // types "Second " at the start, so the text becomes "Second First".
    QTest::mouseDClick(window->windowHandle(), Qt::LeftButton, {}, panel->mapTo(window.get(), QPoint(60, 30)));
    EXPECT_EQ(label->Document().toPlainText(), "Second First");
}

TEST_F(RichTextWindowTest, PrintedFromTheWindowThePdfHoldsTheText)
{
    ASSERT_NE(DrawRichText(QStringLiteral("Printed rich text")), nullptr);
    const QString pdf = folder.filePath(QStringLiteral("labels.pdf"));
    prompts.saveAnswer = pdf;
    AnswerModal<TLabelPrintPrep>([](TLabelPrintPrep* dialog) {
        EXPECT_NE(dialog->findChild<RichTextEngine*>(QStringLiteral("MASTERWPRICHTEXT")), nullptr);
        // Chooses the last printer entry and calls PrinterComboClick with it directly. Output goes
        // to the path in prompts.saveAnswer.
        dialog->PrinterCombo()->setCurrentIndex(dialog->PrinterCombo()->count() - 1);
        dialog->PrinterComboClick(dialog->PrinterCombo()->currentIndex());
        dialog->PrintNow()->click();
        dialog->reject();
    });
    AnswerModal<TLabelPrinter>([](TLabelPrinter* status) { status->CancelButton()->click(); },
                               [](TLabelPrinter* status) { return status->Finished(); });
    window->PrintOrPreview();
    QString whyNot;
    const QString text = PdfText(pdf, &whyNot);
    if (!whyNot.isEmpty())
        GTEST_SKIP() << whyNot.toStdString();
    // The text is printed once on each of the 30 labels of the sheet.
    EXPECT_EQ(text.count(QStringLiteral("Printed rich")), 30) << text.toStdString();
}

// The batch tool reads a design holding a rich text label, prints it with its text and shows
// it in a preview page.
TEST_F(RichTextWindowTest, TheBatchToolPrintsAndPreviewsTheText)
{
    ASSERT_NE(DrawRichText(QStringLiteral("Batch words")), nullptr);
    const QString design = folder.filePath(QStringLiteral("batch.QZ"));
    prompts.saveAnswer = design;
    window->SaveAsCommand();

    const QString pdf = folder.filePath(QStringLiteral("batch.pdf"));
    // RunBatch runs the batch tool with these arguments. A non-zero status fails with its standard
    // error.
    const BatchRun print = RunBatch({QStringLiteral("print"), design, QStringLiteral("--pdf"), pdf});
    ASSERT_EQ(print.status, 0) << print.err.toStdString();
    const QString pages = folder.filePath(QStringLiteral("pages"));
    QDir().mkpath(pages);
    const BatchRun preview = RunBatch({QStringLiteral("preview"), design, QStringLiteral("--png"), pages,
                                       QStringLiteral("--dpi"), QStringLiteral("96")});
    ASSERT_EQ(preview.status, 0) << preview.err.toStdString();
    // The first label of Avery 5160 starts at (0.188, 0.5) inch; the words lie in its top left.
    const QImage page(pages + QStringLiteral("/page-1.png"));
    ASSERT_FALSE(page.isNull());
    int red = 0;
    // At 96 dpi the label's origin (0.188, 0.5) inch is about (18, 48) pixels. The scan covers the
    // object's (10, 10)-(200, 70) rectangle inside it and counts strongly red pixels from the red
    // words.
    for (int y = 48 + 10; y < 48 + 70; ++y)
        for (int x = 18 + 10; x < 18 + 200; ++x) {
            const QColor c = page.pixelColor(x, y);
            red += c.red() > 180 && c.green() < 90 && c.blue() < 90;
        }
    EXPECT_GT(red, 50);

    QString whyNot;
    const QString text = PdfText(pdf, &whyNot);
    if (!whyNot.isEmpty())
        GTEST_SKIP() << whyNot.toStdString();
    // Like the window print, the batch PDF holds the words once per label, 30 times in all.
    EXPECT_EQ(text.count(QStringLiteral("Batch words")), 30) << text.toStdString();
}
