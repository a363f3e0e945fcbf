#include "platform/RichTextDocument.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include "platform/Arith.h"
#include "platform/Screen.h"

namespace platform {

double TwipsToPixels(int twips) { return double(twips) * Screen::PixelsPerInch() / TwipsPerInch; }

int PixelsToTwips(double pixels) { return Round(pixels * TwipsPerInch / Screen::PixelsPerInch()); }

bool IsEmptyRichText(const QTextDocument& document)
{
    return document.blockCount() == 1 && document.begin().length() <= 1;
}

void CopyRichText(const QTextDocument& source, QTextDocument& target, qsizetype maxCharacters)
{
    const bool undo = target.isUndoRedoEnabled();
    target.setUndoRedoEnabled(false);
    target.clear();
    target.setDefaultFont(source.defaultFont());
    QTextCursor cursor(&target);
    // One edit block for the whole copy: without it every insertion checks the cursor position
    // against the whole paragraph's layout, which is quadratic in the paragraph's length.
    cursor.beginEditBlock();
    qsizetype budget = maxCharacters;
    for (QTextBlock block = source.begin(); block.isValid() && budget > 0; block = block.next()) {
        if (block == source.begin()) {
            cursor.setBlockFormat(block.blockFormat());
            cursor.setBlockCharFormat(block.charFormat());
        } else {
            cursor.insertBlock(block.blockFormat(), block.charFormat());
        }
        for (auto run = block.begin(); !run.atEnd() && budget > 0; ++run) {
            const QTextFragment fragment = run.fragment();
            QString text = fragment.text().left(budget);
            // A cut never leaves half of a surrogate pair behind.
            if (!text.isEmpty() && text.back().isHighSurrogate() && text.size() < fragment.length())
                text.chop(1);
            cursor.insertText(text, fragment.charFormat());
            budget = text.size() < fragment.length() ? 0 : budget - text.size();
        }
    }
    cursor.endEditBlock();
    target.setUndoRedoEnabled(undo);
}

} // namespace platform
