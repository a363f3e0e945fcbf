/*
 * Holds a barcode's settings and turns them into a symbol whenever one is needed: OptionsOf and
 * LookOf build the encoder's input and the drawing look from the properties. The object keeps no
 * encoded symbol, so every paint, check and print encodes again. On screen, DrawBarcode encodes
 * the shown symbol (the data, or a sample for placeholder data) and judges its module width at
 * ReferenceDpi. On paper, PrintObject and CheckPrint encode the data filled for each label and
 * place it in printer dots. ShowProperties copies the settings into the dialog's preview through
 * SettingsCopy and, on Ok, back again.
 */
#include "objects/barcode/Gbarcode.h"

#include <QFontMetrics>
#include <algorithm>
#include <cmath>

#include "merge/LabelContext.h"
#include "merge/MergeFields.h"
#include "objects/barcode/BarcodeDrawing.h"
#include "objects/barcode/BarcodeEncoder.h"
#include "objects/barcode/BarcodeProperties.h"
#include "objects/text/InsertFieldButton.h"
#include "platform/Canvas.h"
#include "platform/MeasuringCanvas.h"
#include "platform/Prompts.h"
#include "platform/Report.h"
#include "surface/PaperPlace.h"
#include "surface/QuarterTurn.h"

using namespace platform;

namespace {

barcode::TBarcodeOptions OptionsOf(const TGBarcode& object, const QString& data)
{
    // The data is passed in apart from the object, so callers encode the stored, filled or sample
    // data with the same settings. The angle is not among the options, so it affects only drawing,
    // through LookOf.
    return {object.Symbology(), data, object.ShowText(), object.QuietZones(), object.ErrorCorrection()};
}

barcode::TBarcodeLook LookOf(const TGBarcode& object, bool sample)
{
    return {.Bars = object.BarColor(),
            .Background = object.BGColor(),
            .FixedRatio = barcode::HasFixedRatio(object.Symbology()),
            .Sample = sample,
            .Angle = object.Angle()};
}

// The data the object encodes on `label`.
QString FilledData(const QString& data, const merge::TLabelContext& label)
{
    const merge::TMergeFields fields = merge::TMergeFields::Parse(data);
    return fields.HasFields() ? fields.Fill(label) : data;
}

// The area the symbol is placed in when the object prints at `dpi` (turned as the object is), less
// the one dot that rounding at a label position may take from each side's length.
QRect PrintedTarget(const TGBarcode& object, int dpi)
{
    const TInchRect inches = TPaperPlace(0, 0).Inches(QRect(0, 0, object.DesignWidth(), object.DesignHeight()));
    // Inches times dots per inch, less one on each side: an object 1 inch by 0.5 inch at 1200 dpi
    // gives 1199 by 599 dots.
    const QSize size(Round((inches.Right - inches.Left) * dpi) - 1, Round((inches.Bottom - inches.Top) * dpi) - 1);
    return {QPoint(0, 0), barcode::SymbolArea(size, object.Angle())};
}

// Where `symbol` lands when the object prints at `dpi`.
barcode::TSymbolPlacement PrintedPlacement(const TGBarcode& object, const barcode::TBarcodeGeometry& geometry, int dpi)
{
    // Text height counts only when the geometry has text, and it is measured in the font as
    // printed at dpi.
    const int textHeight = geometry.Texts.isEmpty()
        ? 0
        : QFontMetrics(barcode::PrintedFont(object.FontObject()->ToCanvasFont(), dpi)).height();
    return barcode::PlaceSymbol(geometry, PrintedTarget(object, dpi), barcode::HasFixedRatio(object.Symbology()),
                                textHeight);
}

double ModuleMillimetres(const barcode::TSymbolPlacement& placement, int dpi)
{
    // ModuleWidth is in dots, so 6 dots at 1200 dpi give 6 × 25.4 / 1200 = 0.127 mm; a placement
    // that does not fit gives 0.
    return placement.Fits ? placement.ModuleWidth * 25.4 / dpi : 0;
}

// The module width of `symbol` printed by `object` at `dpi`; 0 when it cannot be drawn there.
double SymbolModuleMm(const TGBarcode& object, const barcode::TEncodedSymbol& symbol, int dpi)
{
    return symbol.Valid() ? ModuleMillimetres(PrintedPlacement(object, *symbol.Geometry, dpi), dpi) : 0;
}

QString Millimetres(double mm) { return QString::number(mm, 'f', 2); }

// Why a symbol that has no room for one dot per module cannot print at `dpi`.
QString TooSmallText(const TGBarcode& object, const barcode::TBarcodeGeometry& geometry, int dpi)
{
    const QString name = QString::fromLatin1(barcode::SymbologyOf(object.Symbology()).Name);
    const QRect target = PrintedTarget(object, dpi);
    // Whole modules across, rounded up: a 95-module symbol in a target 94 dots wide gets the first
    // text, with 95 and 94, and a target that comes out negative is reported as 0 dots. Otherwise
    // the height text is given.
    const int modules = int(std::ceil(geometry.Size.width()));
    if (target.width() < modules)
        return QStringLiteral("the %1 barcode is too small to print at %2 dpi: its %3 modules across need at least "
                              "%3 printer dots, and the object gives it %4; make the object larger or the data "
                              "shorter")
            .arg(name)
            .arg(dpi)
            .arg(modules)
            .arg(std::max(0, target.width()));
    return QStringLiteral("the %1 barcode is too small to print at %2 dpi: the object has no room for one printer "
                          "dot per module along the symbol's height; make the object larger")
        .arg(name)
        .arg(dpi);
}

QString NarrowText(const TGBarcode& object, double mm)
{
    const barcode::TSymbologyInfo& info = barcode::SymbologyOf(object.Symbology());
    return QStringLiteral("the %1 barcode prints with modules of %2 mm, narrower than the %3 mm its scanners are "
                          "made to read, so it may not scan")
        .arg(QString::fromLatin1(info.Name), Millimetres(mm), Millimetres(info.MinModuleMm));
}

bool BelowMinimum(const TGBarcode& object, double mm)
{
    // Half a micrometre of slack: a module of exactly the minimum is not narrower for rounding.
    return mm + 0.0005 < barcode::SymbologyOf(object.Symbology()).MinModuleMm;
}

// The symbol shown on screen: the data itself, or for data with placeholders a sample of it.
barcode::TEncodedSymbol ShownSymbol(const TGBarcode& object, const merge::TMergeFields& fields)
{
    if (!fields.HasFields())
        return barcode::EncodeBarcode(OptionsOf(object, object.Data()));
    // The placeholders are tried first as their names. If that does not encode, the symbology's
    // own sample is used, and it is returned even when it also fails, so the caller sees an
    // invalid symbol.
    const barcode::TEncodedSymbol named = barcode::EncodeBarcode(OptionsOf(object, fields.Sample()));
    if (named.Valid())
        return named;
    const QString sample = QString::fromLatin1(barcode::SymbologyOf(object.Symbology()).Sample);
    return barcode::EncodeBarcode(OptionsOf(object, sample));
}

} // namespace

TGBarcode::TGBarcode(QObject* owner)
    : TGGraphicControl(owner)
    , font_(new TFont(this))
    , fontFollowing_(*this, *font_)
{
    SetBounds(Left(), Top(), DefaultWidth, DefaultHeight);
    font_->SetSize(8);
    // The object's own font from the start: it does not follow the panel's.
    SetFont(font_->ToCanvasFont());
}

void TGBarcode::SetSymbology(TSymbology symbology)
{
    StoreChanged(symbology_, symbology, Repaint(), NotifyUnlessReading());
}

void TGBarcode::SetData(const QString& data) { StoreChanged(data_, data, Repaint(), NotifyUnlessReading()); }

void TGBarcode::SetShowText(bool show) { StoreChanged(showText_, show, Repaint(), NotifyUnlessReading()); }

void TGBarcode::SetBarColor(TColor color) { StoreChanged(barColor_, color, Repaint(), NotifyUnlessReading()); }

void TGBarcode::SetTransparent(bool transparent)
{
    StoreChanged(background_.Transparent, transparent, Repaint(), NotifyUnlessReading());
}

void TGBarcode::SetBGColor(TColor color) { StoreChanged(background_.Color, color, Repaint(), NotifyUnlessReading()); }

void TGBarcode::SetBorderStyle(TBorderStyle style)
{
    // Only bsSingle sets the border; any other value clears it.
    StoreChanged(background_.Border, style == bsSingle, Repaint(), NotifyUnlessReading());
}

void TGBarcode::SetFontObject(TFont* font)
{
    // A null font is ignored; otherwise its settings are copied into the object's own font, which
    // the object keeps.
    if (font)
        font_->Assign(*font);
}

void TGBarcode::SetQuietZones(bool quietZones)
{
    StoreChanged(quietZones_, quietZones, Repaint(), NotifyUnlessReading());
}

void TGBarcode::SetErrorCorrection(int level)
{
    StoreChanged(errorCorrection_, level, Repaint(), NotifyUnlessReading());
}

void TGBarcode::SetAngle(int angle)
{
    // Other angles are dropped without a message, and the old angle stays.
    if (IsQuarterTurn(angle))
        StoreChanged(angle_, angle, Repaint(), NotifyUnlessReading());
}

void TGBarcode::FontChanged()
{
    fontFollowing_.FollowControl();
    Invalidate();
    TGGraphicControl::FontChanged();
}

void TGBarcode::SetObjectFont(const CanvasFont& font) { SetFont(font); }

bool TGBarcode::HasMergeFields() const { return merge::TMergeFields::Parse(data_).HasFields(); }

QString TGBarcode::EncodingProblem() const
{
    if (HasMergeFields())
        return {};
    const barcode::TEncodedSymbol symbol = barcode::EncodeBarcode(OptionsOf(*this, data_));
    return symbol.Valid() ? QString() : symbol.Message;
}

QString TGBarcode::EncodingMessage() const
{
    // Unlike EncodingProblem, this also returns the message of a valid symbol, so warnings reach
    // the dialog.
    return HasMergeFields() ? QString() : barcode::EncodeBarcode(OptionsOf(*this, data_)).Message;
}

void TGBarcode::AdjustBounds()
{
    TGGraphicControl::AdjustBounds();
    // Never lets the object shrink below 1 by 1, and each side is raised separately.
    if (Width() <= 0 || Height() <= 0)
        SetBounds(Left(), Top(), std::max(Width(), 1), std::max(Height(), 1));
}

void TGBarcode::DrawBarcode(Canvas& canvas)
{
    DrawBackground(canvas, background_, Width(), Height());
    barcode::TCanvasBarcodeSurface surface(canvas, ZoomedFont(Font(), ZoomFactor()), std::max(1, Round(ZoomFactor())));
    const merge::TMergeFields fields = merge::TMergeFields::Parse(data_);
    // The screen shows the symbol as it prints: scaled down where its modules are finer than the
    // screen's pixels, marked where they are narrower than scanners read.
    const barcode::TEncodedSymbol symbol = ShownSymbol(*this, fields);
    const double mm = SymbolModuleMm(*this, symbol, ReferenceDpi);
    barcode::TBarcodeLook look = LookOf(*this, fields.HasFields());
    // ScaleDown applies whenever the symbol fits at ReferenceDpi. Narrow applies only to real
    // data: a sample for placeholders is never marked narrow, because the filled data may differ.
    look.ScaleDown = mm > 0;
    look.Narrow = !fields.HasFields() && mm > 0 && BelowMinimum(*this, mm);
    barcode::DrawSymbol(surface, QRect(0, 0, Width(), Height()), symbol, look);
    // The border is drawn last, over the symbol.
    DrawBorder(canvas, background_, Width(), Height());
}

void TGBarcode::Paint()
{
    if (Canvas* canvas = ControlCanvas())
        DrawBarcode(*canvas);
    TGGraphicControl::Paint();
}

TPrintCheck TGBarcode::CheckPrint(const merge::TLabelContext& label, int dpi) const
{
    // Checks run in order: data refused by the encoder, then no room for one dot per module, both
    // returned in the first field. Modules below the minimum come back as a warning in the second
    // field, with the first field empty.
    const barcode::TEncodedSymbol symbol = barcode::EncodeBarcode(OptionsOf(*this, FilledData(data_, label)));
    if (!symbol.Valid())
        return {symbol.Message, {}};
    const barcode::TSymbolPlacement placement = PrintedPlacement(*this, *symbol.Geometry, dpi);
    if (!placement.Fits)
        return {TooSmallText(*this, *symbol.Geometry, dpi), {}};
    const double mm = ModuleMillimetres(placement, dpi);
    return {{}, BelowMinimum(*this, mm) ? NarrowText(*this, mm) : QString()};
}

double TGBarcode::PrintedModuleMm(int dpi) const
{
    // Uses ShownSymbol, so for placeholder data the width is the sample's, not that of any printed
    // label.
    return SymbolModuleMm(*this, ShownSymbol(*this, merge::TMergeFields::Parse(data_)), dpi);
}

bool TGBarcode::NarrowModules() const
{
    // Placeholder data is judged per label by CheckPrint instead.
    if (HasMergeFields())
        return false;
    const double mm = PrintedModuleMm(ReferenceDpi);
    return mm > 0 && BelowMinimum(*this, mm);
}

// Printed straight on the report in printer pixels, so that module widths are whole printer dots.
void TGBarcode::PrintObject(Report& report, double x, double y, const merge::TLabelContext& label)
{
    const barcode::TEncodedSymbol symbol = barcode::EncodeBarcode(OptionsOf(*this, FilledData(data_, label)));
    // A refused label is noted and still prints its background and border, along with whatever
    // DrawSymbol makes of the invalid symbol.
    if (!symbol.Valid())
        label.NoteInvalidData();
    const TInchRect r = TPaperPlace(x, y).Inches(BoundsRect());
    PrintBackgroundBorder(report, background_, r.Left, r.Top, r.Right, r.Bottom);
    barcode::TReportBarcodeSurface surface(report, font_->ToCanvasFont());
    // The look is never marked as a sample on paper.
    barcode::DrawSymbol(surface, report.CreateRect(r.Left, r.Top, r.Right, r.Bottom), symbol, LookOf(*this, false));
}

const TSettingsCopy TGBarcode::SettingsCopy{
    {"Symbology", "Data", "ShowText", "BarColor", "Transparent", "BGColor", "BorderStyle", "Font", "QuietZones",
     "ErrorCorrection", "Angle"},
    // Its place, size and name, and the panel's flags, belong to the object, not its look.
    {"objectName", "Tag", "Left", "Top", "Width", "Height", "Cursor", "Hint", "Locked", "Unselectable"},
};

void TGBarcode::AssignSettings(const TGBarcode& source)
{
    SettingsCopy.Apply(*this, source);
    Invalidate();
}

void TGBarcode::ShowProperties()
{
    TBarcodeProperties dialog(Prompts::DialogParent());
    TGBarcode* preview = dialog.Preview();
    preview->AssignSettings(*this);
    // Place and size are not among the copied settings, so the preview is given the object's
    // design size at the origin.
    preview->SetBounds(0, 0, DesignWidth(), DesignHeight());
    // FormActivate comes after the settings and size are in, because it reads the controls' values
    // from the preview.
    dialog.FormActivate();
    dialog.InsertFieldButton()->SetColumns(MergeColumns());
    // On Cancel the object is left as it was; only Ok copies the preview back and reports the
    // change.
    if (dialog.exec() != QDialog::Accepted)
        return;
    AssignSettings(*preview);
    NotifyChanged();
}

// ---- Menus -----------------------------------------------------------------------------------

void TGBarcode::Loaded()
{
    TGGraphicControl::Loaded();
    // The object's edit action opens the properties dialog.
    OnEdit = [this](QObject*) { ShowProperties(); };
}

void TGBarcode::BuildMenu()
{
    TGGraphicControl::BuildMenu();
    AddMenuSeparator();
    AddMenuItem(QStringLiteral("Properties"), [this] { ShowProperties(); });
    // The background items are kept so that UpdateMenuChecks can tick them from the current
    // background.
    backgroundItems_ = AddBackgroundMenuItems(*this, background_);
}

void TGBarcode::UpdateMenuChecks()
{
    TGGraphicControl::UpdateMenuChecks();
    backgroundItems_.UpdateChecks(background_);
}
