#include <QCoreApplication>
#include <QKeyEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "app/Main.h"
#include "app/Spdpop.h"
#include "platform/ProgramFolder.h"
#include "surface/Gqzpanel32.h"
#include "support/RecordingPrompts.h"

using namespace platform;

namespace {

class MainWindowTest : public ::testing::Test {
protected:
    MainWindowTest()
    {
        setWritableFolderOverride(folder.path() + QLatin1Char('/'));
        window = std::make_unique<TQZMainScreen>();
        window->FirstActivation();
    }
    ~MainWindowTest() override
    {
        window.reset();
        setWritableFolderOverride(QString());
    }

    void KeypadKey(int key)
    {
        QKeyEvent release(QEvent::KeyRelease, key, Qt::KeypadModifier);
        QCoreApplication::sendEvent(window.get(), &release);
    }

    QTemporaryDir folder;
    std::unique_ptr<TQZMainScreen> window;
};

} // namespace

TEST_F(MainWindowTest, StartsWithTheDefaultLayoutOnARoundedPanel)
{
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Tessaly"));
    EXPECT_FALSE(window->Busy());
    EXPECT_FALSE(window->ChangesMade());
    EXPECT_EQ(window->LabelPanel()->size(), QSize(254, 96));
    EXPECT_EQ(window->LabelPanel()->Shape(), TGBasePanel::lsRoundRect);
    EXPECT_EQ(window->ShapeCode(), QStringLiteral("RR"));
    EXPECT_EQ(window->ChangeLayoutItem()->text(), QStringLiteral("Change Label Layout    (Avery 5160 Address)"));
    EXPECT_EQ(window->DefaultFontItem()->text(), QStringLiteral("Default Font: Arial, 10 pt "));
    EXPECT_FALSE(window->ShowArtButton()->isEnabled());
    EXPECT_EQ(window->ZoomCaption(), QStringLiteral("100%"));
}

TEST_F(MainWindowTest, KeypadZoomStopsAtFiftyAndOneHundredFiftyPercent)
{
    QStringList captions;
    for (int i = 0; i < 6; ++i) {
        KeypadKey(Qt::Key_Plus);
        captions << window->ZoomCaption();
    }
    EXPECT_EQ(captions, QStringList({"110%", "120%", "130%", "140%", "150%", "150%"}));
    for (int i = 0; i < 5; ++i)
        KeypadKey(Qt::Key_Minus);
    captions.clear();
    for (int i = 0; i < 6; ++i) {
        KeypadKey(Qt::Key_Minus);
        captions << window->ZoomCaption();
    }
    EXPECT_EQ(captions, QStringList({"90%", "80%", "70%", "60%", "50%", "50%"}));
    EXPECT_FALSE(window->ChangesMade());
}

TEST_F(MainWindowTest, SameSizeAndShapeChangeNothing)
{
    window->SetLabelSizeFromInches(QStringLiteral("RR"), 1.0, 2.65);
    EXPECT_FALSE(window->ChangesMade());
    window->SetLabelSizeFromInches(QStringLiteral("EL"), 1.0, 2.65);
    EXPECT_TRUE(window->ChangesMade());
    EXPECT_EQ(window->LabelPanel()->Shape(), TGBasePanel::lsEllipse);
}

TEST_F(MainWindowTest, ResizingAtAZoomSizesAtOneHundredPercentFirst)
{
    for (int i = 0; i < 5; ++i)
        window->ZoomIn();
    window->SetLabelSizeFromInches(QStringLiteral("RR"), 2.0, 4.0);
    EXPECT_GT(window->LabelPanel()->Zoom(), 1.5f);
    EXPECT_EQ(window->ZoomCaption(), QStringLiteral("150%"));
    window->LabelPanel()->SetZoom(1.0f);
    EXPECT_EQ(window->LabelPanel()->size(), QSize(384, 192));
}

TEST_F(MainWindowTest, DrawingToolsReturnToThePointerAfterOneObject)
{
    TPSpeedButton* rectangle = window->ToolButton(QStringLiteral("DrawRectanglebutton"));
    ASSERT_NE(rectangle, nullptr);
    rectangle->click();
    EXPECT_EQ(window->LabelPanel()->PanelState(), TGTessalyPanel32::psRectangle);
    EXPECT_FALSE(window->LabelPanel()->Pointing());

    window->LabelPanel()->PanelMouseDown(Qt::LeftButton, {}, 10, 10);
    window->LabelPanel()->PanelMouseUp(Qt::LeftButton, {}, 40, 30);
    EXPECT_EQ(window->LabelPanel()->PanelState(), TGTessalyPanel32::psPointing);
    EXPECT_TRUE(window->ToolButton(QStringLiteral("Pointerbutton"))->isChecked());
}

TEST_F(MainWindowTest, PageDownScrollsTheDesignAreaWithoutZooming)
{
    window->resize(300, 200);
    window->SetLabelSizeFromInches(QStringLiteral("RR"), 8.0, 2.0);
    window->DesignArea()->widget()->adjustSize();
    QScrollBar* bar = window->DesignArea()->verticalScrollBar();
    bar->setRange(0, 500);
    bar->setValue(0);
    window->LabelPanel()->setFocus();
    QKeyEvent press(QEvent::KeyPress, Qt::Key_PageDown, Qt::NoModifier);
    QCoreApplication::sendEvent(window.get(), &press);
    EXPECT_EQ(bar->value(), bar->singleStep());
    EXPECT_EQ(window->ZoomCaption(), QStringLiteral("100%"));
}

TEST_F(MainWindowTest, DefaultFontCommandRebuildsTheCaptionAndExplains)
{
    RecordingPrompts prompts;
    QFont chosen(QStringLiteral("Times New Roman"));
    chosen.setPointSize(12);
    chosen.setBold(true);
    prompts.fontAnswer = chosen;
    window->DefaultFontCommand();
    EXPECT_EQ(window->DefaultFontItem()->text(), QStringLiteral("Default Font: Times New Roman, 12 pt , bold"));
    ASSERT_EQ(prompts.informations.size(), 1);
    EXPECT_TRUE(prompts.informations[0].startsWith(QStringLiteral("Note: the default font is used for NEW")));
}

TEST_F(MainWindowTest, DefaultFontCommandKeepsTheAliasWhenOnlyTheSizeChanges)
{
    RecordingPrompts prompts;
    QFont arial(QStringLiteral("Arial"));
    arial.setPointSize(12);
    arial.setBold(true);
    prompts.fontAnswer = arial;
    window->DefaultFontCommand();
    ASSERT_EQ(window->DefaultFontItem()->text(), QStringLiteral("Default Font: Arial, 12 pt , bold"));

    QFont resized = *prompts.fontAnswer;
    window->DefaultFontCommand();
    EXPECT_EQ(prompts.fontDialogStart.family(), QStringLiteral("Liberation Sans"));
    EXPECT_TRUE(prompts.fontDialogStart.bold());
    resized = prompts.fontDialogStart;
    resized.setPointSize(48);
    prompts.fontAnswer = resized;
    window->DefaultFontCommand();
    EXPECT_EQ(window->DefaultFontItem()->text(), QStringLiteral("Default Font: Arial, 48 pt , bold"));
}

TEST_F(MainWindowTest, StockArtShowsInSilverWhenTheLayoutHasArt)
{
    LayoutWorkingCopy layout = window->CurrentLayout();
    layout.ArtName = QStringLiteral("AV5196.BMP");
    window->UseLayout(layout);
    EXPECT_TRUE(window->ShowArtButton()->isEnabled());
    EXPECT_TRUE(window->ShowArtButton()->isChecked());
    const QImage picture = window->LabelPanel()->Picture();
    ASSERT_FALSE(picture.isNull());
    bool silver = false;
    for (int y = 0; y < picture.height() && !silver; ++y)
        for (int x = 0; x < picture.width() && !silver; ++x)
            silver = picture.pixel(x, y) == qRgb(192, 192, 192);
    EXPECT_TRUE(silver);

    layout.ArtName.clear();
    window->UseLayout(layout);
    EXPECT_FALSE(window->ShowArtButton()->isEnabled());
    EXPECT_TRUE(window->LabelPanel()->Picture().isNull());
}

TEST(StockArt, SilverArtTurnsEveryNonWhitePixelSilverInsideTheLabel)
{
    QImage art(20, 10, QImage::Format_RGB32);
    art.fill(Qt::white);
    art.setPixel(1, 1, qRgb(0, 0, 0));
    art.setPixel(2, 1, qRgb(10, 200, 30));
    art.setPixel(15, 1, qRgb(0, 0, 0)); // outside the 12-pixel-wide label: left alone
    const QImage shown = SilverArt(art, 12, 10);
    EXPECT_EQ(shown.size(), art.size());
    EXPECT_EQ(shown.pixel(1, 1), qRgb(192, 192, 192));
    EXPECT_EQ(shown.pixel(2, 1), qRgb(192, 192, 192));
    EXPECT_EQ(shown.pixel(3, 1), qRgb(255, 255, 255));
    EXPECT_EQ(shown.pixel(15, 1), qRgb(0, 0, 0));
    EXPECT_TRUE(SilverArt(QImage(), 10, 10).isNull());
}
