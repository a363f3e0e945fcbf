/*
 * Tests the main window as a user meets it: its starting state, zoom steps from the keypad's plus
 * and minus, the design area's size after commands that reload or store the label, and mouse
 * grabbing around object popup menus. It also covers label resizing, drawing tools, page
 * scrolling, the default font command and silver stock art. MainWindowFixture supplies the window,
 * the recording prompts, a temporary folder and ShowActive, which the mouse tests call first.
 * PlaceLabel and KeypadKey are the helpers the tests share.
 */
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include "app/Main.h"
#include "app/Spdpop.h"
#include "objects/text/Gf3d.h"
#include "objects/text/Gplabel.h"
#include "platform/ProgramFolder.h"
#include "support/AnswerModal.h"
#include "support/MainWindowFixture.h"
#include "surface/Gqzpanel32.h"
#include "surface/ObjectRegistry.h"

using namespace platform;

namespace {

class MainWindowTest : public MainWindowFixture {
protected:
    // A text label placed on the panel, unselected.
    TGPLabel* PlaceLabel()
    {
        // The object is made by its registered class name and Loaded before it is added; the
        // bounds are left, top, right and bottom, so the label covers x 20 to 140 and y 20 to 40,
        // which the tests below hit at (50, 30).
        auto* label = static_cast<TGPLabel*>(TObjectRegistry::Create(QStringLiteral("TGPLabel"), window.get()));
        label->Loaded();
        window->LabelPanel()->AddObject(label, {20, 20, 140, 40});
        return label;
    }

    void KeypadKey(int key)
    {
        // Only a key release is sent, straight to the window; the zoom tests below count one 10 %
        // step for each such release.
        QKeyEvent release(QEvent::KeyRelease, key, Qt::KeypadModifier);
        QCoreApplication::sendEvent(window.get(), &release);
    }
};

} // namespace

TEST_F(MainWindowTest, StartsWithTheDefaultLayoutOnARoundedPanel)
{
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Tessaly"));
    EXPECT_FALSE(window->Busy());
    EXPECT_FALSE(window->ChangesMade());
    // The starting 2.65 × 1 inch label at 96 pixels per inch: 2.65 × 96 = 254.4 comes out as 254,
    // and 1 × 96 = 96.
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
    // Five steps of 10 % take 100 % to 150 %; the sixth press is held at the limit.
    EXPECT_EQ(captions, QStringList({"110%", "120%", "130%", "140%", "150%", "150%"}));
    for (int i = 0; i < 5; ++i)
        KeypadKey(Qt::Key_Minus);
    captions.clear();
    for (int i = 0; i < 6; ++i) {
        KeypadKey(Qt::Key_Minus);
        captions << window->ZoomCaption();
    }
    EXPECT_EQ(captions, QStringList({"90%", "80%", "70%", "60%", "50%", "50%"}));
    // Zooming changes only the view, so the design is not marked changed.
    EXPECT_FALSE(window->ChangesMade());
}

// A real key press passes the application-wide filter once for every widget it travels up from
// the focus widget; each press of the keypad's plus or minus is still one zoom step.
TEST_F(MainWindowTest, KeypadKeysThroughTheFocusWidgetStepTheZoomOncePerPress)
{
    ASSERT_NO_FATAL_FAILURE(ShowActive());
    window->LabelPanel()->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), window->LabelPanel());
    const auto press = [](int key) {
        // Each press goes to the focus widget as a press followed by a release, the way a real key
        // arrives; each pair must move the zoom by exactly one 10 % step.
        for (const QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
            QKeyEvent event(type, key, Qt::KeypadModifier);
            QApplication::sendEvent(QApplication::focusWidget(), &event);
        }
    };
    press(Qt::Key_Plus);
    EXPECT_EQ(window->ZoomCaption(), QStringLiteral("110%"));
    press(Qt::Key_Plus);
    EXPECT_EQ(window->ZoomCaption(), QStringLiteral("120%"));
    press(Qt::Key_Minus);
    EXPECT_EQ(window->ZoomCaption(), QStringLiteral("110%"));
}

// The design area holds the whole label at the zoom after every command that reloads or stores it.
TEST_F(MainWindowTest, OpenRecentFileAndCancelAtAZoomSizeTheDesignAreaToTheZoomedLabel)
{
    const QString path = folder.filePath(QStringLiteral("wide.QZ"));
    TLayoutWorkingCopy wide = window->CurrentLayout();
    // A 4 × 2 inch label is saved first, so every command below reloads or stores that label.
    wide.LabelHeight = 2.0;
    wide.LabelWidth = 4.0;
    window->UseLayout(wide);
    ASSERT_TRUE(window->SaveLabelFile(path));
    prompts.answerYes = false; // the resized design is not saved again
    for (int i = 0; i < 5; ++i)
        KeypadKey(Qt::Key_Plus);
    ASSERT_EQ(window->ZoomCaption(), QStringLiteral("150%"));
    QWidget* host = window->DesignArea()->widget();
    const auto expectWholeLabelReachable = [&](const char* command) {
        const QRect label = window->LabelPanel()->geometry();
        // At 150 %, 4 × 96 × 1.5 = 576 and 2 × 96 × 1.5 = 288; QRect::right() and bottom() are the
        // last pixel, so the host must reach one past them to hold the whole label.
        EXPECT_EQ(label.size(), QSize(576, 288)) << command;
        EXPECT_GE(host->width(), label.right() + 1) << command;
        EXPECT_GE(host->height(), label.bottom() + 1) << command;
    };

    prompts.openAnswer = path;
    window->OpenCommand();
    expectWholeLabelReachable("Open");

    ASSERT_TRUE(window->SaveLabelFile(path));
    expectWholeLabelReachable("Save");

    window->OpenRecentFile(path);
    expectWholeLabelReachable("recent file");

    prompts.answerYes = true;
    window->CancelButtonClick();
    expectWholeLabelReachable("Cancel");
}

// Right-clicking an unselected object selects it, which grabs the mouse for the selection frame;
// the dialog a command of its popup menu opens still answers the mouse.
TEST_F(MainWindowTest, ADialogFromThePopupMenuOfAnUnselectedObjectAnswersTheMouse)
{
    ASSERT_NO_FATAL_FAILURE(ShowActive());
    TGTessalyPanel32* panel = window->LabelPanel();
    TGPLabel* label = PlaceLabel();
    label->SetCaption(QStringLiteral("Right-click me"));
    QWindow* screen = window->windowHandle();
    const auto inWindow = [&](QPoint panelPoint) { return panel->mapTo(window.get(), panelPoint); };

    // A left click on empty panel away from the label comes first; the right press and release at
    // (50, 30) then land on the label and open its popup menu.
    QTest::mouseClick(screen, Qt::LeftButton, {}, inWindow({200, 80}));
    QTest::mousePress(screen, Qt::RightButton, {}, inWindow({50, 30}));
    QTest::mouseRelease(screen, Qt::RightButton, {}, inWindow({50, 30}));
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr);
    QAction* effects = nullptr;
    for (QAction* item : menu->actions())
        if (item->text() == QStringLiteral("3D Effects"))
            effects = item;
    ASSERT_NE(effects, nullptr);

    // Starts as the panel so that, if the dialog never opens, the expectation on the grabber fails
    // instead of passing.
    QWidget* grabberWhileShown = panel;
    bool closedByClick = false;
    AnswerModal<TGFont3DEffects>([&](TGFont3DEffects* dialog) {
        grabberWhileShown = QWidget::mouseGrabber();
        QPushButton* cancel = nullptr;
        for (QPushButton* button : dialog->findChildren<QPushButton*>())
            if (button->text() == QStringLiteral("Cancel"))
                cancel = button;
        ASSERT_NE(cancel, nullptr);
        // The dialog is closed by a real mouse click on its Cancel button, and closedByClick
        // records whether that click closed it.
        QTest::mouseClick(dialog->windowHandle(), Qt::LeftButton, {}, cancel->mapTo(dialog, cancel->rect().center()));
        closedByClick = !dialog->isVisible();
        // If the click did not close the dialog it is rejected anyway, so the menu command returns
        // and the test can report the failure.
        if (!closedByClick)
            dialog->reject();
    });
    // AnswerModal is armed before this click because the dialog that the 3D Effects item opens is
    // modal and runs within the click.
    QTest::mouseClick(menu->windowHandle(), Qt::LeftButton, {}, menu->actionGeometry(effects).center());
    EXPECT_EQ(grabberWhileShown, nullptr);
    EXPECT_TRUE(closedByClick);
}

// However the menu closes, the mouse is free afterwards, not held by the selection frame.
TEST_F(MainWindowTest, ThePopupMenuOfAnUnselectedObjectLeavesTheMouseFreeWhenEscaped)
{
    ASSERT_NO_FATAL_FAILURE(ShowActive());
    TGTessalyPanel32* panel = window->LabelPanel();
    PlaceLabel();
    QWindow* screen = window->windowHandle();
    const QPoint onLabel = panel->mapTo(window.get(), QPoint(50, 30));

    QTest::mousePress(screen, Qt::RightButton, {}, onLabel);
    QTest::mouseRelease(screen, Qt::RightButton, {}, onLabel);
    QWidget* menu = QApplication::activePopupWidget();
    ASSERT_NE(menu, nullptr);
    QTest::keyClick(menu, Qt::Key_Escape);
    QCoreApplication::processEvents();
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    EXPECT_EQ(QWidget::mouseGrabber(), nullptr);
}

TEST_F(MainWindowTest, SameSizeAndShapeChangeNothing)
{
    // The arguments are shape, height and width in inches; RR at 1 × 2.65 matches the starting
    // label, so nothing is marked changed, while EL alters only the shape and counts as a change.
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
    // A 4 × 2 inch label is set at 150 %; back at 100 % the panel is 4 × 96 = 384 by 2 × 96 = 192,
    // so the size was worked out at 100 % and then scaled.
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

    // One drag from (10, 10) to (40, 30) draws one rectangle, after which the panel is back to
    // pointing and the Pointer button is checked again.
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
    // An 8 inch tall label in a 300 × 200 window does not fit; the range is fixed at 0 to 500 so
    // the expected position does not depend on the window's layout.
    bar->setRange(0, 500);
    bar->setValue(0);
    window->LabelPanel()->setFocus();
    QKeyEvent press(QEvent::KeyPress, Qt::Key_PageDown, Qt::NoModifier);
    QCoreApplication::sendEvent(window.get(), &press);
    // Page Down moves the bar by one single step, not a page, and leaves the zoom at 100 %.
    EXPECT_EQ(bar->value(), bar->singleStep());
    EXPECT_EQ(window->ZoomCaption(), QStringLiteral("100%"));
}

TEST_F(MainWindowTest, DefaultFontCommandRebuildsTheCaptionAndExplains)
{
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
    QFont arial(QStringLiteral("Arial"));
    arial.setPointSize(12);
    arial.setBold(true);
    prompts.fontAnswer = arial;
    window->DefaultFontCommand();
    ASSERT_EQ(window->DefaultFontItem()->text(), QStringLiteral("Default Font: Arial, 12 pt , bold"));

    QFont resized = *prompts.fontAnswer;
    window->DefaultFontCommand();
    // The font dialog starts with the family the chosen Arial resolved to, here Liberation Sans,
    // and keeps bold.
    EXPECT_EQ(prompts.fontDialogStart.family(), QStringLiteral("Liberation Sans"));
    EXPECT_TRUE(prompts.fontDialogStart.bold());
    resized = prompts.fontDialogStart;
    resized.setPointSize(48);
    prompts.fontAnswer = resized;
    // The answer changes only the size, so the caption keeps the Arial name the user chose rather
    // than the resolved family.
    window->DefaultFontCommand();
    EXPECT_EQ(window->DefaultFontItem()->text(), QStringLiteral("Default Font: Arial, 48 pt , bold"));
}

TEST_F(MainWindowTest, StockArtShowsInSilverWhenTheLayoutHasArt)
{
    TLayoutWorkingCopy layout = window->CurrentLayout();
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
    // SilverArt recolours each non-white pixel inside the given 12 × 10 area to silver (192, 192,
    // 192), leaves white pixels white and keeps the image's size; a null image stays null.
    const QImage shown = SilverArt(art, 12, 10);
    EXPECT_EQ(shown.size(), art.size());
    EXPECT_EQ(shown.pixel(1, 1), qRgb(192, 192, 192));
    EXPECT_EQ(shown.pixel(2, 1), qRgb(192, 192, 192));
    EXPECT_EQ(shown.pixel(3, 1), qRgb(255, 255, 255));
    EXPECT_EQ(shown.pixel(15, 1), qRgb(0, 0, 0));
    EXPECT_TRUE(SilverArt(QImage(), 10, 10).isNull());
}

// A double-click on an object that cannot be selected shows its menu; the second press also
// starts a rubber band, whose release the menu takes. Escaping the menu leaves no band behind.
TEST_F(MainWindowTest, EscapingTheDoubleClickMenuOfAnUnselectableObjectLeavesNoRubberBand)
{
    ASSERT_NO_FATAL_FAILURE(ShowActive());
    TGTessalyPanel32* panel = window->LabelPanel();
    PlaceLabel()->SetUnselectable(true);
    QWindow* screen = window->windowHandle();
    // A picture of the panel before the gesture; a rubber band drawn and left behind would make
    // the later render differ.
    const QImage before = panel->RenderImage();

    QTest::mouseDClick(screen, Qt::LeftButton, {}, panel->mapTo(window.get(), QPoint(50, 30)));
    QWidget* menu = QApplication::activePopupWidget();
    ASSERT_NE(menu, nullptr);
    QTest::keyClick(menu, Qt::Key_Escape);
    QCoreApplication::processEvents();
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    EXPECT_FALSE(panel->RubberBanding());
    EXPECT_EQ(panel->RenderImage(), before);
}
