#pragma once

// The circle text object: its caption written letter by letter clockwise along a quarter, half,
// three-quarter or full circle inside the object's rectangle, starting at the right, bottom,
// left or top of the circle. Each letter can be turned to follow the arc, and the turned text
// can be mirrored to read from inside the circle. It is edited in its properties dialog
// (TCircleTextProperties) with a live preview.
//
// Where each letter goes is a plain computation (PlaceCircleLetters) from the object's size,
// the font's height and average character width and the settings; the object feeds it its font
// measured on the canvas it draws on.

#include <QPoint>
#include <QString>
#include <QVector>

#include "merge/MergeFields.h"
#include "platform/Arith.h"
#include "platform/Colors.h"
#include "platform/FontObject.h"
#include "surface/BackgroundBorder.h"
#include "surface/FontFollowing.h"
#include "surface/GGraphc.h"
#include "surface/SettingsCopy.h"

class QAction;

namespace platform {
class Canvas;
}

class TGPCircleText : public TGGraphicControl {
    Q_OBJECT
    Q_PROPERTY(TDegrees StartingVector READ StartingVector WRITE SetStartingVector)
    Q_PROPERTY(TDegrees Degrees READ Degrees WRITE SetDegrees)
    Q_PROPERTY(platform::TFont* Font READ FontObject WRITE SetFontObject)
    Q_PROPERTY(bool Mirror READ Mirror WRITE SetMirror)
    Q_PROPERTY(bool DrawLettersAngled READ DrawLettersAngled WRITE SetDrawLettersAngled)
    Q_PROPERTY(TBorderStyle BorderStyle READ BorderStyle WRITE SetBorderStyle)
    Q_PROPERTY(bool ControlTransparent READ ControlTransparent WRITE SetControlTransparent)
    Q_PROPERTY(platform::TColor BGColor READ BGColor WRITE SetBGColor)
    Q_PROPERTY(QString Caption READ Caption WRITE SetCaption)

public:
    // A quarter, half, three-quarter or full turn; value names as in the label files.
    enum TDegrees { dg90, dg180, dg270, dg360 };
    Q_ENUM(TDegrees)
    enum TBorderStyle { bsNone, bsSingle };
    Q_ENUM(TBorderStyle)

    Q_INVOKABLE explicit TGPCircleText(QObject* owner);

    TDegrees StartingVector() const { return startingVector_; }
    void SetStartingVector(TDegrees vector);
    TDegrees Degrees() const { return degrees_; }
    void SetDegrees(TDegrees degrees);
    platform::TFont* FontObject() const { return font_; }
    void SetFontObject(platform::TFont* font);
    bool Mirror() const { return mirror_; }
    void SetMirror(bool mirror);
    bool DrawLettersAngled() const { return drawLettersAngled_; }
    void SetDrawLettersAngled(bool angled);
    TBorderStyle BorderStyle() const { return background_.Border ? bsSingle : bsNone; }
    void SetBorderStyle(TBorderStyle style);
    bool ControlTransparent() const { return background_.Transparent; }
    void SetControlTransparent(bool transparent);
    platform::TColor BGColor() const { return background_.Color; }
    void SetBGColor(platform::TColor color);
    QString Caption() const { return caption_; }
    void SetCaption(const QString& caption);

    // Draws the object on `canvas` with its top-left at the canvas origin: on screen, in the
    // dialog's preview and into the printed picture alike.
    void DrawCircle(platform::Canvas& canvas);
    // The settings the properties dialog copies into its preview and back on Ok.
    static const TSettingsCopy SettingsCopy;
    // Takes the settings and the size of `source` and repaints.
    void AssignSettings(const TGPCircleText& source);
    // The properties dialog; on "Ok" the object takes the settings and size of its preview.
    void ShowProperties();
    // The font dialog for the object's font.
    virtual void ChooseFont();

    void BuildMenu() override;
    void AdjustBounds() override;
    void UpdateMenuChecks() override;
    void SetObjectFont(const platform::CanvasFont& font) override;
    void PrintObject(platform::Report& report, double x, double y, const merge::TLabelContext& label) override;
    QStringList MergeTexts() const override { return {caption_}; }

protected:
    void Paint() override;
    void FontChanged() override;

private:
    // DrawCircle for `text` in place of the caption; false when not every letter was drawn.
    bool DrawCircleText(platform::Canvas& canvas, const QString& text);

    TDegrees startingVector_ = dg180;
    TDegrees degrees_ = dg360;
    platform::TFont* font_;
    bool mirror_ = false;
    bool drawLettersAngled_ = true;
    TBackgroundBorder background_;
    QString caption_ = QStringLiteral("ABC DEF GHI JKL");
    merge::TParsedText captionFields_;

    TFontFollowing fontFollowing_;
    TBackgroundMenuItems backgroundItems_;
};

// What the placement of the letters depends on, in the object's pixels.
struct TCircleTextInput {
    int Width = 0;
    int Height = 0;
    // h and a: the font's height and average character width on the drawing canvas.
    int TextHeight = 0;
    int AveCharWidth = 0;
    TGPCircleText::TDegrees StartingVector = TGPCircleText::dg180;
    TGPCircleText::TDegrees Degrees = TGPCircleText::dg360;
    // The number of letters of the caption.
    int Length = 0;
    bool Mirror = false;
    bool DrawLettersAngled = true;
};

// One letter on the circle.
struct TCircleLetter {
    // Which letter of the caption (0 for the first): mirrored text runs backwards.
    int Index = 0;
    // The middle of the letter's bottom edge.
    QPoint Anchor;
    // The turn of a letter drawn angled, in tenths of a degree counter-clockwise (0..3600).
    int Escapement = 0;
    // False for a letter anchored outside the object, which is left out.
    bool Drawn = false;
    bool operator==(const TCircleLetter&) const = default;
};

struct TCircleTextPlacement {
    QPoint Centre;
    int Radius = 0;
    // The arc covered and the angle between neighbouring letters, in degrees.
    int Sweep = 0;
    platform::Single Step = 0;
    QVector<TCircleLetter> Letters;
};

// More letters than this cannot be told apart on any circle; a longer caption (a damaged file)
// shows its first letters only, so that it costs neither memory nor time.
constexpr int MaxCircleLetters = 3600;

// Places the letters clockwise along the arc: nothing for no letters.
TCircleTextPlacement PlaceCircleLetters(const TCircleTextInput& input);
