#include <QWidget>
#include <gtest/gtest.h>

#include "platform/WhatsThis.h"

using namespace platform;

namespace {

// The "What's this?" text shows quoted-text line breaks as line breaks, whichever form the text
// comes in, and the control offers the text on a right click.
TEST(DialogButtonsTest, DescribeShowsLineBreaksAndInstallsThePopup)
{
    QWidget fromLatin1;
    QWidget fromString;
    Describe(&fromLatin1, "First\r\n\r\nSecond\rThird");
    Describe(&fromString, QStringLiteral("First\r\n\r\nSecond\rThird"));
    for (const QWidget* control : {&fromLatin1, &fromString}) {
        EXPECT_EQ(control->whatsThis(), QStringLiteral("First\n\nSecond\nThird"));
        EXPECT_EQ(control->contextMenuPolicy(), Qt::CustomContextMenu);
    }
}

} // namespace
