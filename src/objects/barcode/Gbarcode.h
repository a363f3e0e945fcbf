#pragma once

// The barcode object: a linear or two-dimensional symbol of its data, encoded by zint
// (BarcodeEncoder), filling the object's rectangle on screen and on paper through one drawing
// routine (BarcodeDrawing), upright or turned a quarter turn inside it, with human-readable text
// under linear codes in the object's own font, and the shared background and border. It is edited in its properties dialog
// (TBarcodeProperties) with a live preview.
//
// The data may hold merge placeholders ("{{Column}}", "{{#}}"): each printed label encodes the data
// filled for it, and a label whose filled data zint refuses is noted for the end of the run. On
// screen such data is shown as a sample: each placeholder as its name, or, when that does not
// encode (a name in a digits-only symbology), the symbology's own sample data.

#include <QString>
#include <QStringList>

#include "objects/barcode/Symbology.h"
#include "platform/Colors.h"
#include "platform/FontObject.h"
#include "surface/BackgroundBorder.h"
#include "surface/FontFollowing.h"
#include "surface/GGraphc.h"
#include "surface/SettingsCopy.h"

namespace merge {
struct TLabelContext;
}

namespace platform {
class Canvas;
}

class TGBarcode : public TGGraphicControl {
    Q_OBJECT
    Q_PROPERTY(barcode::TSymbology Symbology READ Symbology WRITE SetSymbology)
    Q_PROPERTY(QString Data READ Data WRITE SetData)
    Q_PROPERTY(bool ShowText READ ShowText WRITE SetShowText)
    Q_PROPERTY(platform::TColor BarColor READ BarColor WRITE SetBarColor)
    Q_PROPERTY(bool Transparent READ Transparent WRITE SetTransparent)
    Q_PROPERTY(platform::TColor BGColor READ BGColor WRITE SetBGColor)
    Q_PROPERTY(TBorderStyle BorderStyle READ BorderStyle WRITE SetBorderStyle)
    Q_PROPERTY(platform::TFont* Font READ FontObject WRITE SetFontObject)
    Q_PROPERTY(bool QuietZones READ QuietZones WRITE SetQuietZones)
    Q_PROPERTY(int ErrorCorrection READ ErrorCorrection WRITE SetErrorCorrection)
    Q_PROPERTY(int Angle READ Angle WRITE SetAngle)
    Q_CLASSINFO("default:Symbology", "bcCode128")
    Q_CLASSINFO("default:ShowText", "True")
    Q_CLASSINFO("default:BarColor", "clBlack")
    Q_CLASSINFO("default:Transparent", "True")
    Q_CLASSINFO("default:BGColor", "clWhite")
    Q_CLASSINFO("default:BorderStyle", "bsNone")
    Q_CLASSINFO("default:QuietZones", "True")
    Q_CLASSINFO("default:ErrorCorrection", "0")
    Q_CLASSINFO("default:Angle", "0")

public:
    using TSymbology = barcode::TSymbology;
    enum TBorderStyle { bsNone, bsSingle };
    Q_ENUM(TBorderStyle)

    static constexpr int DefaultWidth = 200;
    static constexpr int DefaultHeight = 80;

    Q_INVOKABLE explicit TGBarcode(QObject* owner);

    TSymbology Symbology() const { return symbology_; }
    void SetSymbology(TSymbology symbology);
    QString Data() const { return data_; }
    void SetData(const QString& data);
    bool ShowText() const { return showText_; }
    void SetShowText(bool show);
    platform::TColor BarColor() const { return barColor_; }
    void SetBarColor(platform::TColor color);
    bool Transparent() const { return background_.Transparent; }
    void SetTransparent(bool transparent);
    platform::TColor BGColor() const { return background_.Color; }
    void SetBGColor(platform::TColor color);
    TBorderStyle BorderStyle() const { return background_.Border ? bsSingle : bsNone; }
    void SetBorderStyle(TBorderStyle style);
    platform::TFont* FontObject() const { return font_; }
    void SetFontObject(platform::TFont* font);
    bool QuietZones() const { return quietZones_; }
    void SetQuietZones(bool quietZones);
    int ErrorCorrection() const { return errorCorrection_; }
    void SetErrorCorrection(int level);
    // The symbol's quarter turn counter-clockwise within the object's rectangle, which keeps its
    // size; any angle but 0, 90, 180 and 270 is ignored.
    int Angle() const { return angle_; }
    void SetAngle(int angle);

    // Whether the data holds merge placeholders, filled per printed label.
    bool HasMergeFields() const;
    // zint's message when the data as it stands is invalid (empty when it is valid, or when it
    // holds placeholders and so is only known per label).
    QString EncodingProblem() const;
    // zint's message about the data as it stands: why it is refused, or a warning about a symbol
    // that was made (empty when there is nothing to say or the data holds placeholders).
    QString EncodingMessage() const;

    // The resolution the properties dialog and the screen judge module widths at: a fine printer's.
    static constexpr int ReferenceDpi = 1200;
    // The width of one module in millimetres when the shown symbol (the data, or the sample of data
    // with placeholders) prints at `dpi`; 0 when it cannot be drawn there.
    double PrintedModuleMm(int dpi) const;
    // Whether the data as it stands prints at ReferenceDpi with modules narrower than the
    // symbology's scanners are made to read.
    bool NarrowModules() const;

    // Draws the object on `canvas` with its top-left at the canvas origin, as shown at its zoom.
    void DrawBarcode(platform::Canvas& canvas);
    // The settings the properties dialog copies into its preview and back on Ok.
    static const TSettingsCopy SettingsCopy;
    // Takes the settings of `source` and repaints.
    void AssignSettings(const TGBarcode& source);
    // The properties dialog; on "Ok" the object takes the settings of its preview.
    void ShowProperties();

    void Loaded() override;
    void BuildMenu() override;
    void AdjustBounds() override;
    void UpdateMenuChecks() override;
    void SetObjectFont(const platform::CanvasFont& font) override;
    void PrintObject(platform::Report& report, double x, double y, const merge::TLabelContext& label) override;
    QStringList MergeTexts() const override { return {data_}; }
    // Invalid data, a symbol with no room for one device dot per module (refused), or modules
    // narrower than the symbology's scanners are made to read (warned about).
    TPrintCheck CheckPrint(const merge::TLabelContext& label, int dpi) const override;

protected:
    void Paint() override;
    void FontChanged() override;

private:
    TSymbology symbology_ = barcode::bcCode128;
    QString data_ = QStringLiteral("123456789012");
    bool showText_ = true;
    platform::TColor barColor_ = platform::clBlack;
    TBackgroundBorder background_;
    platform::TFont* font_;
    bool quietZones_ = true;
    int errorCorrection_ = 0;
    int angle_ = 0;

    TFontFollowing fontFollowing_;
    TBackgroundMenuItems backgroundItems_;
};
