#pragma once

// A rectangle, rounded rectangle or ellipse filling the object's bounds, drawn with one pen and
// one brush.

#include <QList>

#include "platform/PenBrush.h"
#include "surface/GGraphc.h"

class TObjectSurface;

class QAction;

class TGLabelShapes : public TGGraphicControl {
    Q_OBJECT
    Q_PROPERTY(bool Transparent READ Transparent WRITE SetTransparent)
    Q_PROPERTY(platform::TBrush* Brush READ Brush WRITE SetBrush)
    Q_PROPERTY(platform::TPen* Pen READ Pen WRITE SetPen)
    Q_PROPERTY(int RoundPerc READ RoundPerc WRITE SetRoundPerc)
    Q_PROPERTY(TShapeType Shape READ Shape WRITE SetShape)
    Q_CLASSINFO("default:RoundPerc", "25")
    Q_CLASSINFO("default:Shape", "stRectangle")

public:
    // Squares and circles are drawn like rectangles and ellipses: the bounds decide the sides.
    enum TShapeType { stRectangle, stSquare, stRoundRect, stRoundSquare, stEllipse, stCircle };
    Q_ENUM(TShapeType)

    Q_INVOKABLE explicit TGLabelShapes(QObject* owner);

    bool Transparent() const { return transparent_; }
    void SetTransparent(bool transparent);
    platform::TBrush* Brush() const { return brush_; }
    void SetBrush(platform::TBrush* brush);
    platform::TPen* Pen() const { return pen_; }
    void SetPen(platform::TPen* pen);
    int RoundPerc() const { return roundPerc_; }
    void SetRoundPerc(int percent);
    TShapeType Shape() const { return shape_; }
    void SetShape(TShapeType shape);

    void BuildMenu() override;
    void UpdateMenuChecks() override;
    void PrintObject(platform::Report& report, double x, double y, const merge::TLabelContext& label) override;

    // The figure on screen for the object's size and a canvas pen width: a thick outline stays
    // inside the bounds (exclusive corners).
    static platform::TRect FigureRect(int width, int height, int penWidth);
    // Corner size of the rounded figure for the object's size.
    static int CornerSize(int width, int height, int roundPercent);

protected:
    void Paint() override;

private:
    // The one drawing routine, on screen and on paper.
    void Draw(TObjectSurface& surface) const;
    void ChooseBackgroundColor();
    void ChooseLineColor();
    bool IsRounded() const { return shape_ == stRoundRect || shape_ == stRoundSquare; }

    bool transparent_ = false;
    platform::TBrush* brush_;
    platform::TPen* pen_;
    int roundPerc_ = 0;
    TShapeType shape_ = stRectangle;
    QAction* transparentItem_ = nullptr;
    QList<QAction*> thicknessItems_;
};
