#include "objects/barcode/Gbarcode.h"

#include <QAction>
#include <algorithm>

#include "objects/barcode/BarcodeDrawing.h"
#include "objects/barcode/BarcodeEncoder.h"
#include "objects/barcode/BarcodeProperties.h"
#include "platform/Canvas.h"
#include "platform/MeasuringCanvas.h"
#include "platform/Prompts.h"
#include "platform/Report.h"
#include "platform/Screen.h"

using namespace platform;

namespace {

barcode::BarcodeOptions OptionsOf(const TGBarcode& object)
{
    return {object.Symbology(), object.Data(), object.ShowText(), object.QuietZones(), object.ErrorCorrection()};
}

barcode::BarcodeLook LookOf(const TGBarcode& object)
{
    return {object.BarColor(), object.BGColor(), barcode::HasFixedRatio(object.Symbology())};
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

void TGBarcode::SetSymbology(TSymbology symbology) { StoreChanged(symbology_, symbology, Repaint(), Notify()); }

void TGBarcode::SetData(const QString& data) { StoreChanged(data_, data, Repaint(), Notify()); }

void TGBarcode::SetShowText(bool show) { StoreChanged(showText_, show, Repaint(), Notify()); }

void TGBarcode::SetBarColor(TColor color) { StoreChanged(barColor_, color, Repaint(), Notify()); }

void TGBarcode::SetTransparent(bool transparent)
{
    StoreChanged(background_.Transparent, transparent, Repaint(), Notify());
}

void TGBarcode::SetBGColor(TColor color) { StoreChanged(background_.Color, color, Repaint(), Notify()); }

void TGBarcode::SetBorderStyle(TBorderStyle style)
{
    StoreChanged(background_.Border, style == bsSingle, Repaint(), Notify());
}

void TGBarcode::SetFontObject(TFont* font)
{
    if (font)
        font_->Assign(*font);
}

void TGBarcode::SetQuietZones(bool quietZones) { StoreChanged(quietZones_, quietZones, Repaint(), Notify()); }

void TGBarcode::SetErrorCorrection(int level) { StoreChanged(errorCorrection_, level, Repaint(), Notify()); }

void TGBarcode::FontChanged()
{
    fontFollowing_.FollowControl();
    Invalidate();
    TGGraphicControl::FontChanged();
}

void TGBarcode::SetObjectFont(const CanvasFont& font) { SetFont(font); }

QString TGBarcode::EncodingProblem() const
{
    const barcode::EncodedSymbol symbol = barcode::EncodeBarcode(OptionsOf(*this));
    return symbol.Valid() ? QString() : symbol.Message;
}

QString TGBarcode::EncodedText() const { return barcode::EncodeBarcode(OptionsOf(*this)).HumanReadable; }

void TGBarcode::AdjustBounds()
{
    TGGraphicControl::AdjustBounds();
    if (Width() <= 0 || Height() <= 0)
        SetBounds(Left(), Top(), std::max(Width(), 1), std::max(Height(), 1));
}

void TGBarcode::DrawBarcode(Canvas& canvas)
{
    DrawBackground(canvas, background_, Width(), Height());
    barcode::CanvasBarcodeSurface surface(canvas, ZoomedFont(Font(), ZoomFactor()),
                                          std::max(1, Round(ZoomFactor())));
    barcode::DrawSymbol(surface, QRect(0, 0, Width(), Height()), barcode::EncodeBarcode(OptionsOf(*this)),
                        LookOf(*this));
    DrawBorder(canvas, background_, Width(), Height());
}

void TGBarcode::Paint()
{
    if (Canvas* canvas = ControlCanvas())
        DrawBarcode(*canvas);
    TGGraphicControl::Paint();
}

// Printed straight on the report in printer pixels, so that module widths are whole printer dots.
void TGBarcode::PrintObject(Report& report, double x, double y)
{
    const double P = Screen::PixelsPerInch();
    const QRect bounds = BoundsRect();
    const double left = x + bounds.left() / P;
    const double top = y + bounds.top() / P;
    const double right = x + (bounds.left() + bounds.width()) / P;
    const double bottom = y + (bounds.top() + bounds.height()) / P;
    PrintBackgroundBorder(report, background_, left, top, right, bottom);
    barcode::ReportBarcodeSurface surface(report, font_->ToCanvasFont());
    barcode::DrawSymbol(surface, report.CreateRect(left, top, right, bottom),
                        barcode::EncodeBarcode(OptionsOf(*this)), LookOf(*this));
}

void TGBarcode::AssignSettings(const TGBarcode& source)
{
    symbology_ = source.symbology_;
    data_ = source.data_;
    showText_ = source.showText_;
    barColor_ = source.barColor_;
    background_ = source.background_;
    font_->Assign(*source.font_);
    quietZones_ = source.quietZones_;
    errorCorrection_ = source.errorCorrection_;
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
