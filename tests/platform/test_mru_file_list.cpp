/*
 * Tests TMRUFileList, the list of recent files. AddItem puts a path first, drops any entry equal
 * to it ignoring case, and keeps at most five entries. Store and Load move the list through one
 * IniFile section. AttachTo mirrors the items as numbered actions in a menu; triggering one emits
 * FileChosen and takes that path out of the list.
 */
#include <QAction>
#include <QMenu>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "platform/IniFile.h"
#include "platform/MruFileList.h"

using namespace platform;

TEST(MruFileList, MostRecentFirstWithoutCaseDuplicatesAndAtMostFive)
{
    TMRUFileList list;
    for (const char* path : {"/a/one.QZ", "/a/two.QZ", "/a/ONE.qz", "/a/3.QZ", "/a/4.QZ", "/a/5.QZ", "/a/6.QZ"})
        list.AddItem(QString::fromLatin1(path));
    // "/a/ONE.qz" replaced "/a/one.QZ" as a case-insensitive duplicate and kept its own spelling.
    // Of the six distinct paths, the oldest, "/a/two.QZ", falls off.
    EXPECT_EQ(list.Items(), QStringList({"/a/6.QZ", "/a/5.QZ", "/a/4.QZ", "/a/3.QZ", "/a/ONE.qz"}));

    QTemporaryDir folder;
    IniFile ini(folder.filePath(QStringLiteral("QZ.INI")));
    // A key beyond the five slots; it must be gone after Store, so Store clears stale entries of
    // the section.
    ini.WriteString(QStringLiteral("MRU"), QStringLiteral("F7"), QStringLiteral("stale"));
    list.Store(ini, QStringLiteral("MRU"));
    ASSERT_TRUE(ini.Save());
    TMRUFileList reloaded;
    // Reading through a new IniFile shows the list came from the saved file.
    reloaded.Load(IniFile(ini.FileName()), QStringLiteral("MRU"));
    EXPECT_EQ(reloaded.Items(), list.Items());
    EXPECT_EQ(IniFile(ini.FileName()).ReadString(QStringLiteral("MRU"), QStringLiteral("F7"), QString()), QString());
}

TEST(MruFileList, EntriesOfTheListItselfMoveAndLeaveWhole)
{
    TMRUFileList list;
    for (const char* path : {"/c/3.QZ", "/c/2.QZ", "/c/1.QZ"})
        list.AddItem(QString::fromLatin1(path));
    // An entry taken from the list itself must move to the front intact; re-adding the newest
    // entry leaves the order as it was.
    list.AddItem(list.Items()[0]);
    EXPECT_EQ(list.Items(), QStringList({"/c/1.QZ", "/c/2.QZ", "/c/3.QZ"}));
    list.AddItem(list.Items()[2]);
    EXPECT_EQ(list.Items(), QStringList({"/c/3.QZ", "/c/1.QZ", "/c/2.QZ"}));
    list.RemoveItem(list.Items()[0]);
    EXPECT_EQ(list.Items(), QStringList({"/c/1.QZ", "/c/2.QZ"}));
}

TEST(MruFileList, MenuItemsAreNumberedAndAChosenEntryLeavesTheList)
{
    QMenu menu;
    // The existing action stays first; the list's actions follow after a separator.
    menu.addAction(QStringLiteral("E&xit"));
    TMRUFileList list;
    list.AttachTo(&menu);
    list.AddItem(QStringLiteral("/b/first.QZ"));
    list.AddItem(QStringLiteral("/b/second.QZ"));
    const QList<QAction*> actions = menu.actions();
    ASSERT_EQ(actions.size(), 4);
    EXPECT_TRUE(actions[1]->isSeparator());
    // Labels are numbered from 1 with an ampersand accelerator, newest first.
    EXPECT_EQ(actions[2]->text(), QStringLiteral("&1 /b/second.QZ"));
    EXPECT_EQ(actions[3]->text(), QStringLiteral("&2 /b/first.QZ"));

    QSignalSpy chosen(&list, &TMRUFileList::FileChosen);
    actions[3]->trigger();
    // Waiting up to a second also catches FileChosen if it is delivered through the event loop
    // rather than during trigger.
    ASSERT_TRUE(chosen.wait(1000));
    EXPECT_EQ(chosen.first().first().toString(), QStringLiteral("/b/first.QZ"));
    EXPECT_EQ(list.Items(), QStringList({"/b/second.QZ"}));
    EXPECT_EQ(menu.actions().size(), 3);
}
