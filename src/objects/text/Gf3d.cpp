/*
 * Builds the 3D text effects dialog: shadow, highlight and font group boxes, a bevelled preview
 * panel holding a sample label, and Ok, Cancel and Help buttons. Each edit to a control is applied
 * to the sample at once through signal connections, so the label itself is not changed while the
 * dialog is open. The controls and the sample are filled from the label on the first
 * WindowActivate event, not in the constructor, so until then they show their defaults. Ok copies
 * the sample back into the label with AssignEffects; Cancel rejects and leaves the label as it
 * was.
 */
#include "objects/text/Gf3d.h"

#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QToolButton>

#include "objects/graphic/ColDrop.h"
#include "objects/text/Gplabel.h"
#include "platform/Canvas.h"
#include "platform/GraphicControl.h"
#include "platform/Help.h"
#include "platform/WhatsThis.h"

using namespace platform;

namespace {

// The bordered panel that shows the sample label.
class TSamplePreview : public ControlContainer {
public:
    using ControlContainer::ControlContainer;

protected:
    // Covers the whole panel with the solid button-face colour.
    void PaintBackground(Canvas& canvas) override
    {
        canvas.SetBrush({clBtnFace, BrushStyle::bsSolid});
        canvas.FillRect(rect());
    }
    void PaintOverlay(Canvas& canvas) override
    {
        // A lowered bevel: dark along the top and left, light along the bottom and right.
        const int right = width() - 1;
        // Right and bottom are the last pixel column and row inside the panel; for the 437 by 85
        // preview they are x = 436 and y = 84.
        const int bottom = height() - 1;
        canvas.SetPen({clBtnShadow, 1, PenStyle::psSolid, PenMode::pmCopy});
        canvas.MoveTo(0, bottom);
        canvas.LineTo(0, 0);
        canvas.LineTo(right, 0);
        // The light pen draws second, so where the two edges meet, the light colour is painted
        // last.
        canvas.SetPen({clBtnHighlight, 1, PenStyle::psSolid, PenMode::pmCopy});
        canvas.MoveTo(right, 0);
        canvas.LineTo(right, bottom);
        canvas.LineTo(0, bottom);
    }
};

// Leaves 10 pixels each side in a 145-pixel group box: 10 + 125 + 10.
constexpr int ControlWidth = 125;

// A caption above a control at (10, y) of a group box; the control gets the "What's this?" text.
void PlaceControl(QGroupBox* group, const QString& caption, QWidget* control, int y, const QString& whatsThis)
{
    auto* label = new QLabel(caption, group);
    label->setGeometry(10, y, ControlWidth, 16);
    label->setBuddy(control);
    control->setParent(group);
    control->setGeometry(10, y + 16, ControlWidth, 22);
    control->setWhatsThis(whatsThis);
    InstallWhatsThisPopup(control);
}

QComboBox* MakeList(const QStringList& items)
{
    auto* list = new QComboBox;
    list->addItems(items);
    return list;
}

// Eleven rows, "0" to "10", so a row's index equals its depth; the depth handlers pass the
// activated index straight to the sample.
QStringList DepthItems()
{
    QStringList items;
    for (int depth = 0; depth <= 10; ++depth)
        items << QString::number(depth);
    return items;
}

TColorDrop* MakeColorDrop()
{
    // Shows up to 18 colours before the drop-down scrolls.
    auto* drop = new TColorDrop;
    drop->setMaxVisibleItems(18);
    return drop;
}

// The list row of a depth; a depth the list does not offer selects nothing.
int DepthIndex(int depth) { return depth >= 0 && depth <= 10 ? depth : -1; }

} // namespace

// The preview and sample are created before any Build call, so every handler connected there finds
// a sample when it runs.
TGFont3DEffects::TGFont3DEffects(TGBaseLabel* label, QWidget* parent)
    : QDialog(parent)
    , label_(label)
    , preview_(new TSamplePreview(this))
    , sample_(new TGPLabel(this))
{
    setWindowTitle(QStringLiteral("Text 3D Effects"));
    QFont dialogFont(QStringLiteral("Arial"));
    dialogFont.setPointSize(8);
    setFont(dialogFont);
    // Three 145-wide groups at x 8, 161 and 314 end at x 459, and the button row at y 296 ends at
    // y 321, inside the 467 by 338 window.
    setFixedSize(467, 338);

    BuildShadowGroup();
    BuildHighlightGroup();
    BuildFontGroup();
    preview_->setObjectName(QStringLiteral("Preview"));
    preview_->setGeometry(15, 192, 437, 85);
    // The sample is drawn inside the bevelled panel; its bounds are set on the first activation.
    sample_->SetParent(preview_);
    BuildButtons();
}

void TGFont3DEffects::BuildShadowGroup()
{
    auto* group = new QGroupBox(QStringLiteral("Shadow"), this);
    group->setGeometry(8, 8, 145, 176);
    // Row order must match TShadowDirection, because the activated row index is cast straight to
    // that enum; reordering the items changes which direction is applied.
    shadowDirection_ = MakeList({QStringLiteral("None"), QStringLiteral("Right"), QStringLiteral("Left"),
                                 QStringLiteral("Lower Right"), QStringLiteral("Lower Left"), QStringLiteral("Down")});
    PlaceControl(group, QStringLiteral("Shadow Direction"), shadowDirection_, 22,
                 QStringLiteral("Set the direction of the shadow text"));
    shadowColor_ = MakeColorDrop();
    PlaceControl(group, QStringLiteral("Shadow Color"), shadowColor_, 70, QStringLiteral("Set the shadow text color"));
    shadowDepth_ = MakeList(DepthItems());
    PlaceControl(group, QStringLiteral("Shadow Depth"), shadowDepth_, 118,
                 QStringLiteral("Set the depth of the shadow text"));
    // activated is emitted only for a choice the user makes, so setCurrentIndex in FormActivate
    // does not send the loaded values back to the sample.
    connect(shadowDirection_, &QComboBox::activated, this,
            [this](int index) { sample_->SetDirectionShadow(static_cast<TGBaseLabel::TShadowDirection>(index)); });
    connect(shadowDepth_, &QComboBox::activated, this, [this](int index) { sample_->SetDepthShadow(index); });
    connect(shadowColor_, &TColorDrop::OnChange, this,
            [this] { sample_->SetColorShadow(shadowColor_->SelectedColor()); });
}

void TGFont3DEffects::BuildHighlightGroup()
{
    auto* group = new QGroupBox(QStringLiteral("Highlight"), this);
    group->setGeometry(161, 8, 145, 176);
    // Same index-to-enum cast as the shadow list, here into THighlightDirection, so the order of
    // these rows is fixed too.
    highlightDirection_ = MakeList({QStringLiteral("None"), QStringLiteral("Right"), QStringLiteral("Left"),
                                    QStringLiteral("Upper Right"), QStringLiteral("Upper Left"), QStringLiteral("Up")});
    PlaceControl(group, QStringLiteral("Highlight Direction"), highlightDirection_, 22,
                 QStringLiteral("Set the direction of the highlight text"));
    highlightColor_ = MakeColorDrop();
    PlaceControl(group, QStringLiteral("Highlight Color"), highlightColor_, 70,
                 QStringLiteral("Set the highlight text color"));
    highlightDepth_ = MakeList(DepthItems());
    PlaceControl(group, QStringLiteral("Highlight Depth"), highlightDepth_, 118,
                 QStringLiteral("Set the depth of the highlight text"));
    connect(highlightDirection_, &QComboBox::activated, this, [this](int index) {
        sample_->SetDirectionHighlight(static_cast<TGBaseLabel::THighlightDirection>(index));
    });
    connect(highlightDepth_, &QComboBox::activated, this, [this](int index) { sample_->SetDepthHighlight(index); });
    connect(highlightColor_, &TColorDrop::OnChange, this,
            [this] { sample_->SetColorHighlight(highlightColor_->SelectedColor()); });
}

void TGFont3DEffects::BuildFontGroup()
{
    auto* group = new QGroupBox(QStringLiteral("Font"), this);
    group->setGeometry(314, 8, 145, 176);
    fontColor_ = MakeColorDrop();
    PlaceControl(group, QStringLiteral("Font Color"), fontColor_, 22, QStringLiteral("Set the color of the main text"));
    // The colour goes to the sample's font object, which Ok copies into the label along with the
    // effects.
    connect(fontColor_, &TColorDrop::OnChange, this,
            [this] { sample_->FontObject()->SetColor(fontColor_->SelectedColor()); });
}

// The 75-wide buttons at x 217, 297 and 377 leave 5-pixel gaps, and the last ends at x 452, flush
// with the preview's right edge (15 + 437).
void TGFont3DEffects::BuildButtons()
{
    QToolButton* whatsThis = MakeWhatsThisButton(this);
    whatsThis->setGeometry(15, 296, 25, 25);
    const auto addButton = [this](const QString& caption, int x, const QString& whatsThisText) {
        auto* button = new QPushButton(caption, this);
        button->setGeometry(x, 296, 75, 25);
        button->setWhatsThis(whatsThisText);
        InstallWhatsThisPopup(button);
        return button;
    };
    okButton_ = addButton(QStringLiteral("Ok"), 217,
                          QStringLiteral("Click here to accept and return to the previous screen"));
    // Enter confirms through OkButtonClick.
    okButton_->setDefault(true);
    cancelButton_ = addButton(QStringLiteral("Cancel"), 297,
                              QStringLiteral("Click here to cancel and return to the previous screen"));
    helpButton_ = addButton(QStringLiteral("Help"), 377,
                            QStringLiteral("Click to bring up Windows Help for the program"));
    connect(okButton_, &QPushButton::clicked, this, &TGFont3DEffects::OkButtonClick);
    // Only the sample has been edited, so rejecting leaves the label unchanged.
    connect(cancelButton_, &QPushButton::clicked, this, &QDialog::reject);
    // Help does not close the dialog. When the user comes back, the activation finds loaded_
    // already set, and edits not yet confirmed stay.
    connect(helpButton_, &QPushButton::clicked, this, [] { Help::ShowTopic(HelpTopic); });
}

bool TGFont3DEffects::event(QEvent* event)
{
    // The activation is only observed here; the event still goes on to QDialog for its usual
    // handling.
    if (event->type() == QEvent::WindowActivate)
        FormActivate();
    return QDialog::event(event);
}

void TGFont3DEffects::FormActivate()
{
    if (loaded_)
        return;
    loaded_ = true;
    // The sample keeps its own caption, angle and alignment.
    sample_->AssignEffects(*label_);
    // Reads the preview's size here, after the constructor has given it its 437 by 85 geometry.
    sample_->SetBounds(10, 9, preview_->width(), preview_->height());

    shadowColor_->SetSelectedColor(label_->ColorShadow());
    highlightColor_->SetSelectedColor(label_->ColorHighlight());
    fontColor_->SetSelectedColor(label_->FontObject()->Color());
    // A direction's enum value is used directly as the list row, relying on the same order as the
    // handlers.
    shadowDirection_->setCurrentIndex(label_->DirectionShadow());
    highlightDirection_->setCurrentIndex(label_->DirectionHighlight());
    // A depth outside 0 to 10 becomes -1, which leaves the list with no current row: a stored
    // depth of 12 shows blank.
    shadowDepth_->setCurrentIndex(DepthIndex(label_->DepthShadow()));
    highlightDepth_->setCurrentIndex(DepthIndex(label_->DepthHighlight()));
}

void TGFont3DEffects::OkButtonClick()
{
    // The label is updated before accept, so a caller sees the new effects as soon as exec
    // returns.
    label_->AssignEffects(*sample_);
    accept();
}
