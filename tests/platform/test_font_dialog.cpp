/*
 * Checks both halves of the font dialog hand-off. FontDialogStart turns a stored CanvasFont into
 * the QFont the dialog opens on. FontDialogAnswer turns the dialog's result back into a
 * CanvasFont. The answer also receives the starting QFont and the stored font, so it can tell a
 * newly picked face from a change of size or weight only, and it keeps the stored name in the
 * latter case.
 */
#include <QFontInfo>

#include <gtest/gtest.h>

#include "platform/Fonts.h"

using namespace platform;

namespace {

// Builds a CanvasFont from the four fields these tests set; every other field, such as Color,
// keeps its default.
CanvasFont StoredFont(const QString& name, int size, bool bold, bool italic)
{
    CanvasFont font;
    font.Name = name;
    font.Size = size;
    font.Bold = bold;
    font.Italic = italic;
    return font;
}

} // namespace

// "Arial" is an alias here: the dialog must start on the face it resolves to, with the stored
// size, weight and style, or it falls back to its default face and a plain OK loses the font.
TEST(FontDialog, StartsOnTheFaceTheStoredNameResolvesTo)
{
    const QFont start = FontDialogStart(StoredFont(QStringLiteral("Arial"), 48, true, true));
    EXPECT_EQ(start.family(), QStringLiteral("Liberation Sans"));
    // QFontInfo reports the family the font system actually matched, so this ties the start face
    // to how this machine resolves the alias.
    EXPECT_EQ(start.family(), QFontInfo(QFont(QStringLiteral("Arial"))).family());
    EXPECT_EQ(start.pointSize(), 48);
    EXPECT_TRUE(start.bold());
    EXPECT_TRUE(start.italic());
}

TEST(FontDialog, AnswerKeepsTheStoredNameUnlessAnotherFaceWasPicked)
{
    const CanvasFont current = StoredFont(QStringLiteral("Arial"), 48, true, false);
    const QFont start = FontDialogStart(current);

    struct Case {
        const char* what;
        QString family;
        int size;
        bool bold;
        QString expectedName;
    };
    const Case cases[] = {
        {"only the size changed", start.family(), 12, true, QStringLiteral("Arial")},
        {"only the weight changed", start.family(), 48, false, QStringLiteral("Arial")},
        {"the face in other letter case", start.family().toUpper(), 48, true, QStringLiteral("Arial")},
        {"another face picked", QStringLiteral("Liberation Serif"), 20, true, QStringLiteral("Liberation Serif")},
    };
    for (const Case& c : cases) {
        QFont chosen = start;
        chosen.setFamily(c.family);
        chosen.setPointSize(c.size);
        chosen.setBold(c.bold);
        const CanvasFont answer = FontDialogAnswer(chosen, start, current);
        EXPECT_EQ(answer.Name, c.expectedName) << c.what;
        EXPECT_EQ(answer.Size, c.size) << c.what;
        EXPECT_EQ(answer.Bold, c.bold) << c.what;
        // Color is never set on the chosen QFont, so every answer must carry the stored color
        // through.
        EXPECT_EQ(answer.Color, current.Color) << c.what;
    }
}
