/*
 * Tests how texture folders are found, how remembered texture paths are resolved to real files,
 * and how texture files are loaded, all against a temporary data home. The fixture points
 * XDG_DATA_HOME at a temporary folder for the life of each test and puts the previous value back
 * afterwards. As a result, the only data folders the program finds there are the ones a test
 * creates with MakeFolder. Lookups ignore letter case, and a failed lookup or load gives an empty
 * path or a null image.
 */
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "objects/graphic/Textures.h"
#include "platform/ProgramFolder.h"

namespace {

// Data folders under a temporary XDG data folder, which the program searches after its own.
class TexturesTest : public ::testing::Test {
protected:
    TexturesTest()
    {
        // Save before overwriting so the destructor can restore whatever the environment held
        // before the test.
        saved_ = qgetenv("XDG_DATA_HOME");
        qputenv("XDG_DATA_HOME", home.path().toLocal8Bit());
        // Program data lives in the "tessaly" folder under the temporary home; MakeFolder creates
        // folders inside it.
        data = home.path() + QStringLiteral("/tessaly/");
    }
    ~TexturesTest() override { qputenv("XDG_DATA_HOME", saved_); }

    // Creates the folder with any missing parents and returns it with a trailing slash, the form
    // the texture functions return, so results compare directly.
    QString MakeFolder(const QString& name)
    {
        QDir().mkpath(data + name);
        return data + name + QLatin1Char('/');
    }

    QTemporaryDir home;
    QString data;

private:
    QByteArray saved_;
};

} // namespace

TEST_F(TexturesTest, FoldersAreFoundIgnoringCaseBmbrushFirst)
{
    // With no texture folder under the data home, the browser falls back to the program folder.
    EXPECT_EQ(TextureBrowserFolder(), platform::ProgramFolder()) << "no texture folder anywhere";
    const QString textures = MakeFolder(QStringLiteral("textures"));
    EXPECT_EQ(TextureFolders(), QStringList({textures}));
    const QString brushes = MakeFolder(QStringLiteral("BMBrush"));
    // The "BMBrush" folder is found despite its mixed case and listed ahead of "textures", even
    // though it was created second.
    EXPECT_EQ(TextureFolders(), QStringList({brushes, textures}));
    EXPECT_EQ(TextureBrowserFolder(), brushes);
}

TEST_F(TexturesTest, RememberedPathsFromAnotherSystemFindTheTextureFolder)
{
    const QString brushes = MakeFolder(QStringLiteral("bmbrush"));
    QImage picture(3, 2, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    ASSERT_TRUE(picture.save(brushes + QStringLiteral("Wood.bmp")));

    // Both the folder and the file name are matched ignoring case, so the file's real spelling
    // "Wood.bmp" comes back.
    EXPECT_EQ(FindTextureFile(brushes + QStringLiteral("wood.BMP")), brushes + QStringLiteral("Wood.bmp"));
    // A Windows path from another system is matched by its folder name and file name alone, again
    // ignoring case.
    EXPECT_EQ(FindTextureFile(QStringLiteral("C:\\Program Files\\Tessaly\\bmbrush\\WOOD.BMP")),
              brushes + QStringLiteral("Wood.bmp"));
    // The folder exists but holds no such file, so the result is empty, just as it is for an empty
    // path.
    EXPECT_TRUE(FindTextureFile(QStringLiteral("C:\\bmbrush\\stone.bmp")).isEmpty());
    EXPECT_TRUE(FindTextureFile(QString()).isEmpty());
}

TEST_F(TexturesTest, LoadingGivesABitmapOrNothing)
{
    QImage picture(4, 3, QImage::Format_RGB32);
    picture.fill(Qt::darkGreen);
    const QString bmp = home.filePath(QStringLiteral("green.bmp"));
    ASSERT_TRUE(picture.save(bmp));
    // The loaded image may come back in another pixel format, so it is converted before the
    // pixel-by-pixel comparison.
    EXPECT_EQ(LoadTextureFile(bmp).convertToFormat(QImage::Format_RGB32), picture);

    QImage icon(16, 16, QImage::Format_ARGB32);
    icon.fill(Qt::transparent);
    icon.setPixel(5, 5, qRgb(255, 0, 0));
    const QString ico = home.filePath(QStringLiteral("dot.ICO"));
    ASSERT_TRUE(icon.save(ico, "ICO"));
    const QImage loadedIcon = LoadTextureFile(ico);
    ASSERT_EQ(loadedIcon.size(), QSize(16, 16));
    EXPECT_EQ(loadedIcon.pixel(5, 5), qRgb(255, 0, 0));
    // Pixels that are fully transparent in the icon come back white rather than transparent.
    EXPECT_EQ(loadedIcon.pixel(0, 0), qRgb(255, 255, 255)) << "transparent parts show white";

    QFile damaged(home.filePath(QStringLiteral("damaged.bmp")));
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
    damaged.write("BM not really");
    damaged.close();
    // A file that only starts like a bitmap fails to load, the same as a missing file, and gives a
    // null image.
    EXPECT_TRUE(LoadTextureFile(damaged.fileName()).isNull());
    EXPECT_TRUE(LoadTextureFile(home.filePath(QStringLiteral("missing.bmp"))).isNull());
}
