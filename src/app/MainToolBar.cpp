/*
 * Builds the main window's tool bar as one row, left to right: a checkable button per Tools entry
 * in an exclusive group, the zoom arrows and caption, then the grid, snap and art toggles, with a
 * stretch pushing them left. Each tool button's group id is its panel state, so a click hands that
 * state to OnToolChosen and ShowToolChosen finds the button by it. Every click or toggle is
 * forwarded to the matching On... callback only when one is set; an unset callback leaves just the
 * button's checked state. All buttons share the right-click menu given to the constructor.
 */
#include "app/MainToolBar.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

#include "platform/Prompts.h"
#include "resources/ToolIcons.h"
#include "surface/Gqzpanel32.h"

using namespace platform;

namespace {

// Buttons are 27 high and the row's margins 5 + 5, so 37 fits within 38.
constexpr int ToolBarHeight = 38;

struct ToolRow {
    // Name is also the object name and the icon key passed to ToolIcon.
    const char* Name;
    const char* Hint;
    const char* WhatsThis;
    TGTessalyPanel32::TLPanelState State;
};

const ToolRow Tools[] = {
    {"Pointerbutton", "Selection tool",
     "Click here to use the pointer tool, for selecting and moving objects on the label", TGTessalyPanel32::psPointing},
    {"DrawLabelButton", "Text tool", "Click here to draw a text object on the label", TGTessalyPanel32::psLabel},
    {"DrawMLTextButton", "Multi-line text tool", "Click here to draw a multi-line text object on the label",
     TGTessalyPanel32::psMultiLineLabel},
    {"DrawCounterbutton", "Counter tool", "Click here to draw a counter (serial number) object on the label",
     TGTessalyPanel32::psCounterLabel},
    {"DrawSymbolButton", "Symbol tool", "Click here to draw a symbol object on the label",
     TGTessalyPanel32::psSymbolLabel},
    {"DrawRectanglebutton", "Rectangle tool", "Click here to draw a rectangle object on the label",
     TGTessalyPanel32::psRectangle},
    {"DrawEllipseButton", "Ellipse tool", "Click here to draw an ellipse (circular) object on the label",
     TGTessalyPanel32::psEllipse},
    {"DrawRoundrectbutton", "Round Rectangle tool", "Click here to draw a rounded rectangle object on the label",
     TGTessalyPanel32::psRoundRectangle},
    {"DrawLinebutton", "Line Tool",
     "Click here to draw a line object on the label. You can change the line to horizontal, vertical or "
     "angled by right clicking on it and selecting the Style option from the menu.",
     TGTessalyPanel32::psLine},
    {"DrawImageButton", "Clip Art Tool", "Click here to draw an image (clip art) object on the label",
     TGTessalyPanel32::psImage},
    {"DrawSupershape", "Supershape tool \rMulti-purpose shapes and surfaces",
     "Click here to draw a SuperShape object on the label", TGTessalyPanel32::psSuperShape},
    {"DrawRichText", "Rich Text tool \rMixed fonts, colors and styles",
     "Click here to draw a Rich Text object on the label. (Rich Text is the format used by most word "
     "processors, and includes the ability to have different fonts, sizes, colors within a single object)",
     TGTessalyPanel32::psRichLabel},
    {"DrawSuperTextButton", "SuperText tool \rSpecial Effects Text - fill with gradients or bitmaps",
     "Click here to draw a SuperText object on the label", TGTessalyPanel32::psSuperText},
    {"DrawCircleTextbutton", "CircleText Tool \rCircular or semi-circular text using any font",
     "Click here to draw a CircleText object on the label", TGTessalyPanel32::psCircleText},
    {"DrawBarcodeButton", "Barcode", "Click here to draw a barcode or QR code object on the label",
     TGTessalyPanel32::psBarcode},
};

// Shared by the two arrows, the spinner widget and the caption, so each shows the same help.
const char* const ZoomWhatsThis = "Press plus (+) or minus (-) to increase or decrease the zoom view "
                                  "percentage.\r\n\r\nNOTE: WYSIWYG Accuracy is best at 100%";

// Latin-1 literal to QString, then through DisplayText.
QString Shown(const char* text) { return DisplayText(QString::fromLatin1(text)); }

} // namespace

TMainToolBar::TMainToolBar(QMenu* whatsThisMenu, QWidget* parent)
    : QWidget(parent)
    , whatsThisMenu_(whatsThisMenu)
{
    setFixedHeight(ToolBarHeight);
    setMouseTracking(true);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(6, 5, 6, 5);
    row->setSpacing(1);
    toolGroup_ = new QButtonGroup(this);
    // Checking one tool unchecks the previously checked one.
    toolGroup_->setExclusive(true);
    for (const ToolRow& tool : Tools)
        AddToolButton(QString::fromLatin1(tool.Name), QString::fromLatin1(tool.Hint),
                      QString::fromLatin1(tool.WhatsThis), tool.State);
    // idClicked fires on user clicks, not on setChecked, so ShowToolChosen does not call
    // OnToolChosen back.
    connect(toolGroup_, &QButtonGroup::idClicked, this, [this](int state) {
        if (OnToolChosen)
            OnToolChosen(state);
    });

    row->addSpacing(12);
    AddZoomSpinner();

    row->addSpacing(8);
    showGrid_ = AddToggle(QStringLiteral("ShowGrid"), QStringLiteral("Show grid toggle"),
                          QStringLiteral("Check here to toggle showing the grid"));
    snapToGrid_ = AddToggle(QStringLiteral("SnapToGrid"), QStringLiteral("Snap to Grid toggle"),
                            QStringLiteral("Click here to toggle having objects snap to the grid when moved "
                                           "with the mouse"));
    showArt_ = AddToggle(QStringLiteral("ShowArt"), QStringLiteral("Show art toggle"),
                         QStringLiteral("Check here to toggle viewing of any art that is preprinted on this "
                                        "label. This includes any non-printable areas, like the center of an "
                                        "audio cassette label."));
    // Grid and snap use toggled, so a setChecked from code also reports; the art toggle uses
    // clicked, so OpenLabelFile's setChecked does not call OnShowArt.
    connect(showGrid_, &QToolButton::toggled, this, [this](bool on) {
        if (OnShowGrid)
            OnShowGrid(on);
    });
    connect(snapToGrid_, &QToolButton::toggled, this, [this](bool on) {
        if (OnSnapToGrid)
            OnSnapToGrid(on);
    });
    // OnShowArt gets no state; the receiver can read ShowArtToggle.
    connect(showArt_, &QToolButton::clicked, this, [this] {
        if (OnShowArt)
            OnShowArt();
    });
    row->addStretch(1);
}

void TMainToolBar::AddZoomSpinner()
{
    // Two 16 x 13 arrows stacked with no spacing make a 26-pixel-high spinner.
    auto* spinner = new QWidget(this);
    spinner->setObjectName(QStringLiteral("ZoomSpinner"));
    auto* spinnerColumn = new QVBoxLayout(spinner);
    spinnerColumn->setContentsMargins(0, 0, 0, 0);
    spinnerColumn->setSpacing(0);
    auto* up = new QToolButton(spinner);
    up->setArrowType(Qt::UpArrow);
    auto* down = new QToolButton(spinner);
    down->setArrowType(Qt::DownArrow);
    for (QToolButton* arrow : {up, down}) {
        arrow->setFixedSize(16, 13);
        arrow->setToolTip(Shown("Press plus (+) or minus (-) to \rincrease or decrease the zoom percentage"));
        arrow->setWhatsThis(Shown(ZoomWhatsThis));
        spinnerColumn->addWidget(arrow);
    }
    spinner->setWhatsThis(Shown(ZoomWhatsThis));
    // The arrows only report; the caption changes only through SetZoomCaption.
    connect(up, &QToolButton::clicked, this, [this] {
        if (OnZoomIn)
            OnZoomIn();
    });
    connect(down, &QToolButton::clicked, this, [this] {
        if (OnZoomOut)
            OnZoomOut();
    });
    // layout() is the row made in the constructor, so the spinner lands after the tool buttons.
    layout()->addWidget(spinner);
    // Starts as "100%" until the window sets a caption.
    zoomCaption_ = new QLabel(QStringLiteral("100%"), this);
    zoomCaption_->setObjectName(QStringLiteral("ZoomCaption"));
    QFont captionFont(QStringLiteral("Arial"));
    captionFont.setPointSize(10);
    zoomCaption_->setFont(captionFont);
    zoomCaption_->setStyleSheet(QStringLiteral("color: navy;"));
    zoomCaption_->setFixedWidth(40);
    zoomCaption_->setWhatsThis(Shown(ZoomWhatsThis));
    layout()->addWidget(zoomCaption_);
}

TPSpeedButton* TMainToolBar::AddToolButton(const QString& name, const QString& hint, const QString& whatsThis,
                                           int state)
{
    // Tool hints and help pass through DisplayText here; AddToggle takes its texts as given, so
    // the constructor's three toggles get theirs unconverted.
    TPSpeedButton* button = AddToggle(name, DisplayText(hint), DisplayText(whatsThis));
    toolGroup_->addButton(button, state);
    return button;
}

TPSpeedButton* TMainToolBar::AddToggle(const QString& name, const QString& hint, const QString& whatsThis)
{
    // Every button is checkable, 27 x 27 with a 22-pixel icon named by its object name, and is
    // added to the row in call order.
    auto* button = new TPSpeedButton(this);
    button->setObjectName(name);
    button->setFixedSize(27, 27);
    button->setIcon(ToolIcon(name));
    button->setIconSize(QSize(22, 22));
    button->setCheckable(true);
    button->setToolTip(hint);
    button->setWhatsThis(whatsThis);
    button->SetPopupMenu(whatsThisMenu_);
    layout()->addWidget(button);
    return button;
}

void TMainToolBar::ShowToolChosen(int state)
{
    // An unknown state has no button and changes nothing; in the exclusive group checking this one
    // unchecks the other tool.
    if (QAbstractButton* button = toolGroup_->button(state))
        button->setChecked(true);
}

void TMainToolBar::SetZoomCaption(const QString& caption) { zoomCaption_->setText(caption); }
