#pragma once

// The single-line text object: one caption in one font, left, centre or right aligned, turned in
// quarter turns, on an optional background with an optional border, with two optional copies of
// the caption behind it (a shadow and a highlight, each displaced by a depth in one of five
// directions). Counter and symbol labels derive from it and draw and print the same way.
//
// The placement of the caption and its two copies is a plain computation
// (ComputeTextLabelLayout) from the object's size, the measured caption and the two
// displacements. Its sizing rules run on the object's 100 % size with the unzoomed font as soon
// as something that affects them changes (FitSize), never on a zoom step and never while
// painting; what is drawn is placed in the shown size with the zoomed font, cached until
// something that affects it changes.

#include <QPoint>
#include <QString>

#include "merge/MergeFields.h"
#include "objects/text/ScreenDrawingPrint.h"
#include "platform/Colors.h"
#include "platform/FontObject.h"
#include "platform/Geometry.h"
#include "surface/AlignmentMenu.h"
#include "surface/BackgroundBorder.h"
#include "surface/FontFollowing.h"
#include "surface/GGraphc.h"

class QAction;

namespace platform {
class Canvas;
}

// Where the caption and its shadow and highlight go inside the object, in the object's pixels,
// and the object's size after the sizing rules. Each origin is the point where its layer's
// (possibly turned) text cell starts: the unturned cell's top-left.
struct TextLabelLayout {
    int Width = 0;
    int Height = 0;
    // Room kept in front of the text's start and above its head for a highlight or shadow
    // displaced backwards or upwards, in the unturned frame of the text.
    QPoint TextOffset;
    platform::TRect TextRect;
    platform::TRect ShadowRect;
    platform::TRect HighlightRect;
    QPoint TextOrigin;
    QPoint ShadowOrigin;
    QPoint HighlightOrigin;
    bool operator==(const TextLabelLayout&) const = default;
};

class TGBaseLabel : public TGGraphicControl {
    Q_OBJECT
    Q_PROPERTY(TAlignment Alignment READ Alignment WRITE SetAlignment)
    Q_PROPERTY(int DepthHighlight READ DepthHighlight WRITE SetDepthHighlight)
    Q_PROPERTY(int DepthShadow READ DepthShadow WRITE SetDepthShadow)
    Q_PROPERTY(THighlightDirection DirectionHighlight READ DirectionHighlight WRITE SetDirectionHighlight)
    Q_PROPERTY(TShadowDirection DirectionShadow READ DirectionShadow WRITE SetDirectionShadow)
    Q_PROPERTY(platform::TColor colorHighlight READ ColorHighlight WRITE SetColorHighlight)
    Q_PROPERTY(platform::TColor colorShadow READ ColorShadow WRITE SetColorShadow)
    Q_PROPERTY(int Angle READ Angle WRITE SetAngle)
    Q_PROPERTY(QString Caption READ Caption WRITE SetCaption)
    Q_PROPERTY(platform::TFont* Font READ FontObject WRITE SetFontObject)
    Q_PROPERTY(bool Transparent READ Transparent WRITE SetTransparent)
    Q_PROPERTY(platform::TColor BackColor READ BackColor WRITE SetBackColor)
    Q_PROPERTY(TBorderStyle BorderStyle READ BorderStyle WRITE SetBorderStyle)
    Q_CLASSINFO("default:Alignment", "taLeftJustify")
    Q_CLASSINFO("default:DepthHighlight", "0")
    Q_CLASSINFO("default:DepthShadow", "0")
    Q_CLASSINFO("default:DirectionHighlight", "hdUpLeft")
    Q_CLASSINFO("default:DirectionShadow", "sdDownRight")
    Q_CLASSINFO("default:colorHighlight", "clAqua")
    Q_CLASSINFO("default:colorShadow", "clGray")
    Q_CLASSINFO("default:Angle", "0")

public:
    enum TAlignment { taLeftJustify, taRightJustify, taCenter };
    Q_ENUM(TAlignment)
    // The value names are those of the label files, "hdright" included.
    enum THighlightDirection { hdNone, hdright, hdLeft, hdUpRight, hdUpLeft, hdUp };
    Q_ENUM(THighlightDirection)
    enum TShadowDirection { sdNone, sdRight, sdLeft, sdDownRight, sdDownLeft, sdDown };
    Q_ENUM(TShadowDirection)
    enum TBorderStyle { bsNone, bsSingle };
    Q_ENUM(TBorderStyle)

    explicit TGBaseLabel(QObject* owner);

    TAlignment Alignment() const { return alignment_; }
    void SetAlignment(TAlignment alignment);
    int DepthHighlight() const { return depthHighlight_; }
    void SetDepthHighlight(int depth);
    int DepthShadow() const { return depthShadow_; }
    void SetDepthShadow(int depth);
    THighlightDirection DirectionHighlight() const { return directionHighlight_; }
    void SetDirectionHighlight(THighlightDirection direction);
    TShadowDirection DirectionShadow() const { return directionShadow_; }
    void SetDirectionShadow(TShadowDirection direction);
    platform::TColor ColorHighlight() const { return colorHighlight_; }
    void SetColorHighlight(platform::TColor color);
    platform::TColor ColorShadow() const { return colorShadow_; }
    void SetColorShadow(platform::TColor color);
    int Angle() const { return angle_; }
    // Quarter turns only; any other value is ignored.
    void SetAngle(int angle);
    QString Caption() const { return caption_; }
    void SetCaption(const QString& caption);
    platform::TFont* FontObject() const { return font_; }
    void SetFontObject(platform::TFont* font);
    bool Transparent() const { return background_.Transparent; }
    void SetTransparent(bool transparent);
    platform::TColor BackColor() const { return background_.Color; }
    void SetBackColor(platform::TColor color);
    TBorderStyle BorderStyle() const { return background_.Border ? bsSingle : bsNone; }
    void SetBorderStyle(TBorderStyle style);

    QPoint ShadowOffset() const { return shadowOffset_; }
    QPoint HighlightOffset() const { return highlightOffset_; }
    bool LayoutDirty() const { return layoutDirty_; }
    // The placement from the last CalcLayout.
    const TextLabelLayout& Layout() const { return layout_; }
    bool HasRotationMenu() const { return hasRotationMenu_; }

    // Places the caption and its copies in the shown size with the zoomed font; only while the
    // layout is flagged dirty. It never resizes the object.
    void CalcLayout();
    // The layout at 100 %: the sizing rules applied to the 100 % size and the unzoomed font.
    TextLabelLayout DesignLayout() const;
    // Draws the object on `canvas` with its top-left at the canvas origin: on screen and into
    // the printed picture alike.
    void DrawLabel(platform::Canvas& canvas);
    // After an edit: grows an unturned object so that its caption fits.
    void FitToText();
    // Takes the font and the shadow and highlight of `source` together, fitted once for all of
    // them as if they had changed at one stroke.
    void AssignEffects(const TGBaseLabel& source);

    void Loaded() override;
    void BuildMenu() override;
    void AdjustBounds() override;
    void UpdateMenuChecks() override;
    void SetObjectFont(const platform::CanvasFont& font) override;
    void PrintObject(platform::Report& report, double x, double y, const merge::TLabelContext& label) override;
    QStringList MergeTexts() const override { return {caption_}; }
    // The font dialog for the object's font.
    virtual void ChooseFont();

protected:
    void Paint() override;
    void FontChanged() override;
    // The sizing rules at 100 %: a size they change becomes the object's 100 % size.
    virtual void FitToContent();
    // Prints the object laid out in `rect` (panel pixels) instead of its bounds; the design
    // keeps its size.
    void PrintWithin(platform::Report& report, double x, double y, const QRect& rect);
    // Prints the caption's placeholders filled for `label`, laid out in the object's bounds as
    // they stand: the object keeps its size, and text that does not fit is clipped as on screen
    // and noted for the label.
    void PrintMerged(platform::Report& report, double x, double y, const merge::TLabelContext& label);
    // Whether a drawing laid out as `layout` keeps within `size` by its own layers' clips.
    DrawingReach ReachOf(const TextLabelLayout& layout, const QSize& size) const;
    // Whether the caption's placeholders print for each label.
    bool CaptionMerges() { return captionFields_.Of(caption_).HasFields(); }
    // The shown width the unturned caption needs to show whole, with its shadow and highlight.
    int CaptionReach() const;
    // The same for `caption` in the label's font and effects.
    int CaptionReach(const QString& caption) const;
    // Appends a separator and the "Rotation" submenu.
    void AddRotationMenu();

private:
    // Steps of the setters (StoreChanged): the layout is placed afresh at the next paint; a
    // layer's displacement follows its depth and direction, and the sizing rules run again.
    auto FlagLayout()
    {
        return [this] { layoutDirty_ = true; };
    }
    auto MoveHighlight();
    auto MoveShadow();
    // DrawLabel with `caption` and its copies placed by `layout`, in its size.
    void DrawLaidOut(platform::Canvas& canvas, const TextLabelLayout& layout, const QString& caption);
    // Whether `caption` shows whole in the shown size, with its shadow and highlight.
    bool CaptionFits(const QString& caption) const;
    void LayoutChanged();
    // Runs FitToContent, except while the object is read (Loaded fits it then), on zoom steps
    // and within a fit.
    void FitSize();
    void Edit3DEffects();

    TAlignment alignment_ = taLeftJustify;
    int depthHighlight_ = 0;
    int depthShadow_ = 0;
    THighlightDirection directionHighlight_ = hdUpLeft;
    TShadowDirection directionShadow_ = sdDownRight;
    platform::TColor colorHighlight_ = platform::clAqua;
    platform::TColor colorShadow_ = platform::clGray;
    int angle_ = 0;
    QString caption_ = QStringLiteral("Text");
    platform::TFont* font_;
    TBackgroundBorder background_;

    QPoint shadowOffset_;
    QPoint highlightOffset_;
    bool layoutDirty_ = true;
    bool fitting_ = false;
    TFontFollowing fontFollowing_;
    TextLabelLayout layout_;
    merge::TParsedText captionFields_;

    TBackgroundMenuItems backgroundItems_;
    TAlignmentMenuItems alignmentItems_;
    QAction* rotationItems_[4] = {};
    bool hasRotationMenu_ = false;
};

// The displacement of a layer in the unturned frame of the text (X along the writing, Y towards
// the foot of the letters).
QPoint ShadowOffsetFor(TGBaseLabel::TShadowDirection direction, int depth);
QPoint HighlightOffsetFor(TGBaseLabel::THighlightDirection direction, int depth);

struct TextLabelLayoutInput {
    int Angle = 0;
    TGBaseLabel::TAlignment Alignment = TGBaseLabel::taLeftJustify;
    int Width = 0;
    int Height = 0;
    // W: the width of the caption followed by one blank.
    int TextWidth = 0;
    // H: the font's height plus its internal and external leading.
    int TextHeight = 0;
    QPoint ShadowOffset;
    QPoint HighlightOffset;
};

// The placement of the three layers and the object's size for a measured caption; without
// `fitSize` the sizing rules are left out and the layers are placed in the given size.
TextLabelLayout ComputeTextLabelLayout(const TextLabelLayoutInput& input, bool fitSize = true);

// W and H of TextLabelLayoutInput for a caption in a font, measured at the screen's resolution.
struct TCaptionMeasure {
    int Width = 0;
    int Height = 0;
};
TCaptionMeasure MeasureCaption(const platform::CanvasFont& font, const QString& caption);
