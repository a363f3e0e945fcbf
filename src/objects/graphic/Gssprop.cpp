/*
 * Implements the properties dialog of the super shape. It lays out five bevelled groups and a
 * button bar at fixed positions and wires every control straight into a private sample TSuperShape
 * shown in a scroll area. The caller fills the sample before exec and copies it back after Ok.
 * Each time the dialog becomes the active window, FormActivate reads the sample back into the
 * controls and SetVisiblePanels shows only the sub-panels that match the sample's shape and
 * surface. The texture last seen is kept in lastUsedImage_, so that leaving the texture surface,
 * which empties the sample's picture, and coming back restores it.
 */
#include "objects/graphic/Gssprop.h"

#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QToolButton>
#include <algorithm>

#include "objects/graphic/ColDrop.h"
#include "objects/graphic/Gbimageb.h"
#include "objects/graphic/Gsshape.h"
#include "objects/graphic/Textures.h"
#include "platform/Arith.h"
#include "platform/Canvas.h"
#include "platform/WhatsThis.h"

using namespace platform;

namespace {

// Shape, surface, sample, shadow and outline each get one of these raised frames; the bottom bar
// is built the same way by hand in BuildBottomPanel.
QFrame* Group(QWidget* parent, const QRect& bounds)
{
    auto* group = new QFrame(parent);
    group->setGeometry(bounds);
    group->setFrameShape(QFrame::Panel);
    group->setFrameShadow(QFrame::Raised);
    return group;
}

// The sub-panels of one group share one place and show no bevel of their own.
QFrame* SubPanel(QWidget* group, const QRect& bounds)
{
    auto* panel = new QFrame(group);
    panel->setGeometry(bounds);
    panel->setFrameShape(QFrame::NoFrame);
    return panel;
}

// The label belongs to parent and keeps its natural size; no pointer is kept because no caption
// changes after construction.
void Caption(QWidget* parent, const char* text, int left, int top)
{
    auto* label = new QLabel(QString::fromLatin1(text), parent);
    label->move(left, top);
}

// Items are added in the given order, so an item's index is the value the handlers cast it to;
// Describe attaches the what's-this text.
QComboBox* List(QWidget* parent, const char* name, const QStringList& items, const QRect& bounds, const char* whatsThis)
{
    auto* list = new QComboBox(parent);
    list->setObjectName(QString::fromLatin1(name));
    list->addItems(items);
    list->setGeometry(bounds);
    Describe(list, whatsThis);
    return list;
}

// The range also clamps values that FormActivate writes in, and a clamped value is passed back to
// the sample through valueChanged.
QSpinBox* Spinner(QWidget* parent, const char* name, int minimum, int maximum, int step, const QRect& bounds,
                  const char* whatsThis)
{
    auto* spinner = new QSpinBox(parent);
    spinner->setObjectName(QString::fromLatin1(name));
    spinner->setRange(minimum, maximum);
    spinner->setSingleStep(step);
    spinner->setGeometry(bounds);
    Describe(spinner, whatsThis);
    return spinner;
}

// The colour list keeps no range or items of its own here; only its name, place and help text are
// set.
TColorDrop* ColorList(QWidget* parent, const char* name, const QRect& bounds, const char* whatsThis)
{
    auto* drop = new TColorDrop(parent);
    drop->setObjectName(QString::fromLatin1(name));
    drop->setGeometry(bounds);
    Describe(drop, whatsThis);
    return drop;
}

// A list index set by the program; an index the list has no item for selects nothing.
void ShowIndex(QComboBox* list, int index) { list->setCurrentIndex(index < list->count() ? index : -1); }

} // namespace

// The sample sits on white, so a transparent surface or a shape that does not fill its bounds
// shows white around it.
void TShapeSampleArea::PaintBackground(Canvas& canvas)
{
    canvas.SetBrush({clWhite, BrushStyle::bsSolid});
    canvas.FillRect(rect());
}

// The content is sized to the sample plus its left and top offset repeated on the far side, but
// never smaller than the viewport. Example: a sample at 10,10 of 96 by 96 needs 116 by 116; with a
// 199 by 172 viewport the content stays 199 by 172 and no scroll bars appear.
void FitSampleArea(QScrollArea* scrollBox, const GraphicControl& sample)
{
    const QSize visible = scrollBox->viewport()->size();
    scrollBox->widget()->resize(std::max(sample.Left() + sample.Width() + sample.Left(), visible.width()),
                                std::max(sample.Top() + sample.Height() + sample.Top(), visible.height()));
}

// CustomizeWindowHint drops the default title-bar hints and only the title hint is given back.
TSuperShapeProperties::TSuperShapeProperties(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setWindowTitle(QStringLiteral("Super Shape Properties"));
    QFont dialogFont(QStringLiteral("Arial"));
    dialogFont.setPixelSize(11);
    setFont(dialogFont);
    // The fixed size matches the absolute geometry used below; the bottom bar starts at 344 and is
    // 49 high, which ends exactly at 393.
    setFixedSize(592, 393);

    // The handlers connected in the earlier panels read sample_ only when they fire, and no
    // control value is set until FormActivate, by which time BuildSamplePanel has created the
    // sample.
    BuildShapePanel();
    BuildSurfacePanel();
    BuildSamplePanel();
    BuildShadowPanel();
    BuildOutlinePanel();
    BuildBottomPanel();

    // The dialog is centred over the parent's top-level window; for example, a window at 100,50 of
    // 800 by 600 puts the dialog's corner at 204,153.
    if (parent) {
        const QRect main = parent->window()->geometry();
        move(main.left() + Div(main.width() - width(), 2), main.top() + Div(main.height() - height(), 2));
    }
}

// The star and rounded-rectangle sub-panels share one place; SetVisiblePanels shows at most one of
// them.
void TSuperShapeProperties::BuildShapePanel()
{
    QFrame* group = Group(this, QRect(15, 14, 157, 194));
    Caption(group, "Shape", 6, 6);
    // The items follow the shape values; the polygon has none.
    shapeCombo_ = List(group, "ShapeCombo",
                       {QStringLiteral("Rectangle"), QStringLiteral("Round Rectangle"), QStringLiteral("Ellipse"),
                        QStringLiteral("Diamond"), QStringLiteral("Star"), QStringLiteral("Triangle Left"),
                        QStringLiteral("Triangle Right"), QStringLiteral("Triangle Up"),
                        QStringLiteral("Triangle Down")},
                       QRect(6, 23, 135, 21), "Set the shape of the SuperShape");
    // activated fires only on a user's choice, not on ShowIndex, so displaying the sample's shape
    // never calls SetShape and never resets the star's defaults.
    connect(shapeCombo_, &QComboBox::activated, this, [this](int index) { ShapeComboClick(index); });

    const QRect place(6, 56, 145, 120);
    starPanel_ = SubPanel(group, place);
    Caption(starPanel_, "Points On Star", 0, 0);
    // The spinner counts outward points while the sample stores vertices: 5 to 20 points become 10
    // to 40 vectors. FormActivate halves the count again, so 7 stored vectors show as 3, are
    // clamped to 5 and are written back as 10.
    pointsOnStar_ = Spinner(starPanel_, "PointsOnStar", 5, 20, 1, QRect(0, 16, 60, 21),
                            "Set the number of outward pointing points for the star");
    connect(pointsOnStar_, &QSpinBox::valueChanged, this, [this](int points) { sample_->SetVectors(points * 2); });
    Caption(starPanel_, "% of Inward Vector", 0, 48);
    // The range of 0 to 90 keeps the inner vertices off the centre; the sample itself accepts up
    // to 100.
    percentInVector_ = Spinner(
        starPanel_, "PercentinVector", 0, 90, 5, QRect(0, 64, 60, 21),
        "Set the Percent of Inward Vector here.\r\n\r\nA star shape has points going out and points coming in. Use "
        "this to set the percentage of the star's radius that the inward points (vectors) are pointing in.\r\n\r\n"
        "Having said that, its best just to experiment and see which effect you like best.");
    connect(percentInVector_, &QSpinBox::valueChanged, this,
            [this](int percent) { sample_->SetInVectorPercent(percent); });

    roundRectPanel_ = SubPanel(group, place);
    Caption(roundRectPanel_, "Round Percentage", 0, 0);
    roundPercent_ = Spinner(roundRectPanel_, "RoundPercent", 0, 90, 5, QRect(0, 16, 60, 21),
                            "Set the percentage of roundness of the round rectangle");
    connect(roundPercent_, &QSpinBox::valueChanged, this, [this](int percent) { sample_->SetRoundPerc(percent); });
}

// The solid, gradient and texture sub-panels share one place; the transparent surface shows none
// of them.
void TSuperShapeProperties::BuildSurfacePanel()
{
    QFrame* group = Group(this, QRect(183, 13, 188, 194));
    Caption(group, "Surface Type", 6, 6);
    // The item order follows TSurfaceType, because SurfaceTypeComboChange casts the index
    // directly.
    surfaceTypeCombo_ = List(group, "SurfaceTypeCombo",
                             {QStringLiteral("Transparent"), QStringLiteral("Solid"), QStringLiteral("Texture"),
                              QStringLiteral("Gradient Fill")},
                             QRect(6, 23, 170, 21), "Select the surface type");
    connect(surfaceTypeCombo_, &QComboBox::activated, this, [this](int index) { SurfaceTypeComboChange(index); });

    const QRect place(6, 56, 176, 130);
    solidPanel_ = SubPanel(group, place);
    Caption(solidPanel_, "Background Color", 0, 0);
    backGroundColorCombo_ = ColorList(solidPanel_, "BackGroundColorCombo", QRect(0, 16, 164, 22),
                                      "Select a background color");

    gradientPanel_ = SubPanel(group, place);
    Caption(gradientPanel_, "Fill Direction", 0, 0);
    fillDirectionCombo_ = List(
        gradientPanel_, "FillDirectionCombo",
        {QStringLiteral("Up"), QStringLiteral("Down"), QStringLiteral("Left"), QStringLiteral("Right")},
        QRect(0, 16, 164, 21), "Set the direction of the gradient fill from one of these options");
    Caption(gradientPanel_, "From Color", 0, 44);
    backGroundColorCombo2_ = ColorList(gradientPanel_, "BackGroundColorCombo2", QRect(0, 60, 164, 22),
                                       "Select a FROM color for the gradient fill");
    Caption(gradientPanel_, "To Color", 0, 88);
    gradientToColorCombo_ = ColorList(gradientPanel_, "GradientToColorCombo", QRect(0, 104, 164, 22),
                                      "Select a TO color for the gradient fill");

    texturePanel_ = SubPanel(group, place);
    auto* loadTexture = new QPushButton(QStringLiteral("Load Texture"), texturePanel_);
    loadTexture->setObjectName(QStringLiteral("LoadTextureButton"));
    loadTexture->setGeometry(0, 16, 100, 25);
    Describe(loadTexture, "Click here to browse/load a new image for the texture surface");
    connect(loadTexture, &QPushButton::clicked, this, [this] { LoadTextureClick(); });

    // Both background lists show the one background colour.
    connect(backGroundColorCombo_, &TColorDrop::OnChange, this, [this] {
        sample_->SetBackColor(backGroundColorCombo_->SelectedColor());
        backGroundColorCombo2_->SetSelectedColor(backGroundColorCombo_->SelectedColor());
    });
    connect(backGroundColorCombo2_, &TColorDrop::OnChange, this, [this] {
        sample_->SetBackColor(backGroundColorCombo2_->SelectedColor());
        backGroundColorCombo_->SetSelectedColor(backGroundColorCombo2_->SelectedColor());
    });
    connect(gradientToColorCombo_, &TColorDrop::OnChange, this,
            [this] { sample_->SetGradientToColor(gradientToColorCombo_->SelectedColor()); });
    // The index is cast to TFillDirection, so Up, Down, Left, Right must stay in the enum's order.
    connect(fillDirectionCombo_, &QComboBox::activated, this,
            [this](int index) { sample_->SetFillDirection(TSuperShape::TFillDirection(index)); });
}

// The sample is owned by the dialog, being the constructor argument, but drawn inside the scroll
// area's content widget through SetParent.
void TSuperShapeProperties::BuildSamplePanel()
{
    QFrame* group = Group(this, QRect(378, 14, 203, 193));
    auto* caption = new QLabel(QStringLiteral("Sample"), group);
    caption->setAlignment(Qt::AlignCenter);
    caption->setGeometry(2, 2, 199, 16);
    sampleBox_ = new QScrollArea(group);
    sampleBox_->setObjectName(QStringLiteral("SampleBox"));
    sampleBox_->setGeometry(2, 19, 199, 172);
    sampleBox_->setFrameShape(QFrame::NoFrame);
    // The area has no parent until setWidget, which hands it to the scroll area.
    auto* area = new TShapeSampleArea;
    sampleBox_->setWidget(area);
    sample_ = new TSuperShape(this);
    sample_->setObjectName(QStringLiteral("SampleShape"));
    sample_->SetParent(area);
    // These bounds give the default margin of 10; the size is replaced when the caller assigns its
    // own object's settings, and FitSampleArea then sizes the scroll content to match.
    sample_->SetBounds(10, 10, 96, 96);
}

void TSuperShapeProperties::BuildShadowPanel()
{
    QFrame* group = Group(this, QRect(15, 214, 357, 61));
    Caption(group, "Shadow Color", 6, 6);
    shadowColorCombo_ = ColorList(group, "ShadowColorCombo", QRect(6, 23, 120, 22), "Set the color of the shadow");
    Caption(group, "Shadow Orientation", 134, 6);
    shadowOrientationCombo_ = List(group, "ShadowOrientationCombo",
                                   {QStringLiteral("None"), QStringLiteral("Lower Right"),
                                    QStringLiteral("Upper Right"), QStringLiteral("Upper Left"),
                                    QStringLiteral("Lower Left")},
                                   QRect(134, 23, 120, 21), "Set the shadow orientation");
    Caption(group, "Shadow Depth", 262, 6);
    shadowDepthSpinner_ = Spinner(group, "ShadowDepthSpinner", 0, 10, 1, QRect(262, 23, 60, 21),
                                  "Set the depth (in pixels) of the shadow");
    connect(shadowColorCombo_, &TColorDrop::OnChange, this,
            [this] { sample_->SetShadowColor(shadowColorCombo_->SelectedColor()); });
    // The index is cast to TShadowOrient, so the items must follow soNone to soLowerLeft.
    connect(shadowOrientationCombo_, &QComboBox::activated, this,
            [this](int index) { sample_->SetShadowOrient(TSuperShape::TShadowOrient(index)); });
    connect(shadowDepthSpinner_, &QSpinBox::valueChanged, this, [this](int depth) { sample_->SetShadowDepth(depth); });
}

void TSuperShapeProperties::BuildOutlinePanel()
{
    QFrame* group = Group(this, QRect(15, 278, 357, 61));
    Caption(group, "Outline Color", 6, 6);
    outlineColorCombo_ = ColorList(group, "OutlineColorCombo", QRect(6, 23, 120, 22),
                                   "Select the outline (border) color");
    Caption(group, "OutLine Style", 134, 6);
    // The items follow the pen styles; the inside frame has none.
    outlineStyleCombo_ = List(group, "OutlineStyleCombo",
                              {QStringLiteral("Solid Line"), QStringLiteral("Dash Line"), QStringLiteral("Dotted Line"),
                               QStringLiteral("DashDot Line"), QStringLiteral("DashDotDot Line"),
                               QStringLiteral("Clear")},
                              QRect(134, 23, 120, 21),
                              "Select the style of outline. \r\n\r\nNOTE: If the width of the outline is more than 1, "
                              "the style will always be solid.");
    Caption(group, "Outline Width", 262, 6);
    outLineWidthSpinner_ = Spinner(group, "OutLineWidthSpinner", 0, 10, 1, QRect(262, 23, 60, 21),
                                   "Select the width of the outline");
    connect(outlineColorCombo_, &TColorDrop::OnChange, this,
            [this] { sample_->SetOutlineColor(outlineColorCombo_->SelectedColor()); });
    // The index is cast to PenStyle, so this list's order is bound to that enum's values.
    connect(outlineStyleCombo_, &QComboBox::activated, this,
            [this](int index) { sample_->SetOutlineStyle(PenStyle(index)); });
    connect(outLineWidthSpinner_, &QSpinBox::valueChanged, this,
            [this](int width) { sample_->SetOutlineWidth(width); });
}

// The four buttons from MakeDialogButtons are moved into the bar. Ok accepts, which makes exec
// return Accepted; that is the only result after which the caller copies the sample back.
void TSuperShapeProperties::BuildBottomPanel()
{
    auto* bottom = new QFrame(this);
    bottom->setGeometry(0, 344, 592, 49);
    bottom->setFrameShape(QFrame::Panel);
    bottom->setFrameShadow(QFrame::Raised);
    const DialogButtons buttons = MakeDialogButtons(this, HelpTopic,
                                                    "Click to accept and return to the previous screen",
                                                    "Click to cancel and return to the previous screen");
    for (QWidget* button : {static_cast<QWidget*>(buttons.Ok), static_cast<QWidget*>(buttons.Cancel),
                            static_cast<QWidget*>(buttons.Help), static_cast<QWidget*>(buttons.MouseHelp)})
        button->setParent(bottom);
    buttons.MouseHelp->setGeometry(10, 12, 25, 25);
    buttons.Ok->setGeometry(334, 12, 75, 25);
    buttons.Cancel->setGeometry(418, 12, 75, 25);
    buttons.Help->setGeometry(502, 12, 75, 25);
    connect(buttons.Ok, &QPushButton::clicked, this, &QDialog::accept);
}

// Also after the texture browser closes. A spin box whose shown value changes writes it back, so
// values beyond a box's range reach the sample clamped.
void TSuperShapeProperties::changeEvent(QEvent* event)
{
    // The base handler runs first; only activation that leaves this dialog as the active window
    // refreshes the controls.
    QDialog::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        FormActivate();
}

// Combo boxes are set through ShowIndex, which raises no activated signal, so they only display
// the sample. A shape with no item, such as the polygon at index 9 in a list of 9, selects
// nothing.
void TSuperShapeProperties::FormActivate()
{
    FitSampleArea(sampleBox_, *sample_);
    ShowIndex(shapeCombo_, sample_->Shape());
    pointsOnStar_->setValue(sample_->Vectors() / 2);
    percentInVector_->setValue(sample_->InVectorPercent());
    roundPercent_->setValue(sample_->RoundPerc());
    ShowIndex(surfaceTypeCombo_, sample_->SurfaceType());
    ShowIndex(fillDirectionCombo_, sample_->FillDirection());
    backGroundColorCombo_->SetSelectedColor(sample_->BackColor());
    backGroundColorCombo2_->SetSelectedColor(sample_->BackColor());
    gradientToColorCombo_->SetSelectedColor(sample_->GradientToColor());
    outlineColorCombo_->SetSelectedColor(sample_->OutlineColor());
    ShowIndex(outlineStyleCombo_, int(sample_->OutlineStyle()));
    outLineWidthSpinner_->setValue(sample_->OutlineWidth());
    shadowColorCombo_->SetSelectedColor(sample_->ShadowColor());
    ShowIndex(shadowOrientationCombo_, sample_->ShadowOrient());
    shadowDepthSpinner_->setValue(sample_->ShadowDepth());
    // The panels are chosen only after every control has been loaded, so each one they reveal
    // already shows the sample's values.
    SetVisiblePanels();
    // A sample without a texture (any other surface) keeps the texture seen before.
    if (!sample_->Image()->IsEmpty())
        lastUsedImage_.Assign(*sample_->Image());
}

// Any shape other than the star or the rounded rectangle hides both shape panels.
void TSuperShapeProperties::SetVisiblePanels()
{
    starPanel_->setVisible(sample_->Shape() == TSuperShape::gstStar);
    roundRectPanel_->setVisible(sample_->Shape() == TSuperShape::gstRoundRect);
    solidPanel_->setVisible(sample_->SurfaceType() == TSuperShape::stBrushPattern);
    gradientPanel_->setVisible(sample_->SurfaceType() == TSuperShape::stGradientFill);
    texturePanel_->setVisible(sample_->SurfaceType() == TSuperShape::stBrushImage);
}

// SetShape may change the sample's vectors and angle for the star; the panels follow the new shape
// at once.
void TSuperShapeProperties::ShapeComboClick(int index)
{
    sample_->SetShape(TSuperShape::TGPShapeType(index));
    SetVisiblePanels();
}

// Leaving the texture surface empties the sample's picture, so choosing Texture again restores
// lastUsedImage_, which stays empty if no texture was seen yet.
void TSuperShapeProperties::SurfaceTypeComboChange(int index)
{
    sample_->SetSurfaceType(TSuperShape::TSurfaceType(index));
    if (sample_->SurfaceType() == TSuperShape::stBrushImage)
        sample_->SetImage(&lastUsedImage_);
    sample_->Invalidate();
    SetVisiblePanels();
}

// The browser previews the texture on a copy of the sample, so the texture is seen in the final
// shape, surface and shadow; Ok hands its texture and file back.
void TSuperShapeProperties::LoadTextureClick()
{
    TGBrushImageBrowser browser(this);
    // A remembered file that cannot be found yields an empty path, and the browser then opens at
    // the texture folder instead.
    const QString remembered = FindTextureFile(lastTexturePath_);
    if (!remembered.isEmpty())
        browser.SelectPath(remembered);
    else
        browser.SetDirectory(TextureBrowserFolder());
    // The example takes the sample's settings and size, so the preview shows the chosen shape,
    // surface and shadow.
    browser.ExampleSuperShape()->AssignSettings(*sample_);
    if (browser.exec() == QDialog::Accepted) {
        // Only on Ok are the texture, the remembered copy and the file path replaced; the caller
        // reads the path back through LastTexturePath.
        sample_->SetImage(browser.ExampleSuperShape()->Image());
        lastUsedImage_.Assign(*sample_->Image());
        lastTexturePath_ = browser.FileName();
    }
    // The sample is repainted whether or not a texture was taken; reactivation of the dialog then
    // refreshes the controls.
    sample_->Invalidate();
}
