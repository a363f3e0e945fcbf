/*
 * Edits a barcode through a preview copy held in a white box inside a scroll area. The caller
 * fills the preview and then calls FormActivate, which loads the controls while settingControls_
 * is set. After that, each control's signal goes through ChangePreview, which applies one setter
 * and redraws with ShowPreview, refreshing the encoding message and the module width line. Ok runs
 * TryAccept, which accepts only data that is present and encodes; the caller then reads the
 * preview's settings.
 */
#include "objects/barcode/BarcodeProperties.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "objects/barcode/BarcodeEncoder.h"
#include "objects/barcode/Gbarcode.h"
#include "objects/text/InsertFieldButton.h"
#include "platform/Canvas.h"
#include "platform/ColorButton.h"
#include "platform/GraphicControl.h"
#include "platform/Prompts.h"
#include "platform/WhatsThis.h"
#include "surface/QuarterTurn.h"

using namespace platform;

// The white surface inside the scroll box that holds the preview barcode.
class TBarcodePreviewBox : public ControlContainer {
public:
    using ControlContainer::ControlContainer;

protected:
    // Fills the whole box white, so a preview with a transparent background still shows against
    // white.
    void PaintBackground(Canvas& canvas) override
    {
        canvas.SetBrush({clWhite, BrushStyle::bsSolid});
        canvas.FillRect(rect());
    }
};

namespace {

constexpr QSize ColorButtonSize(60, 22);

// The names of the error correction levels zint takes for a symbology, level 1 first.
QStringList ErrorCorrectionNames(barcode::TSymbology symbology)
{
    switch (symbology) {
    case barcode::bcQRCode:
    case barcode::bcGS1QRCode:
        return {QStringLiteral("L (7 %)"), QStringLiteral("M (15 %)"), QStringLiteral("Q (25 %)"),
                QStringLiteral("H (30 %)")};
    case barcode::bcAztec:
        return {QStringLiteral("10 % + 3 words"), QStringLiteral("23 % + 3 words"), QStringLiteral("36 % + 3 words"),
                QStringLiteral("50 % + 3 words")};
    default: {
        QStringList levels;
        // Other symbologies get one generic name per level up to MaxErrorCorrection, numbered from
        // 0: a maximum of 3 gives Level 0 to Level 2, and a maximum of 0 gives none. Default comes
        // first in the box, so name i sits at index i + 1, which is the level sent to the preview.
        for (int level = 1; level <= barcode::SymbologyOf(symbology).MaxErrorCorrection; ++level)
            levels.append(QStringLiteral("Level %1").arg(level - 1));
        return levels;
    }
    }
}

// How the data of a symbology that takes more than plain text is written, with its sample.
QString DataHint(barcode::TSymbology symbology)
{
    const QString sample = QString::fromLatin1(barcode::SymbologyOf(symbology).Sample);
    switch (symbology) {
    case barcode::bcEAN13:
    case barcode::bcEAN8:
    case barcode::bcUPCA:
    case barcode::bcUPCE: return QStringLiteral("A 2- or 5-digit add-on follows a plus sign: %1+12").arg(sample);
    case barcode::bcGS1_128:
    case barcode::bcGS1DataMatrix:
    case barcode::bcGS1QRCode: return QStringLiteral("Each GS1 application identifier in brackets: %1").arg(sample);
    case barcode::bcCodabar: return QStringLiteral("Digits between start and stop letters A to D: %1").arg(sample);
    // An empty hint makes ShowDataHint hide the row.
    default: return {};
    }
}

QString RotationName(int angle)
{
    return angle == 0 ? QStringLiteral("No Rotation") : QStringLiteral("%1 Degrees").arg(angle);
}

} // namespace

TBarcodeProperties::TBarcodeProperties(QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Barcode Properties"));
    resize(560, 480);
    // BuildPreview must run first, because BuildControls puts previewBox_ into the scroll area and
    // wires handlers that use preview_.
    BuildPreview();
    BuildControls();
    dataEdit_->setFocus();
}

void TBarcodeProperties::BuildPreview()
{
    previewBox_ = new TBarcodePreviewBox;
    // Created with the dialog as its owner; SetParent shows it on the white box.
    preview_ = new TGBarcode(this);
    preview_->SetParent(previewBox_);
}

void TBarcodeProperties::BuildControls()
{
    form_ = new QFormLayout;
    symbologyBox_ = new QComboBox(this);
    for (const barcode::TSymbologyInfo& info : barcode::Symbologies())
        symbologyBox_->addItem(QString::fromLatin1(info.Name), int(info.Value));
    Describe(symbologyBox_, "Click here to choose the kind of barcode");
    form_->addRow(QStringLiteral("&Symbology"), symbologyBox_);
    dataEdit_ = new QLineEdit(this);
    Describe(dataEdit_, "Type the data the barcode holds here");
    insertFieldButton_ = new TInsertFieldButton(dataEdit_, this);
    auto* dataRow = new QHBoxLayout;
    dataRow->addWidget(dataEdit_, 1);
    dataRow->addWidget(insertFieldButton_);
    auto* dataCaption = new QLabel(QStringLiteral("&Data"), this);
    dataCaption->setBuddy(dataEdit_);
    form_->addRow(dataCaption, dataRow);
    dataHintLabel_ = new QLabel(this);
    form_->addRow(QString(), dataHintLabel_);
    errorCorrectionBox_ = new QComboBox(this);
    Describe(errorCorrectionBox_, "Click here to choose how much of the symbol may be damaged and still read");
    form_->addRow(QStringLiteral("&Error correction"), errorCorrectionBox_);
    rotationBox_ = new QComboBox(this);
    for (const int angle : QuarterTurns)
        rotationBox_->addItem(RotationName(angle), angle);
    Describe(rotationBox_, "Click here to turn the symbol inside the object");
    form_->addRow(QStringLiteral("&Rotation"), rotationBox_);
    barColorButton_ = new ColorButton(this);
    barColorButton_->setFixedSize(ColorButtonSize);
    Describe(barColorButton_, "Click here to choose the colour of the bars and the text");
    form_->addRow(QStringLiteral("&Bar colour"), barColorButton_);
    backgroundColorButton_ = new ColorButton(this);
    backgroundColorButton_->setFixedSize(ColorButtonSize);
    Describe(backgroundColorButton_, "Click here to choose the background colour");
    form_->addRow(QStringLiteral("Back&ground colour"), backgroundColorButton_);
    transparentCheck_ = new QCheckBox(QStringLiteral("&Transparent"), this);
    showTextCheck_ = new QCheckBox(QStringLiteral("Show &text"), this);
    Describe(showTextCheck_, "Check this to print the data in plain text under a linear barcode");
    quietZonesCheck_ = new QCheckBox(QStringLiteral("&Quiet zones"), this);
    Describe(quietZonesCheck_, "Check this to keep the blank margins scanners need around the symbol");
    form_->addRow(transparentCheck_);
    form_->addRow(showTextCheck_);
    form_->addRow(quietZonesCheck_);

    auto* scrollBox = new QScrollArea(this);
    scrollBox->setWidget(previewBox_);
    scrollBox->setMinimumHeight(160);
    messageLabel_ = new QLabel(this);
    messageLabel_->setWordWrap(true);
    moduleLabel_ = new QLabel(this);
    moduleLabel_->setWordWrap(true);

    const DialogButtons buttons = MakeDialogButtons(this, HelpTopic, "Click here to accept the changes",
                                                    "Click here to cancel and return to the previous screen");
    okButton_ = buttons.Ok;
    auto* buttonRow = new QHBoxLayout;
    buttonRow->addWidget(buttons.MouseHelp);
    buttonRow->addStretch();
    buttonRow->addWidget(buttons.Ok);
    buttonRow->addWidget(buttons.Cancel);
    buttonRow->addWidget(buttons.Help);

    auto* column = new QVBoxLayout(this);
    column->addLayout(form_);
    column->addWidget(scrollBox, 1);
    column->addWidget(messageLabel_);
    column->addWidget(moduleLabel_);
    column->addLayout(buttonRow);

    // Ok goes through TryAccept, so refused data keeps the dialog open.
    connect(okButton_, &QPushButton::clicked, this, &TBarcodeProperties::TryAccept);
    connect(symbologyBox_, &QComboBox::currentIndexChanged, this, [this] {
        ChangePreview([this] {
            preview_->SetSymbology(barcode::TSymbology(symbologyBox_->currentData().toInt()));
            // Levels differ between symbologies, so a new symbology starts at 0, Default.
            // FillErrorCorrectionBox then rebuilds the list from the preview's new symbology, so
            // it has to come after this change.
            preview_->SetErrorCorrection(0);
        });
        // These run even while settingControls_ is set, since they only refill controls from the
        // preview.
        FillErrorCorrectionBox();
        ShowDataHint();
    });
    connect(dataEdit_, &QLineEdit::textEdited, this,
            [this](const QString& text) { ChangePreview([&] { preview_->SetData(text); }); });
    connect(errorCorrectionBox_, &QComboBox::currentIndexChanged, this,
            [this](int index) { ChangePreview([&] { preview_->SetErrorCorrection(std::max(index, 0)); }); });
    connect(rotationBox_, &QComboBox::currentIndexChanged, this,
            [this] { ChangePreview([this] { preview_->SetAngle(rotationBox_->currentData().toInt()); }); });
    connect(showTextCheck_, &QCheckBox::toggled, this,
            [this](bool checked) { ChangePreview([&] { preview_->SetShowText(checked); }); });
    connect(quietZonesCheck_, &QCheckBox::toggled, this,
            [this](bool checked) { ChangePreview([&] { preview_->SetQuietZones(checked); }); });
    connect(transparentCheck_, &QCheckBox::toggled, this,
            [this](bool checked) { ChangePreview([&] { preview_->SetTransparent(checked); }); });
    connect(barColorButton_, &ColorButton::ColorPicked, this,
            [this](TColor color) { ChangePreview([&] { preview_->SetBarColor(color); }); });
    // A background colour chosen makes the barcode opaque, as the menu's "Background Color" does.
    connect(backgroundColorButton_, &ColorButton::ColorPicked, this, [this](TColor color) {
        ChangePreview([&] {
            preview_->SetBGColor(color);
            preview_->SetTransparent(false);
        });
        // Keeps the check box in line with the preview; if this fires toggled, its handler sets
        // the same false value again.
        transparentCheck_->setChecked(false);
    });
}

void TBarcodeProperties::FormActivate()
{
    // Setting a control fires its signal. Without this flag the symbology box's handler would
    // reset the preview's error correction, so a symbol stored at level 3 could reopen at Default.
    settingControls_ = true;
    symbologyBox_->setCurrentIndex(symbologyBox_->findData(int(preview_->Symbology())));
    dataEdit_->setText(preview_->Data());
    showTextCheck_->setChecked(preview_->ShowText());
    quietZonesCheck_->setChecked(preview_->QuietZones());
    transparentCheck_->setChecked(preview_->Transparent());
    barColorButton_->SetColor(preview_->BarColor());
    backgroundColorButton_->SetColor(preview_->BGColor());
    rotationBox_->setCurrentIndex(rotationBox_->findData(preview_->Angle()));
    // Called here too, because the symbology box fires nothing when its index is already right,
    // and then its handler fills neither control.
    FillErrorCorrectionBox();
    ShowDataHint();
    settingControls_ = false;
    // ChangePreview skipped every change while loading, so the preview is shown once now that the
    // flag is clear.
    ShowPreview();
}

void TBarcodeProperties::FillErrorCorrectionBox()
{
    // Saved and restored rather than cleared, so a call from FormActivate leaves it set for the
    // rest of loading; while it is set, clearing and refilling the box changes nothing in the
    // preview.
    const bool setting = settingControls_;
    settingControls_ = true;
    errorCorrectionBox_->clear();
    errorCorrectionBox_->addItem(QStringLiteral("Default"));
    errorCorrectionBox_->addItems(ErrorCorrectionNames(preview_->Symbology()));
    // A box holding only Default, for a symbology with no levels, is disabled.
    errorCorrectionBox_->setEnabled(errorCorrectionBox_->count() > 1);
    // Clamped for display only: level 6 with four names (a count of 5) selects index 4, while the
    // preview keeps 6.
    errorCorrectionBox_->setCurrentIndex(std::clamp(preview_->ErrorCorrection(), 0, errorCorrectionBox_->count() - 1));
    settingControls_ = setting;
}

void TBarcodeProperties::ShowDataHint()
{
    const QString hint = DataHint(preview_->Symbology());
    dataHintLabel_->setText(hint);
    form_->setRowVisible(dataHintLabel_, !hint.isEmpty());
}

void TBarcodeProperties::ChangePreview(const std::function<void()>& change)
{
    // Controls being filled from the preview write nothing back.
    if (settingControls_)
        return;
    change();
    ShowPreview();
}

void TBarcodeProperties::ShowPreview()
{
    // At least 1 by 1, so the scroll area's widget never has an empty size.
    previewBox_->resize(std::max(preview_->Width(), 1), std::max(preview_->Height(), 1));
    // EncodingMessage is empty for placeholder data, so this note says the preview shows a sample
    // instead.
    if (preview_->HasMergeFields())
        messageLabel_->setText(
            QStringLiteral("The data is filled in for each label as it prints; the preview shows a sample."));
    else
        messageLabel_->setText(preview_->EncodingMessage());
    ShowModuleWidth();
    previewBox_->update();
}

// Judged at a fine printer's resolution: a coarser printer rounds modules to its own dots, which
// the check before printing measures.
void TBarcodeProperties::ShowModuleWidth()
{
    const barcode::TSymbologyInfo& info = barcode::SymbologyOf(preview_->Symbology());
    const double mm = preview_->PrintedModuleMm(TGBarcode::ReferenceDpi);
    const QString minimum = QString::number(info.MinModuleMm, 'f', 2);
    QString text;
    // No room for one dot per module, with data that encodes, asks for a larger object. A positive
    // width gives the figures. Data that does not encode gets no text, because the message label
    // already shows why.
    if (mm <= 0 && preview_->EncodingProblem().isEmpty())
        text = QStringLiteral("The symbol has no room for one printer dot per module: make the object larger or the "
                              "data shorter.");
    else if (mm > 0)
        text = QStringLiteral("Modules print about %1 mm wide; %2 scanners read from %3 mm.")
                   .arg(QString::number(mm, 'f', 2), QString::fromLatin1(info.Name), minimum);
    // Red when there is no room or when NarrowModules finds the width under the minimum, which it
    // never does for placeholder data. For example, 0.17 mm against a minimum of 0.25 mm shows
    // both figures followed by Too narrow.
    const bool narrow = mm <= 0 || preview_->NarrowModules();
    if (narrow && !text.isEmpty() && mm > 0)
        text += QStringLiteral(" Too narrow: it may not scan.");
    moduleLabel_->setText(text);
    moduleLabel_->setStyleSheet(narrow ? QStringLiteral("color: #c00000;") : QString());
}

void TBarcodeProperties::TryAccept()
{
    // Empty data is refused first; placeholder data then passes, because EncodingProblem leaves it
    // to the per-label check.
    if (preview_->Data().isEmpty()) {
        Prompts::Current().Error(QStringLiteral("Please type the data the barcode holds."));
        return;
    }
    const QString problem = preview_->EncodingProblem();
    if (!problem.isEmpty()) {
        Prompts::Current().Error(QStringLiteral("The barcode cannot hold this data:\n%1").arg(problem));
        return;
    }
    accept();
}
