/*
 * Builds the circle text properties dialog on TTextPropertiesDialog. The constructor builds the
 * preview, the text controls, the font controls and the buttons in that order, then focuses the
 * text box. Every control sends its change through ChangePreview, which applies it to the
 * TGPCircleText preview at once and flags the base timer. On the tick, UpdatePreview resizes
 * TCircleTextPreviewBox to the preview's bounds and has it take a new picture, and the box paints
 * only from that stored image. FormActivate copies the preview's state back into the controls. The
 * track bars map positions 1 to 4 to the preview's values 0 to 3.
 */
#include "objects/text/gpcirctprop.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPaintEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QSlider>
#include <algorithm>
#include <optional>

#include "objects/text/Gpcirct.h"
#include "platform/Arith.h"
#include "platform/Canvas.h"
#include "platform/ColorButton.h"
#include "platform/Fonts.h"
#include "platform/GraphicControl.h"
#include "platform/WhatsThis.h"

using namespace platform;

// The white surface inside the scroll box that holds the preview. It shows the picture taken at
// the last refresh rather than painting the preview afresh on every change.
class TCircleTextPreviewBox : public ControlContainer {
public:
    using ControlContainer::ControlContainer;

    const QImage& Shown() const { return shown_; }
    // Takes a new picture of the preview and shows it.
    void Refresh()
    {
        // The picture is taken only here, so between refreshes the box keeps showing the state of
        // the last tick even when the preview has changed since.
        shown_ = RenderImage();
        update();
    }

protected:
    // Both paint paths give white: the Canvas path fills the whole rectangle, and paintEvent fills
    // the damaged area before drawing the stored image at the top-left.
    void PaintBackground(Canvas& canvas) override
    {
        canvas.SetBrush({clWhite, BrushStyle::bsSolid});
        canvas.FillRect(rect());
    }
    void paintEvent(QPaintEvent* event) override
    {
        QPainter painter(this);
        painter.fillRect(event->rect(), Qt::white);
        painter.drawImage(0, 0, shown_);
    }

private:
    QImage shown_;
};

namespace {

constexpr int RightColumn = 320;
constexpr int RightColumnWidth = 250;
constexpr Single LargestZoom = 1.0f;
constexpr Single SmallestZoom = 0.5f;
// Each step is done in double and converted back with ToSingle. The limits are tested against the
// current zoom before stepping, not against the result.
constexpr double ZoomStep = 0.1;

// A track bar of the four quarter turns, positions 1 to 4.
QSlider* AddQuarterTurnBar(QWidget* parent, const QRect& bounds, const char* whatsThis)
{
    auto* bar = new QSlider(Qt::Horizontal, parent);
    bar->setGeometry(bounds);
    // Positions 1 to 4 stand for 90, 180, 270 and 360 degrees; the preview stores the position
    // minus one.
    bar->setRange(1, 4);
    bar->setPageStep(1);
    bar->setTickInterval(1);
    bar->setTickPosition(QSlider::TicksBelow);
    Describe(bar, whatsThis);
    return bar;
}

// Example: position 3 gives "270 degrees".
QString QuarterTurnText(int position) { return QString::number(position * 90) + QStringLiteral(" degrees"); }

} // namespace

TCircleTextProperties::TCircleTextProperties(QWidget* parent)
    : TTextPropertiesDialog(QStringLiteral("CircleText Properties"), HelpTopic, true, parent)
{
    BuildPreview();
    BuildTextControls();
    BuildFontControls();
    BuildButtons();
    TextEdit()->setFocus();
}

void TCircleTextProperties::BuildPreview()
{
    scrollBox_ = new QScrollArea(this);
    scrollBox_->setGeometry(8, 8, 298, 334);
    scrollBox_->setBackgroundRole(QPalette::Base);
    QPalette white = scrollBox_->palette();
    // The scroll area's base colour is set to white, so the area around a preview box smaller than
    // the viewport matches the box.
    white.setColor(QPalette::Base, Qt::white);
    scrollBox_->setPalette(white);
    previewBox_ = new TCircleTextPreviewBox;
    // The box has no parent until setWidget, which makes the scroll area its owner.
    scrollBox_->setWidget(previewBox_);

    // The preview's owner is the dialog, but SetParent places it in the preview box, whose
    // pictures show it.
    preview_ = new TGPCircleText(this);
    preview_->SetBounds(0, 0, 100, 100);
    preview_->SetParent(previewBox_);

    zoomOutButton_ = new QPushButton(QStringLiteral("-"), this);
    zoomOutButton_->setGeometry(96, 352, 25, 25);
    Describe(zoomOutButton_, "Click here to zoom out");
    // The label starts at "100%" without reading the preview's zoom; ShowZoom brings it up to date
    // after each zoom click.
    zoomLabel_ = AddLabel(this, QStringLiteral("100%"), {126, 356, 40, 16});
    zoomLabel_->setAlignment(Qt::AlignCenter);
    zoomInButton_ = new QPushButton(QStringLiteral("+"), this);
    zoomInButton_->setGeometry(171, 352, 25, 25);
    Describe(zoomInButton_, "Click here to zoom in");
    connect(zoomInButton_, &QPushButton::clicked, this, [this] { Zoom(true); });
    connect(zoomOutButton_, &QPushButton::clicked, this, [this] { Zoom(false); });
}

void TCircleTextProperties::BuildTextControls()
{
    AddTextEdit(RightColumn, RightColumnWidth, [this](const QString& text) { preview_->SetCaption(text); });

    AddLabel(this, QStringLiteral("Degrees"), {RightColumn, 62, RightColumnWidth, 16});
    degreesBar_ = AddQuarterTurnBar(this, {RightColumn, 80, RightColumnWidth, 30},
                                    "Click here to set the number of degrees in the circle, i.e.:\r\n\r\n"
                                    "90 degrees = 1/4 circle\r\n180 degrees = 1/2 circle\r\n"
                                    "270 degrees = 3/4 circle\r\n360 degrees = full circle");
    // The initial labels read 360 and 180 degrees until FormActivate sets them from the preview.
    degreesLabel_ = AddLabel(this, QuarterTurnText(4), {RightColumn, 112, RightColumnWidth, 16});
    connect(degreesBar_, &QSlider::valueChanged, this, [this](int position) {
        degreesLabel_->setText(QuarterTurnText(position));
        // The [&] capture is sound because ChangePreview runs the change before returning.
        // Example: position 4 (360 degrees) becomes TDegrees 3.
        ChangePreview([&] { preview_->SetDegrees(TGPCircleText::TDegrees(position - 1)); });
    });

    AddLabel(this, QStringLiteral("Starting Angle"), {RightColumn, 138, RightColumnWidth, 16});
    startingAngleBar_ = AddQuarterTurnBar(this, {RightColumn, 156, RightColumnWidth, 30},
                                          "Click here to set the starting angle i.e. where the text begins "
                                          "printing:\r\n\r\n90 degrees\r\n180 degrees\r\n270 degrees\r\n360 degrees");
    startingAngleLabel_ = AddLabel(this, QuarterTurnText(2), {RightColumn, 188, RightColumnWidth, 16});
    connect(startingAngleBar_, &QSlider::valueChanged, this, [this](int position) {
        startingAngleLabel_->setText(QuarterTurnText(position));
        ChangePreview([&] { preview_->SetStartingVector(TGPCircleText::TDegrees(position - 1)); });
    });

    angledCheck_ = new QCheckBox(QStringLiteral("Angled Characters"), this);
    angledCheck_->setGeometry(RightColumn, 216, RightColumnWidth, 20);
    Describe(angledCheck_,
             "Check here if you want the letters of the text to be drawn at an angle matching their "
             "position on the circle. Otherwise, characters will be drawn normally.");
    connect(angledCheck_, &QCheckBox::toggled, this,
            [this](bool on) { ChangePreview([&] { preview_->SetDrawLettersAngled(on); }); });

    mirroredCheck_ = new QCheckBox(QStringLiteral("Mirrored"), this);
    mirroredCheck_->setGeometry(RightColumn, 240, RightColumnWidth, 20);
    Describe(mirroredCheck_, "Check here to mirror the text");
    connect(mirroredCheck_, &QCheckBox::toggled, this,
            [this](bool on) { ChangePreview([&] { preview_->SetMirror(on); }); });
}

void TCircleTextProperties::BuildFontControls()
{
    QLabel* colorLabel = AddLabel(this, QStringLiteral("Font Color"), {RightColumn, 276, 70, 16});
    fontColorButton_ = new ColorButton(this);
    fontColorButton_->setGeometry(RightColumn + 75, 272, 60, 24);
    Describe(fontColorButton_, "Click here to set the font color");
    // Making the colour button the label's buddy lets the label's mnemonic move the focus to the
    // button.
    colorLabel->setBuddy(fontColorButton_);
    connect(fontColorButton_, &ColorButton::ColorPicked, this,
            [this](TColor color) { ChangePreview([&] { preview_->FontObject()->SetColor(color); }); });

    AddFontButtons(RightColumn, 308);
}

void TCircleTextProperties::BuildButtons()
{
    AddButtonRow(RightColumn, 388);

    // This chains every control from the text box to Help in reading order, the zoom buttons
    // sitting between the font button and the button row.
    setTabOrder(TextEdit(), degreesBar_);
    setTabOrder(degreesBar_, startingAngleBar_);
    setTabOrder(startingAngleBar_, angledCheck_);
    setTabOrder(angledCheck_, mirroredCheck_);
    setTabOrder(mirroredCheck_, fontColorButton_);
    setTabOrder(fontColorButton_, SelectFontButton());
    setTabOrder(SelectFontButton(), zoomOutButton_);
    setTabOrder(zoomOutButton_, zoomInButton_);
    setTabOrder(zoomInButton_, MouseHelpButton());
    setTabOrder(MouseHelpButton(), OkButton());
    setTabOrder(OkButton(), CancelButton());
    setTabOrder(CancelButton(), HelpButton());
}

QImage TCircleTextProperties::ShownPreview() const { return previewBox_->Shown(); }

void TCircleTextProperties::ChangePreview(const std::function<void()>& change)
{
    // The change runs before the flag is set, so the next tick's UpdatePreview sees the changed
    // preview.
    change();
    FlagPreview();
}

void TCircleTextProperties::UpdatePreview()
{
    // The box scrolls over the whole preview, whatever its size at the present zoom.
    const QRect bounds = preview_->BoundsRect();
    // QRect's right and bottom are inclusive, hence the +1. Example: bounds (0, 0) sized 100 x 100
    // have right 99, giving a 100 x 100 box. The max keeps the box at least 1 x 1.
    previewBox_->resize(std::max(bounds.right() + 1, 1), std::max(bounds.bottom() + 1, 1));
    previewBox_->Refresh();
}

void TCircleTextProperties::FormActivate()
{
    // The preview holds 0 to 3, and +1 gives the bar's position. A setValue that changes the value
    // emits valueChanged, which writes the same value back and flags the preview, so an activation
    // may cost one extra refresh.
    degreesBar_->setValue(preview_->Degrees() + 1);
    // The label is set here as well, because setValue emits nothing when the bar already holds the
    // value.
    degreesLabel_->setText(QuarterTurnText(degreesBar_->value()));
    startingAngleBar_->setValue(preview_->StartingVector() + 1);
    startingAngleLabel_->setText(QuarterTurnText(startingAngleBar_->value()));
    angledCheck_->setChecked(preview_->DrawLettersAngled());
    mirroredCheck_->setChecked(preview_->Mirror());
    fontColorButton_->SetColor(preview_->FontObject()->Color());
    // The text comes last; textChanged fires only when it differs, and it then sets the caption
    // and flags the preview.
    TextEdit()->setText(preview_->Caption());
}

void TCircleTextProperties::StepFontSize(int points)
{
    const int size = preview_->FontObject()->Size();
    // The size is read once; the limit test uses it, and SetSize gets size + points.
    if (FontSizeMayStep(size, points))
        ChangePreview([&] { preview_->FontObject()->SetSize(size + points); });
}

void TCircleTextProperties::ChooseFont()
{
    // A cancelled font dialog gives no value and leaves the preview unflagged.
    if (const std::optional<CanvasFont> chosen = ChooseCanvasFont(preview_->Font()))
        ChangePreview([&] { preview_->SetFont(*chosen); });
}

// The preview's zoom is a single-precision value; each step adds or takes off a tenth.
void TCircleTextProperties::Zoom(bool in)
{
    const Single zoom = preview_->ZoomFactor();
    // Example: at 0.5 a zoom-out click changes nothing, but ShowZoom still runs.
    if (in && zoom < LargestZoom)
        ChangePreview([&] { preview_->SetZoomFactor(ToSingle(double(zoom) + ZoomStep)); });
    else if (!in && zoom > SmallestZoom)
        ChangePreview([&] { preview_->SetZoomFactor(ToSingle(double(zoom) - ZoomStep)); });
    // The label is rewritten whether or not a step was taken, so it always matches the preview's
    // factor.
    ShowZoom();
}

void TCircleTextProperties::ShowZoom()
{
    // The factor goes through Round rather than truncation, because the single-precision value is
    // rarely an exact tenth.
    zoomLabel_->setText(QString::number(Round(double(preview_->ZoomFactor()) * 100)) + QStringLiteral("%"));
}
