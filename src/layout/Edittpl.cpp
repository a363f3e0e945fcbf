/*
 * Moves a user-defined layout through the dialog in inches. SetLayout fills members_ before the
 * dialog is shown, and the first show writes members_ into the edits, converting them when
 * millimetres are already checked. Each unit switch reads the edits back into members_ in the unit
 * they held, then rewrites them in the other unit. Ok reads every control into members_ in inches
 * and accepts only when ValidLabel finds no broken rule; NumericFields is the one table all these
 * loops walk.
 */
#include "layout/Edittpl.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

#include "platform/Help.h"
#include "platform/NumEdit.h"
#include "platform/Prompts.h"
#include "platform/WhatsThis.h"

using platform::TNumEdit;
using platform::ToSingle;

namespace {

// The edits show inches through this pattern until the user switches back from millimetres;
// from then on one decimal is always shown.
const char* const SwitchedBackPattern = "#0.0##";
// The decimals an edit shows in each unit, and the digit count passed to SetDigits; AddNumEdit and
// InchesbuttonClick both apply the inch settings.
constexpr int InchDecimals = 3;
constexpr int MillimetreDecimals = 2;
constexpr int EditDigits = 6;

} // namespace

// The flags ask for a title bar without the window's system buttons, so the dialog is closed
// through its own buttons.
TUserEditLabelLayout::TUserEditLabelLayout(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    QFont dialogFont(QStringLiteral("Arial"));
    dialogFont.setPointSize(8);
    setFont(dialogFont);
    resize(422, 321);

    Inchesbutton = new QRadioButton(QStringLiteral("Use &Inches"), this);
    Inchesbutton->setObjectName(QStringLiteral("Inchesbutton"));
    // Inches is checked before the toggles are connected, so building the dialog runs no
    // conversion.
    Inchesbutton->setChecked(true);
    platform::Describe(Inchesbutton, "Click here to view/enter measurements in inches.");
    MMButton = new QRadioButton(QStringLiteral("Use &Millimeters"), this);
    MMButton->setObjectName(QStringLiteral("MMButton"));
    platform::Describe(MMButton, "Click here to view/enter measurements in millimeters.");
    // A unit switch fires toggled on both buttons, one turning off and one on; only the one turned
    // on converts, so each switch converts the edits once.
    connect(Inchesbutton, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            InchesbuttonClick();
    });
    connect(MMButton, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            MMButtonClick();
    });

    elblwidth = AddNumEdit("elblwidth", "This is the width of one physical label.");
    elblHeight = AddNumEdit("elblHeight", "This is the height of one physical label.");
    eHorizPitch = AddNumEdit(
        "eHorizPitch",
        "The horizontal pitch is the distance from the left edge of one label to the right edge of the label "
        "next to it. You could also look at it as the label width plus the distance between labels "
        "(horizontally).\r\n\r\nIf there is no space between labels, or if there is only one label across, then "
        "this value should be the same as the label width.");
    eVertPitch = AddNumEdit(
        "eVertPitch",
        "The vertical pitch is the distance from the top edge of one label to the top edge of the label below "
        "it. You could also look at it as the label height plus the distance between labels (vertically)."
        "\r\n\r\nIf there is no space between labels then this value should be the same as the label height.");
    eleftmarg = AddNumEdit(
        "eleftmarg", "This is the distance between the  left edge of the paper, and the left edge of the first label.");
    etopmarg = AddNumEdit(
        "etopmarg", "This is the distance between the top edge of the paper, and the top edge of the first label.");
    esheetwidth = AddNumEdit("esheetwidth",
                             "This is the width of the paper of one page of the labels. (information only)");
    esheetdepth = AddNumEdit("esheetdepth",
                             "This is the height of the paper of one page of the labels.  (information only)\r\n");
    // The paper width and height change only through the paper choice or FormActivate, but they
    // stay in NumericFields, so they are converted with the unit and read back on Ok.
    for (TNumEdit* sheet : {esheetwidth, esheetdepth}) {
        sheet->setReadOnly(true);
        sheet->setFocusPolicy(Qt::NoFocus);
    }
    connect(elblwidth, &TNumEdit::Exited, this, &TUserEditLabelLayout::elblwidthExit);
    connect(elblHeight, &TNumEdit::Exited, this, &TUserEditLabelLayout::elblHeightExit);

    enbracross = new QSpinBox(this);
    enbracross->setObjectName(QStringLiteral("enbracross"));
    // The spin boxes clamp the counts, so at most 10 × 30 = 300 positions can be entered, within
    // LayoutLimits' 501, and never fewer than one across or down.
    enbracross->setRange(1, 10);
    platform::Describe(enbracross,
                       "This is the number of labels across the page, or the number of labels in one row of one page.");
    enbrdown = new QSpinBox(this);
    enbrdown->setObjectName(QStringLiteral("enbrdown"));
    enbrdown->setRange(1, 30);
    platform::Describe(
        enbrdown, "This is the number of labels down the page, or the number of labels in one column of one page.");

    epapersize = new QComboBox(this);
    epapersize->setObjectName(QStringLiteral("epapersize"));
    // Each item's position is the index passed to PaperSheetSize and PaperCodeForIndex and
    // returned by PaperIndexForCode, so the order must match theirs.
    epapersize->addItems({QStringLiteral("Letter (8.5 x 11\")"), QStringLiteral("Letter Landscape (11 x 8.5\")"),
                          QStringLiteral("A4 (210 x 297mm)"), QStringLiteral("A4 Landscape ( 297 x 210mm)"),
                          QStringLiteral("A5 (148 x 210mm)")});
    platform::Describe(epapersize, "This selects from a dropdown list of common paper sizes, such as Letter and A4.");
    // Only a choice of the user fills in the sheet size.
    connect(epapersize, &QComboBox::activated, this, &TUserEditLabelLayout::epapersizeClick);
    eLabelShape = new QComboBox(this);
    eLabelShape->setObjectName(QStringLiteral("eLabelShape"));
    eLabelShape->addItems(
        {QStringLiteral("Rectangular with Rounded Edges"), QStringLiteral("Rectangular"), QStringLiteral("Round")});
    platform::Describe(eLabelShape, "Select the shape of the label here");

    auto* grid = new QGridLayout();
    grid->setHorizontalSpacing(10);
    // Each grid row holds two caption and control pairs: `column` 0 uses grid columns 0 and 1,
    // `column` 1 uses 2 and 3. The caption copies the control's what's-this text, so Describe must
    // already have run on the control.
    auto place = [this, grid](int row, int column, const QString& caption, QWidget* control) {
        auto* label = new QLabel(caption, this);
        label->setBuddy(control);
        label->setWhatsThis(control->whatsThis());
        platform::InstallWhatsThisPopup(label);
        grid->addWidget(label, row, column * 2);
        grid->addWidget(control, row, column * 2 + 1);
    };
    place(0, 0, QStringLiteral("Label Width"), elblwidth);
    place(0, 1, QStringLiteral("Label Height"), elblHeight);
    place(1, 0, QStringLiteral("Horizontal Pitch"), eHorizPitch);
    place(1, 1, QStringLiteral("Vertical Pitch"), eVertPitch);
    place(2, 0, QStringLiteral("# across"), enbracross);
    place(2, 1, QStringLiteral("# down"), enbrdown);
    place(3, 0, QStringLiteral("Left Margin"), eleftmarg);
    place(3, 1, QStringLiteral("Top Margin"), etopmarg);
    place(4, 0, QStringLiteral("Paper size"), epapersize);
    place(5, 0, QStringLiteral("Paper Width"), esheetwidth);
    place(5, 1, QStringLiteral("Paper Height"), esheetdepth);
    place(6, 0, QStringLiteral("Label Shape"), eLabelShape);

    const platform::DialogButtons standard = platform::MakeDialogButtons(
        this, HelpTopic, "Click here to accept changes and return to the previous screen",
        "Clcik here to cancel changes and return to the previous screen");
    connect(standard.Ok, &QPushButton::clicked, this, &TUserEditLabelLayout::OkButtonClick);

    auto* units = new QHBoxLayout();
    units->addWidget(Inchesbutton);
    units->addWidget(MMButton);
    units->addStretch(1);
    auto* buttons = new QHBoxLayout();
    buttons->addStretch(1);
    for (QWidget* button :
         std::initializer_list<QWidget*>{standard.Ok, standard.Cancel, standard.Help, standard.MouseHelp})
        buttons->addWidget(button);
    auto* column = new QVBoxLayout(this);
    column->addLayout(units);
    column->addLayout(grid);
    column->addStretch(1);
    column->addLayout(buttons);
}

TNumEdit* TUserEditLabelLayout::AddNumEdit(const char* name, const char* whatsThis)
{
    auto* edit = new TNumEdit(this);
    edit->setObjectName(QString::fromLatin1(name));
    edit->SetDecimals(InchDecimals);
    edit->SetDigits(EditDigits);
    platform::Describe(edit, whatsThis);
    return edit;
}

// Pairs each edit with a pointer to the member it shows, so loading, converting and reading back
// are one loop each; the spin boxes hold counts, not lengths, and are not here.
std::array<TUserEditLabelLayout::NumericField, 8> TUserEditLabelLayout::NumericFields() const
{
    return {{{elblwidth, &TUserLayoutValues::LabelWidth},
             {elblHeight, &TUserLayoutValues::LabelHeight},
             {eHorizPitch, &TUserLayoutValues::HorizontalPitch},
             {eVertPitch, &TUserLayoutValues::VerticalPitch},
             {eleftmarg, &TUserLayoutValues::LeftMargin},
             {etopmarg, &TUserLayoutValues::TopMargin},
             {esheetwidth, &TUserLayoutValues::PageWidth},
             {esheetdepth, &TUserLayoutValues::PageHeight}}};
}

// The name, gutters, printer type, product type and art name of `layout` are not taken. The edits
// are filled only on the first show, so a later call changes members_ but not what the edits
// display.
void TUserEditLabelLayout::SetLayout(const TLayoutWorkingCopy& layout)
{
    members_.LabelHeight = layout.LabelHeight;
    members_.LabelWidth = layout.LabelWidth;
    members_.NumberAcross = layout.NumberAcross;
    members_.NumberDown = layout.NumberDown;
    members_.TopMargin = layout.TopMargin;
    members_.LeftMargin = layout.LeftMargin;
    members_.HorizontalPitch = layout.HorizontalPitch;
    members_.VerticalPitch = layout.VerticalPitch;
    members_.PageWidth = layout.PageWidth;
    members_.PageHeight = layout.PageHeight;
    members_.PaperSize = layout.PaperSize.left(LayoutFieldLength::PaperSize);
    members_.LabelShape = layout.LabelShape;
}

void TUserEditLabelLayout::CheckMillimetres() { MMButton->setChecked(true); }

bool TUserEditLabelLayout::MillimetresChecked() const { return MMButton->isChecked(); }

// Only the first show loads the edits, so hiding and showing again keeps what the user typed.
void TUserEditLabelLayout::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (firstActivation_)
        FormActivate();
}

// The edits are always filled in inches first; MMButtonClick then converts them when millimetres
// were checked before the first show.
void TUserEditLabelLayout::FormActivate()
{
    firstActivation_ = false;
    for (const auto& [edit, member] : NumericFields())
        edit->SetValue(members_.*member);
    enbracross->setValue(members_.NumberAcross);
    enbrdown->setValue(members_.NumberDown);
    eLabelShape->setCurrentIndex(ShapeIndexForCode(members_.LabelShape));
    // A programmatic choice does not run the paper handler: the sheet edits keep the layout's
    // own page size.
    epapersize->setCurrentIndex(PaperIndexForCode(members_.PaperSize));
    if (MMButton->isChecked())
        MMButtonClick();
}

// Every value is stored in members_ before any edit changes format; each edit is then rewritten
// from members_ with two decimals.
void TUserEditLabelLayout::MMButtonClick()
{
    // The edits hold inches at this moment.
    for (const auto& [edit, member] : NumericFields())
        members_.*member = ToSingle(edit->Value());
    for (const auto& [edit, member] : NumericFields()) {
        edit->SetDecimals(MillimetreDecimals);
        edit->SetValue(InchesToMillimetres(members_.*member));
    }
}

// Inches are computed from what the millimetre edits show, not from what members_ held, so a value
// typed in millimetres survives the switch.
void TUserEditLabelLayout::InchesbuttonClick()
{
    for (const auto& [edit, member] : NumericFields())
        members_.*member = ToSingle(MillimetresToInches(edit->Value()));
    for (const auto& [edit, member] : NumericFields()) {
        edit->SetDisplayPattern(QString::fromLatin1(SwitchedBackPattern));
        edit->SetDecimals(InchDecimals);
        edit->SetDigits(EditDigits);
        edit->SetValue(members_.*member);
    }
}

// The sheet size comes in the unit now checked and goes straight into the read-only edits;
// members_ takes it only on the next unit switch or on Ok.
void TUserEditLabelLayout::epapersizeClick(int index)
{
    const TSheetSize sheet = PaperSheetSize(index, MMButton->isChecked());
    esheetwidth->SetValue(sheet.Width);
    esheetdepth->SetValue(sheet.Height);
}

// The pitch is only raised: with width 2.65 and pitch 2.5 the pitch becomes 2.65, while a larger
// pitch stays as it is.
void TUserEditLabelLayout::elblwidthExit()
{
    if (elblwidth->Value() > eHorizPitch->Value())
        eHorizPitch->SetValue(elblwidth->Value());
}

void TUserEditLabelLayout::elblHeightExit()
{
    if (elblHeight->Value() > eVertPitch->Value())
        eVertPitch->SetValue(elblHeight->Value());
}

// With millimetres checked, each value goes through RoundedInchesFromMillimetres. members_ is
// overwritten before validation, so after a refused Ok it holds the rejected values while the
// dialog stays open.
void TUserEditLabelLayout::OkButtonClick()
{
    // Leaving the edit that has the focus runs its pitch rule before the values are taken.
    eLabelShape->setFocus();
    // Lets the focus change deliver the edit's Exited signal now, so any pitch it raises is read
    // below.
    QCoreApplication::processEvents();
    members_.NumberDown = enbrdown->value();
    members_.NumberAcross = enbracross->value();
    const bool millimetres = MMButton->isChecked();
    for (const auto& [edit, member] : NumericFields())
        members_.*member = ToSingle(millimetres ? RoundedInchesFromMillimetres(edit->Value()) : edit->Value());
    members_.PaperSize = PaperCodeForIndex(epapersize->currentIndex());
    members_.LabelShape = ShapeCodeForIndex(eLabelShape->currentIndex());
    if (ValidLabel())
        accept();
}

bool TUserEditLabelLayout::ValidLabel()
{
    const QString problem = ValidLabelMessage(members_);
    if (problem.isEmpty())
        return true;
    platform::Prompts::Current().Information(problem);
    return false;
}
