/*
 * Tests FormatNumber's display patterns and TNumEdit, a line edit that shows its value through
 * such a pattern. The edit keeps the exact number it was given. Typed text is limited to a number
 * with at most SetDigits digits before the point and SetDecimals after it.
 */
#include <QTest>
#include <gtest/gtest.h>

#include "platform/NumEdit.h"

using platform::FormatNumber;
using platform::TNumEdit;

TEST(NumEdit, DisplayPatterns)
{
    struct Case {
        const char* pattern;
        double value;
        const char* shown;
    };
    // In these patterns "#" is an optional digit and "0" a required one. So "#0.0##" always shows
    // one decimal and at most three. 0.0004 gives "0", -0.0001 shows as "0.0" without its sign,
    // and "#.##" drops the leading zero of 0.5.
    const Case cases[] = {
        {"#0.###", 1.0, "1"},        {"#0.###", 2.65f, "2.65"},    {"#0.###", 0.188, "0.188"},
        {"#0.###", 4.7752, "4.775"}, {"#0.###", 0.0004, "0"},      {"#0.###", 210.058, "210.058"},
        {"#0.0##", 1.0, "1.0"},      {"#0.0##", 0.27559, "0.276"}, {"#0.0##", 0.0, "0.0"},
        {"#0.0##", -2.5, "-2.5"},    {"#0.0##", -0.0001, "0.0"},   {"0.00", 3.14159, "3.14"},
        {"#.##", 0.5, ".5"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatNumber(QString::fromLatin1(c.pattern), c.value), QString::fromLatin1(c.shown))
            << c.pattern << " " << c.value;
}

TEST(NumEdit, KeepsTheValueItWasGivenAndTakesWhatIsTyped)
{
    TNumEdit edit;
    edit.SetValue(4.7752);
    EXPECT_EQ(edit.text(), QStringLiteral("4.775"));
    // Value returns the number that was set, not the rounded text on show.
    EXPECT_DOUBLE_EQ(edit.Value(), 4.7752);

    edit.clear();
    QTest::keyClicks(&edit, QStringLiteral("12.5"));
    EXPECT_DOUBLE_EQ(edit.Value(), 12.5);
}

TEST(NumEdit, TypingIsLimitedToTheNumberShape)
{
    struct Case {
        int decimals;
        const char* typed;
        const char* kept;
    };
    const Case cases[] = {
        {3, "1.2345", "1.234"},
        {2, "1.2345", "1.23"},
        {3, "1234567", "123456"},
        {3, "-1a.5.2", "1.52"},
    };
    for (const Case& c : cases) {
        TNumEdit edit;
        edit.SetDecimals(c.decimals);
        edit.SetDigits(6);
        edit.clear();
        QTest::keyClicks(&edit, QString::fromLatin1(c.typed));
        EXPECT_EQ(edit.text(), QString::fromLatin1(c.kept)) << c.typed;
    }
}
