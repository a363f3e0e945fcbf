#include <QDir>
#include <QFile>
#include <QMimeDatabase>
#include <QProcess>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "support/BoxDesign.h"

namespace {

QString ResourcePath(const QString& name) { return QStringLiteral(TESSALY_SOURCE_DIR "/../resources/") + name; }

} // namespace

// The desktop's MIME database, given the program's entry, knows a label file by its name and, when
// it is renamed, by its opening bytes: a design with objects and an empty one, as the program
// writes them.
TEST(DesktopFilesTest, TheMimeTypeKnowsLabelFilesByNameAndByContent)
{
    const QString update = QStandardPaths::findExecutable(QStringLiteral("update-mime-database"));
    if (update.isEmpty())
        GTEST_SKIP() << "shared-mime-info is not installed";
    QTemporaryDir data;
    const QString packages = data.filePath(QStringLiteral("mime/packages"));
    ASSERT_TRUE(QDir().mkpath(packages));
    ASSERT_TRUE(
        QFile::copy(ResourcePath(QStringLiteral("tessaly-mime.xml")), packages + QStringLiteral("/tessaly.xml")));
    ASSERT_EQ(QProcess::execute(update, {data.filePath(QStringLiteral("mime"))}), 0);
    // Read before the database is first used in this test's process.
    const QByteArray dataHome = qgetenv("XDG_DATA_HOME");
    qputenv("XDG_DATA_HOME", data.path().toLocal8Bit());
    const auto restore = qScopeGuard([&dataHome] {
        if (dataHome.isEmpty())
            qunsetenv("XDG_DATA_HOME");
        else
            qputenv("XDG_DATA_HOME", dataHome);
    });

    QTemporaryDir folder;
    const QString design = WriteBoxDesign(folder, QRect(10, 10, 40, 20));
    const QString renamed = folder.filePath(QStringLiteral("box.label"));
    ASSERT_TRUE(QFile::copy(design, renamed));
    const QString empty = folder.filePath(QStringLiteral("empty.label"));
    {
        QObject owner;
        TGTessalyPanel32 panel(&owner, nullptr);
        TGLabelObjectFiler().WriteLabelFile(&panel, empty, DefaultLayout());
    }
    const std::string type = "application/x-tessaly-label";
    const QMimeDatabase mime;
    const auto byName = [&](const QString& file) {
        return mime.mimeTypeForFile(file, QMimeDatabase::MatchExtension).name().toStdString();
    };
    const auto byContent = [&](const QString& file) {
        return mime.mimeTypeForFile(file, QMimeDatabase::MatchContent).name().toStdString();
    };
    EXPECT_EQ(byName(design), type);
    EXPECT_EQ(byName(folder.filePath(QStringLiteral("lower.qz"))), type);
    EXPECT_EQ(byContent(renamed), type);
    EXPECT_EQ(byContent(empty), type);
}

// The desktop entry opens a file given to it and offers itself for label files.
TEST(DesktopFilesTest, TheDesktopEntryTakesAFileAndNamesTheType)
{
    QFile entry(ResourcePath(QStringLiteral("tessaly.desktop")));
    ASSERT_TRUE(entry.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(entry.readAll());
    EXPECT_TRUE(text.contains(QStringLiteral("\nExec=tessaly %f\n")));
    EXPECT_TRUE(text.contains(QStringLiteral("\nMimeType=application/x-tessaly-label;\n")));
}
