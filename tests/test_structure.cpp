#include <QDirIterator>
#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <QStringList>
#include <gtest/gtest.h>

// The folders of the program from the bottom up: a folder may include its own headers and those
// of the folders below it, never those above.
namespace {

const QMap<QString, int>& FolderLevels()
{
    static const QMap<QString, int> levels{
        {QStringLiteral("platform"), 0}, {QStringLiteral("resources"), 1}, {QStringLiteral("merge"), 1},
        {QStringLiteral("layout"), 2},   {QStringLiteral("surface"), 3},   {QStringLiteral("objects"), 4},
        {QStringLiteral("print"), 5},    {QStringLiteral("app"), 6},
    };
    return levels;
}

// The class registry names every label object class, so it alone looks up into objects/.
bool IsTheClassRegistry(const QString& path) { return path == QLatin1String("surface/ObjectClasses.cpp"); }

} // namespace

TEST(StructureTest, IncludesPointDownTheFolders)
{
    const QString source = QStringLiteral(TESSALY_SOURCE_DIR);
    const QRegularExpression include(QStringLiteral(R"(^#include "([a-z]+)/)"), QRegularExpression::MultilineOption);
    QStringList upward;
    int files = 0;
    QDirIterator it(source, {QStringLiteral("*.h"), QStringLiteral("*.cpp")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next().mid(source.size() + 1);
        const QString folder = path.section(QLatin1Char('/'), 0, 0);
        if (!FolderLevels().contains(folder) || IsTheClassRegistry(path))
            continue;
        ++files;
        QFile file(it.filePath());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
        const QString text = QString::fromUtf8(file.readAll());
        for (auto match = include.globalMatch(text); match.hasNext();) {
            const QString target = match.next().captured(1);
            if (FolderLevels().value(target, -1) > FolderLevels().value(folder))
                upward.append(path + QStringLiteral(" includes ") + target + QLatin1Char('/'));
        }
    }
    EXPECT_GT(files, 100) << "the sources were found";
    EXPECT_TRUE(upward.isEmpty()) << upward.join(QLatin1Char('\n')).toStdString();
}
