/*
 * Tests the about box alone (title, stay-on-top flag, version and build-width labels, Ok accepting
 * and hiding it) and through a main window built in a temporary writable folder: the help button
 * opens the assistant's first page, and the About item shows the version modally, centred over the
 * window.
 */
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "app/AsstPim.h"
#include "app/AsstPimForm.h"
#include "app/Dorrinbtn.h"
#include "app/Main.h"
#include "app/Preferences.h"
#include "app/Splash.h"
#include "platform/ProgramFolder.h"
#include "support/AnswerModal.h"
#include "support/MenuItems.h"

using namespace platform;

namespace {

TEST(AboutBox, ShowsTheVersionAndClosesWithOk)
{
    TSplashform about(QStringLiteral("3.2d"));
    EXPECT_EQ(about.windowTitle(), QStringLiteral("About Tessaly"));
    EXPECT_TRUE(about.windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(about.findChild<QLabel*>(QStringLiteral("VersionLabel"))->text(), QStringLiteral("Version 3.2d"));
    // The width comes from the pointer size: 8-byte pointers give "64-bit version", 4-byte ones
    // "32-bit version".
    EXPECT_EQ(about.findChild<QLabel*>(QStringLiteral("BuildWidthLabel"))->text(),
              QString::number(sizeof(void*) * 8) + QStringLiteral("-bit version"));
    auto* ok = about.findChild<QPushButton*>(QStringLiteral("OKButton"));
    EXPECT_EQ(ok->text(), QStringLiteral("Ok"));
    EXPECT_TRUE(ok->isDefault());
    // Shown first, so that the hidden state after the click comes from Ok closing the box.
    about.show();
    ok->click();
    EXPECT_EQ(about.result(), QDialog::Accepted);
    EXPECT_FALSE(about.isVisible());
}

class MainWindowHelpTest : public ::testing::Test {
protected:
    MainWindowHelpTest()
    {
        // Set before the window is built, so anything it writes while starting goes to the
        // temporary folder; the folder path is given with a trailing slash.
        setWritableFolderOverride(folder.path() + QLatin1Char('/'));
        window = std::make_unique<TQZMainScreen>();
        window->FirstActivation();
    }
    ~MainWindowHelpTest() override
    {
        // The window goes first, so anything it writes while closing still lands in the temporary
        // folder before the override is cleared.
        window.reset();
        setWritableFolderOverride(QString());
    }

    QTemporaryDir folder;
    std::unique_ptr<TQZMainScreen> window;
};

TEST_F(MainWindowHelpTest, QuickTipsButtonOpensTheAssistantOnItsFirstPage)
{
    auto* assist = window->findChild<QPushButton*>(QStringLiteral("Assistbutton"));
    ASSERT_TRUE(assist->isEnabled());
    assist->click();
    TAssistantPimForm* tips = window->AssistantPim1()->Window();
    ASSERT_NE(tips, nullptr);
    EXPECT_TRUE(tips->isVisible());
    EXPECT_EQ(tips->Title(), QStringLiteral("Quick Tips"));
    EXPECT_EQ(tips->PageCount(), 2);
    EXPECT_EQ(tips->TopicButton(1)->Caption(), QStringLiteral("How do I create a new label?"));
}

TEST_F(MainWindowHelpTest, AboutCommandShowsTheVersionModally)
{
    QAction* about = nullptr;
    // Searches each top-level menu and keeps the first "&About" found; the !about test stops later
    // menus from replacing it.
    for (QAction* menu : window->menuBar()->actions())
        if (menu->menu() && !about)
            about = FindItem(menu->menu(), QStringLiteral("&About"));
    ASSERT_NE(about, nullptr);
    ASSERT_TRUE(about->isEnabled());
    QString version;
    AnswerModal<TSplashform>([&](TSplashform* box) {
        version = box->findChild<QLabel*>(QStringLiteral("VersionLabel"))->text();
        box->accept();
    });
    about->trigger();
    EXPECT_EQ(version, QStringLiteral("Version 3.2d"));
}

// Centred over the main window as it is shown, laid out at its final size.
TEST_F(MainWindowHelpTest, AboutBoxIsCentredOverTheMainWindow)
{
    window->setGeometry(60, 40, 700, 500);
    window->show();
    QAction* about = nullptr;
    for (QAction* menu : window->menuBar()->actions())
        if (menu->menu() && !about)
            about = FindItem(menu->menu(), QStringLiteral("&About"));
    ASSERT_NE(about, nullptr);
    QRect shown;
    QPoint centred;
    AnswerModal<TSplashform>([&](TSplashform* box) {
        shown = box->frameGeometry();
        // The expected corner is worked out from the box's own shown size, so the check holds
        // whatever size its layout gives.
        centred = CentredPosition(shown.size(), window->frameGeometry(), false, false, QSize(1920, 1080));
        box->accept();
    });
    about->trigger();
    ASSERT_FALSE(shown.isEmpty());
    EXPECT_EQ(shown.topLeft(), centred);
}

} // namespace
