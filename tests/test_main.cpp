#include <QApplication>

#include <gtest/gtest.h>

#include "platform/Screen.h"

// Every test runs inside one QApplication on the offscreen platform, with the screen pinned to
// 96 pixels per inch and 32 bits per pixel so that geometry does not depend on the machine.
int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    platform::Screen::setPixelsPerInchOverride(96);
    platform::Screen::setBitsPerPixelOverride(32);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
