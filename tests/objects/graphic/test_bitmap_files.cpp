/*
 * Builds BMP files in each layout the bitmap readers accept, plus a list of damaged ones. It
 * checks that each good file decodes to a 4 x 2 picture with red on top and blue below. It checks
 * that each damaged file is refused by the picture loader, the graphic and texture loaders and the
 * label-file reader. Most damaged files are the good Bmp() with one header field overwritten at
 * its BMP offset through Patched32 or Patched16. For label files a good bitmap is saved first and
 * its stored bytes swapped afterwards, so only the bitmap differs from a file the reader accepts.
 */
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>
#include <gtest/gtest.h>

#include "layout/LabelLayout.h"
#include "objects/graphic/Gsshape.h"
#include "objects/graphic/Imager.h"
#include "objects/graphic/Picture.h"
#include "objects/graphic/Textures.h"
#include "support/PanelFixture.h"
#include "support/PictureFiles.h"
#include "support/WrittenFile.h"
#include "surface/LabelObjectFiler.h"

using namespace picture_files;
using platform::EInvalidGraphic;

namespace {

QByteArray Patched32(QByteArray bytes, int offset, quint32 value)
{
    // The array is taken by value, so the caller's bytes stay untouched; offset plus the value's
    // width must lie inside it.
    qToLittleEndian(value, bytes.data() + offset);
    return bytes;
}

QByteArray Patched16(QByteArray bytes, int offset, quint16 value)
{
    qToLittleEndian(value, bytes.data() + offset);
    return bytes;
}

// The 4 x 2 red-over-blue picture of Bmp() stored top row first.
QByteArray TopDownBmp()
{
    const QByteArray bottomUp = Bmp();
    // Bmp() has a 54-byte header (14 file plus 40 info) and no palette, so the rest is two equal
    // rows: 4 pixels at 3 bytes give row = 12. The rows are swapped and the height at offset 22 is
    // set to -2, which in BMP marks rows stored top first.
    const qsizetype row = (bottomUp.size() - 54) / 2;
    return Patched32(bottomUp.left(54) + bottomUp.mid(54 + row, row) + bottomUp.mid(54, row), 22, quint32(-2));
}

bool Near(const QColor& actual, const QColor& expected)
{
    // All three channels must each be within 23 of the expected colour.
    return std::abs(actual.red() - expected.red()) < 24 && std::abs(actual.green() - expected.green()) < 24
        && std::abs(actual.blue() - expected.blue()) < 24;
}

struct Case {
    const char* what;
    QByteArray bytes;
};

// Each case breaks one rule while the rest of the file stays well formed. Header fields are
// patched at their BMP offsets: 10 is the pixel data offset, 14 the header size, 18 the width, 22
// the height, 28 the bits a pixel, 30 the compression and 46 the colours used. In the RLE cases
// {5, 1, ...} is a run of five pixels in a row four wide, and {0, 2, 0, 5, ...} is a delta five
// rows on in a picture two high.
QList<Case> DamagedBitmaps()
{
    const QByteArray palette = RedBluePalette();
    // An 8-bit file whose colours-used field the over-256 case patches.
    const QByteArray eightBit = BmpFile(4, 2, 8, 0, palette, QByteArray(8, '\1'));
    return {
        {"pixel data cut after 1000 bytes", Bmp(RedOverBlue(40, 30)).left(1000)},
        {"more rows announced than stored", Patched32(Bmp(), 22, 3)},
        {"top-down, more rows announced than stored", Patched32(Bmp(), 22, quint32(-3))},
        {"palette cut short", BmpFile(4, 2, 8, 0, QByteArray(1024, '\0'), QByteArray(8, '\0')).left(54 + 100)},
        {"palette of more than 256 colours", Patched32(eightBit, 46, 300)},
        {"zero width", Patched32(Bmp(), 18, 0)},
        {"negative width", Patched32(Bmp(), 18, quint32(-4))},
        {"height of -2^31", Patched32(Bmp(), 22, 0x80000000u)},
        {"100000 x 100000 pixels", Patched32(Patched32(Bmp(), 18, 100000), 22, 100000)},
        {"7 bits a pixel", Patched16(Bmp(), 28, 7)},
        {"JPEG compression", Patched32(Bmp(), 30, 4)},
        {"unknown header size", Patched32(Bmp(), 14, 41)},
        {"pixel data offset past the end", Patched32(Bmp(), 10, 5000)},
        {"RLE8 run past its row", BmpFile(4, 2, 8, 1, palette, Bytes({5, 1, 0, 1}))},
        {"RLE8 absolute run past the data", BmpFile(4, 2, 8, 1, palette, Bytes({0, 4, 1, 1}))},
        {"RLE8 data ending before the last row", BmpFile(4, 2, 8, 1, palette, Bytes({4, 1, 0, 0}))},
        {"RLE8 delta past the last row", BmpFile(4, 2, 8, 1, palette, Bytes({0, 2, 0, 5, 0, 1}))},
        {"RLE8 rows past the last", BmpFile(4, 2, 8, 1, palette, Bytes({4, 1, 0, 0, 4, 0, 0, 0, 4, 0, 0, 1}))},
        {"RLE8 stored top-down", Patched32(Rle8Bmp(), 22, quint32(-2))},
        {"RLE4 run past its row", BmpFile(4, 2, 4, 2, palette, Bytes({5, 0x11, 0, 1}))},
    };
}

// Super shapes whose stored bitmaps go into label files.
class StoredBitmapFileTest : public PanelTest {
protected:
    // A label file with one super shape whose stored bitmap is `bmp`: written with a good bitmap,
    // whose bytes and both lengths around them are then swapped for these.
    QString LabelFileWithBitmap(const QByteArray& bmp)
    {
        auto* shape = new TSuperShape(&owner);
        shape->setObjectName(QStringLiteral("Shape1"));
        shape->SetParent(panel.get());
        shape->SetBounds(10, 10, 50, 40);
        shape->Image()->SetImage(RedOverBlue());
        const QByteArray good = shape->Image()->StreamData();
        QByteArray file = TGLabelObjectFiler::EncodeLabelFile({shape}, DefaultLayout());
        // Only the encoded bytes are needed from here on, so the shape is deleted before they are
        // altered.
        delete shape;
        // The good stream is found with its 32-bit length in front and must occur once, or the
        // swap could hit other bytes. The replacement keeps both lengths consistent: the outer one
        // counts the inner 4-byte length plus the bitmap.
        const QByteArray stored = Le32(quint32(good.size())) + good;
        EXPECT_EQ(file.count(stored), 1);
        file.replace(stored, Le32(quint32(4 + bmp.size())) + Le32(quint32(bmp.size())) + bmp);
        return WriteTestFile(folder, QStringLiteral("shape.QZ"), file);
    }

    QString PictureFile(const QString& name, const QByteArray& bytes) { return WriteTestFile(folder, name, bytes); }
};

} // namespace

// Every kind of bitmap the readers take, with the rows the right way up; pixels that
// run-length data skips are palette entry 0, never whatever memory held before.
TEST(BitmapFiles, ReadEveryLayoutTheRightWayUp)
{
    const QByteArray palette = RedBluePalette();
    const QByteArray masks565 = Le32(0xF800) + Le32(0x07E0) + Le32(0x001F);
    const QByteArray rows565 = Le16(0x001F).repeated(4) + Le16(0xF800).repeated(4);
    const QList<Case> cases = {
        {"24 bits", Bmp()},
        {"24 bits, top-down", TopDownBmp()},
        {"1 bit", BmpFile(4, 2, 1, 0, palette, Bytes({0xF0, 0, 0, 0, 0, 0, 0, 0}))},
        {"4 bits", BmpFile(4, 2, 4, 0, palette, Bytes({0x11, 0x11, 0, 0, 0, 0, 0, 0}))},
        {"8 bits", BmpFile(4, 2, 8, 0, palette, Bytes({1, 1, 1, 1, 0, 0, 0, 0}))},
        {"16-bit fields", BmpFile(4, 2, 16, 3, masks565, rows565)},
        {"RLE8", Rle8Bmp()},
        {"RLE4", BmpFile(4, 2, 4, 2, palette, Bytes({4, 0x11, 0, 0, 4, 0, 0, 1}))},
        {"RLE8 ending early", BmpFile(4, 2, 8, 1, palette, Bytes({2, 1, 0, 1}))},
        {"RLE8 with a delta", BmpFile(4, 2, 8, 1, palette, Bytes({2, 1, 0, 2, 0, 1, 0, 1}))},
    };
    // Every case must give the same 4 x 2 picture; palette entry 1 is blue and 0 is red, as the
    // 8-bit rows {1,1,1,1} then {0,0,0,0} show stored bottom row first.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QImage image;
        try {
            // Converting to RGB32 lets paletted, 16-bit and 24-bit results be compared by colour
            // alike.
            image = pictures::ReadBmpFile(c.bytes).convertToFormat(QImage::Format_RGB32);
        } catch (const EInvalidGraphic& error) {
            ADD_FAILURE() << error.what();
            continue;
        }
        ASSERT_EQ(image.size(), QSize(4, 2));
        for (int x = 0; x < 4; ++x) {
            // Only cases whose name starts "RLE8 " with a space end early or jump by a delta,
            // leaving pixels 2 and 3 of the bottom row unwritten. Those must read as palette entry
            // 0, red. The plain "RLE8" case writes every pixel.
            const bool skipped = QByteArray(c.what).startsWith("RLE8 ") && x >= 2;
            EXPECT_TRUE(Near(image.pixelColor(x, 0), Qt::red)) << x;
            EXPECT_TRUE(Near(image.pixelColor(x, 1), skipped ? Qt::red : Qt::blue)) << x;
        }
    }
}

TEST_F(StoredBitmapFileTest, DamagedBitmapsAreRefusedByClipArtTexturesAndLabelFiles)
{
    {
        // The undamaged file must load one object, so each refusal below comes from the bitmap and
        // not from the way the file was patched.
        SCOPED_TRACE("the good bitmap the damaged ones stand in for");
        QObject readOwner;
        TGTessalyPanel32 target(&readOwner, nullptr);
        TLabelLayout layout;
        TGLabelObjectFiler().ReadLabelFile(&readOwner, &target, layout, LabelFileWithBitmap(Bmp()));
        ASSERT_EQ(target.LabelObjects().size(), 1);
    }
    for (const Case& c : DamagedBitmaps()) {
        SCOPED_TRACE(c.what);
        // The same bytes reach each reader; LoadGraphicFile gets them under the name damaged.rle.
        const QString bmp = PictureFile(QStringLiteral("damaged.bmp"), c.bytes);
        TSmartImage loader;
        EXPECT_THROW(loader.LoadPictureFile(bmp), EInvalidGraphic);
        EXPECT_FALSE(LoadGraphicFile(PictureFile(QStringLiteral("damaged.rle"), c.bytes)));
        EXPECT_TRUE(LoadTextureFile(bmp).isNull());
        QObject readOwner;
        TGTessalyPanel32 target(&readOwner, nullptr);
        TLabelLayout layout;
        // Besides throwing, the label reader must leave the target panel without any object.
        EXPECT_THROW(TGLabelObjectFiler().ReadLabelFile(&readOwner, &target, layout, LabelFileWithBitmap(c.bytes)),
                     EReadError);
        EXPECT_TRUE(target.LabelObjects().isEmpty());
    }
}
