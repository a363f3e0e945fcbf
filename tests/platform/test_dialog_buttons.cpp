#include <QDialog>
#include <QPushButton>
#include <QToolButton>
#include <QWidget>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

#include "objects/text/Ggetctr.h"
#include "objects/text/Ggetsym.h"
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

// The counter and symbol dialogs put their buttons in a panel of their own: "?" at the left,
// Ok, Cancel and Help from the given place, centred in the panel's height; Cancel rejects.
TEST(DialogButtonsTest, TheCounterAndSymbolDialogsKeepTheirButtonRows)
{
    struct Row {
        const char* name;
        std::function<std::unique_ptr<QDialog>()> make;
        QRect panel;
        int okLeft;
        int top;
    };
    const Row rows[] = {
        {"counter", [] { return std::make_unique<TGetCounter>(); }, {0, 204, 304, 43}, 56, 9},
        {"symbol", [] { return std::make_unique<TGetSymbol>(); }, {0, 286, 474, 41}, 223, 8},
    };
    for (const Row& row : rows) {
        const std::unique_ptr<QDialog> dialog = row.make();
        auto* ok = dialog->findChild<QPushButton*>(QStringLiteral("OKButton"));
        auto* cancel = dialog->findChild<QPushButton*>(QStringLiteral("Cancelbutton"));
        auto* help = dialog->findChild<QPushButton*>(QStringLiteral("Helpbutton"));
        auto* mouseHelp = dialog->findChild<QToolButton*>(QStringLiteral("MouseHelpButton"));
        ASSERT_TRUE(ok && cancel && help && mouseHelp) << row.name;
        EXPECT_EQ(ok->parentWidget()->geometry(), row.panel) << row.name;
        EXPECT_EQ(mouseHelp->parentWidget(), ok->parentWidget()) << row.name;
        EXPECT_EQ(mouseHelp->geometry(), QRect(16, row.top, 25, 25)) << row.name;
        EXPECT_EQ(ok->geometry(), QRect(row.okLeft, row.top, 75, 25)) << row.name;
        EXPECT_EQ(cancel->geometry(), QRect(row.okLeft + 80, row.top, 75, 25)) << row.name;
        EXPECT_EQ(help->geometry(), QRect(row.okLeft + 160, row.top, 75, 25)) << row.name;
        EXPECT_TRUE(ok->isDefault()) << row.name;
        dialog->show();
        cancel->click();
        EXPECT_EQ(dialog->result(), QDialog::Rejected) << row.name;
        EXPECT_FALSE(dialog->isVisible()) << row.name;
    }
}

} // namespace
