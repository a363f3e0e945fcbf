/*
 * Runs the super text's properties dialog around a preview TGSuperText that sits in a white panel.
 * Each control's handler writes straight into the preview through its setters, so the preview
 * shows each choice as it is made. FormActivate loads the controls from the preview with their
 * signals blocked. The surface list shows one of three option panels laid on the same spot.
 * lastTexture_ keeps the last texture so that a texture surface can get it back, and font, symbol
 * and texture choices refit the preview to its caption.
 */
#include "objects/text/gstprop.h"

#include <QComboBox>
#include <QFont>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QStringList>
#include <algorithm>
#include <optional>

#include "objects/graphic/StoredBitmap.h"
#include "objects/graphic/Textures.h"
#include "objects/text/InsertFieldButton.h"
#include "objects/text/gsstext.h"
#include "objects/text/gstpropGetSym.h"
#include "objects/text/gstpropGetTexture.h"
#include "platform/Canvas.h"
#include "platform/ColorButton.h"
#include "platform/Cursors.h"
#include "platform/Fonts.h"
#include "platform/GraphicControl.h"
#include "platform/SymbolFonts.h"
#include "platform/WhatsThis.h"

using namespace platform;

namespace {

// Upper bounds of the two spin edits, whose range starts at 0. A value above the bound that
// FormActivate loads from the preview is clamped by QSpinBox while the edit's signals are blocked,
// so the clamped value is not written back to the preview.
constexpr int LargestShadowDepth = 10;
constexpr int LargestOutlineWidth = 10;
// Room right of the shadow and outline groups.
constexpr int GroupRightMargin = 8;

// The white bordered panel that shows the preview.
class TSuperTextPreviewPanel : public ControlContainer {
public:
    using ControlContainer::ControlContainer;

protected:
    // Fills the whole panel white and frames it with a one-pixel black pen, so the preview's
    // transparent parts show on white.
    void PaintBackground(Canvas& canvas) override
    {
        canvas.SetBrush({clWhite, BrushStyle::bsSolid});
        canvas.SetPen({clBlack, 1, PenStyle::psSolid, PenMode::pmCopy});
        canvas.Rectangle(0, 0, width(), height());
    }
};

// A colour button with its caption to the left of it.
ColorButton* AddColorButton(QWidget* parent, const QString& caption, int x, int y, const char* whatsThis)
{
    auto* button = new ColorButton(parent);
    // The button starts 80 px right of the caption, and the 78 px wide caption leaves a 2 px gap.
    // The caption sits 4 px lower so that its 16 px height is centred on the 24 px button.
    button->setGeometry(x + 80, y, 60, 24);
    Describe(button, whatsThis);
    // The button becomes the caption's buddy, and FitCaptionColumn finds the captioned control
    // through that link.
    TTextPropertiesDialog::AddLabel(parent, caption, {x, y + 4, 78, 16}, button);
    return button;
}

// Lines the captions of a group up in one column as wide as the widest caption and puts each
// captioned control right of it, a drop-down list as wide as its longest item; the group grows
// to hold them. Fixed widths cut the captions and the items off.
void FitCaptionColumn(QWidget* group)
{
    constexpr int CaptionGap = 4;
    constexpr int RightMargin = 6;
    // Only direct QLabel children are lined up, and caption->buddy() is used without a check, so
    // every such caption must have a buddy. Example: captions 74 and 110 px wide give a 110 px
    // column. A caption at x 8 puts its control at 8 + 110 + 4 = 122, and a combo box whose hint
    // is 120 grows from 100 to 120, so right = 242 and the group becomes max(194, 248) = 248 wide.
    const QList<QLabel*> captions = group->findChildren<QLabel*>(Qt::FindDirectChildrenOnly);
    int column = 0;
    for (const QLabel* caption : captions)
        column = std::max(column, caption->sizeHint().width());
    int right = 0;
    for (QLabel* caption : captions) {
        caption->resize(column, caption->height());
        QWidget* control = caption->buddy();
        // A combo box only ever widens to its size hint, so its longest item fits. Other controls
        // keep their width.
        const int width = qobject_cast<QComboBox*>(control) ? std::max(control->width(), control->sizeHint().width())
                                                            : control->width();
        control->setGeometry(caption->x() + column + CaptionGap, control->y(), width, control->height());
        right = std::max(right, control->x() + control->width());
    }
    // The group grows but never shrinks below its set width.
    group->resize(std::max(group->width(), right + RightMargin), group->height());
}

QComboBox* AddDropDown(QWidget* parent, const QStringList& items, const QRect& bounds, const char* whatsThis)
{
    auto* box = new QComboBox(parent);
    box->addItems(items);
    box->setGeometry(bounds);
    Describe(box, whatsThis);
    return box;
}

QSpinBox* AddSpinEdit(QWidget* parent, int largest, const QRect& bounds, const char* whatsThis)
{
    auto* edit = new QSpinBox(parent);
    // The range starts at 0, so a negative depth or width cannot be entered.
    edit->setRange(0, largest);
    edit->setGeometry(bounds);
    Describe(edit, whatsThis);
    return edit;
}

} // namespace

TSuperTextProperties::TSuperTextProperties(QWidget* parent)
    : TTextPropertiesDialog(QStringLiteral("SuperText Properties"), HelpTopic, false, parent)
    , lastTexture_(new TStoredBitmap(this))
{
    // BuildPreview comes first because every handler built after it writes into preview_.
    BuildPreview();
    // This also creates the text box that the insert field button and the final focus use.
    BuildSurfaceControls();
    BuildShadowAndOutline();
    BuildFontControls();
    BuildButtons();
    TextEdit()->setFocus();
}

void TSuperTextProperties::BuildPreview()
{
    auto* panel = new TSuperTextPreviewPanel(this);
    panel->setGeometry(14, 192, 554, 190);
    // The preview has no popup menu: Loaded is never run on it.
    preview_ = new TGSuperText(this);
    // The 100 x 100 size is only a start; FitToCaption sizes the preview to its caption later.
    preview_->SetBounds(0, 0, 100, 100);
    // The dialog owns the preview, but the panel is its parent, so it is drawn inside the panel.
    preview_->SetParent(panel);
}

void TSuperTextProperties::BuildSurfaceControls()
{
    AddTextEdit(8, 170, [this](const QString& text) {
        // The typed text is turned into the codes of the preview's font as that font stands at
        // each edit. ShowTextFace turns the codes back into shown symbols.
        preview_->SetCaption(SymbolCodes(preview_->FontObject()->Name(), text));
    });
    // The button is a child of the text box and sits inside it at 88,1.
    insertFieldButton_ = new TInsertFieldButton(TextEdit(), this);
    insertFieldButton_->setGeometry(88, 1, 90, 23);

    surfaceList_ = new QListWidget(this);
    // The row order follows TSurfaceType (stNormal, stBrushTransparent, stBrushImage,
    // stGradientFill). ChooseSurface casts the row straight to that enum, and FormActivate sets
    // the row from it.
    surfaceList_->addItems({QStringLiteral("Normal"), QStringLiteral("Transparent"), QStringLiteral("Texture"),
                            QStringLiteral("Gradient Fill")});
    surfaceList_->setGeometry(8, 74, 170, 74);
    Describe(surfaceList_, "Select the surface type");
    AddLabel(this, QStringLiteral("Surface Type"), {8, 56, 170, 16}, surfaceList_);
    connect(surfaceList_, &QListWidget::currentRowChanged, this, &TSuperTextProperties::ChooseSurface);

    // The option panels lie on the same spot; the surface type shows one.
    gradientPanel_ = new QWidget(this);
    gradientPanel_->setGeometry(190, 8, 180, 92);
    fillDirectionBox_ = AddDropDown(
        gradientPanel_, {QStringLiteral("Up"), QStringLiteral("Down"), QStringLiteral("Left"), QStringLiteral("Right")},
        {80, 0, 100, 22}, "Set the direction of the gradient fill from one of these options");
    AddLabel(gradientPanel_, QStringLiteral("Fill Direction"), {0, 4, 78, 16}, fillDirectionBox_);
    connect(fillDirectionBox_, &QComboBox::currentIndexChanged, this,
            [this](int index) { preview_->SetFillDirection(TGSuperText::TFillDirection(index)); });
    fromColorButton_ = AddColorButton(gradientPanel_, QStringLiteral("From Color"), 0, 32,
                                      "Click here to set the 'From' gradient color");
    connect(fromColorButton_, &ColorButton::ColorPicked, this,
            [this](TColor color) { preview_->SetGradientFromColor(color); });
    toColorButton_ = AddColorButton(gradientPanel_, QStringLiteral("To Color"), 0, 64,
                                    "Click here to set the 'To' gradient color");
    connect(toColorButton_, &ColorButton::ColorPicked, this,
            [this](TColor color) { preview_->SetGradientToColor(color); });

    texturePanel_ = new QWidget(this);
    texturePanel_->setGeometry(190, 8, 180, 92);
    loadTextureButton_ = new QPushButton(QStringLiteral("Load Texture"), texturePanel_);
    loadTextureButton_->setGeometry(0, 0, 100, 25);
    Describe(loadTextureButton_, "Click here to browse/load a new image for the texture surface");
    connect(loadTextureButton_, &QPushButton::clicked, this, &TSuperTextProperties::LoadTexture);

    fontColorPanel_ = new QWidget(this);
    fontColorPanel_->setGeometry(190, 8, 180, 92);
    fontColorButton_ = AddColorButton(fontColorPanel_, QStringLiteral("Font Color"), 0, 0,
                                      "Click here to set the font color");
    connect(fontColorButton_, &ColorButton::ColorPicked, this,
            [this](TColor color) { preview_->FontObject()->SetColor(color); });
}

void TSuperTextProperties::BuildShadowAndOutline()
{
    auto* shadowGroup = new QGroupBox(QStringLiteral("Shadow"), this);
    shadowGroup->setGeometry(380, 4, 194, 92);
    shadowColorButton_ = AddColorButton(shadowGroup, QStringLiteral("Shadow Color"), 8, 16,
                                        "Click here to set the shadow color");
    connect(shadowColorButton_, &ColorButton::ColorPicked, this,
            [this](TColor color) { preview_->SetShadowcolor(color); });
    shadowOrientationBox_ = AddDropDown(shadowGroup,
                                        {QStringLiteral("None"), QStringLiteral("Right"), QStringLiteral("Left"),
                                         QStringLiteral("Down and Right"), QStringLiteral("Down and Left"),
                                         QStringLiteral("Down")},
                                        {88, 42, 100, 22}, "Set the shadow orientation");
    AddLabel(shadowGroup, QStringLiteral("Shadow Orientation"), {8, 46, 78, 16}, shadowOrientationBox_);
    connect(shadowOrientationBox_, &QComboBox::currentIndexChanged, this,
            [this](int index) { preview_->SetShadowOrientation(TGSuperText::TShadowOrientation(index)); });
    shadowDepthEdit_ = AddSpinEdit(shadowGroup, LargestShadowDepth, {88, 66, 50, 22},
                                   "Set the depth (in pixels) of the shadow");
    AddLabel(shadowGroup, QStringLiteral("Shadow Depth"), {8, 70, 78, 16}, shadowDepthEdit_);
    // valueChanged fires on every step, so the shadow moves and the preview re-lays out with each
    // click.
    connect(shadowDepthEdit_, &QSpinBox::valueChanged, this, [this](int depth) { preview_->SetShadowDepth(depth); });

    auto* outlineGroup = new QGroupBox(QStringLiteral("Outline"), this);
    outlineGroup->setGeometry(380, 98, 194, 92);
    outlineColorButton_ = AddColorButton(outlineGroup, QStringLiteral("Outline Color"), 8, 16,
                                         "Click here to set the outline color");
    connect(outlineColorButton_, &ColorButton::ColorPicked, this,
            [this](TColor color) { preview_->SetOutlineColor(color); });
    outlineStyleBox_ = AddDropDown(
        outlineGroup,
        {QStringLiteral("Solid Line"), QStringLiteral("Dash Line"), QStringLiteral("Dotted Line"),
         QStringLiteral("DashDot Line"), QStringLiteral("DashDotDot Line"), QStringLiteral("Clear")},
        {88, 42, 100, 22},
        "Select the style of outline. \r\n\r\nNOTE: If the width of the outline is more than 1, the style will "
        "always be solid.");
    AddLabel(outlineGroup, QStringLiteral("OutLine Style"), {8, 46, 78, 16}, outlineStyleBox_);
    connect(outlineStyleBox_, &QComboBox::currentIndexChanged, this,
            [this](int index) { preview_->SetOutlineStyle(PenStyle(index)); });
    outlineWidthEdit_ = AddSpinEdit(outlineGroup, LargestOutlineWidth, {88, 66, 50, 22},
                                    "Select the width of the outline");
    AddLabel(outlineGroup, QStringLiteral("Outline Width"), {8, 70, 78, 16}, outlineWidthEdit_);
    connect(outlineWidthEdit_, &QSpinBox::valueChanged, this, [this](int width) { preview_->SetOutlineWidth(width); });

    // Both groups share one width; the dialog widens when they need more room than it has.
    FitCaptionColumn(shadowGroup);
    FitCaptionColumn(outlineGroup);
    // Example: groups of 248 and 230 px both become 248 wide. At x 380 this fixes the dialog width
    // at max(width, 380 + 248 + 8 = 636), and the fixed width also stops horizontal resizing.
    const int groupWidth = std::max(shadowGroup->width(), outlineGroup->width());
    shadowGroup->resize(groupWidth, shadowGroup->height());
    outlineGroup->resize(groupWidth, outlineGroup->height());
    setFixedWidth(std::max(width(), shadowGroup->x() + groupWidth + GroupRightMargin));
}

void TSuperTextProperties::BuildFontControls()
{
    // The font buttons share the option panels' left edge, below them. The symbol button goes one
    // row lower.
    AddFontButtons(190, 120);
    selectSymbolButton_ = new QPushButton(QStringLiteral("Select Symbol"), this);
    selectSymbolButton_->setGeometry(190, 152, 90, 25);
    Describe(selectSymbolButton_,
             "Click here to select a symbol from one of the Windows symbol fonts (Wingdings, etc)");
    connect(selectSymbolButton_, &QPushButton::clicked, this, &TSuperTextProperties::SelectSymbol);
}

void TSuperTextProperties::BuildButtons() { AddButtonRow(318, 390); }

// The controls are set without their change handlers: setting a control from
// the preview changes nothing.
void TSuperTextProperties::FormActivate()
{
    {
        const QSignalBlocker blockList(surfaceList_);
        const QSignalBlocker blockDirection(fillDirectionBox_);
        const QSignalBlocker blockOrientation(shadowOrientationBox_);
        const QSignalBlocker blockDepth(shadowDepthEdit_);
        const QSignalBlocker blockStyle(outlineStyleBox_);
        const QSignalBlocker blockWidth(outlineWidthEdit_);
        // The row is the surface type's enum value, so the list and TSurfaceType must keep the
        // same order.
        surfaceList_->setCurrentRow(preview_->SurfaceType());
        fillDirectionBox_->setCurrentIndex(preview_->FillDirection());
        fromColorButton_->SetColor(preview_->GradientFromColor());
        toColorButton_->SetColor(preview_->GradientToColor());
        fontColorButton_->SetColor(preview_->FontObject()->Color());
        shadowColorButton_->SetColor(preview_->Shadowcolor());
        outlineColorButton_->SetColor(preview_->OutlineColor());
        outlineStyleBox_->setCurrentIndex(int(preview_->OutlineStyle()));
        outlineWidthEdit_->setValue(preview_->OutlineWidth());
        shadowOrientationBox_->setCurrentIndex(preview_->ShadowOrientation());
        shadowDepthEdit_->setValue(preview_->ShadowDepth());
    }
    // This runs after the controls are set, so the shown panel matches the preview's surface.
    ShowSurfacePanel();
    ShowTextFace();
    // Only a non-empty preview texture replaces the remembered one, so a dialog opened on a
    // non-texture surface keeps lastTexture_ as it was.
    if (!preview_->Image()->IsEmpty())
        lastTexture_->Assign(*preview_->Image());
}

// FitToCaption's result is ignored here: a caption that still does not fit stays cut in the
// preview.
void TSuperTextProperties::UpdatePreview() { preview_->FitToCaption(); }

// A texture surface gets the last used texture back: the preview itself drops
// its texture on any other surface.
void TSuperTextProperties::ChooseSurface(int index)
{
    // The surface is set before the texture, so the texture copied from lastTexture_ is not
    // dropped. Any other surface leaves the preview without one.
    preview_->SetSurfaceType(TGSuperText::TSurfaceType(index));
    if (index == TGSuperText::stBrushImage)
        preview_->SetImage(lastTexture_);
    preview_->Invalidate();
    preview_->FitToCaption();
    ShowSurfacePanel();
}

void TSuperTextProperties::ShowSurfacePanel()
{
    // At most one panel shows. The transparent surface (stBrushTransparent) shows none.
    gradientPanel_->setVisible(preview_->SurfaceType() == TGSuperText::stGradientFill);
    fontColorPanel_->setVisible(preview_->SurfaceType() == TGSuperText::stNormal);
    texturePanel_->setVisible(preview_->SurfaceType() == TGSuperText::stBrushImage);
}

void TSuperTextProperties::StepFontSize(int points)
{
    const int size = preview_->FontObject()->Size();
    // The size steps only when FontSizeMayStep allows it, but the preview is refitted in either
    // case.
    if (FontSizeMayStep(size, points))
        preview_->FontObject()->SetSize(size + points);
    preview_->FitToCaption();
}

void TSuperTextProperties::ChooseFont()
{
    const CanvasFont font = preview_->FontObject()->ToCanvasFont();
    // Only scalable fonts are offered. A cancelled dialog returns before anything changes.
    const std::optional<CanvasFont> chosen = ChooseCanvasFont(font, FontList::ScalableOnly);
    if (!chosen)
        return;
    // SetObjectFont runs before the fit, so the fit measures the new font, and ShowTextFace then
    // shows the text box in it.
    preview_->SetObjectFont(*chosen);
    preview_->FitToCaption();
    ShowTextFace();
}

// The browser shows the texture on a copy of the preview, so it is seen in the preview's letters,
// size and look; Ok hands its texture and file back.
void TSuperTextProperties::LoadTexture()
{
    TSuperTextBrushImageBrowser browser(this);
    // The texture file from last time is preselected when FindTextureFile finds it. Otherwise the
    // browser opens at the texture folder.
    const QString remembered = FindTextureFile(lastBitmapFileNameandPath_);
    if (!remembered.isEmpty())
        browser.SelectPath(remembered);
    else
        browser.SetDirectory(TextureBrowserFolder());
    // The example gets the preview's look, caption and size through the setters, so the browser
    // shows the texture in the preview's own letters.
    browser.ExampleSuperText()->AssignSettings(*preview_);
    if (browser.exec() == QDialog::Accepted) {
        preview_->SetImage(browser.ExampleSuperText()->Image());
        // The texture is remembered so that a later switch away from the texture surface and back
        // restores it. The file name serves the next browse.
        lastTexture_->Assign(*preview_->Image());
        lastBitmapFileNameandPath_ = browser.FileName();
    }
    // The refit and repaint run whether or not the browser was accepted.
    preview_->FitToCaption();
    preview_->Invalidate();
}

// The chosen character becomes the text, drawn in the chosen symbol font.
void TSuperTextProperties::SelectSymbol()
{
    TSuperTextGetSymbol chooser(this);
    if (chooser.exec() == QDialog::Accepted) {
        // The font name changes only when the chooser names a font. Otherwise the symbol is taken
        // in the preview's current font.
        if (!chooser.FontName().isEmpty())
            preview_->FontObject()->SetName(chooser.FontName());
        // Unlike in ShowTextFace, the text box is set with its signals free, so its handler can
        // carry the symbol's codes into the caption.
        TextEdit()->setText(SymbolShownText(preview_->FontObject()->Name(), chooser.Symbol()));
        preview_->FitToCaption();
        preview_->Invalidate();
        ShowTextFace();
    }
    // The cursor is reset whether or not the chooser was accepted.
    Cursors::SetScreenCursor(crDefault);
}

// The text box shows its text in the preview's font face. A picture font's codes show as the
// symbols the preview draws for them, in the fonts that carry those symbols; the caption keeps the
// codes.
void TSuperTextProperties::ShowTextFace()
{
    const QString family = preview_->FontObject()->Name();
    QFont face = TextEdit()->font();
    face.setFamily(family);
    // For a picture font, setFamilies replaces the single family set above with the families that
    // draw its symbols.
    if (SymbolSetOf(family) != SymbolSet::None)
        face.setFamilies(SymbolDrawingFamilies());
    TextEdit()->setFont(face);
    // The shown text is set with the box's signals blocked, so showing symbols never writes back
    // through SymbolCodes and the caption keeps its codes.
    const QSignalBlocker blockText(TextEdit());
    TextEdit()->setText(SymbolShownText(family, preview_->Caption()));
}
