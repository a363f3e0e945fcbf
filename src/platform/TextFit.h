#pragma once

// Fitting text into a width in time that follows what fits rather than the length of the text.
// Text widths grow with the text (a longer head of a text is never narrower than a shorter one),
// so the head that fits is found by doubling and bisecting the measured length, and a text of
// megabytes is never measured or drawn whole.

#include <QString>
#include <functional>

namespace platform {

// The width in pixels of a text in the font being laid out.
using TextMeasure = std::function<int(const QString& text)>;

// The first position in first..last at which `holds` is false, or last + 1 when it holds at every
// one of them; `holds` must hold up to some position and fail from there on. It is asked at
// positions growing by doubling from `first` and then bisecting, so the positions asked about stay
// within twice the answer.
qsizetype FirstFailing(qsizetype first, qsizetype last, const std::function<bool(qsizetype)>& holds);

// `index`, moved past the low half of a surrogate pair that it would split.
qsizetype CharacterEnd(const QString& text, qsizetype index);

// The most characters of one line of text that are measured and drawn. No label is wide enough
// to show more: a label is at most 100 inches, under 10,000 screen pixels.
constexpr qsizetype MaxLaidOutCharacters = 4096;

// `text` as it is laid out: its first MaxLaidOutCharacters characters.
QString LaidOutText(const QString& text);

// The head of `text` that can show within `reach` pixels of where it starts, in any direction:
// the characters up to the first that starts beyond it, a font's height further on (for letters
// that reach over their neighbours). Drawing the head draws the same as drawing the whole text
// within that reach. Texts of a few hundred characters are kept whole.
QString VisibleHead(const QString& text, int reach, int fontHeight, const TextMeasure& measure);

} // namespace platform
