/*
 * Tests the super text object and its properties dialog: fitting the object to its caption and
 * shadow, copying settings from one object to another, dialog controls that change a preview
 * object at once, refitting after typing, restoring a texture, and what Ok and Cancel carry back
 * to a placed object. Objects are put on the panel of the PanelTest fixture. A dialog that
 * ShowProperties opens modally is answered by a callback registered with AnswerModal before the
 * call. RecordingPrompts records messages and supplies the font dialog's answer instead of showing
 * them.
 */
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>
#include <gtest/gtest.h>

#include "objects/graphic/StoredBitmap.h"
#include "objects/text/gsstext.h"
#include "objects/text/gstprop.h"
#include "platform/Arith.h"
#include "platform/Canvas.h"
#include "platform/ColorButton.h"
#include "platform/Screen.h"
#include "support/AnswerModal.h"
#include "support/PanelFixture.h"
#include "support/RecordingPrompts.h"

using namespace platform;

namespace {

class SuperTextDialogTest : public PanelTest {
protected:
    // Builds a super text owned by the fixture's owner with a name that is unique on the panel. It
    // is parented to the panel and given the bounds before Loaded is called.
    TGSuperText* Place(const QRect& bounds)
    {
        auto* text = new TGSuperText(&owner);
        text->setObjectName(panel->UniqueName(QStringLiteral("Component")));
        text->SetParent(panel.get());
        text->SetBounds(bounds.x(), bounds.y(), bounds.width(), bounds.height());
        text->Loaded();
        return text;
    }
};

QImage Texture()
{
    // A 4 x 4 solid red image used as a brush texture; every call gives equal pixels, so a fresh
    // call can serve as the expected image.
    QImage texture(4, 4, QImage::Format_RGB32);
    texture.fill(Qt::red);
    return texture;
}

} // namespace

TEST_F(SuperTextDialogTest, FitToCaptionSizesTheObjectToItsTextAndShadow)
{
    TGSuperText* text = Place({10, 20, 30, 10});
    text->SetShadowOrientation(TGSuperText::sdDownLeft);
    text->SetShadowDepth(4);
    EXPECT_TRUE(text->FitToCaption());

    // The 1 x 1 image only hosts a painter, so that a Canvas at screen resolution can measure the
    // caption in the object's own font.
    QImage surface(1, 1, QImage::Format_RGB32);
    QPainter painter(&surface);
    Canvas canvas(painter, Screen::PixelsPerInch());
    canvas.SetFont(text->FontObject()->ToCanvasFont());
    const int a = canvas.TextWidth(text->Caption());
    const int b = canvas.TextHeight(text->Caption());
    // The text starts 5 pixels plus the 4 kept for the shadow displaced left;
    // the shadow lies 4 pixels below the text.
    EXPECT_EQ(text->BoundsRect(), QRect(10, 20, Trunc(9 + a * 1.2), Trunc((b + 4) * 1.2)));
}

TEST_F(SuperTextDialogTest, AssignSettingsCopiesLookCaptionAndSizeButNotPosition)
{
    TGSuperText* source = Place({5, 5, 200, 70});
    source->SetCaption(QStringLiteral("Sale"));
    source->FontObject()->SetName(QStringLiteral("Courier New"));
    source->SetControlTransparent(false);
    source->SetBGColor(clRed);
    source->SetBorderStyle(TGSuperText::bsSingle);
    source->SetFillDirection(TGSuperText::gdUp);
    source->SetOutlineStyle(PenStyle::psDot);
    source->SetOutlineWidth(3);
    source->SetShadowDepth(6);
    source->SetShadowOrientation(TGSuperText::sdLeft);
    source->SetSurfaceType(TGSuperText::stBrushImage);
    TStoredBitmap texture;
    texture.SetImage(Texture());
    source->SetImage(&texture);

    TGSuperText* copy = Place({50, 60, 100, 40});
    copy->AssignSettings(*source);
    EXPECT_EQ(copy->Caption(), "Sale");
    EXPECT_EQ(copy->FontObject()->Name(), "Courier New");
    EXPECT_FALSE(copy->ControlTransparent());
    EXPECT_EQ(copy->BGColor(), clRed);
    EXPECT_EQ(copy->BorderStyle(), TGSuperText::bsSingle);
    EXPECT_EQ(copy->FillDirection(), TGSuperText::gdUp);
    EXPECT_EQ(copy->OutlineStyle(), PenStyle::psDot);
    EXPECT_EQ(copy->OutlineWidth(), 3);
    // Depth 6 with orientation sdLeft is stored as an offset of 6 pixels to the left and none
    // vertically.
    EXPECT_EQ(copy->ShadowOffset(), QPoint(-6, 0));
    EXPECT_EQ(copy->SurfaceType(), TGSuperText::stBrushImage);
    EXPECT_EQ(copy->Image()->Image(), Texture()) << "the texture survives the later surface type";
    // Size follows the source, but the copy keeps its own top-left corner of 50, 60.
    EXPECT_EQ(copy->BoundsRect(), QRect(QPoint(50, 60), source->BoundsRect().size()));
}

TEST(SuperTextDialog, ControlsFollowThePreviewAndChangeItAtOnce)
{
    RecordingPrompts prompts;
    TSuperTextProperties dialog;
    EXPECT_EQ(dialog.windowTitle(), "SuperText Properties");
    EXPECT_EQ(dialog.Preview()->ObjectMenu(), nullptr);
    TGSuperText* preview = dialog.Preview();
    preview->SetShadowOrientation(TGSuperText::sdDown);
    preview->SetShadowDepth(3);
    preview->SetOutlineStyle(PenStyle::psDashDot);
    // FormActivate loads the preview's current settings into the controls, so the shadow and
    // outline changes above must come before it.
    dialog.FormActivate();
    EXPECT_EQ(dialog.SurfaceList()->currentRow(), TGSuperText::stGradientFill);
    EXPECT_FALSE(dialog.GradientPanel()->isHidden());
    EXPECT_TRUE(dialog.FontColorPanel()->isHidden());
    EXPECT_EQ(dialog.FillDirectionBox()->currentText(), "Right");
    EXPECT_EQ(dialog.FromColorButton()->Color(), clBlue);
    EXPECT_EQ(dialog.ToColorButton()->Color(), clYellow);
    EXPECT_EQ(dialog.ShadowColorButton()->Color(), clGray);
    EXPECT_EQ(dialog.ShadowOrientationBox()->currentText(), "Down");
    EXPECT_EQ(dialog.ShadowDepthEdit()->value(), 3);
    EXPECT_EQ(dialog.OutlineStyleBox()->currentText(), "DashDot Line");
    EXPECT_EQ(dialog.OutlineWidthEdit()->value(), 1);
    EXPECT_EQ(dialog.TextEdit()->text(), "Text");
    EXPECT_EQ(dialog.TextEdit()->font().family(), preview->FontObject()->Name());

    // Index 1 of the fill direction list maps to gdDown, just as index 4 of the shadow list maps
    // to sdDownLeft and index 5 of the outline list maps to psClear.
    dialog.FillDirectionBox()->setCurrentIndex(1);
    EXPECT_EQ(preview->FillDirection(), TGSuperText::gdDown);
    dialog.FromColorButton()->Swatch(1)->click();
    EXPECT_EQ(preview->GradientFromColor(), RGBColor(255, 0, 0));
    dialog.ShadowOrientationBox()->setCurrentIndex(4);
    EXPECT_EQ(preview->ShadowOrientation(), TGSuperText::sdDownLeft);
    dialog.ShadowDepthEdit()->setValue(10);
    // Depth 10 down and to the left gives an offset of 10 pixels left and 10 pixels down.
    EXPECT_EQ(preview->ShadowOffset(), QPoint(-10, 10));
    dialog.OutlineStyleBox()->setCurrentIndex(5);
    EXPECT_EQ(preview->OutlineStyle(), PenStyle::psClear);
    dialog.OutlineWidthEdit()->setValue(4);
    EXPECT_EQ(preview->OutlineWidth(), 4);
    dialog.SurfaceList()->setCurrentRow(TGSuperText::stNormal);
    EXPECT_EQ(preview->SurfaceType(), TGSuperText::stNormal);
    EXPECT_TRUE(dialog.GradientPanel()->isHidden());
    EXPECT_FALSE(dialog.FontColorPanel()->isHidden());
    dialog.FontColorButton()->Swatch(2)->click();
    EXPECT_EQ(preview->FontObject()->Color(), RGBColor(0, 255, 0));

    // The size steps by 5 points between 10 and 150, refitting each time.
    dialog.SizeUpButton()->click();
    // One step up from the preview's starting size lands on 53. Thirty steps down are enough to
    // reach the lower end, which the test expects at 8, and the refitted preview is then narrower.
    EXPECT_EQ(preview->FontObject()->Size(), 53);
    const int widthAt53 = preview->Width();
    for (int i = 0; i < 30; ++i)
        dialog.SizeDownButton()->click();
    EXPECT_EQ(preview->FontObject()->Size(), 8);
    EXPECT_LT(preview->Width(), widthAt53);

    QFont chosen(QStringLiteral("Courier New"));
    chosen.setPointSize(20);
    prompts.fontAnswer = chosen;
    // The font dialog is not shown; RecordingPrompts answers it with Courier New at 20 points and
    // records whether only scalable fonts were asked for.
    dialog.SelectFontButton()->click();
    EXPECT_TRUE(prompts.fontDialogScalableOnly) << "the super text lists outline fonts only";
    EXPECT_EQ(preview->FontObject()->Name(), "Courier New");
    EXPECT_EQ(dialog.TextEdit()->font().family(), "Courier New");

    // Ok with empty text gives an information message and leaves the dialog's result Rejected.
    dialog.TextEdit()->clear();
    dialog.OkButtonClick();
    EXPECT_EQ(prompts.informations, QStringList({"Please enter some text"}));
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
}

TEST(SuperTextDialog, TypingRefitsThePreviewOnlyAtTheNextTick)
{
    TSuperTextProperties dialog;
    // The preview is refitted on a 200 ms timer. The test calls RefreshPreview itself in place of
    // the timer's tick.
    EXPECT_EQ(dialog.PreviewTimer()->interval(), 200);
    TGSuperText* preview = dialog.Preview();
    dialog.FormActivate();
    const QRect activated = preview->BoundsRect();
    dialog.RefreshPreview();
    EXPECT_EQ(preview->BoundsRect(), activated) << "nothing typed, nothing refitted";
    dialog.TextEdit()->setText(QStringLiteral("A much longer caption"));
    // The caption follows the typed text at once, but the width stays as it was until the next
    // refresh.
    EXPECT_EQ(preview->Caption(), "A much longer caption");
    EXPECT_EQ(preview->Width(), activated.width());
    dialog.RefreshPreview();
    EXPECT_GT(preview->Width(), 100);
}

TEST(SuperTextDialog, ChoosingTextureAgainRestoresTheLastTexture)
{
    TSuperTextProperties dialog;
    TGSuperText* preview = dialog.Preview();
    preview->SetSurfaceType(TGSuperText::stBrushImage);
    TStoredBitmap texture;
    texture.SetImage(Texture());
    preview->SetImage(&texture);
    dialog.FormActivate();
    // Switching the surface to a gradient empties the preview's image, and switching back to the
    // texture brings the same image back.
    dialog.SurfaceList()->setCurrentRow(TGSuperText::stGradientFill);
    EXPECT_TRUE(preview->Image()->IsEmpty());
    dialog.SurfaceList()->setCurrentRow(TGSuperText::stBrushImage);
    EXPECT_EQ(preview->Image()->Image(), Texture());
}

TEST_F(SuperTextDialogTest, OkTakesTheLookButKeepsSizeBackgroundAndBorderCancelTakesNothing)
{
    TGSuperText* text = Place({10, 10, 300, 90});
    text->SetControlTransparent(false);
    text->SetBorderStyle(TGSuperText::bsSingle);
    text->SetBounds(10, 10, 300, 90);
    text->SetLastBitmapFileNameandPath(QStringLiteral("/textures/old.bmp"));
    // The callback is registered before ShowProperties, which opens the dialog modally and returns
    // only after the callback clicks Ok.
    AnswerModal<TSuperTextProperties>([](TSuperTextProperties* dialog) {
        EXPECT_EQ(dialog->LastBitmapFileNameandPath(), "/textures/old.bmp");
        dialog->FormActivate();
        dialog->TextEdit()->setText(QStringLiteral("Hi"));
        dialog->SurfaceList()->setCurrentRow(TGSuperText::stNormal);
        dialog->FontColorButton()->Swatch(1)->click();
        dialog->ShadowDepthEdit()->setValue(2);
        // Transparency and border are changed on the preview only to show that Ok does not carry
        // them over to the placed object.
        dialog->Preview()->SetControlTransparent(true);
        dialog->Preview()->SetBorderStyle(TGSuperText::bsNone);
        dialog->OkButton()->click();
    });
    // The change counter is reset so that only changes made by Ok are counted.
    changes = 0;
    text->ShowProperties();
    EXPECT_EQ(text->Caption(), "Hi");
    EXPECT_EQ(text->SurfaceType(), TGSuperText::stNormal);
    EXPECT_EQ(text->FontObject()->Color(), RGBColor(255, 0, 0));
    EXPECT_EQ(text->ShadowDepth(), 2);
    EXPECT_FALSE(text->ControlTransparent());
    EXPECT_EQ(text->BorderStyle(), TGSuperText::bsSingle);
    EXPECT_EQ(text->BoundsRect(), QRect(10, 10, 300, 90));
    EXPECT_GT(changes, 0);

    // Cancel after new text leaves the caption set by the earlier Ok.
    AnswerModal<TSuperTextProperties>([](TSuperTextProperties* dialog) {
        dialog->FormActivate();
        dialog->TextEdit()->setText(QStringLiteral("never taken"));
        dialog->CancelButton()->click();
    });
    text->ShowProperties();
    EXPECT_EQ(text->Caption(), "Hi");
}

// Captions and drop-down lists show their whole text, and every control lies inside its parent.
TEST_F(SuperTextDialogTest, CaptionsAndListsAreNotCutOff)
{
    TSuperTextProperties dialog;
    // Each label must be at least as wide as its size hint, or its text would be cut.
    for (const QLabel* caption : dialog.findChildren<QLabel*>())
        EXPECT_GE(caption->width(), caption->sizeHint().width()) << caption->text().toStdString();
    for (const QComboBox* list : dialog.findChildren<QComboBox*>()) {
        int widest = 0;
        for (int i = 0; i < list->count(); ++i)
            widest = std::max(widest, list->fontMetrics().horizontalAdvance(list->itemText(i)));
        EXPECT_GE(list->width(), list->sizeHint().width()) << list->itemText(0).toStdString();
        EXPECT_GT(list->width(), widest) << list->itemText(0).toStdString();
    }
    // Only labels, lists, spin boxes, buttons and group boxes are checked; any other child widget
    // is skipped.
    for (const QWidget* control : dialog.findChildren<QWidget*>()) {
        if (!control->inherits("QLabel") && !control->inherits("QComboBox") && !control->inherits("QAbstractSpinBox")
            && !control->inherits("QAbstractButton") && !control->inherits("QGroupBox"))
            continue;
        // Geometry is in the parent's coordinates, so it has to lie within the parent's own rect.
        EXPECT_TRUE(control->parentWidget()->rect().contains(control->geometry()))
            << control->metaObject()->className() << " " << control->objectName().toStdString();
    }
}
