#pragma once

#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

#include "app/Main.h"
#include "platform/ProgramFolder.h"
#include "support/RecordingPrompts.h"
#include "surface/Gqzpanel32.h"

// The main window after its first activation, writing its files into a temporary folder, with
// every question of the program answered by `prompts`.
class MainWindowFixture : public ::testing::Test {
protected:
    MainWindowFixture()
    {
        platform::setWritableFolderOverride(folder.path() + QLatin1Char('/'));
        window = std::make_unique<TQZMainScreen>();
        window->FirstActivation();
        panel = window->LabelPanel();
    }
    ~MainWindowFixture() override
    {
        window.reset();
        platform::setWritableFolderOverride(QString());
    }

    // The window shown and active, as the user sees it.
    void ShowActive()
    {
        window->show();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }

    QTemporaryDir folder;
    RecordingPrompts prompts;
    std::unique_ptr<TQZMainScreen> window;
    TGTessalyPanel32* panel = nullptr;
};
