/*
 * Exercises the picture loader TSmartImage and its helpers on files written into a temporary
 * folder. It covers how GraphicFileType picks a format from the extension, and whether each
 * offered format decodes at the right size and orientation. It also covers how metafiles are kept,
 * and whether damaged, hostile, missing or non-regular files are refused within two seconds. Test
 * files come from the picture_files builders, and Near accepts the small colour drift of lossy or
 * scaled decoding. The last test checks that the ImageMagick coders reachable through
 * MagickCanRead include the loader's formats and exclude scripting and text coders.
 */
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "objects/graphic/Imager.h"
#include "objects/graphic/Picture.h"
#include "platform/MagickPictures.h"
#include "support/PictureFiles.h"
#include "support/WrittenFile.h"

using namespace picture_files;
using platform::EInvalidGraphic;

namespace {

// Returns the full path of the written file, and the loader then chooses its decoder from that
// path's extension.
QString WriteFile(const QTemporaryDir& folder, const QString& name, const QByteArray& bytes)
{
    return WriteTestFile(folder, name, bytes);
}

// Each channel must differ by less than 24. For example, (240, 10, 0) is near red, while (230, 0,
// 0) is not, since 255 - 230 = 25.
bool Near(const QColor& actual, const QColor& expected)
{
    return std::abs(actual.red() - expected.red()) < 24 && std::abs(actual.green() - expected.green()) < 24
        && std::abs(actual.blue() - expected.blue()) < 24;
}

} // namespace

TEST(GraphicFileType, TheLastExtensionInAnyCaseDecides)
{
    const struct {
        const char* name;
        int type;
    } cases[] = {{"logo.jpg", 1},
                 {"/pics/a.gif", 2},
                 {"x.JIF", 3},
                 {"a.bmp", 4},
                 {"a.Dib", 5},
                 {"a.rle", 6},
                 {"a.tga", 7},
                 {"a.PCX", 8},
                 {"holiday.2024.JpG", 1},
                 {"noextension", 0},
                 {"a.wmf", 0},
                 {"a.ico", 0},
                 {"photo.jpg.bak", 0},
                 {"/dir.jpg/file", 0},
                 {"trailing.", 0},
                 {"", 0}};
    for (const auto& c : cases)
        EXPECT_EQ(GraphicFileType(QString::fromLatin1(c.name)), c.type) << c.name;
}

// Every format the browser offers, through the loader component, as the browser would get it.
TEST(PictureLoader, ReadsEveryFormatTheRightWayUp)
{
    // When twoRows is set, the picture has a red top row and a blue bottom row, both checked at
    // column 0. Otherwise only the centre pixel is checked for red.
    const struct {
        const char* name;
        QByteArray bytes;
        TPicture::Graphic kind;
        QSize size;
        bool twoRows;
    } cases[] = {
        {"a.bmp", Bmp(), TPicture::Graphic::Bitmap, {4, 2}, true},
        {"a.dib", PackedDib(), TPicture::Graphic::Bitmap, {4, 2}, true},
        {"b.dib", Bmp(), TPicture::Graphic::Bitmap, {4, 2}, true},
        {"a.rle", Rle8Bmp(), TPicture::Graphic::Bitmap, {4, 2}, true},
        {"utah.rle", UtahRle(), TPicture::Graphic::Bitmap, {4, 2}, true},
        {"a.tga", Tga(), TPicture::Graphic::Bitmap, {4, 2}, true},
        {"a.pcx", Pcx(), TPicture::Graphic::Bitmap, {4, 2}, true},
        {"a.jpg", Jpeg(), TPicture::Graphic::Bitmap, {16, 16}, true},
        {"a.jif", Jpeg(), TPicture::Graphic::Bitmap, {16, 16}, true},
        {"a.gif", Gif(), TPicture::Graphic::Bitmap, {1, 1}, false},
        {"a.ico", Ico(), TPicture::Graphic::Icon, {32, 32}, true},
        {"a.wmf", PlaceableWmf(), TPicture::Graphic::Metafile, {100, 50}, false},
        {"plain.wmf", NonPlaceableWmf(), TPicture::Graphic::Metafile, {100, 50}, false},
    };
    QTemporaryDir folder;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh loader for each case keeps one format's picture from leaking into the next
        // case's checks.
        TSmartImage loader;
        // Catching here records a failed format and moves on, so one broken decoder does not hide
        // the results of the others.
        try {
            loader.LoadPictureFile(WriteFile(folder, QString::fromLatin1(c.name), c.bytes));
        } catch (const EInvalidGraphic& error) {
            ADD_FAILURE() << error.what();
            continue;
        }
        const TPicture& picture = *loader.Picture();
        ASSERT_EQ(picture.Kind(), c.kind);
        EXPECT_EQ(QSize(picture.Width(), picture.Height()), c.size);
        // A metafile's rectangle has a black outline: its colour shows in the middle.
        const QImage& pixels = picture.Image();
        // Red at the top-left and blue at the bottom-left prove that rows were not flipped.
        // Bottom-up formats such as BMP would swap them if their row order were misread.
        const QPoint top = c.twoRows ? QPoint(0, 0) : QPoint(pixels.width() / 2, pixels.height() / 2);
        EXPECT_TRUE(Near(pixels.pixelColor(top), Qt::red)) << pixels.pixelColor(top).name().toStdString();
        if (c.twoRows) {
            EXPECT_TRUE(Near(pixels.pixelColor(0, pixels.height() - 1), Qt::blue))
                << pixels.pixelColor(0, pixels.height() - 1).name().toStdString();
        }
    }
}

// An enhanced metafile takes its size from its frame and shows its left half red, its right half
// blue; a Windows metafile without its placeable header is kept with one made from its window.
TEST(PictureLoader, ReadsEnhancedMetafilesAndWindowsMetafilesWithoutPlaceableHeader)
{
    QTemporaryDir folder;
    TSmartImage loader;
    // The upper-case EMF extension still selects the metafile reader.
    loader.LoadPictureFile(WriteFile(folder, QStringLiteral("chart.EMF"), Emf(120, 60)));
    const TPicture& emf = *loader.Picture();
    ASSERT_EQ(emf.Kind(), TPicture::Graphic::Metafile);
    EXPECT_EQ(QSize(emf.Width(), emf.Height()), QSize(120, 60));
    // The loaded picture keeps the file's bytes unchanged alongside its rendered image.
    EXPECT_EQ(emf.FileBytes(), Emf(120, 60));
    const QImage& pixels = emf.Image();
    EXPECT_TRUE(Near(pixels.pixelColor(pixels.width() / 4, pixels.height() / 2), Qt::red));
    EXPECT_TRUE(Near(pixels.pixelColor(pixels.width() * 3 / 4, pixels.height() / 2), Qt::blue));

    // A bitmap drawn over the whole picture: two rows of two green pixels, each row padded.
    const QByteArray green = Bytes({0, 255, 0, 0, 255, 0, 0, 0});
    // Loading again on the same loader replaces its picture, so Picture() now returns the
    // bitmap-bearing metafile.
    loader.LoadPictureFile(WriteFile(folder, QStringLiteral("photo.emf"), EmfWithBitmap(2, 2, green + green)));
    const QImage& bitmap = loader.Picture()->Image();
    EXPECT_TRUE(Near(bitmap.pixelColor(bitmap.width() * 3 / 4, bitmap.height() / 2), Qt::green));

    loader.LoadPictureFile(WriteFile(folder, QStringLiteral("plain.wmf"), NonPlaceableWmf()));
    // A 22-byte placeable header is built from the file's window and put in front: it matches the
    // header of PlaceableWmf(), and the original bytes follow it unchanged.
    EXPECT_EQ(loader.Picture()->FileBytes().left(22), PlaceableWmf().left(22));
    EXPECT_EQ(loader.Picture()->FileBytes().mid(22), NonPlaceableWmf());
}

// Pictures come from anywhere: whatever the bytes, the loader ends quickly in an empty picture
// or an EInvalidGraphic, never in a crash or a huge allocation.
TEST(PictureLoader, RefusesDamagedAndHostileFiles)
{
    // This writes 100000 into the BMP header's width and height. Pixels for 100000 x 100000 could
    // not be allocated, so the loader must refuse them from the header alone.
    QByteArray hugeBmp = Bmp();
    qToLittleEndian(quint32(100000), hugeBmp.data() + 18);
    qToLittleEndian(quint32(100000), hugeBmp.data() + 22);
    // The same kind of oversized dimensions, written into the PCX, TGA and GIF headers.
    QByteArray hugePcx = Pcx();
    qToLittleEndian(quint16(60000), hugePcx.data() + 8);
    qToLittleEndian(quint16(60000), hugePcx.data() + 10);
    QByteArray hugeTga = Tga();
    qToLittleEndian(quint16(65535), hugeTga.data() + 12);
    qToLittleEndian(quint16(65535), hugeTga.data() + 14);
    QByteArray hugeGif = Gif();
    qToLittleEndian(quint16(65535), hugeGif.data() + 6);
    qToLittleEndian(quint16(65535), hugeGif.data() + 8);
    QByteArray endlessWmf = PlaceableWmf();
    // This zeroes a record size, so a reader that advanced by that size would never move forward.
    qToLittleEndian(quint32(0), endlessWmf.data() + 40);
    QByteArray badChecksum = PlaceableWmf();
    // Flipping the lowest bit of one header byte makes the placeable header's checksum disagree
    // with its contents.
    badChecksum[20] = char(badChecksum[20] ^ 1);
    QByteArray frameless = Emf();
    qToLittleEndian(qint32(0), frameless.data() + 32);
    QByteArray badRecord = Emf();
    qToLittleEndian(quint32(0x7FFFFFF0), badRecord.data() + 88 + 4);
    // A 24-bit bitmap of 4000 x 4000 pixels whose pixels are missing, and one beyond any size.
    const QByteArray shortBitmap = EmfWithBitmap(4000, 4000, QByteArray(12, '\0'));
    const QByteArray hugeBitmap = EmfWithBitmap(100000, 2, QByteArray(12, '\0'));
    // A drawing script that asks for a text file to be drawn into the picture. Under a picture
    // extension it must be refused, never run as a script.
    const QByteArray script = "push graphic-context\nviewbox 0 0 64 64\nimage over 0,0 0,0 'text:/etc/passwd'\n";
    const struct {
        const char* name;
        QByteArray bytes;
    } cases[] = {
        {"empty.bmp", {}},
        {"empty.dib", {}},
        {"half.bmp", Bmp().left(40)},
        {"huge.bmp", hugeBmp},
        {"huge.rle", hugeBmp},
        {"huge.pcx", hugePcx},
        {"huge.tga", hugeTga},
        {"huge.gif", hugeGif},
        {"half.pcx", Pcx().left(100)},
        {"half.rle", UtahRle().left(20)},
        {"huge.wmf", PlaceableWmf(32767, 32767, 1)},
        {"endless.wmf", endlessWmf},
        {"checksum.wmf", badChecksum},
        {"half.wmf", PlaceableWmf().left(50)},
        {"half.emf", Emf().left(100)},
        {"noend.emf", Emf().left(Emf().size() - 20)},
        {"frameless.emf", frameless},
        {"badrecord.emf", badRecord},
        {"hugebitmap.emf", hugeBitmap},
        {"shortbitmap.emf", shortBitmap},
        {"plain-truncated.wmf", NonPlaceableWmf().left(30)},
        {"script.jpg", script},
        {"script.pcx", script},
        {"script.tga", script},
        {"script.dib", script},
        {"jpeg.pcx", Jpeg()},
        {"bitmap.ico", Bmp()},
        {"noextension", Bmp()},
    };
    QTemporaryDir folder;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QElapsedTimer timer;
        timer.start();
        TSmartImage loader;
        // Either outcome is accepted: an EInvalidGraphic, or a loader left holding an empty
        // picture.
        bool refused = false;
        try {
            loader.LoadPictureFile(WriteFile(folder, QString::fromLatin1(c.name), c.bytes));
        } catch (const EInvalidGraphic&) {
            refused = true;
        }
        EXPECT_TRUE(refused || loader.Picture()->IsEmpty());
        // Two seconds catches both endless record loops and the time a huge allocation would take.
        EXPECT_LT(timer.elapsed(), 2000);
    }
}

// A device or a pipe named like a picture is refused unread: reading one would never end, or
// would block until someone writes to it.
TEST(PictureLoader, RefusesFilesThatAreNotRegularFilesUnread)
{
    QTemporaryDir folder;
    const QString fifo = folder.filePath(QStringLiteral("pipe.bmp"));
    // A named pipe with no writer: opening it for reading would block, so it must be recognised
    // from its file type before any read.
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), folder.filePath(QStringLiteral("zero.bmp"))));
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), folder.filePath(QStringLiteral("zero.jpg"))));
    for (const char* name : {"pipe.bmp", "zero.bmp", "zero.jpg", ""}) {
        SCOPED_TRACE(name);
        // An empty name stands for the temporary folder itself, so a directory is tried as well.
        const QString path = *name ? folder.filePath(QString::fromLatin1(name)) : folder.path();
        QElapsedTimer timer;
        timer.start();
        TSmartImage loader;
        try {
            loader.LoadPictureFile(path);
            // The loader may either throw or leave an empty picture. The lower-level
            // ReadPictureFile must throw, and LoadGraphicFile must return nothing.
            EXPECT_TRUE(loader.Picture()->IsEmpty());
        } catch (const EInvalidGraphic&) {
        }
        EXPECT_THROW(pictures::ReadPictureFile(path), EInvalidGraphic);
        EXPECT_FALSE(LoadGraphicFile(path));
        EXPECT_LT(timer.elapsed(), 2000);
    }
}

TEST(PictureLoader, AMissingFileLeavesTheOutsideDecoderWithNothing)
{
    EXPECT_FALSE(LoadGraphicFile(QStringLiteral("/no/such/folder/a.pcx")));
    // An empty path gives nothing, just as a missing folder does.
    EXPECT_FALSE(LoadGraphicFile(QString()));
    TSmartImage loader;
    // Unlike the outside decoder, the loader reports a missing file by throwing EInvalidGraphic.
    EXPECT_THROW(loader.LoadPictureFile(QStringLiteral("/no/such/folder/a.bmp")), EInvalidGraphic);
}

// Only the picture coders the loader names may run; scripting and text coders never.
TEST(PictureLoader, ImageMagickReadsOnlyThePictureFormatsOfTheLoader)
{
    // PNG is refused here even though it is a picture format, because the loader does not name it.
    for (const char* format : {"PCX", "TGA", "RLE", "DIB", "WMF"})
        EXPECT_TRUE(platform::MagickCanRead(format)) << format;
    for (const char* format : {"MSL", "MVG", "SVG", "TEXT", "PS", "EPHEMERAL", "PNG"})
        EXPECT_FALSE(platform::MagickCanRead(format)) << format;
}
