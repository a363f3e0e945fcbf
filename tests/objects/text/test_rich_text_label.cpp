/*
 * Exercises the rich text label object and its editor dialog: published properties and defaults,
 * the stored byte layout, a round trip through a label file, damaged stored bytes, how a label
 * finds its master rich text engine, drawing through that engine at the panel zoom, the object
 * menu, and the modal editor. The fixture adds a master engine to its owner before any label is
 * created, so labels placed with AddRich find it when Loaded runs. Editor tests register a
 * callback with AnswerModal before the editor opens; the callback runs once PageShown reports the
 * page visible and ends the dialog itself. FillDocument builds input documents and CountColor
 * measures what was drawn.
 */
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFontComboBox>
#include <QFrame>
#include <QGraphicsTextItem>
#include <QGraphicsView>
#include <QMenu>
#include <QMetaProperty>
#include <QPushButton>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QToolBar>
#include <QToolButton>
#include <QWidget>
#include <cmath>
#include <gtest/gtest.h>

#include "layout/LabelLayout.h"
#include "objects/text/Gprich.h"
#include "objects/text/Gpriched.h"
#include "platform/Help.h"
#include "platform/RichTextEngine.h"
#include "platform/RtfWriter.h"
#include "support/AnswerModal.h"
#include "support/MenuItems.h"
#include "support/PanelFixture.h"
#include "support/ReadBack.h"
#include "support/RecordingPrompts.h"
#include "surface/LabelObjectFiler.h"

using namespace platform;

namespace {

// A document of one run of text in a font, size and colour.
void FillDocument(QTextDocument& document, const QString& text, int pointSize = 12, const QColor& color = Qt::black)
{
    // Clearing first lets a document be refilled, so it holds only this one run of text.
    document.clear();
    QTextCharFormat format;
    format.setFontFamilies({QStringLiteral("Arial")});
    format.setFontPointSize(pointSize);
    format.setForeground(color);
    // A cursor on the emptied document sits at position 0, so the whole text goes in as one
    // fragment carrying the given format.
    QTextCursor(&document).insertText(text, format);
}

// Counts the pixels in area that satisfy matches, with the right and bottom edges included; for
// example QRect(11, 11, 198, 58) visits x 11..208 and y 11..68, 198 × 58 pixels. Every point of
// area must lie inside image, because each one is passed to pixelColor.
int CountColor(const QImage& image, const QRect& area, const std::function<bool(const QColor&)>& matches)
{
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            count += matches(image.pixelColor(x, y));
    return count;
}

// The editor shows its page once it has set itself up on activation.
bool PageShown(TRichTextLabelEditor* editor) { return editor->PagePanel()->isVisible(); }

// Counts a pixel as red when red is above 180 and both green and blue are below 90, so the
// softened edges of red glyphs still count while a black border or a white background never does.
bool IsRed(const QColor& c) { return c.red() > 180 && c.green() < 90 && c.blue() < 90; }

class RichTextLabelTest : public PanelTest {
protected:
    // The master is created in the constructor, before any test adds a label, so it is already
    // there when a label's Loaded looks for it.
    RichTextLabelTest()
        : master(AddMasterRichText(&owner))
    {
    }

    // Loaded runs before AddObject, so the label has its master and menu before it joins the
    // panel; if Loaded throws, AddObject is never reached.
    TGPRichBaseLabel* AddRich(const QRect& bounds)
    {
        auto* label = new TGPRichBaseLabel(&owner);
        label->Loaded();
        panel->AddObject(label, TRect::FromQRect(bounds));
        return label;
    }

    // The engine the fixture adds to its owner; drawing tests read its zoom and page after the
    // panel has been rendered.
    RichTextEngine* master;
};

TEST(RichTextLabelProperties, PublishedNamesAndValuesAfterConstruction)
{
    // Only properties the class declares itself are walked, starting at propertyOffset and in
    // declaration order. None of them may carry a "default:" class info entry, so no published
    // value is marked with a default that would let it be skipped when stored.
    const QMetaObject& meta = TGPRichBaseLabel::staticMetaObject;
    QStringList declared;
    for (int i = meta.propertyOffset(); i < meta.propertyCount(); ++i) {
        declared << QString::fromLatin1(meta.property(i).name());
        EXPECT_EQ(meta.indexOfClassInfo(QByteArray("default:") + meta.property(i).name()), -1);
    }
    EXPECT_EQ(declared, QStringList({"RTFText", "BorderStyle", "Transparent", "BGColor"}));

    // Built with no owner and without Loaded, so no master has been looked up and MasterRichText
    // stays null.
    TGPRichBaseLabel label(nullptr);
    EXPECT_EQ(label.BoundsRect().size(), QSize(190, 33));
    EXPECT_EQ(label.BorderStyle(), TGPRichBaseLabel::bsSingle);
    EXPECT_TRUE(label.Transparent());
    EXPECT_EQ(label.BGColor(), clWhite);
    EXPECT_TRUE(IsEmptyRichText(label.Document()));
    EXPECT_EQ(label.MasterRichText(), nullptr);
}

// The object's own part of its record, byte for byte: the document as RTF text and four zero
// bytes, then the three simple values, which are always written.
TEST_F(RichTextLabelTest, StoresTheRtfTextWithFourZeroBytesAndNothingForAnEmptyDocument)
{
    // The explicit length of 48 keeps the final zero byte, which a constructor reading up to the
    // first zero would drop.
    const QByteArray simpleValues = QByteArray("\x0b"
                                               "BorderStyle\x07\x08"
                                               "bsSingle"
                                               "\x0b"
                                               "Transparent\x09"
                                               "\x07"
                                               "BGColor\x07\x07"
                                               "clWhite\x00",
                                               48);
    // A label with an empty document writes no RTFText entry at all, yet all three simple values
    // still appear.
    TGPRichBaseLabel* empty = AddRich({10, 10, 190, 33});
    const QByteArray emptyBytes = TGLabelObjectFiler::EncodeObjects({empty});
    EXPECT_FALSE(emptyBytes.contains("RTFText"));
    EXPECT_TRUE(emptyBytes.contains(simpleValues));

    QTextDocument document;
    FillDocument(document, QStringLiteral("Rich"), 14, Qt::red);
    empty->SetDocument(document);
    const QByteArray rtf = WriteRtf(document);
    ASSERT_TRUE(rtf.startsWith("{\\rtf1"));
    QByteArray expected = QByteArray("\x0c"
                                     "RTFText.Data\x0a",
                                     14);
    // The length field covers the RTF bytes plus the four zero bytes after them and is written low
    // byte first; a 300-byte RTF gives 304 = 0x130, stored as 0x30 0x01 0x00 0x00.
    const quint32 length = quint32(rtf.size() + 4);
    for (int i = 0; i < 4; ++i)
        expected.append(char((length >> (8 * i)) & 0xff));
    // Header, length, RTF, four zero bytes and then the simple values immediately after, so the
    // order of the entries is pinned as well as their content.
    expected += rtf + QByteArray(4, '\0') + simpleValues;
    EXPECT_TRUE(TGLabelObjectFiler::EncodeObjects({empty}).contains(expected));
}

TEST_F(RichTextLabelTest, ALabelFileKeepsTheDocumentAndEverySetting)
{
    // Two runs in different fonts, sizes and weights, so the round trip has to keep formatting and
    // not only the plain text.
    TGPRichBaseLabel* label = AddRich({20, 5, 150, 60});
    QTextDocument document;
    FillDocument(document, QStringLiteral("Mixed "), 18, Qt::red);
    QTextCursor cursor(&document);
    cursor.movePosition(QTextCursor::End);
    QTextCharFormat bold;
    bold.setFontFamilies({QStringLiteral("Times New Roman")});
    bold.setFontPointSize(10);
    bold.setFontWeight(QFont::Bold);
    cursor.insertText(QStringLiteral("fonts"), bold);
    QTextBlockFormat centred;
    centred.setAlignment(Qt::AlignHCenter);
    // No paragraph break was inserted, so this merges centring into the document's only block.
    cursor.mergeBlockFormat(centred);
    label->SetDocument(document);
    label->SetBorderStyle(TGPRichBaseLabel::bsNone);
    label->SetTransparent(false);
    label->SetBGColor(RGBColor(191, 215, 191));
    // A second label left empty checks that a label with no RTFText entry reads back with an empty
    // document and does not inherit the first label's.
    AddRich({5, 70, 100, 20});
    // EncodeLabelFile writes a whole label file with the default layout, not just the object
    // records.
    const QByteArray bytes = TGLabelObjectFiler::EncodeLabelFile(panel->LabelObjects(), DefaultLayout());

    ReadBackDesign target(bytes);
    ASSERT_EQ(target.Objects().size(), 2);
    ExpectSameStoredProperties(target.Objects(), panel->LabelObjects());
    auto* read = qobject_cast<TGPRichBaseLabel*>(target.Objects()[0]);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->Document().toPlainText(), "Mixed fonts");
    // Rewriting both documents as RTF and comparing the results catches lost fonts, sizes or
    // weights that the plain text check would miss.
    EXPECT_EQ(WriteRtf(read->Document()), WriteRtf(document));
    EXPECT_EQ(read->Document().firstBlock().blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    EXPECT_EQ(read->BGColor(), RGBColor(191, 215, 191));
    EXPECT_FALSE(read->Transparent());
    EXPECT_EQ(read->BorderStyle(), TGPRichBaseLabel::bsNone);
    // The read label has to find the engine under the read design's own owner, not the fixture's
    // master.
    EXPECT_EQ(read->MasterRichText(), target.Owner().findChild<RichTextEngine*>());
    // An Edit item in the menu shows that Loaded ran on the label that was read.
    EXPECT_NE(FindItem(read->ObjectMenu(), QStringLiteral("Edit")), nullptr);
    auto* second = qobject_cast<TGPRichBaseLabel*>(target.Objects()[1]);
    ASSERT_NE(second, nullptr);
    EXPECT_TRUE(IsEmptyRichText(second->Document()));
}

// Stored bytes that end inside the document are a read error; bytes that are no RTF at all read
// as text. Neither crashes, and a failed read leaves nothing on the panel.
TEST_F(RichTextLabelTest, DamagedDocumentBytesAreAReadErrorOrPlainText)
{
    TGPRichBaseLabel* label = AddRich({10, 10, 190, 33});
    QTextDocument document;
    FillDocument(document, QStringLiteral("Intact"));
    label->SetDocument(document);
    const QByteArray bytes = TGLabelObjectFiler::EncodeObjects({label});
    // The offset where the RTF text begins; it has to be above zero because the property header
    // comes before it.
    const qsizetype rtfAt = bytes.indexOf("{\\rtf1");
    ASSERT_GT(rtfAt, 0);

    // A separate owner with its own master and panel, so the reads never touch the fixture's
    // panel.
    QObject readOwner;
    AddMasterRichText(&readOwner);
    TGTessalyPanel32 target(&readOwner, nullptr);
    TGLabelObjectFiler filer;
    // Keeps only 20 bytes of the RTF, so the stored length promises more bytes than are left and
    // the read has to fail.
    ValueReader cut(bytes.left(rtfAt + 20));
    EXPECT_THROW(filer.ReadObjects(cut, &readOwner, &target), EReadError);
    // After the thrown read error the target panel holds no object.
    EXPECT_TRUE(target.LabelObjects().isEmpty());

    // Overwrites 40 bytes from the RTF mark with the values 0x80 to 0xBF in turn, so the mark is
    // gone while the length field stays intact; the read succeeds and the text is taken as plain,
    // non-empty text.
    QByteArray garbled = bytes;
    for (qsizetype i = rtfAt; i < rtfAt + 40; ++i)
        garbled[i] = char(0x80 + i % 64);
    ValueReader reader(garbled);
    filer.ReadObjects(reader, &readOwner, &target);
    ASSERT_EQ(target.LabelObjects().size(), 1);
    EXPECT_FALSE(static_cast<TGPRichBaseLabel*>(target.LabelObjects()[0])->Document().isEmpty());
}

TEST(RichTextLabelMaster, FoundOnTheFirstFormUpTheOwnersOrTheTopOwner)
{
    // Three engines: one in the label's own group under an upper-case name, one on the form under
    // another name, and one on the form named MasterWPRichText. The label's owner is group, yet
    // the test expects the form's MasterWPRichText engine and neither of the other two.
    QWidget form;
    QObject group(&form);
    auto* elsewhere = new RichTextEngine(&group);
    elsewhere->setObjectName(QStringLiteral("MASTERWPRICHTEXT"));
    auto* otherName = new RichTextEngine(&form);
    otherName->setObjectName(QStringLiteral("Engine"));
    auto* master = new RichTextEngine(&form);
    master->setObjectName(QStringLiteral("MasterWPRichText"));
    TGPRichBaseLabel label(&group);
    label.Loaded();
    EXPECT_EQ(label.MasterRichText(), master);
    // Finding the master also installs the edit handler.
    EXPECT_TRUE(bool(label.OnEdit));

    // The top owner of a design outside any window, as the batch tool holds one.
    QObject design;
    QObject inner(&design);
    RichTextEngine* designMaster = AddMasterRichText(&design);
    EXPECT_EQ(FindMaster(TGPRichBaseLabel(&inner)), designMaster);
}

TEST(RichTextLabelMaster, LoadedWithoutAMasterRaisesAndAddsNothing)
{
    QWidget form;
    // A plain QObject carrying the master's name is not an engine, so the form offers no master.
    auto* wrongKind = new QObject(&form);
    wrongKind->setObjectName(QStringLiteral("MASTERWPRICHTEXT"));
    TGPRichBaseLabel label(&form);
    try {
        label.Loaded();
        // Reached only if Loaded returns without throwing.
        FAIL() << "no exception";
    } catch (const ENoMasterWPRich& error) {
        EXPECT_STREQ(error.what(), "No master rich text object found");
    }
    // After the exception the label has no master, no edit handler and no menu.
    EXPECT_EQ(label.MasterRichText(), nullptr);
    EXPECT_FALSE(bool(label.OnEdit));
    EXPECT_EQ(label.ObjectMenu(), nullptr) << "a refused object has no menu";
}

TEST_F(RichTextLabelTest, DrawsItsDocumentThroughTheMasterAtTheZoom)
{
    TGPRichBaseLabel* label = AddRich({10, 10, 200, 60});
    QTextDocument document;
    FillDocument(document, QStringLiteral("WWWW"), 24, Qt::red);
    label->SetDocument(document);
    const QImage shown = panel->RenderImage();
    // The interior is inset by one pixel on each side to skip the border: x 11..208, y 11..68 must
    // hold more than 100 red pixels, while rows 0..8 above the label hold none.
    EXPECT_GT(CountColor(shown, QRect(11, 11, 198, 58), IsRed), 100);
    EXPECT_EQ(CountColor(shown, QRect(0, 0, 254, 9), IsRed), 0);
    // Pixel (10, 40) lies on the label's left edge, where the single border is drawn in black.
    EXPECT_EQ(shown.pixelColor(10, 40), QColor(Qt::black)) << "the border";
    EXPECT_EQ(master->ZoomPercent(), 100);
    // At 100 % the page is the label's size in twips at 15 per pixel: 200 × 15 = 3000 and 60 × 15
    // = 900.
    EXPECT_EQ(master->Page(), (PageTwips{3000, 900, 0, 0, 0, 0}));

    // A zoom held just below 0.9 draws at 89 % and edits at 90 %.
    panel->SetZoom(std::nextafter(0.9f, 0.0f));
    EXPECT_EQ(label->DrawingZoomPercent(), 89);
    EXPECT_EQ(label->EditingZoomPercent(), 90);
    panel->RenderImage();
    EXPECT_EQ(master->ZoomPercent(), 89);
    // After drawing, the master holds the drawing page, while the editing page stays at the 3000 ×
    // 900 size seen at 100 %.
    EXPECT_EQ(master->Page(), label->DrawingPage());
    EXPECT_EQ(label->EditingPage(), (PageTwips{3000, 900, 0, 0, 0, 0}));
}

TEST_F(RichTextLabelTest, MenusChangeTheObjectAndCarryItsState)
{
    // Holds the answer the colour prompt receives while the test runs.
    RecordingPrompts prompts;
    TGPRichBaseLabel* label = AddRich({10, 10, 190, 33});
    // Only the last five menu items belong to this object: a separator and then four commands, in
    // a fixed order.
    const QList<QAction*> items = label->ObjectMenu()->actions();
    ASSERT_GE(items.size(), 5);
    QStringList last;
    for (qsizetype i = items.size() - 5; i < items.size(); ++i)
        last << (items[i]->isSeparator() ? QStringLiteral("-") : items[i]->text());
    EXPECT_EQ(last, QStringList({"-", "Transparent", "Background Color", "Border", "Edit"}));

    // UpdateMenuChecks sets the check marks from the current values; a new label is transparent
    // and bordered, so both are checked.
    label->UpdateMenuChecks();
    EXPECT_TRUE(FindItem(label->ObjectMenu(), QStringLiteral("Transparent"))->isChecked());
    EXPECT_TRUE(FindItem(label->ObjectMenu(), QStringLiteral("Border"))->isChecked());

    prompts.colorAnswer = clYellow;
    // changes is reset before each command, so every check sees only the change that command made.
    changes = 0;
    // Picking a colour also turns transparency off, so the chosen colour is shown.
    FindItem(label->ObjectMenu(), QStringLiteral("Background Color"))->trigger();
    EXPECT_EQ(label->BGColor(), clYellow);
    EXPECT_FALSE(label->Transparent());
    EXPECT_GT(changes, 0);

    changes = 0;
    // Turning transparency back on keeps the chosen colour.
    FindItem(label->ObjectMenu(), QStringLiteral("Transparent"))->trigger();
    EXPECT_TRUE(label->Transparent());
    EXPECT_EQ(label->BGColor(), clYellow) << "the colour is kept";
    EXPECT_GT(changes, 0) << "the design changed";

    changes = 0;
    // Border switches the single border to none, and its check mark follows once UpdateMenuChecks
    // runs again.
    FindItem(label->ObjectMenu(), QStringLiteral("Border"))->trigger();
    EXPECT_EQ(label->BorderStyle(), TGPRichBaseLabel::bsNone);
    EXPECT_GT(changes, 0);
    label->UpdateMenuChecks();
    EXPECT_FALSE(FindItem(label->ObjectMenu(), QStringLiteral("Border"))->isChecked());

    // With no answer the colour command changes nothing, and the label stays transparent.
    prompts.colorAnswer.reset();
    FindItem(label->ObjectMenu(), QStringLiteral("Background Color"))->trigger();
    EXPECT_TRUE(label->Transparent());
}

// ---- The editor ----------------------------------------------------------------------------

TEST(RichTextEditor, LayoutHelpAndWhatsThis)
{
    TRichTextLabelEditor editor;
    EXPECT_EQ(editor.windowTitle(), "Rich Text Editor");
    EXPECT_EQ(editor.size(), QSize(601, 343));
    EXPECT_EQ(editor.ToolBar()->height(), 28);
    // The bar's size hint fits the editor's width, so no tool is pushed into the overflow menu.
    EXPECT_LE(editor.ToolBar()->sizeHint().width(), editor.width()) << "every tool shows on the bar";
    QStringList hints;
    // Collects the tool tips of the bar's direct tool buttons in creation order, skipping Qt's
    // internal buttons, whose names begin with qt_, and the font colour button.
    for (QToolButton* button : editor.ToolBar()->findChildren<QToolButton*>(Qt::FindDirectChildrenOnly))
        if (!button->objectName().startsWith(QLatin1String("qt_")) && button != (QWidget*)editor.FontColorButton())
            hints << button->toolTip();
    EXPECT_EQ(hints,
              QStringList({"Normal", "Bold", "Italic", "Under", "Left", "Right", "Justified", "Center", "Copy", "Cut",
                           "Paste", "Zoom In", "Zoom Out"}));
    EXPECT_EQ(editor.findChild<QToolButton*>(QStringLiteral("ZoomPlusButton"))->size(), QSize(20, 20));
    EXPECT_EQ(editor.TextView()->whatsThis(), "Enter your rich text here");
    EXPECT_TRUE(editor.ToolBar()->whatsThis().startsWith("Change fonts and attributes with this toolbar"));
    EXPECT_EQ(editor.findChild<QPushButton*>(QStringLiteral("OKButton"))->whatsThis(),
              "Click to accept and return to the previous screen");
    EXPECT_EQ(editor.findChild<QPushButton*>(QStringLiteral("Cancelbutton"))->whatsThis(),
              "Click to cancel and return to the previous screen");

    QString shown;
    // The viewer captures shown by reference, so it is cleared again before shown goes out of
    // scope.
    Help::SetViewerForTesting([&shown](const QString& html) { shown = html; });
    editor.findChild<QPushButton*>(QStringLiteral("Helpbutton"))->click();
    Help::SetViewerForTesting({});
    EXPECT_EQ(shown, Help::PageHtml(TRichTextLabelEditor::HelpTopic));
    EXPECT_TRUE(shown.contains("Rich Text Editor"));
    // Two neighbouring topics give different pages, so PageHtml does not return one page for every
    // topic.
    EXPECT_NE(Help::PageHtml(40013), Help::PageHtml(40014));
}

TEST(RichTextEditor, ZoomStepsByTenWithinItsLimitsAndResizesThePage)
{
    // start is the zoom the editor opens at, in chooses ZoomIn or ZoomOut, and steps lists the
    // zoom expected after each call.
    struct Case {
        int start;
        bool in;
        QList<int> steps;
    };
    // A step is taken only while the zoom is below 100 going in or above 50 going out, so a start
    // off the tens grid can pass the limit: 95 goes to 105 and stays there, 55 goes to 45, while
    // 100 and 50 do not move.
    for (const Case& c :
         {Case{95, true, {105, 105}}, Case{100, true, {100}}, Case{55, false, {45, 45}}, Case{50, false, {50}}}) {
        TRichTextLabelEditor editor;
        // The page starts at 101 × 51 at the start zoom; odd sizes make the rounding of the
        // rescaled page visible.
        editor.SetPageSize({101, 51});
        editor.SetZoomPercent(c.start);
        QList<int> seen;
        QSize pageAfterFirst;
        // Registered before exec, which blocks; the callback runs inside the dialog once its page
        // is shown and ends the dialog with reject.
        AnswerModal<TRichTextLabelEditor>(
            [&](TRichTextLabelEditor* shown) {
                for (qsizetype i = 0; i < c.steps.size(); ++i) {
                    c.in ? shown->ZoomIn() : shown->ZoomOut();
                    seen << shown->ZoomPercent();
                    if (i == 0)
                        pageAfterFirst = shown->PagePanel()->size();
                }
                shown->reject();
            },
            PageShown);
        editor.exec();
        EXPECT_EQ(seen, c.steps) << c.start;
        const int z = c.steps.first();
        // The first step rescales the page by new zoom over old; for 95 to 105 that is 101 × 105 /
        // 95 = 111.6 → 112 and 51 × 105 / 95 = 56.4 → 56.
        EXPECT_EQ(pageAfterFirst, QSize(Round(z * 101.0 / c.start), Round(z * 51.0 / c.start))) << c.start;
    }
}

TEST_F(RichTextLabelTest, TheEditorChangesTheDocumentOnOkAndNothingOnCancel)
{
    TGPRichBaseLabel* label = AddRich({10, 10, 190, 33});
    // An opaque aqua background lets the test check that the editor's page takes the label's
    // colour.
    label->SetTransparent(false);
    label->SetBGColor(clAqua);
    QSize pageSize;
    QColor pageColor;
    AnswerModal<TRichTextLabelEditor>(
        [&](TRichTextLabelEditor* editor) {
            // The page is read first, before any typing, while it still shows the label's size and
            // colour.
            pageSize = editor->PagePanel()->size();
            pageColor = editor->PagePanel()->palette().color(QPalette::Window);
            // The tab inside the typed text has to arrive as a character and not move the focus.
            QTest::keyClicks(editor->TextView(), QStringLiteral("Typed\twords"));
            // Bold and Center act on the selection, so the whole document is selected through the
            // text item's cursor first.
            QTextCursor all = editor->TextItem()->textCursor();
            all.select(QTextCursor::Document);
            editor->TextItem()->setTextCursor(all);
            editor->findChild<QToolButton*>(QStringLiteral("BoldButton"))->click();
            editor->findChild<QToolButton*>(QStringLiteral("CenterButton"))->click();
            editor->findChild<QPushButton*>(QStringLiteral("OKButton"))->click();
        },
        PageShown);
    changes = 0;
    // Edit opens the editor, and the callback registered above answers it and presses OK.
    FindItem(label->ObjectMenu(), QStringLiteral("Edit"))->trigger();
    // The 190 × 33 label is shown on a 191 × 34 page.
    EXPECT_EQ(pageSize, QSize(191, 34));
    EXPECT_EQ(pageColor, ToQColor(clAqua));
    EXPECT_EQ(label->Document().toPlainText(), "Typed\twords") << "the tab key types a tab";
    const QTextBlock block = label->Document().firstBlock();
    EXPECT_EQ(block.blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    EXPECT_EQ(block.begin().fragment().charFormat().fontWeight(), QFont::Bold);
    EXPECT_GT(changes, 0);

    // A second answer for the direct OnEdit call below; Cancel discards the typed text.
    AnswerModal<TRichTextLabelEditor>(
        [](TRichTextLabelEditor* editor) {
            QTest::keyClicks(editor->TextView(), QStringLiteral("never kept"));
            editor->findChild<QPushButton*>(QStringLiteral("Cancelbutton"))->click();
        },
        PageShown);
    label->OnEdit(panel.get());
    EXPECT_EQ(label->Document().toPlainText(), "Typed\twords");
}

// Moving the caret with the keys shows the format at the caret in the font boxes.
TEST_F(RichTextLabelTest, TheFontBoxesFollowTheCaret)
{
    // One block with two fragments: "Big" at 24 points and then "small" at 10 points, each in its
    // own font.
    TGPRichBaseLabel* label = AddRich({10, 10, 190, 33});
    QTextDocument document;
    QTextCursor cursor(&document);
    QTextCharFormat big;
    big.setFontFamilies({QStringLiteral("Liberation Serif")});
    big.setFontPointSize(24);
    cursor.insertText(QStringLiteral("Big"), big);
    QTextCharFormat small;
    small.setFontFamilies({QStringLiteral("Liberation Sans")});
    small.setFontPointSize(10);
    cursor.insertText(QStringLiteral("small"), small);
    label->SetDocument(document);

    QStringList shown;
    AnswerModal<TRichTextLabelEditor>(
        [&shown](TRichTextLabelEditor* editor) {
            const auto show = [&] {
                shown << editor->FontSizeBox()->currentText() + QLatin1Char(' ')
                        + editor->FontNameBox()->currentFont().family();
            };
            // End puts the caret after "small", so the boxes show the 10-point format of the text
            // to its left.
            QTest::keyClick(editor->TextView(), Qt::Key_End);
            show();
            // Home and then Right put the caret after "B", inside "Big", so the boxes show its
            // 24-point format.
            QTest::keyClick(editor->TextView(), Qt::Key_Home);
            QTest::keyClick(editor->TextView(), Qt::Key_Right);
            show();
            editor->findChild<QPushButton*>(QStringLiteral("Cancelbutton"))->click();
        },
        PageShown);
    // Opens the editor the callback answers; Cancel leaves the document as it was.
    label->OnEdit(panel.get());
    EXPECT_EQ(shown, QStringList({"10 Liberation Sans", "24 Liberation Serif"}));
}

} // namespace
