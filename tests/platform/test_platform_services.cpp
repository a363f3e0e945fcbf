/*
 * Tests four platform services. WritableFolder gives a folder ending in a slash; an override
 * replaces it and an empty override restores it. FindDataFile searches folders in order, matching
 * names without regard to case. DataFilePath names a missing file beside the program.
 * SingleInstance lets the first holder of a key become primary and turns later attempts into
 * activation requests to it. Help builds an HTML page per topic and sends pages to a viewer that
 * tests can replace.
 */
#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QUuid>
#include <gtest/gtest.h>

#include "platform/Help.h"
#include "platform/ProgramFolder.h"
#include "platform/SingleInstance.h"

using namespace platform;

namespace {

void Touch(const QString& path)
{
    // Opening for writing creates an empty file, which is closed when the QFile leaves scope.
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
}

// A fresh UUID keeps keys and file names from clashing with other runs or tests.
QString UniqueKey() { return QStringLiteral("tessaly-test-") + QUuid::createUuid().toString(QUuid::Id128); }

} // namespace

TEST(ProgramFolder, WritableFolderOverrideEndsWithSlashAndClears)
{
    // Read before any override, so the last case can check that clearing the override restores
    // this value.
    const QString chosen = WritableFolder();
    EXPECT_TRUE(chosen.endsWith(QLatin1Char('/')));

    const struct {
        QString override;
        QString expected;
    } cases[] = {{QStringLiteral("/tmp/labels"), QStringLiteral("/tmp/labels/")},
                 {QStringLiteral("/tmp/labels/"), QStringLiteral("/tmp/labels/")},
                 {QString(), chosen}};
    for (const auto& c : cases) {
        setWritableFolderOverride(c.override);
        EXPECT_EQ(WritableFolder(), c.expected) << c.override.toStdString();
    }
}

TEST(ProgramFolder, FindDataFileMatchesIgnoringCaseInFolderOrder)
{
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    const QString first = root.filePath(QStringLiteral("first/"));
    const QString second = root.filePath(QStringLiteral("second/"));
    QDir().mkpath(first + QStringLiteral("textures"));
    // The directory must be skipped in favour of the file of the same name, ignoring case, in the
    // same folder.
    QDir().mkpath(second + QStringLiteral("Catalog.dat")); // a folder, not a file
    Touch(first + QStringLiteral("LABELS.DAT"));
    Touch(first + QStringLiteral("Stock.txt"));
    Touch(first + QStringLiteral("STOCK.TXT"));
    Touch(first + QStringLiteral("textures/Wood.BMP"));
    Touch(second + QStringLiteral("labels.dat"));
    Touch(second + QStringLiteral("CATALOG.DAT"));
    const QStringList folders{first, second};

    const struct {
        QString name;
        QString expected;
    } cases[] = {
        {QStringLiteral("labels.dat"), first + QStringLiteral("LABELS.DAT")}, // earlier folder wins
        {QStringLiteral("STOCK.TXT"), first + QStringLiteral("STOCK.TXT")},   // exact name wins
        {QStringLiteral("Stock.txt"), first + QStringLiteral("Stock.txt")},
        {QStringLiteral("catalog.dat"), second + QStringLiteral("CATALOG.DAT")},
        {QStringLiteral("textures/wood.bmp"), first + QStringLiteral("textures/Wood.BMP")},
        {QStringLiteral("missing.dat"), QString()},
    };
    // Matching ignores case below subfolders too, as the textures case shows.
    for (const auto& c : cases)
        EXPECT_EQ(FindDataFile(folders, c.name), c.expected) << c.name.toStdString();
}

TEST(ProgramFolder, MissingDataFileIsNamedBesideTheProgram)
{
    const QString name = UniqueKey() + QStringLiteral(".dat");
    // The name exists nowhere, so the path is ProgramFolder plus the name; ProgramFolder must
    // therefore end with its separator.
    EXPECT_EQ(DataFilePath(name), ProgramFolder() + name);
}

TEST(SingleInstance, SecondInstanceActivatesTheFirst)
{
    const QString key = UniqueKey();
    SingleInstance first(key);
    ASSERT_TRUE(first.TryBecomePrimary());
    // The spy exists before the second instance starts, so it cannot miss the request.
    QSignalSpy activations(&first, &SingleInstance::ActivationRequested);

    SingleInstance second(key);
    EXPECT_FALSE(second.TryBecomePrimary());
    // The request may have arrived during TryBecomePrimary already or come later through the event
    // loop, so both count within two seconds.
    EXPECT_TRUE(!activations.isEmpty() || activations.wait(2000));

    SingleInstance otherKey(UniqueKey());
    // A different key is not held by the primary instance.
    EXPECT_TRUE(otherKey.TryBecomePrimary());
}

TEST(SingleInstance, LeftoverSocketFileDoesNotBlockTheNextStart)
{
    const QString key = UniqueKey();
    // A stray file at the server's name in the temporary folder must not stop the next start. The
    // instance after that still fails, which shows the server really came up.
    Touch(QDir::temp().filePath(SingleInstance(key).ServerName()));

    SingleInstance next(key);
    EXPECT_TRUE(next.TryBecomePrimary());
    EXPECT_FALSE(SingleInstance(key).TryBecomePrimary());
}

TEST(Help, EachTopicHasItsPageAndALinkToTheContents)
{
    const struct {
        int topic;
        QString expected;
    } cases[] = {
        {1073, QStringLiteral("Snap to grid")},           {911, QStringLiteral("Printer Fine")},
        {1015, QStringLiteral("~/.local/share/Tessaly")}, {1074, QStringLiteral("magnifier")},
        {40014, QStringLiteral("Shadow Orientation")},
    };
    for (const auto& c : cases) {
        const QString html = Help::PageHtml(c.topic);
        EXPECT_TRUE(html.contains(c.expected)) << c.topic;
        EXPECT_TRUE(html.contains(QStringLiteral("href=\"contents.html\""))) << c.topic;
    }
}

TEST(Help, UnknownTopicShowsTheContentsWithANote)
{
    const QString html = Help::PageHtml(4242);
    EXPECT_TRUE(html.contains(QStringLiteral("No help page for topic 4242.")));
    // The note page also links to the known topic pages.
    for (const char* page : {"1073.html", "911.html", "1015.html"})
        EXPECT_TRUE(html.contains(QStringLiteral("href=\"%1\"").arg(QLatin1String(page)))) << page;
}

TEST(Help, ShowTopicGoesToTheInstalledViewer)
{
    QString shown;
    // Clearing the viewer at the end keeps later calls from writing into this test's local string.
    Help::SetViewerForTesting([&shown](const QString& html) { shown = html; });
    Help::ShowTopic(911);
    EXPECT_EQ(shown, Help::PageHtml(911));
    Help::ShowContents();
    EXPECT_EQ(shown, Help::ContentsHtml());
    Help::SetViewerForTesting({});
}
