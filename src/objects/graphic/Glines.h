#pragma once

// One straight line across the object's bounds: along the top, down the left side, or along
// one of the two diagonals.

#include <QList>
#include <QPoint>
#include <utility>

#include "platform/PenBrush.h"
#include "surface/GGraphc.h"

class TObjectSurface;

class QAction;

class TGLineShape : public TGGraphicControl {
    Q_OBJECT
    Q_PROPERTY(TLineStyle LineStyle READ LineStyle WRITE SetLineStyle)
    Q_PROPERTY(platform::TPen* Pen READ Pen WRITE SetPen)
    Q_CLASSINFO("default:LineStyle", "stHorizontal")

public:
    enum TLineStyle { stHorizontal, stVertical, stAngleSlopingUp, stAngleSlopingDown };
    Q_ENUM(TLineStyle)

    Q_INVOKABLE explicit TGLineShape(QObject* owner);

    TLineStyle LineStyle() const { return lineStyle_; }
    void SetLineStyle(TLineStyle style);
    platform::TPen* Pen() const { return pen_; }
    void SetPen(platform::TPen* pen);

    void BuildMenu() override;
    void UpdateMenuChecks() override;
    void PrintObject(platform::Report& report, double x, double y, const merge::TLabelContext& label) override;
    // Horizontal lines take the panel's full width, vertical ones its full height.
    void StretchToEdges();

protected:
    void Paint() override;

private:
    // The one drawing routine, on screen and on paper.
    void Draw(TObjectSurface& surface) const;
    // The line's two ends, in drawing order, for a pen `penWidth` wide.
    std::pair<QPoint, QPoint> ScreenEnds(int penWidth) const;
    std::pair<QPoint, QPoint> PaperEnds(int penWidth) const;
    void ChooseColor();

    TLineStyle lineStyle_ = stHorizontal;
    platform::TPen* pen_;
    QList<QAction*> styleItems_;
    QList<QAction*> thicknessItems_;
};
