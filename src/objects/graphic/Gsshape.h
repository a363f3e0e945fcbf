#pragma once

// The super shape: one of ten figures (rectangle, rounded rectangle, ellipse, diamond, star or
// regular polygon, four triangles) with a surface, an optional drop shadow towards one corner and
// an outline of its own colour, width and dash style. Screen and printer draw the same three
// layers in the same order: shadow, surface (through a clip region of the figure), outline.
//
// The figure geometry is a set of plain functions of the object's settings, shared by the screen
// and the printer: the figure and shadow rectangles, the corner size of the rounded rectangle and
// the polygon points of the diamond, the triangles and the star. The surface is a solid colour, a
// tiled texture or a gradient of 256 bands (SurfaceFill); the solid colour and the gradient are
// kept in cached bitmaps that the setters and every change of size rebuild.

#include <QImage>
#include <QPoint>
#include <QString>
#include <QVector>

#include "objects/graphic/ObjectSurface.h"
#include "objects/graphic/StoredBitmap.h"
#include "objects/graphic/SurfaceFill.h"
#include "platform/Colors.h"
#include "platform/GdiEnums.h"
#include "platform/Geometry.h"
#include "surface/GGraphc.h"
#include "surface/SettingsCopy.h"

class TSuperShape : public TGGraphicControl {
    Q_OBJECT
    // No property has a declared default: label files store every one of them.
    Q_PROPERTY(platform::TColor BackColor READ BackColor WRITE SetBackColor)
    Q_PROPERTY(TFillDirection FillDirection READ FillDirection WRITE SetFillDirection)
    Q_PROPERTY(platform::TColor ForeColor READ ForeColor WRITE SetForeColor)
    Q_PROPERTY(platform::TColor GradientToColor READ GradientToColor WRITE SetGradientToColor)
    Q_PROPERTY(TStoredBitmap* Image READ Image WRITE SetImage)
    Q_PROPERTY(int InVectorPercent READ InVectorPercent WRITE SetInVectorPercent)
    Q_PROPERTY(platform::TColor OutlineColor READ OutlineColor WRITE SetOutlineColor)
    Q_PROPERTY(platform::PenStyle OutlineStyle READ OutlineStyle WRITE SetOutlineStyle)
    Q_PROPERTY(int OutlineWidth READ OutlineWidth WRITE SetOutlineWidth)
    Q_PROPERTY(platform::BrushStyle Pattern READ Pattern WRITE SetPattern)
    Q_PROPERTY(int RoundPerc READ RoundPerc WRITE SetRoundPerc)
    Q_PROPERTY(platform::TColor ShadowColor READ ShadowColor WRITE SetShadowColor)
    Q_PROPERTY(int ShadowDepth READ ShadowDepth WRITE SetShadowDepth)
    Q_PROPERTY(TShadowOrient ShadowOrient READ ShadowOrient WRITE SetShadowOrient)
    Q_PROPERTY(TGPShapeType Shape READ Shape WRITE SetShape)
    Q_PROPERTY(int StartingAngle READ StartingAngle WRITE SetStartingAngle)
    Q_PROPERTY(TSurfaceType SurfaceType READ SurfaceType WRITE SetSurfaceType)
    Q_PROPERTY(int Vectors READ Vectors WRITE SetVectors)
    Q_PROPERTY(QString LastBitmapFileNameandPath READ LastBitmapFileNameandPath WRITE SetLastBitmapFileNameandPath)

public:
    enum TGPShapeType {
        gstRectangle,
        gstRoundRect,
        gstEllipse,
        gstDiamond,
        gstStar,
        gstTriangleLeft,
        gstTriangleRight,
        gstTriangleUp,
        gstTriangleDown,
        gstPolyGon
    };
    Q_ENUM(TGPShapeType)
    enum TShadowOrient { soNone, soLowerRight, soUpperRight, soUpperLeft, soLowerLeft };
    Q_ENUM(TShadowOrient)
    enum TFillDirection { gdUp, gdDown, gdLeft, gdRight };
    Q_ENUM(TFillDirection)
    enum TSurfaceType { stBrushTransparent, stBrushPattern, stBrushImage, stGradientFill };
    Q_ENUM(TSurfaceType)

    // The star's vertex array holds 61 points: at most 60 vertices and the closing one.
    static constexpr int MinVectors = 3;
    static constexpr int MaxVectors = 60;

    Q_INVOKABLE explicit TSuperShape(QObject* owner);

    platform::TColor BackColor() const { return backColor_; }
    void SetBackColor(platform::TColor color);
    TFillDirection FillDirection() const { return fillDirection_; }
    void SetFillDirection(TFillDirection direction);
    platform::TColor ForeColor() const { return foreColor_; }
    void SetForeColor(platform::TColor color);
    platform::TColor GradientToColor() const { return gradientToColor_; }
    void SetGradientToColor(platform::TColor color);
    TStoredBitmap* Image() const { return image_; }
    // Copies the picture of `image`; nullptr empties the texture.
    void SetImage(TStoredBitmap* image);
    int InVectorPercent() const { return inVectorPercent_; }
    void SetInVectorPercent(int percent);
    platform::TColor OutlineColor() const { return outlineColor_; }
    void SetOutlineColor(platform::TColor color);
    platform::PenStyle OutlineStyle() const { return outlineStyle_; }
    void SetOutlineStyle(platform::PenStyle style);
    int OutlineWidth() const { return outlineWidth_; }
    void SetOutlineWidth(int width);
    platform::BrushStyle Pattern() const { return pattern_; }
    void SetPattern(platform::BrushStyle pattern);
    int RoundPerc() const { return roundPerc_; }
    void SetRoundPerc(int percent);
    platform::TColor ShadowColor() const { return shadowColor_; }
    void SetShadowColor(platform::TColor color);
    int ShadowDepth() const { return shadowDepth_; }
    void SetShadowDepth(int depth);
    TShadowOrient ShadowOrient() const { return shadowOrient_; }
    void SetShadowOrient(TShadowOrient orient);
    TGPShapeType Shape() const { return shape_; }
    void SetShape(TGPShapeType shape);
    int StartingAngle() const { return startingAngle_; }
    void SetStartingAngle(int degrees);
    TSurfaceType SurfaceType() const { return surfaceType_; }
    void SetSurfaceType(TSurfaceType surface);
    int Vectors() const { return vectors_; }
    void SetVectors(int vectors);
    QString LastBitmapFileNameandPath() const { return lastBitmapFileNameandPath_; }
    void SetLastBitmapFileNameandPath(const QString& path) { lastBitmapFileNameandPath_ = path; }

    // The eighteen settings the properties dialog copies into its sample and back on Ok.
    static const TSettingsCopy SettingsCopy;
    // Takes the settings of `source`, then its size.
    void AssignSettings(const TSuperShape& source);

    // The common menu, then "Properties".
    void BuildMenu() override;
    // Edits the shape in the properties dialog; Ok takes its settings and marks the design changed.
    void ShowProperties();

    void PrintObject(platform::Report& report, double x, double y, const merge::TLabelContext& label) override;

    // ---- Geometry, in the object's pixels (origin at its top-left corner) -------------------

    struct ShapeRects {
        platform::TRect Figure;
        platform::TRect Shadow; // all zero without a shadow
        bool operator==(const ShapeRects&) const = default;
    };
    struct StarSettings {
        int Vectors = 10;
        int InVectorPercent = 50;
        int StartingAngle = 90;
    };

    // The shadow offset in pixels at a zoom: the stored depth scales, truncated.
    static int ShadowPixels(int shadowDepth, platform::Single zoom);
    // The figure and shadow rectangles for the object's size, the outline width (never zoomed)
    // and the shadow offset in pixels. A wide outline stays inside the bounds; a diamond's shadow
    // moves sideways only.
    static ShapeRects CalcShapeRects(TGPShapeType shape, TShadowOrient orient, int outlineWidth, int width, int height,
                                     int shadowPixels);
    // The corner ellipse of the rounded rectangle: a percentage of the object's longer side.
    static int CornerSize(int width, int height, int roundPercent);
    // The star's vertices inside `rect`, outer and inner alternating, the first at the starting
    // angle (90 is straight above the centre) and the others following clockwise.
    static QVector<QPoint> CalcStarPoints(const platform::TRect& rect, const StarSettings& star);
    // The polygon of a diamond, triangle, star or polygon drawn over `target` (the figure or the
    // shadow rectangle). The diamond and the triangles always take their size from `figure`, so
    // the shadow is the figure moved to the shadow's corner.
    static QVector<QPoint> PolygonPoints(TGPShapeType shape, const platform::TRect& figure,
                                         const platform::TRect& target, const StarSettings& star);

protected:
    void Paint() override;
    void BoundsChanged() override;

private:
    // Steps of the setters (StoreChanged): the cached gradient or pattern follows a change of
    // the colours it is made of, while that surface is chosen.
    auto RebuildGradient()
    {
        return [this] {
            if (surfaceType_ == stGradientFill)
                BuildGradient();
        };
    }
    auto RebuildPattern()
    {
        return [this] {
            if (surfaceType_ == stBrushPattern)
                BuildPatternBitmap();
        };
    }
    ShapeRects CurrentRects() const;
    StarSettings Star() const { return {vectors_, inVectorPercent_, startingAngle_}; }
    int OutlinePixels() const;

    // The one drawing routine, on screen and on paper: shadow, surface, outline.
    void Draw(TObjectSurface& surface) const;
    // The shape drawn over `target` (the figure or the shadow rectangle).
    TFigure Figure(const ShapeRects& rects, const platform::TRect& target) const;
    void FillSurface(TObjectSurface& surface) const;
    surfacefill::GradientDirection Direction() const;
    void BuildGradient();
    void BuildPatternBitmap();
    bool PatternBitmapMissing() const;

    platform::TColor backColor_ = platform::clRed;
    TFillDirection fillDirection_ = gdUp;
    platform::TColor foreColor_ = platform::clBlack;
    platform::TColor gradientToColor_ = platform::clBlue;
    TStoredBitmap* image_;
    int inVectorPercent_ = 50;
    platform::TColor outlineColor_ = platform::clBlack;
    platform::PenStyle outlineStyle_ = platform::PenStyle::psSolid;
    int outlineWidth_ = 1;
    platform::BrushStyle pattern_ = platform::BrushStyle::bsClear;
    int roundPerc_ = 25;
    platform::TColor shadowColor_ = platform::clBlack;
    int shadowDepth_ = 5;
    TShadowOrient shadowOrient_ = soNone;
    TGPShapeType shape_ = gstStar;
    int startingAngle_ = 90;
    TSurfaceType surfaceType_ = stGradientFill;
    int vectors_ = 10;
    QString lastBitmapFileNameandPath_;
    // The gradient at the object's current size, as one strip across its bands (SurfaceFill).
    QImage gradientBitmap_;
    // The solid surface colour at the object's size when it was built (at most
    // MaxPatternBitmapSide a side): a solid colour tiles seamlessly however large the object.
    QImage patternBitmap_;
};
