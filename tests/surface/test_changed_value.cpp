/*
 * Tests StoreChanged: a differing value is stored and the given steps then run in order, while an
 * equal value leaves the member alone and runs none.
 */
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

#include "surface/ChangedValue.h"

TEST(StoreChanged, StoresANewValueAndRunsItsStepsInTheOrderGiven)
{
    QString member = QStringLiteral("old");
    QStringList ran;
    const bool changed = StoreChanged(
        member, QStringLiteral("new"), [&] { ran << "repaint:" + member; }, [&] { ran << "notify:" + member; });
    EXPECT_TRUE(changed);
    EXPECT_EQ(member, "new");
    // Each step sees the value already stored.
    EXPECT_EQ(ran, QStringList({"repaint:new", "notify:new"}));
}

TEST(StoreChanged, AnEqualValueRunsNoStep)
{
    int member = 7;
    int steps = 0;
    EXPECT_FALSE(StoreChanged(
        member, 7, [&] { ++steps; }, [&] { ++steps; }));
    EXPECT_EQ(member, 7);
    EXPECT_EQ(steps, 0);
    // With no steps given, the result still reports whether the value changed.
    EXPECT_TRUE(StoreChanged(member, 8));
    EXPECT_EQ(member, 8);
}
