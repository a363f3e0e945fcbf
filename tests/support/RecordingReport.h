/*
 * Stands in for a platform::Report in printing tests. Drawing, font, path and region calls append
 * a Call with their name and arguments as doubles to `calls`, which Named filters and Names lists
 * in order. Queries such as YPos, CreateRect and the resolution and waste getters answer from
 * fields or constants without being recorded: 300 dpi unless a test changes xdpi or ydpi, zero
 * unprintable margins, and a font height of 0.2. Region handles count up from 1, and screen
 * drawings are painted into a QPicture before they are recorded.
 */
#pragma once

#include <QList>
#include <QPainter>
#include <QPicture>
#include <QString>
#include <QVector>
#include <initializer_list>

#include "platform/Canvas.h"
#include "platform/Report.h"
#include "platform/Screen.h"

// A report that records every call with its numeric arguments (colours, enumeration values and
// pixel coordinates as numbers), for tests of what objects print.
class RecordingReport : public platform::Report {
public:
    // Holds the numeric arguments in call order; other arguments are dropped or reduced, such as a
    // bitmap to 1 or 0 and a polygon to its point count.
    struct Call {
        QString name;
        QVector<double> args;
    };

    QList<Call> calls;
    // CreateRect multiplies inches by these, and XDPI and YDPI report them.
    int xdpi = 300;
    int ydpi = 300;

    // The calls of one name, in order.
    QList<Call> Named(const QString& name) const
    {
        QList<Call> result;
        for (const Call& call : calls)
            if (call.name == name)
                result.append(call);
        return result;
    }
    QStringList Names() const
    {
        QStringList result;
        for (const Call& call : calls)
            result.append(call.name);
        return result;
    }

    void SetPen(platform::TColor color, platform::PenStyle style, int width, platform::PenMode mode) override
    {
        Record("SetPen", {double(color), double(style), double(width), double(mode)});
    }
    void SetBrush(platform::TColor color, platform::BrushStyle style, const QImage* bitmap) override
    {
        Record("SetBrush", {double(color), double(style), bitmap ? 1.0 : 0.0});
    }
    void SetFont(const QString&, double points) override { Record("SetFont", {points}); }
    void Rectangle(double x1, double y1, double x2, double y2) override { Record("Rectangle", {x1, y1, x2, y2}); }
    void Ellipse(double x1, double y1, double x2, double y2) override { Record("Ellipse", {x1, y1, x2, y2}); }
    void RoundRect(double x1, double y1, double x2, double y2, double cw, double ch) override
    {
        Record("RoundRect", {x1, y1, x2, y2, cw, ch});
    }
    void MoveTo(double x, double y) override { Record("MoveTo", {x, y}); }
    void LineTo(double x, double y) override { Record("LineTo", {x, y}); }
    void Polygon(const QVector<QPoint>& points) override { Record("Polygon", {double(points.size())}); }
    // Printer pixels count from the printable area's corner, as the unprintable offsets place it.
    QRect CreateRect(double x1, double y1, double x2, double y2) const override
    {
        // At 300 dpi, inches (1, 0.5, 2, 1) give corners (300, 150) and (599, 299), a 300 x 150
        // pixel rect, because the far corner is pulled in by one pixel; the waste offset is zero
        // here because LeftWaste and TopWaste return 0.
        const QPoint waste(int(LeftWaste() * xdpi), int(TopWaste() * ydpi));
        return QRect(QPoint(int(x1 * xdpi), int(y1 * ydpi)), QPoint(int(x2 * xdpi) - 1, int(y2 * ydpi) - 1))
            .translated(-waste);
    }
    void FillRect(const QRect& r) override
    {
        Record("FillRect", {double(r.x()), double(r.y()), double(r.width()), double(r.height())});
    }
    void StretchDraw(const QRect& r, const QImage&) override
    {
        Record("StretchDrawImage", {double(r.x()), double(r.y()), double(r.width()), double(r.height())});
    }
    void StretchDraw(const QRect& r, const QPicture&) override
    {
        Record("StretchDrawPicture", {double(r.x()), double(r.y()), double(r.width()), double(r.height())});
    }
    void PrintBitmapRect(double x1, double y1, double x2, double y2, const QImage&) override
    {
        Record("PrintBitmapRect", {x1, y1, x2, y2});
    }
    // The drawing is kept as a picture of its screen pixels (clipped to them), for tests to look at.
    void DrawScreenDrawing(const QRect& r, const QSize& screenPixels,
                           const std::function<void(platform::Canvas&)>& draw, bool) override
    {
        // The painter is scoped so that it ends before the bounding rect is set and the picture is
        // passed on; drawing is clipped to the screen-pixel area and measured at the screen's
        // pixels per inch.
        QPicture picture;
        {
            QPainter painter(&picture);
            painter.setClipRect(QRect(QPoint(0, 0), screenPixels));
            platform::Canvas canvas(painter, platform::Screen::PixelsPerInch());
            draw(canvas);
        }
        // Sets the bounding rect to the whole screen-pixel area rather than the extent of what was
        // drawn.
        picture.setBoundingRect(QRect(QPoint(0, 0), screenPixels));
        ScreenDrawing(r, picture);
    }
    // Virtual so that a subclass can examine the picture; this class records only the target
    // rectangle.
    virtual void ScreenDrawing(const QRect& r, const QPicture&)
    {
        Record("ScreenDrawing", {double(r.x()), double(r.y()), double(r.width()), double(r.height())});
    }
    RegionHandle CreateRectRegion(double x1, double y1, double x2, double y2) override
    {
        return NewRegion("CreateRectRegion", {x1, y1, x2, y2});
    }
    RegionHandle CreateEllipseRegion(double x1, double y1, double x2, double y2) override
    {
        return NewRegion("CreateEllipseRegion", {x1, y1, x2, y2});
    }
    RegionHandle CreateRoundRectRegion(double x1, double y1, double x2, double y2, double cw, double ch) override
    {
        return NewRegion("CreateRoundRectRegion", {x1, y1, x2, y2, cw, ch});
    }
    RegionHandle CreatePolygonRegion(const QVector<QPoint>& points) override
    {
        return NewRegion("CreatePolygonRegion", {double(points.size())});
    }
    void SelectRegion(RegionHandle region) override { Record("SelectRegion", {double(region)}); }
    void UnselectRegion() override { Record("UnselectRegion", {}); }
    void DeleteRegion(RegionHandle region) override { Record("DeleteRegion", {double(region)}); }
    void BeginPath() override { Record("BeginPath", {}); }
    void EndPath() override { Record("EndPath", {}); }
    void ClipToPath() override { Record("ClipToPath", {}); }
    void StrokePath() override { Record("StrokePath", {}); }
    void GotoXY(double x, double y) override
    {
        // GotoXY and SetYPos both set the value that YPos returns.
        yPos_ = y;
        Record("GotoXY", {x, y});
    }
    double YPos() const override { return yPos_; }
    void SetYPos(double y) override
    {
        yPos_ = y;
        Record("SetYPos", {y});
    }
    void Print(const QString&) override { Record("Print", {}); }
    // Fixed at 0.2, whatever SetFont received.
    double FontHeight() const override { return 0.2; }
    void SetBold(bool on) override { Record("SetBold", {double(on)}); }
    void SetItalic(bool on) override { Record("SetItalic", {double(on)}); }
    void SetFontEscapement(int tenths) override { Record("SetFontEscapement", {double(tenths)}); }
    void SetUnderline(bool on) override { Record("SetUnderline", {double(on)}); }
    void SetFontColor(platform::TColor color) override { Record("SetFontColor", {double(color)}); }
    void TextBKMode(bool opaque) override { Record("TextBKMode", {double(opaque)}); }
    int XDPI() const override { return xdpi; }
    int YDPI() const override { return ydpi; }
    double LeftWaste() const override { return 0; }
    double TopWaste() const override { return 0; }

private:
    // Names are read as Latin-1 literals, and the arguments are copied in the order given.
    void Record(const char* name, std::initializer_list<double> args)
    {
        calls.append({QString::fromLatin1(name), QVector<double>(args)});
    }
    RegionHandle NewRegion(const char* name, std::initializer_list<double> args)
    {
        Record(name, args);
        // Pre-increment makes the first handle 1 and each later one one higher, so a test can
        // match SelectRegion and DeleteRegion arguments to the call that created the region.
        return ++lastRegion_;
    }

    double yPos_ = 0;
    RegionHandle lastRegion_ = 0;
};
