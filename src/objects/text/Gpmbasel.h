#pragma once

// The multi-line text object: a short block of text (an address, say) kept as a list of lines and
// drawn one line under the other in one font, left, centre or right aligned, optionally broken
// again to fit the object's width. It has no background, border, rotation or effects: it is
// always drawn transparently.
//
// Which lines are shown, where each one goes and how long lines are broken are plain
// computations (DisplayLines, PlaceLines, WrapText) from the lines, the width and a text
// measure; the object feeds them its font measured at the screen's resolution.

#include <QString>
#include <QStringList>
#include <QVector>
#include <functional>
#include <limits>

#include "merge/MergeFields.h"
#include "platform/Canvas.h"
#include "platform/FontObject.h"
#include "platform/Geometry.h"
#include "platform/TextFit.h"
#include "surface/AlignmentMenu.h"
#include "surface/FontFollowing.h"
#include "surface/GGraphc.h"

class QAction;

class TGMultiLineBaseLabel : public TGGraphicControl {
    Q_OBJECT
    Q_PROPERTY(QStringList Items READ Items WRITE SetItems)
    Q_PROPERTY(bool AutoSize READ AutoSize WRITE SetAutoSize)
    Q_PROPERTY(TAlignment Alignment READ Alignment WRITE SetAlignment)
    Q_PROPERTY(platform::TFont* Font READ FontObject WRITE SetFontObject)
    Q_PROPERTY(bool WordWrap READ WordWrap WRITE SetWordWrap)
    Q_CLASSINFO("default:Alignment", "taLeftJustify")
    Q_CLASSINFO("default:WordWrap", "False")

public:
    enum TAlignment { taLeftJustify, taRightJustify, taCenter };
    Q_ENUM(TAlignment)

    explicit TGMultiLineBaseLabel(QObject* owner);

    // The lines as entered. Setting them rewraps while WordWrap is on, so that what is drawn
    // always follows the text.
    QStringList Items() const { return items_; }
    void SetItems(const QStringList& items);
    // Kept for the label files only: it has no effect on layout or drawing.
    bool AutoSize() const { return autoSize_; }
    void SetAutoSize(bool autoSize) { autoSize_ = autoSize; }
    TAlignment Alignment() const { return alignment_; }
    void SetAlignment(TAlignment alignment);
    platform::TFont* FontObject() const { return font_; }
    void SetFontObject(platform::TFont* font);
    bool WordWrap() const { return wordWrap_; }
    void SetWordWrap(bool wordWrap);

    // The result of the last wrap, down to the first line that reaches the object's bottom;
    // meaningful only while WordWrap is on.
    const QStringList& WrappedLines() const { return wrappedLines_; }
    // The lines drawn: the wrapped lines while WordWrap is on, else Items.
    const QStringList& ShownLines() const { return wordWrap_ ? wrappedLines_ : items_; }

    // Draws the lines on `canvas` with the object's top-left at the canvas origin: on screen and
    // into the printed picture alike. Lines below the object's height are neither laid out nor
    // drawn, and of a long line only what reaches into the object.
    void DrawLines(platform::Canvas& canvas);
    // Breaks Items again to the object's width as a multi-line edit box of that width would, as
    // far as the object's height; only while WordWrap is on.
    virtual void WrapLines();
    // Sizes the object to its lines: as tall as the lines (nothing for no lines), and at least as
    // wide as the widest of them.
    void FitToLines();
    // The font dialog for the object's font.
    void ChooseFont();

    void BuildMenu() override;
    void AdjustBounds() override;
    void UpdateMenuChecks() override;
    void SetObjectFont(const platform::CanvasFont& font) override;
    void PrintObject(platform::Report& report, double x, double y, const merge::TLabelContext& label) override;
    QStringList MergeTexts() const override { return items_; }

protected:
    void Paint() override;
    void FontChanged() override;

private:
    // DrawLines for `lines` in place of the shown ones.
    void DrawLineList(platform::Canvas& canvas, const QStringList& lines);
    // The lines with their placeholders filled for `label`, wrapped as the shown ones are; a
    // value holding a line break makes a new line.
    QStringList MergedLines(const merge::TLabelContext& label);
    // Whether `lines` show whole in the object's shown size.
    bool LinesFit(const QStringList& lines) const;

    QStringList items_;
    bool autoSize_ = false;
    TAlignment alignment_ = taLeftJustify;
    platform::TFont* font_;
    bool wordWrap_ = false;

    QStringList wrappedLines_;
    TFontFollowing fontFollowing_;
    merge::TParsedText itemFields_;

    TAlignmentMenuItems alignmentItems_;
};

using TextMeasure = platform::TextMeasure;

// The lines to draw for `lines`: a placeholder "<blank>" for no lines, and under a single line
// of nothing but blanks, so that an object is never invisible.
QStringList DisplayLines(QStringList lines);

// Where a line `textWidth` pixels wide starts in an object `width` pixels wide.
int LineStartX(TGMultiLineBaseLabel::TAlignment alignment, int width, int textWidth);

// One drawn line: its text, the X where it starts and the band it is clipped to (its top is the
// top of the text).
struct TPlacedLine {
    QString Text;
    int X = 0;
    platform::TRect Band;
    bool operator==(const TPlacedLine&) const = default;
};

// The display lines of `lines` that show in an object `width` x `height` pixels, one band of
// `lineHeight` pixels each from the top, across the whole width; each line as it is laid out
// (LaidOutText).
QVector<TPlacedLine> PlaceLines(const QStringList& lines, TGMultiLineBaseLabel::TAlignment alignment, int width,
                                int height, int lineHeight, const TextMeasure& measure);

// The width a multi-line edit box `objectWidth` pixels wide gives its text: its border and inner
// margins taken off.
int WrapWidth(int objectWidth);

// Breaks each line to `usableWidth` the way a word-wrapping edit box does: at the last blank
// that lets the line fit, the blanks staying at the end of the broken line; a word wider than
// the width alone is broken inside, after as many characters as fit (at least one). It stops
// after `maxLines` lines.
QStringList WrapText(const QStringList& lines, int usableWidth, const TextMeasure& measure,
                     qsizetype maxLines = std::numeric_limits<qsizetype>::max());
