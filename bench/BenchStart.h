#pragma once

// The start every benchmark shares: the application object, off screen unless a platform is
// named in the environment, with the screen pinned at 96 pixels per inch so that figures compare
// across machines. Keep the result alive for the whole of main.

#include <QApplication>
#include <memory>

#include "platform/Screen.h"

inline std::unique_ptr<QApplication> StartBenchmark(int& argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    auto app = std::make_unique<QApplication>(argc, argv);
    platform::Screen::setPixelsPerInchOverride(96);
    return app;
}
