#include "objects/barcode/Gbarcode.h"

#include <algorithm>

#include "merge/LabelContext.h"
#include "merge/MergeFields.h"
#include "objects/barcode/BarcodeDrawing.h"
#include "objects/barcode/BarcodeEncoder.h"
#include "objects/barcode/BarcodeProperties.h"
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
    return {object.Symbology(), data, object.ShowText(), object.QuietZones(), object.ErrorCorrection()};
}

barcode::TBarcodeLook LookOf(const TGBarcode& object, bool sample)
{
    return {object.BarColor(), object.BGColor(), barcode::HasFixedRatio(object.Symbology()), sample, object.Angle()};
}

// The symbol shown on screen: the data itself, or for data with placeholders a sample of it.
barcode::TEncodedSymbol ShownSymbol(const TGBarcode& object, const merge::TMergeFields& fields)
{
    if (!fields.HasFields())
        return barcode::EncodeBarcode(OptionsOf(object, object.Data()));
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
    StoreChanged(background_.Border, style == bsSingle, Repaint(), NotifyUnlessReading());
}

void TGBarcode::SetFontObject(TFont* font)
{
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
    return HasMergeFields() ? QString() : barcode::EncodeBarcode(OptionsOf(*this, data_)).Message;
}

void TGBarcode::AdjustBounds()
{
    TGGraphicControl::AdjustBounds();
    if (Width() <= 0 || Height() <= 0)
        SetBounds(Left(), Top(), std::max(Width(), 1), std::max(Height(), 1));
}

void TGBarcode::DrawBarcode(Canvas& canvas)
{
    DrawBackground(canvas, background_, Width(), Height());
    barcode::TCanvasBarcodeSurface surface(canvas, ZoomedFont(Font(), ZoomFactor()), std::max(1, Round(ZoomFactor())));
    const merge::TMergeFields fields = merge::TMergeFields::Parse(data_);
    barcode::DrawSymbol(surface, QRect(0, 0, Width(), Height()), ShownSymbol(*this, fields),
                        LookOf(*this, fields.HasFields()));
    DrawBorder(canvas, background_, Width(), Height());
}

void TGBarcode::Paint()
{
    if (Canvas* canvas = ControlCanvas())
        DrawBarcode(*canvas);
    TGGraphicControl::Paint();
}

QString TGBarcode::FilledDataProblem(const merge::TLabelContext& label) const
{
    const merge::TMergeFields fields = merge::TMergeFields::Parse(data_);
    if (!fields.HasFields())
        return {};
    const barcode::TEncodedSymbol symbol = barcode::EncodeBarcode(OptionsOf(*this, fields.Fill(label)));
    return symbol.Valid() ? QString() : symbol.Message;
}

// Printed straight on the report in printer pixels, so that module widths are whole printer dots.
void TGBarcode::PrintObject(Report& report, double x, double y, const merge::TLabelContext& label)
{
    const merge::TMergeFields fields = merge::TMergeFields::Parse(data_);
    const barcode::TEncodedSymbol symbol = barcode::EncodeBarcode(
        OptionsOf(*this, fields.HasFields() ? fields.Fill(label) : data_));
    if (!symbol.Valid())
        label.NoteInvalidData();
    const TInchRect r = TPaperPlace(x, y).Inches(BoundsRect());
    PrintBackgroundBorder(report, background_, r.Left, r.Top, r.Right, r.Bottom);
    barcode::TReportBarcodeSurface surface(report, font_->ToCanvasFont());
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
    preview->SetBounds(0, 0, DesignWidth(), DesignHeight());
    dialog.FormActivate();
    if (dialog.exec() != QDialog::Accepted)
        return;
    AssignSettings(*preview);
    NotifyChanged();
}

// ---- Menus -----------------------------------------------------------------------------------

void TGBarcode::Loaded()
{
    TGGraphicControl::Loaded();
    OnEdit = [this](QObject*) { ShowProperties(); };
}

void TGBarcode::BuildMenu()
{
    TGGraphicControl::BuildMenu();
    AddMenuSeparator();
    AddMenuItem(QStringLiteral("Properties"), [this] { ShowProperties(); });
    backgroundItems_ = AddBackgroundMenuItems(*this, background_);
}

void TGBarcode::UpdateMenuChecks()
{
    TGGraphicControl::UpdateMenuChecks();
    backgroundItems_.UpdateChecks(background_);
}
