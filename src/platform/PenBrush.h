#pragma once

// Pen and brush objects that label objects own and publish as properties. Each attribute is a
// property of its own (a label file stores them as sub-properties, in this order), and every
// change is reported through OnChange so the owner can repaint.

#include <QObject>
#include <functional>

#include "platform/Canvas.h"
#include "platform/Colors.h"
#include "platform/GdiEnums.h"

namespace platform {

// What pens and brushes share: a change report after every real change of an attribute.
class TGraphicsObject : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    std::function<void()> OnChange;

protected:
    template<typename T>
    void Change(T& field, const T& value)
    {
        if (field == value)
            return;
        field = value;
        if (OnChange)
            OnChange();
    }
};

class TPen : public TGraphicsObject {
    Q_OBJECT
    Q_PROPERTY(platform::TColor Color READ Color WRITE SetColor)
    Q_PROPERTY(platform::PenMode Mode READ Mode WRITE SetMode)
    Q_PROPERTY(platform::PenStyle Style READ Style WRITE SetStyle)
    Q_PROPERTY(int Width READ Width WRITE SetWidth)
    Q_CLASSINFO("default:Color", "clBlack")
    Q_CLASSINFO("default:Mode", "pmCopy")
    Q_CLASSINFO("default:Style", "psSolid")
    Q_CLASSINFO("default:Width", "1")

public:
    explicit TPen(QObject* parent = nullptr)
        : TGraphicsObject(parent)
    {
    }

    TColor Color() const { return pen_.Color; }
    void SetColor(TColor color) { Change(pen_.Color, color); }
    PenMode Mode() const { return pen_.Mode; }
    void SetMode(PenMode mode) { Change(pen_.Mode, mode); }
    PenStyle Style() const { return pen_.Style; }
    void SetStyle(PenStyle style) { Change(pen_.Style, style); }
    int Width() const { return pen_.Width; }
    void SetWidth(int width) { Change(pen_.Width, width); }

    // Copies every attribute of `other` (one change report at most).
    void Assign(const TPen& other) { Change(pen_, other.pen_); }
    const Pen& Value() const { return pen_; }

private:
    Pen pen_;
};

class TBrush : public TGraphicsObject {
    Q_OBJECT
    Q_PROPERTY(platform::TColor Color READ Color WRITE SetColor)
    Q_PROPERTY(platform::BrushStyle Style READ Style WRITE SetStyle)
    Q_CLASSINFO("default:Color", "clWhite")
    Q_CLASSINFO("default:Style", "bsSolid")

public:
    explicit TBrush(QObject* parent = nullptr)
        : TGraphicsObject(parent)
    {
    }

    TColor Color() const { return brush_.Color; }
    void SetColor(TColor color) { Change(brush_.Color, color); }
    BrushStyle Style() const { return brush_.Style; }
    void SetStyle(BrushStyle style) { Change(brush_.Style, style); }

    void Assign(const TBrush& other) { Change(brush_, other.brush_); }
    const Brush& Value() const { return brush_; }

private:
    Brush brush_;
};

} // namespace platform
