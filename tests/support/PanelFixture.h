/*
 * Builds a 254 x 96 TGTessalyPanel32 on a plain QObject owner, after pointing writable files at a
 * temporary folder, and counts each LabelChangedEvent in `changes`. Teardown destroys the panel
 * first and then clears the keyboard, clock and folder overrides, so the panel never outlives
 * them.
 */
#pragma once

#include <QObject>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

#include "platform/Clock.h"
#include "platform/Keyboard.h"
#include "platform/ProgramFolder.h"
#include "surface/Gqzpanel32.h"

// A 254 x 96 label panel whose files go to a temporary folder, counting design changes.
class PanelTest : public ::testing::Test {
protected:
    PanelTest()
    {
        platform::setWritableFolderOverride(folder.path() + QLatin1Char('/'));
        panel = std::make_unique<TGTessalyPanel32>(&owner, nullptr);
        panel->resize(254, 96);
        panel->LabelChangedEvent = [this](QObject*) { ++changes; };
    }
    ~PanelTest() override
    {
        panel.reset();
        platform::Keyboard::clearModifiersOverride();
        platform::Clock::setSourceForTesting({});
        platform::setWritableFolderOverride(QString());
    }

    QTemporaryDir folder;
    QObject owner;
    std::unique_ptr<TGTessalyPanel32> panel;
    int changes = 0;
};
