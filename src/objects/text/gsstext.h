#pragma once

// The super text: one line of large display lettering whose letters are a
// graphics path. The inside of the letters shows a surface (the font colour, a
// tiled texture or a two-colour gradient of 256 bands, SurfaceFill) or nothing;
// an outline pen strokes the letter edges and a solid shadow can lie behind
// them, displaced by a depth in one of five directions. The object can have an
// opaque background and a one-pixel border.
//
// The placement of the text and its shadow is a plain computation
// (ComputeSuperTextLayout) from the object's size, the measured caption and the
// shadow offset; the object caches its result until a change of size, font or
// shadow flags it. On paper the letters are the report's text paths: the
// surface is clipped to them and the outline strokes them; the shadow prints as
// plain text in the shadow colour.

#include <QImage>
#include <QPoint>
#include <QString>
#include <functional>

#include "merge/MergeFields.h"
#include "objects/graphic/ObjectSurface.h"
#include "objects/graphic/StoredBitmap.h"
#include "objects/graphic/SurfaceFill.h"
#include "platform/Colors.h"
#include "platform/FontObject.h"
#include "platform/GdiEnums.h"
#include "platform/Geometry.h"
#include "surface/BackgroundBorder.h"
#include "surface/GGraphc.h"
#include "surface/SettingsCopy.h"

class QAction;

// Where the text and its shadow go inside the object, in the object's pixels,
// and the object's size after the sizing rules.
struct TSuperTextLayout {
    int Width = 0;
    int Height = 0;
    // Room kept in front of the text and above it for a shadow displaced left or
    // up.
    QPoint TextOffset;
    platform::TRect TextRect;
    platform::TRect ShadowRect;
    QPoint TextOrigin;
    QPoint ShadowOrigin;
    bool operator==(const TSuperTextLayout&) const = default;
};

struct TSuperTextLayoutInput {
    int Width = 0;
    int Height = 0;
    // The width of the caption followed by one blank, and the caption's height.
    int TextWidth = 0;
    int TextHeight = 0;
    // The shadow's displacement in pixels at the zoom the layout is for.
    QPoint Shadow;
    // A transparent object without a border may be cut down to its text.
    bool MayShrink = false;
};

// Without `fitSize` the sizing rules are left out and the text is placed in the given size.
TSuperTextLayout ComputeSuperTextLayout(const TSuperTextLayoutInput& input, bool fitSize = true);

// The longest head of `caption` (as laid out, LaidOutText) whose `textWidth` is
// at most `room`; empty when not even one character fits. The caption is never
// wrapped.
QString CutToWidth(const QString& caption, int room, const std::function<int(const QString&)>& textWidth);

class TGSuperText : public TGGraphicControl {
    Q_OBJECT
    Q_PROPERTY(int ShadowDepth READ ShadowDepth WRITE SetShadowDepth)
    Q_PROPERTY(TShadowOrientation ShadowOrientation READ ShadowOrientation WRITE SetShadowOrientation)
    Q_PROPERTY(platform::TColor Shadowcolor READ Shadowcolor WRITE SetShadowcolor)
    Q_PROPERTY(TBorderStyle BorderStyle READ BorderStyle WRITE SetBorderStyle)
    Q_PROPERTY(bool ControlTransparent READ ControlTransparent WRITE SetControlTransparent)
    Q_PROPERTY(platform::TColor BGColor READ BGColor WRITE SetBGColor)
    Q_PROPERTY(QString Caption READ Caption WRITE SetCaption)
    Q_PROPERTY(platform::TFont* Font READ FontObject WRITE SetFontObject)
    Q_PROPERTY(TFillDirection FillDirection READ FillDirection WRITE SetFillDirection)
    Q_PROPERTY(platform::TColor GradientToColor READ GradientToColor WRITE SetGradientToColor)
    Q_PROPERTY(platform::TColor GradientFromColor READ GradientFromColor WRITE SetGradientFromColor)
    Q_PROPERTY(TStoredBitmap* Image READ Image WRITE SetImage)
    Q_PROPERTY(platform::TColor OutlineColor READ OutlineColor WRITE SetOutlineColor)
    Q_PROPERTY(platform::PenStyle OutlineStyle READ OutlineStyle WRITE SetOutlineStyle)
    Q_PROPERTY(int OutlineWidth READ OutlineWidth WRITE SetOutlineWidth)
    Q_PROPERTY(TSurfaceType SurfaceType READ SurfaceType WRITE SetSurfaceType)
    Q_PROPERTY(QString LastBitmapFileNameandPath READ LastBitmapFileNameandPath WRITE SetLastBitmapFileNameandPath)
    Q_CLASSINFO("default:ShadowDepth", "0")
    Q_CLASSINFO("default:ShadowOrientation", "sdDownRight")
    Q_CLASSINFO("default:Shadowcolor", "clGray")

public:
    // The super text's own surface types, not the super shape's (whose values
    // differ).
    enum TSurfaceType { stNormal, stBrushTransparent, stBrushImage, stGradientFill };
    Q_ENUM(TSurfaceType)
    enum TShadowOrientation { sdNone, sdRight, sdLeft, sdDownRight, sdDownLeft, sdDown };
    Q_ENUM(TShadowOrientation)
    enum TFillDirection { gdUp, gdDown, gdLeft, gdRight };
    Q_ENUM(TFillDirection)
    enum TBorderStyle { bsNone, bsSingle };
    Q_ENUM(TBorderStyle)

    Q_INVOKABLE explicit TGSuperText(QObject* owner);

    int ShadowDepth() const { return shadowDepth_; }
    void SetShadowDepth(int depth);
    TShadowOrientation ShadowOrientation() const { return shadowOrientation_; }
    void SetShadowOrientation(TShadowOrientation orientation);
    platform::TColor Shadowcolor() const { return shadowcolor_; }
    void SetShadowcolor(platform::TColor color);
    TBorderStyle BorderStyle() const { return background_.Border ? bsSingle : bsNone; }
    void SetBorderStyle(TBorderStyle style);
    bool ControlTransparent() const { return background_.Transparent; }
    void SetControlTransparent(bool transparent);
    platform::TColor BGColor() const { return background_.Color; }
    void SetBGColor(platform::TColor color);
    QString Caption() const { return caption_; }
    void SetCaption(const QString& caption);
    platform::TFont* FontObject() const { return font_; }
    void SetFontObject(platform::TFont* font);
    TFillDirection FillDirection() const { return fillDirection_; }
    void SetFillDirection(TFillDirection direction);
    platform::TColor GradientToColor() const { return gradientToColor_; }
    void SetGradientToColor(platform::TColor color);
    platform::TColor GradientFromColor() const { return gradientFromColor_; }
    void SetGradientFromColor(platform::TColor color);
    TStoredBitmap* Image() const { return image_; }
    // Copies the picture of `image`; nullptr empties the texture.
    void SetImage(TStoredBitmap* image);
    platform::TColor OutlineColor() const { return outlineColor_; }
    void SetOutlineColor(platform::TColor color);
    platform::PenStyle OutlineStyle() const { return outlineStyle_; }
    void SetOutlineStyle(platform::PenStyle style);
    int OutlineWidth() const { return outlineWidth_; }
    void SetOutlineWidth(int width);
    TSurfaceType SurfaceType() const { return surfaceType_; }
    void SetSurfaceType(TSurfaceType surface);
    QString LastBitmapFileNameandPath() const { return lastBitmapFileNameandPath_; }
    void SetLastBitmapFileNameandPath(const QString& path) { lastBitmapFileNameandPath_ = path; }

    // The shadow's displacement in pixels at 100 %.
    static QPoint ShadowOffsetFor(TShadowOrientation orientation, int depth);
    QPoint ShadowOffset() const { return shadowOffset_; }
    bool LayoutDirty() const { return layoutDirty_; }
    // The placement from the last CalcLayout.
    const TSuperTextLayout& Layout() const { return layout_; }
    // The gradient at the object's size, one pixel across its bands
    // (SurfaceFill).
    const QImage& GradientBitmap() const { return gradientBitmap_; }

    // Places the text and its shadow in the shown size with the zoomed font;
    // only while the layout is flagged dirty. It never resizes the object.
    void CalcLayout();
    // The layout at 100 %: the sizing rules applied to the 100 % size, the
    // unzoomed font and the stored shadow.
    TSuperTextLayout DesignLayout() const;
    TSuperTextLayoutInput LayoutInput(int width, int height, const platform::CanvasFont& font, QPoint shadow,
                                      const QString& caption) const;

    void Loaded() override;
    void BuildMenu() override;
    void AdjustBounds() override;
    void UpdateMenuChecks() override;
    void SetObjectFont(const platform::CanvasFont& font) override;
    void PrintObject(platform::Report& report, double x, double y, const merge::TLabelContext& label) override;
    QStringList MergeTexts() const override { return {caption_}; }
    // The font dialog for the object's font.
    virtual void ChooseFont();

    // The settings the properties dialog copies into its preview, and those it copies back on
    // Ok.
    static const TSettingsCopy SettingsCopy;
    static const TSettingsCopy DialogOkCopy;
    // Copies the look, the caption and the size of `source` through the setters.
    void AssignSettings(const TGSuperText& source);
    // Sizes the object to its caption, keeping its position; false when the
    // caption still does not fit.
    bool FitToCaption();
    // The properties dialog (TSuperTextProperties); on OK the object takes the
    // look, font and caption of the dialog's preview, but keeps its size,
    // background and border.
    void ShowProperties();

protected:
    void Paint() override;

private:
    // Steps of the setters (StoreChanged): the shadow's displacement follows its depth and
    // orientation and the sizing rules run again; the cached gradient follows its colours and
    // direction while the gradient surface is chosen.
    auto MoveShadow()
    {
        return [this] {
            shadowOffset_ = ShadowOffsetFor(shadowOrientation_, shadowDepth_);
            LayoutChanged();
        };
    }
    auto RebuildGradient()
    {
        return [this] {
            if (surfaceType_ == stGradientFill)
                BuildGradient();
        };
    }
    void LayoutChanged();
    // The sizing rules at 100 %, as soon as something they depend on changes;
    // never while the object is read (Loaded fits it then), on zoom steps or
    // within a fit.
    void FitSize();
    // The caption cut to the room right of the text's start, measured in the
    // zoomed font.
    QString VisibleCaption() const { return VisibleText(layout_, caption_); }
    // The head of `caption` that fits beside the text's placement in `layout`.
    QString VisibleText(const TSuperTextLayout& layout, const QString& caption) const;
    // The shadow's displacement at the shown zoom.
    QPoint ZoomedShadow() const;
    // The one drawing routine, on screen and on paper: `text` placed by `layout`.
    void Draw(TObjectSurface& surface, const TSuperTextLayout& layout, const QString& text) const;
    void DrawBackground(TObjectSurface& surface) const;
    // The mark the screen shows in place of an empty caption: a crossed box.
    void DrawEmptyMark(TObjectSurface& surface) const;
    void FillSurface(TObjectSurface& surface) const;
    int OutlinePixels() const;
    surfacefill::GradientDirection Direction() const;
    void BuildGradient();

    int shadowDepth_ = 0;
    TShadowOrientation shadowOrientation_ = sdDownRight;
    platform::TColor shadowcolor_ = platform::clGray;
    TBackgroundBorder background_;
    QString caption_ = QStringLiteral("Text");
    platform::TFont* font_;
    TFillDirection fillDirection_ = gdRight;
    platform::TColor gradientToColor_ = platform::clYellow;
    platform::TColor gradientFromColor_ = platform::clBlue;
    TStoredBitmap* image_;
    platform::TColor outlineColor_ = platform::clBlack;
    platform::PenStyle outlineStyle_ = platform::PenStyle::psSolid;
    int outlineWidth_ = 1;
    TSurfaceType surfaceType_ = stGradientFill;
    QString lastBitmapFileNameandPath_;

    QPoint shadowOffset_;
    bool layoutDirty_ = true;
    bool fitting_ = false;
    bool inPaint_ = false;
    TSuperTextLayout layout_;
    merge::TParsedText captionFields_;
    QImage gradientBitmap_;
    TBackgroundMenuItems backgroundItems_;
};
