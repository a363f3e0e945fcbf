#pragma once

// The font object that text label objects own and publish as a property. Label files store it
// as the sub-properties Color, Height, Name, Pitch and Style (in this order), so the size is
// kept as a character height in screen pixels: Height is the negative em height at the screen's
// logical resolution P, and the point size is derived from it (-Height * 72 / P, halves away
// from zero). A height read from a file is kept as it was, even where it does not correspond to
// a whole point size.
//
// Every real change is reported through OnChange; the owner copies the font into its canvas
// font from there.

#include <QFlags>
#include <QObject>
#include <QString>

#include "platform/Canvas.h"
#include "platform/Colors.h"
#include "platform/PenBrush.h"

namespace platform {

class TFont : public TGraphicsObject {
    Q_OBJECT
    Q_PROPERTY(platform::TColor Color READ Color WRITE SetColor)
    Q_PROPERTY(int Height READ Height WRITE SetHeight)
    Q_PROPERTY(QString Name READ Name WRITE SetName)
    Q_PROPERTY(TFontPitch Pitch READ Pitch WRITE SetPitch)
    Q_PROPERTY(TFontStyles Style READ Style WRITE SetStyle)
    Q_CLASSINFO("default:Pitch", "fpDefault")

public:
    enum TFontPitch { fpDefault, fpVariable, fpFixed };
    Q_ENUM(TFontPitch)
    enum TFontStyle { fsBold = 0x1, fsItalic = 0x2, fsUnderline = 0x4, fsStrikeOut = 0x8 };
    Q_DECLARE_FLAGS(TFontStyles, TFontStyle)
    Q_FLAG(TFontStyles)

    // Arial, 10 points at the current screen resolution, black, no styles.
    explicit TFont(QObject* parent = nullptr);

    TColor Color() const { return color_; }
    void SetColor(TColor color) { Change(color_, color); }
    int Height() const { return height_; }
    void SetHeight(int height) { Change(height_, height); }
    QString Name() const { return name_; }
    void SetName(const QString& name) { Change(name_, name); }
    TFontPitch Pitch() const { return pitch_; }
    void SetPitch(TFontPitch pitch) { Change(pitch_, pitch); }
    TFontStyles Style() const { return style_; }
    void SetStyle(TFontStyles style) { Change(style_, style); }

    // The size in points at the current screen resolution.
    int Size() const;
    void SetSize(int points);

    // The canvas font this font draws with (no escapement).
    CanvasFont ToCanvasFont() const;
    // Takes name, size, styles and colour of `font` (one change report at most). The height is
    // kept while it already gives the font's point size, so that a height that is not a whole
    // point size survives the round trip through the canvas font.
    void Assign(const CanvasFont& font);
    void Assign(const TFont& other);

    // Height in screen pixels for a size in points, and back.
    static int HeightForSize(int points);
    static int SizeForHeight(int height);

private:
    struct Value {
        TColor Color;
        int Height;
        QString Name;
        TFontPitch Pitch;
        TFontStyles Style;
        bool operator==(const Value&) const = default;
    };
    Value Current() const { return {color_, height_, name_, pitch_, style_}; }
    void Take(const Value& value);

    TColor color_ = clBlack;
    int height_;
    QString name_ = QStringLiteral("Arial");
    TFontPitch pitch_ = fpDefault;
    TFontStyles style_;
};

} // namespace platform

Q_DECLARE_OPERATORS_FOR_FLAGS(platform::TFont::TFontStyles)
