/*
 * Finds how much of a long text can matter when drawn, without measuring all of it. FirstFailing
 * searches by doubling and then bisecting, CharacterEnd keeps cuts out of surrogate pairs, and
 * VisibleHead combines the two with the caller's width measure.
 */
#include "platform/TextFit.h"

#include <algorithm>

namespace platform {

namespace {

// Short texts are drawn whole, exactly as they always were.
constexpr qsizetype ShortText = 256;

} // namespace

qsizetype CharacterEnd(const QString& text, qsizetype index)
{
    if (index > 0 && index < text.size() && text[index].isLowSurrogate() && text[index - 1].isHighSurrogate())
        ++index;
    return index;
}

qsizetype FirstFailing(qsizetype first, qsizetype last, const std::function<bool(qsizetype)>& holds)
{
    qsizetype good = first - 1; // `holds` is true at every position up to here
    qsizetype bad = last + 1;   // and false here, or beyond the range
    // For example, with first 1, last 100 and holds true up to 12, the probes are 1, 3, 7 and 15,
    // and 15 fails; bisecting between 7 and 15 then asks 11, 13 and 12 and answers 13.
    for (qsizetype step = 1; good < last; step *= 2) {
        const qsizetype probe = std::min(good + step, last);
        if (!holds(probe)) {
            bad = probe;
            break;
        }
        good = probe;
    }
    while (bad - good > 1) {
        const qsizetype middle = good + (bad - good) / 2;
        (holds(middle) ? good : bad) = middle;
    }
    return bad;
}

QString LaidOutText(const QString& text)
{
    return text.size() <= MaxLaidOutCharacters ? text : text.left(CharacterEnd(text, MaxLaidOutCharacters));
}

QString VisibleHead(const QString& text, int reach, int fontHeight, const TextMeasure& measure)
{
    if (text.size() <= ShortText)
        return text;
    // The reach is widened by a font height in 64 bits, so a reach near the int limit cannot
    // overflow.
    const qint64 limit = qint64(reach) + fontHeight;
    const qsizetype beyond = FirstFailing(
        1, text.size(), [&](qsizetype length) { return measure(text.left(CharacterEnd(text, length))) <= limit; });
    // A head of length beyond is the shortest one wider than the limit, so its last character is
    // kept. When every head fits, FirstFailing answers size + 1, and the min brings that back to
    // the whole text.
    return text.left(CharacterEnd(text, std::min(beyond, text.size())));
}

} // namespace platform
