#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <cstdlib>
#include <gtest/gtest.h>
#include <initializer_list>
#include <utility>

#include "layout/LabelLayout.h"
#include "objects/graphic/StoredBitmap.h"
#include "objects/graphic/Textures.h"
#include "objects/text/Ggetsym.h"
#include "objects/text/gsstext.h"
#include "objects/text/gstprop.h"
#include "objects/text/gstpropGetSym.h"
#include "objects/text/gstpropGetTexture.h"
#include "platform/Cursors.h"
#include "platform/SymbolFonts.h"
#include "support/AnswerModal.h"
#include "support/PanelFixture.h"
#include "support/PictureFiles.h"
#include "support/PrintedSheet.h"
#include "support/RecordingPrompts.h"
#include "support/WrittenFile.h"
#include "surface/LabelObjectFiler.h"

using namespace platform;

namespace {

// A colour no other part of a super text is drawn in.
const QRgb WoodColor = qRgb(150, 90, 30);

class SuperTextChooserTest : public PanelTest {
protected:
    TGSuperText* Place(const QRect& bounds)
    {
        auto* text = new TGSuperText(&owner);
        text->Loaded();
        panel->AddObject(text, TRect::FromQRect(bounds));
        return text;
    }
};

QImage Filled(QRgb color)
{
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(color);
    return image;
}

bool NearColor(QRgb pixel, QRgb color)
{
    return std::abs(qRed(pixel) - qRed(color)) <= 6 && std::abs(qGreen(pixel) - qGreen(color)) <= 6
        && std::abs(qBlue(pixel) - qBlue(color)) <= 6;
}

// The smallest rectangle holding every pixel of `image` near `color`.
QRect ColorExtent(const QImage& image, QRgb color)
{
    QRect extent;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (NearColor(image.pixel(x, y), color))
                extent |= QRect(x, y, 1, 1);
    return extent;
}

QListWidgetItem* FileItem(TSuperTextBrushImageBrowser* browser, const QString& name)
{
    const QList<QListWidgetItem*> found = browser->FileListBox()->findItems(name, Qt::MatchExactly);
    return found.isEmpty() ? nullptr : found.first();
}

} // namespace

// "Load Texture" opens the browser at the remembered file; the file chosen there fills the
// example's letters, and after Ok in both dialogs the object's letters, on screen and on paper,
// show the texture, which the label file stores and gives back unchanged.
TEST_F(SuperTextChooserTest, ALoadedTextureFillsTheLettersOnScreenOnPaperAndInTheLabelFile)
{
    const QString old = WriteTestFile(folder, QStringLiteral("old.bmp"), picture_files::Bmp(Filled(qRgb(0, 0, 255))));
    const QString wood = WriteTestFile(folder, QStringLiteral("wood.bmp"), picture_files::Bmp(Filled(WoodColor)));
    TGSuperText* text = Place({10, 10, 230, 80});
    text->SetCaption(QStringLiteral("HI"));
    text->SetLastBitmapFileNameandPath(old);
    QString openedAt;
    QImage exampleTexture;
    bool texturePanelShown = false;
    AnswerModal<TSuperTextProperties>([&](TSuperTextProperties* dialog) {
        dialog->SurfaceList()->setCurrentRow(TGSuperText::stBrushImage);
        texturePanelShown = dialog->TexturePanel()->isVisible();
        AnswerModal<TSuperTextBrushImageBrowser>([&](TSuperTextBrushImageBrowser* browser) {
            openedAt = browser->FileName();
            browser->FileListBox()->setCurrentItem(FileItem(browser, QStringLiteral("wood.bmp")));
            exampleTexture = browser->ExampleSuperText()->Image()->Image();
            EXPECT_EQ(browser->ExampleSuperText()->Caption(), "HI");
            browser->OkButton()->click();
        });
        dialog->LoadTextureButton()->click();
        dialog->OkButton()->click();
    });
    text->ShowProperties();
    EXPECT_TRUE(texturePanelShown);
    EXPECT_EQ(openedAt, old);
    EXPECT_EQ(exampleTexture.convertToFormat(QImage::Format_RGB32), Filled(WoodColor));
    EXPECT_EQ(text->SurfaceType(), TGSuperText::stBrushImage);
    EXPECT_EQ(text->Image()->Image().convertToFormat(QImage::Format_RGB32), Filled(WoodColor));
    EXPECT_EQ(text->LastBitmapFileNameandPath(), wood);

    // The texture lies inside the letters only: the object's corner keeps the panel's white.
    const QRect bounds = text->BoundsRect();
    const QImage screen = panel->RenderImage();
    const QRect onScreen = ColorExtent(screen, WoodColor);
    ASSERT_FALSE(onScreen.isEmpty());
    EXPECT_TRUE(bounds.contains(onScreen)) << "texture outside the object";
    EXPECT_EQ(screen.pixel(bounds.topLeft()), qRgb(255, 255, 255));
    const QImage paper = PrintedSheet(*panel);
    const QRect onPaper = ColorExtent(paper, WoodColor);
    ASSERT_FALSE(onPaper.isEmpty()) << "no texture on paper";
    EXPECT_NEAR(onPaper.left(), onScreen.left(), 2);
    EXPECT_NEAR(onPaper.top(), onScreen.top(), 2);
    EXPECT_NEAR(onPaper.width(), onScreen.width(), 3);
    EXPECT_NEAR(onPaper.height(), onScreen.height(), 3);
    EXPECT_EQ(paper.pixel(bounds.topLeft()), qRgb(255, 255, 255));

    const QString fileName = folder.filePath(QStringLiteral("wood.QZ"));
    TGLabelObjectFiler().WriteLabelFile(panel.get(), fileName, DefaultLayout());
    QObject readOwner;
    TGTessalyPanel32 target(&readOwner, nullptr);
    TLabelLayout layout;
    TGLabelObjectFiler().ReadLabelFile(&readOwner, &target, layout, fileName);
    ASSERT_EQ(target.LabelObjects().size(), 1);
    auto* read = qobject_cast<TGSuperText*>(target.LabelObjects().first());
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->Image()->Image().convertToFormat(QImage::Format_RGB32), Filled(WoodColor));
    EXPECT_EQ(read->LastBitmapFileNameandPath(), wood);
    EXPECT_EQ(TGLabelObjectFiler::StoredProperties(read), TGLabelObjectFiler::StoredProperties(text));
    const QString again = folder.filePath(QStringLiteral("again.QZ"));
    TGLabelObjectFiler().WriteLabelFile(&target, again, DefaultLayout());
    QFile first(fileName), second(again);
    ASSERT_TRUE(first.open(QIODevice::ReadOnly) && second.open(QIODevice::ReadOnly));
    EXPECT_EQ(second.readAll(), first.readAll());
}

// Without a remembered file the browser opens in the texture folder; Cancel keeps the texture.
TEST_F(SuperTextChooserTest, CancelledBrowserKeepsTheTextureAndFile)
{
    TGSuperText* text = Place({10, 10, 230, 80});
    text->SetSurfaceType(TGSuperText::stBrushImage);
    TStoredBitmap texture;
    texture.SetImage(Filled(WoodColor));
    text->SetImage(&texture);
    WriteTestFile(folder, QStringLiteral("other.bmp"), picture_files::Bmp(Filled(qRgb(0, 0, 255))));
    QString openedIn;
    AnswerModal<TSuperTextProperties>([&](TSuperTextProperties* dialog) {
        AnswerModal<TSuperTextBrushImageBrowser>([&](TSuperTextBrushImageBrowser* browser) {
            openedIn = browser->Directory();
            browser->SelectPath(folder.filePath(QStringLiteral("other.bmp")));
            browser->reject();
        });
        dialog->LoadTextureButton()->click();
        dialog->OkButton()->click();
    });
    text->ShowProperties();
    EXPECT_EQ(QDir(openedIn), QDir(TextureBrowserFolder()));
    EXPECT_EQ(text->Image()->Image(), Filled(WoodColor));
    EXPECT_TRUE(text->LastBitmapFileNameandPath().isEmpty());
}

// A damaged or hostile picture leaves the example's letters unfilled; only a bitmap is reported.
TEST_F(SuperTextChooserTest, TheBrowserRefusesDamagedPictures)
{
    struct Row {
        const char* name;
        QByteArray bytes;
        bool textured;
        QStringList errors;
    };
    const QByteArray good = picture_files::Bmp(Filled(WoodColor));
    QByteArray truncated = good.left(good.size() - 20);
    // Claims 60000 x 60000 pixels of 24 bits in a file of a few bytes.
    const QByteArray huge = picture_files::BmpFile(60000, 60000, 24, 0, {}, QByteArray(12, '\x7f'));
    const Row rows[] = {
        {"good.bmp", good, true, {}},
        {"truncated.bmp", truncated, false, {"Error loading file!"}},
        {"huge.bmp", huge, false, {"Error loading file!"}},
        {"broken.jpg", "not a jpeg", false, {}},
        {"broken.pcx", "not a pcx", false, {}},
    };
    for (const Row& row : rows) {
        RecordingPrompts prompts;
        WriteTestFile(folder, QString::fromLatin1(row.name), row.bytes);
        TSuperTextBrushImageBrowser browser;
        browser.ExampleSuperText()->SetSurfaceType(TGSuperText::stBrushImage);
        TStoredBitmap previous;
        previous.SetImage(Filled(qRgb(0, 0, 255)));
        browser.ExampleSuperText()->SetImage(&previous);
        browser.SelectPath(folder.filePath(QString::fromLatin1(row.name)));
        EXPECT_EQ(!browser.ExampleSuperText()->Image()->IsEmpty(), row.textured) << row.name;
        EXPECT_EQ(prompts.errors, row.errors) << row.name;
    }
}

// The chosen character becomes the text and the chosen symbol font the font, whether taken with
// Ok or with a double click; the chooser lists symbol fonts only and starts in Wingdings.
TEST_F(SuperTextChooserTest, SelectSymbolSetsTheTextAndTheSymbolFont)
{
    constexpr int CheckMark = 0xFC;
    const int item = CheckMark - FirstSymbolCode;
    for (const bool doubleClick : {false, true}) {
        SCOPED_TRACE(doubleClick ? "double click" : "Ok");
        TGSuperText* text = Place({10, 10, 230, 80});
        QStringList fonts;
        QString boxText;
        AnswerModal<TSuperTextProperties>([&](TSuperTextProperties* dialog) {
            AnswerModal<TSuperTextGetSymbol>([&](TSuperTextGetSymbol* chooser) {
                EXPECT_EQ(Cursors::ScreenCursor(), crDefault);
                EXPECT_EQ(chooser->windowTitle(), "Symbol Selector");
                for (int i = 0; i < chooser->FontBox()->count(); ++i)
                    fonts << chooser->FontBox()->itemText(i);
                EXPECT_EQ(chooser->FontBox()->currentText(), "Wingdings");
                EXPECT_EQ(chooser->SymbolList()->count(), 224);
                EXPECT_EQ(chooser->SymbolList()->font().family(), "Wingdings");
                QListWidget* list = chooser->SymbolList();
                list->scrollToItem(list->item(item));
                const QPoint cell = list->visualItemRect(list->item(item)).center();
                if (doubleClick) {
                    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, cell);
                    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, cell);
                } else {
                    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, cell);
                    chooser->OkButton()->click();
                }
            });
            dialog->SelectSymbolButton()->click();
            boxText = dialog->TextEdit()->text();
            EXPECT_EQ(dialog->TextEdit()->font().families(), SymbolDrawingFamilies());
            dialog->OkButton()->click();
        });
        text->ShowProperties();
        const char32_t checkMark = UnicodeSymbol(SymbolSet::Wingdings, CheckMark);
        EXPECT_EQ(boxText, QString::fromUcs4(&checkMark, 1)) << "the box shows the symbol the preview draws";
        EXPECT_EQ(text->Caption(), SymbolCaption(item));
        EXPECT_EQ(text->FontObject()->Name(), "Wingdings");
        EXPECT_EQ(Cursors::ScreenCursor(), crDefault);
        EXPECT_TRUE(fonts.contains("Wingdings"));
        EXPECT_FALSE(fonts.contains("DejaVu Sans")) << "not a symbol font";
        for (const QString& font : fonts)
            EXPECT_FALSE(font.startsWith(QLatin1String("Standard Symbols"))) << "not a TrueType font";
        QStringList sorted = fonts;
        sorted.sort(Qt::CaseInsensitive);
        EXPECT_EQ(fonts, sorted);
    }
}

// In a picture font the text box shows each code as the symbol the preview draws for it (a code
// without a symbol as its own character), typed letters become codes as they are, and the caption
// keeps the codes: opened again, the box shows the same symbols; a plain font shows the codes.
TEST_F(SuperTextChooserTest, TheTextBoxShowsPictureFontSymbolsAndTheCaptionKeepsTheCodes)
{
    char32_t noSymbol = 0x21;
    while (UnicodeSymbol(SymbolSet::Wingdings, noSymbol) != 0)
        ++noSymbol;
    const QString codeWithout = QString::fromUcs4(&noSymbol, 1);
    const auto symbol = [](char16_t code) {
        const char32_t drawn = UnicodeSymbol(SymbolSet::Wingdings, code);
        return QString::fromUcs4(&drawn, 1);
    };
    TGSuperText* text = Place({10, 10, 230, 80});
    text->FontObject()->SetName(QStringLiteral("Wingdings"));
    text->SetCaption(QStringLiteral("J") + codeWithout);
    QString shown;
    AnswerModal<TSuperTextProperties>([&](TSuperTextProperties* dialog) {
        shown = dialog->TextEdit()->text();
        dialog->TextEdit()->setFocus();
        dialog->TextEdit()->end(false);
        QTest::keyClicks(dialog->TextEdit(), QStringLiteral("A"));
        dialog->OkButton()->click();
    });
    text->ShowProperties();
    EXPECT_EQ(shown, symbol('J') + codeWithout);
    EXPECT_EQ(text->Caption(), QStringLiteral("J") + codeWithout + QStringLiteral("A"));

    AnswerModal<TSuperTextProperties>([&](TSuperTextProperties* dialog) {
        shown = dialog->TextEdit()->text();
        dialog->CancelButton()->click();
    });
    text->ShowProperties();
    EXPECT_EQ(shown, symbol('J') + codeWithout + symbol('A'));

    text->FontObject()->SetName(QStringLiteral("Arial"));
    AnswerModal<TSuperTextProperties>([&](TSuperTextProperties* dialog) {
        shown = dialog->TextEdit()->text();
        dialog->CancelButton()->click();
    });
    text->ShowProperties();
    EXPECT_EQ(shown, text->Caption());
}

// Another font of the drop-down switches the grid and becomes the chosen font; without any
// symbol font the user is told so and the chooser ends without a result.
TEST(SuperTextGetSymbol, FontChoiceAndNoSymbolFonts)
{
    RecordingPrompts prompts;
    TSuperTextGetSymbol chooser(nullptr, QStringList{"Webdings", "Marlett", "Wingdings"});
    EXPECT_EQ(chooser.FontBox()->itemText(0), "Marlett");
    EXPECT_EQ(chooser.FontName(), "Wingdings");
    chooser.FontBox()->setCurrentText(QStringLiteral("Webdings"));
    EXPECT_EQ(chooser.SymbolList()->font().family(), "Webdings");
    EXPECT_EQ(chooser.FontName(), "Webdings");
    EXPECT_TRUE(prompts.notices.isEmpty());

    TSuperTextGetSymbol none(nullptr, QStringList{});
    EXPECT_EQ(prompts.notices, QStringList{"Tessaly|No Symbol fonts installed"});
    EXPECT_EQ(none.exec(), QDialog::Rejected);
}

// Symbols wider than their grid cell (Wingdings' book and envelopes) are drawn smaller to fit, not
// cut to an ellipsis, whose three dots would be no taller than a few pixels.
TEST(SuperTextGetSymbol, WideSymbolsAreDrawnWholeInTheirCells)
{
    TSuperTextGetSymbol chooser(nullptr, QStringList{"Wingdings"});
    chooser.show();
    chooser.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&chooser)); // the grid is laid out on activation
    QListWidget* list = chooser.SymbolList();
    for (const char code : {'&', '*', '+', 'k'}) {
        QListWidgetItem* item = list->item(int(uchar(code)) - FirstSymbolCode);
        list->scrollToItem(item);
        const QImage cell = list->viewport()->grab(list->visualItemRect(item)).toImage();
        const QRect ink = InkExtent(cell, cell.rect());
        EXPECT_GT(ink.height(), 8) << code;
    }
}

// Only a symbol-encoded character map marks a symbol font; a damaged table is no symbol font.
TEST(SymbolCharacterMap, FindsTheSymbolSubtable)
{
    // Font tables are big-endian.
    const auto be16 = [](int value) { return QByteArray().append(char(value >> 8)).append(char(value & 0xFF)); };
    const auto table = [&](std::initializer_list<std::pair<int, int>> entries) {
        QByteArray bytes = be16(0) + be16(int(entries.size()));
        for (const auto& [platformId, encoding] : entries)
            bytes += be16(platformId) + be16(encoding) + be16(0) + be16(12);
        return bytes;
    };
    EXPECT_TRUE(HasSymbolCharacterMap(table({{0, 3}, {3, 0}})));
    EXPECT_FALSE(HasSymbolCharacterMap(table({{0, 3}, {3, 1}})));
    EXPECT_FALSE(HasSymbolCharacterMap(table({{0, 3}, {3, 0}}).left(12))) << "entry cut off";
    EXPECT_FALSE(HasSymbolCharacterMap(QByteArray("\0", 1)));
}
