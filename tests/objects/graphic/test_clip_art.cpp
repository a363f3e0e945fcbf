/*
 * Exercises the clip-art object TGImage: sizing by AutoSize and Stretch, which properties are
 * stored, and the byte form of each picture kind with its way back. It also covers label-file size
 * limits, refusal of damaged picture data, drawing and mirroring, print calls, the object menu, a
 * picture named per record and the image browser that picks files. Objects are made on the
 * fixture's panel through Image and encoded with TGLabelObjectFiler. Tests that save read the
 * result back through ReadBack or into a fresh panel. Drawing is checked pixel by pixel, printing
 * through the call list of a RecordingReport.
 */
#include <QAction>
#include <QCheckBox>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <gtest/gtest.h>
#include <sys/mman.h>

#include "objects/graphic/Gimage.h"
#include "objects/graphic/Gimageb.h"
#include "support/AnswerModal.h"
#include "support/MenuItems.h"
#include "support/PanelFixture.h"
#include "support/PictureFiles.h"
#include "support/PrintedSheet.h"
#include "support/RecordingPrompts.h"
#include "support/RecordingReport.h"
#include "support/WrittenFile.h"
#include "surface/GHandle.h"
#include "surface/LabelObjectFiler.h"

using namespace platform;
using namespace picture_files;

namespace {

// Red, green, blue and yellow quarters: any mirroring shows in the top-left corner.
QImage Quarters()
{
    // Each quarter is a single pixel, so when drawn across an object each colour fills one quarter
    // of it.
    QImage image(2, 2, QImage::Format_RGB32);
    image.setPixelColor(0, 0, Qt::red);
    image.setPixelColor(1, 0, Qt::green);
    image.setPixelColor(0, 1, Qt::blue);
    image.setPixelColor(1, 1, Qt::yellow);
    return image;
}

class ClipArtTest : public PanelTest {
protected:
    TGImage* Image(int left, int top, int width, int height)
    {
        // The panel gives each image a unique name, so several can share it; Loaded() runs only
        // after parent and bounds are set.
        auto* image = new TGImage(&owner);
        image->setObjectName(panel->UniqueName(QStringLiteral("Special")));
        image->SetParent(panel.get());
        image->SetBounds(left, top, width, height);
        image->Loaded();
        return image;
    }

    QString WriteFile(const QString& name, const QByteArray& bytes) { return WriteTestFile(folder, name, bytes); }

    QList<TGGraphicControl*> ReadBack(const QByteArray& bytes)
    {
        // Reads raw encoded objects into the fixture's own owner and panel, beside the objects
        // they came from.
        ValueReader reader(bytes);
        TGLabelObjectFiler filer;
        return filer.ReadObjects(reader, &owner, panel.get());
    }
};

QStringList StoredNames(const QObject* object)
{
    QStringList names;
    for (const auto& property : TGLabelObjectFiler::StoredProperties(object))
        names.append(property.first);
    // Properties every object stores come first and end with Unselectable, so what follows is the
    // image's own. If that name is absent, indexOf gives -1 and the whole list is returned.
    return names.mid(names.indexOf(QStringLiteral("Unselectable")) + 1);
}

void ExpectArgs(const RecordingReport::Call& call, std::initializer_list<double> expected)
{
    // Counts must match before values are compared. The printed index counts from 1, because i has
    // already been advanced when a failure message is built.
    ASSERT_EQ(call.args.size(), qsizetype(expected.size())) << call.name.toStdString();
    int i = 0;
    for (double value : expected)
        EXPECT_NEAR(call.args[i++], value, 1e-12) << call.name.toStdString() << " argument " << i;
}

} // namespace

TEST_F(ClipArtTest, AutoSizeTakesThePictureSizeAtTheZoomAndSnapsBack)
{
    TGImage* image = Image(10, 10, 50, 50);
    image->Picture()->SetBitmap(RedOverBlue(300, 200));
    // With AutoSize on, the bounds take the picture's 300 x 200. At zoom 1.5 they become 450 x
    // 300, and a resize to 20 x 20 is undone.
    image->SetAutoSize(true);
    EXPECT_FALSE(image->Stretch());
    EXPECT_EQ(image->BoundsRect(), QRect(10, 10, 300, 200));
    panel->SetZoom(1.5f);
    EXPECT_EQ(image->BoundsRect().size(), QSize(450, 300));
    image->SetBounds(image->Left(), image->Top(), 20, 20);
    EXPECT_EQ(image->BoundsRect().size(), QSize(450, 300));
    panel->SetZoom(1.0f);
    // Turning Stretch on clears AutoSize, after which SetBounds is obeyed.
    image->SetStretch(true);
    EXPECT_FALSE(image->AutoSize());
    image->SetBounds(image->Left(), image->Top(), 20, 20);
    EXPECT_EQ(image->BoundsRect().size(), QSize(20, 20));
}

TEST_F(ClipArtTest, StoresAutoSizeAndStretchOnlyAwayFromTheirDefaults)
{
    TGImage* image = Image(0, 0, 40, 40);
    // A fresh image without a picture stores only these three after the common properties;
    // AutoSize and Stretch at their defaults and the empty picture are left out.
    EXPECT_EQ(StoredNames(image), (QStringList{"BorderStyle", "Reverse", "Flip"}));
    image->Picture()->SetBitmap(Quarters());
    // AutoSize on turns Stretch off, so both differ from their defaults and are stored, along with
    // the picture data.
    image->SetAutoSize(true);
    EXPECT_EQ(StoredNames(image),
              (QStringList{"AutoSize", "BorderStyle", "Picture.Data", "Stretch", "Reverse", "Flip"}));
}

// Only the browser can clear both; the reader's Stretch := False then turns AutoSize on.
TEST_F(ClipArtTest, AFileWithNeitherAutoSizeNorStretchComesBackAutoSized)
{
    TGImage* image = Image(0, 0, 40, 40);
    image->Picture()->SetBitmap(Quarters());
    // Stretch off on its own leaves AutoSize on in the written file; the record is removed below
    // to make a file with both off.
    image->SetStretch(false);
    QByteArray bytes = TGLabelObjectFiler::EncodeObjects({image});
    // The AutoSize record is its name with its length byte 8 in front and one byte after. It must
    // occur exactly once, so the removal takes out only that record.
    ASSERT_EQ(bytes.count(QByteArray("\x08"
                                     "AutoSize\x09")),
              1);
    bytes.replace(QByteArray("\x08"
                             "AutoSize\x09"),
                  QByteArray());
    const QList<TGGraphicControl*> read = ReadBack(bytes);
    ASSERT_EQ(read.size(), 1);
    auto* copy = qobject_cast<TGImage*>(read.first());
    EXPECT_TRUE(copy->AutoSize());
    EXPECT_FALSE(copy->Stretch());
}

// The stored form of each kind of picture, byte for byte, and its way back.
TEST_F(ClipArtTest, PictureDataHoldsTheGraphicClassAndItsFileAndReadsBackUnchanged)
{
    const QByteArray bmp = Bmp();
    const QByteArray wmf = PlaceableWmf();
    const QByteArray ico = Ico();
    const QByteArray emf = Emf();
    // Each class name has its length as its first byte, 7 for TBitmap. Bitmaps then store a 32-bit
    // size and the file. Metafiles store a length that counts its own 4 bytes, hence size + 4.
    // Icons store the file with no length.
    const struct {
        const char* extension;
        QByteArray file;
        QByteArray expected;
        TPicture::Graphic kind;
    } cases[] = {
        {"BMP", bmp, "\x07TBitmap" + Le32(quint32(bmp.size())) + bmp, TPicture::Graphic::Bitmap},
        {"WMF", wmf, "\x09TMetafile" + Le32(quint32(wmf.size() + 4)) + wmf, TPicture::Graphic::Metafile},
        {"EMF", emf, "\x09TMetafile" + Le32(quint32(emf.size() + 4)) + emf, TPicture::Graphic::Metafile},
        {"ICO", ico, "\x05TIcon" + ico, TPicture::Graphic::Icon},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.extension);
        TGImage* image = Image(5, 6, 40, 30);
        image->Picture()->LoadFromBytes(c.file, QString::fromLatin1(c.extension));
        EXPECT_EQ(image->Picture()->StreamData(), c.expected);
        const QByteArray encoded = TGLabelObjectFiler::EncodeObjects({image});
        // Inside the object record the picture is the property Picture.Data, with name length 12,
        // followed by one byte and the 32-bit length of the data.
        const QByteArray stored = "\x0CPicture.Data\x0A" + Le32(quint32(c.expected.size())) + c.expected;
        EXPECT_TRUE(encoded.contains(stored));
        const QList<TGGraphicControl*> read = ReadBack(encoded);
        ASSERT_EQ(read.size(), 1);
        auto* copy = qobject_cast<TGImage*>(read.first());
        EXPECT_EQ(copy->Picture()->Kind(), c.kind);
        EXPECT_EQ(copy->Picture()->FileBytes(), c.file);
        // The read copy was given a new name by the panel, so it takes the old one back before
        // re-encoding; the bytes must then match exactly.
        copy->setObjectName(image->objectName());
        EXPECT_EQ(TGLabelObjectFiler::EncodeObjects({copy}), encoded);
    }
}

// A photo within the picture limits (24 megapixels: a 72 MB bitmap) makes a label file larger
// than any design without pictures; it must open again, and paste, as it was saved.
TEST_F(ClipArtTest, ADesignWithAPhotoOfTwentyFourMegapixelsOpensAndPastesAgain)
{
    QImage photo(6000, 4000, QImage::Format_RGB32);
    photo.fill(qRgb(200, 150, 100));
    // One pixel in the top-right corner differs, so a picture that comes back cut short, mirrored
    // or as a plain fill fails the last check.
    photo.setPixel(5999, 0, qRgb(1, 2, 3));
    TGImage* image = Image(5, 6, 40, 30);
    image->Picture()->SetBitmap(photo);
    const QString fileName = folder.filePath(QStringLiteral("photo.QZ"));
    TGLabelObjectFiler().WriteLabelFile(panel.get(), fileName, DefaultLayout());
    const QString clipboard = folder.filePath(QStringLiteral("clip.QZ"));
    // The clipboard file holds only this object, while the label file holds the whole panel.
    TGLabelObjectFiler::WriteObjects({image}, clipboard);
    const QByteArray stored = image->Picture()->FileBytes();
    delete image;

    // Each pass reads into a new owner and panel, so no object from the other pass is counted.
    for (const bool paste : {false, true}) {
        SCOPED_TRACE(paste ? "paste" : "open");
        QObject readOwner;
        TGTessalyPanel32 target(&readOwner, nullptr);
        TLabelLayout layout;
        if (paste)
            TGLabelObjectFiler().ReadClipboard(&readOwner, &target, clipboard, TPanelClipboard::PasteOffset);
        else
            TGLabelObjectFiler().ReadLabelFile(&readOwner, &target, layout, fileName);
        ASSERT_EQ(target.LabelObjects().size(), 1);
        const TPicture* read = qobject_cast<TGImage*>(target.LabelObjects().first())->Picture();
        EXPECT_EQ(read->FileBytes(), stored);
        EXPECT_EQ(read->Image().pixel(5999, 0), qRgb(1, 2, 3));
    }
}

// The writer refuses whatever the reader would refuse, before it touches the old file.
TEST_F(ClipArtTest, NoLabelFileIsWrittenThatCouldNotBeRead)
{
    const QString fileName = folder.filePath(QStringLiteral("old.QZ"));
    TGLabelObjectFiler().WriteLabelFile(panel.get(), fileName, DefaultLayout());
    QFile old(fileName);
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    const QByteArray oldBytes = old.readAll();
    old.close();

    // A block of one byte more than a label file may hold, never touched, so never in memory.
    const qint64 size = TGLabelObjectFiler::MaxFileSize + 1;
    void* block = mmap(nullptr, size_t(size), PROT_READ, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    ASSERT_NE(block, MAP_FAILED);
    const QByteArray tooLarge = QByteArray::fromRawData(static_cast<const char*>(block), qsizetype(size));
    // The writer must throw before opening the old file for writing; the bytes compared afterwards
    // prove the old file is unchanged.
    EXPECT_THROW(WriteStreamFile(fileName, tooLarge), EWriteError);
    // Unmapped only after the call, because tooLarge points straight into the block.
    munmap(block, size_t(size));
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), oldBytes);
    old.close();

    // The reader refuses the same size unread (a sparse file takes no disk space).
    const QString huge = folder.filePath(QStringLiteral("huge.QZ"));
    QFile sparse(huge);
    ASSERT_TRUE(sparse.open(QIODevice::WriteOnly) && sparse.resize(size));
    sparse.close();
    bool exists = false;
    // exists is an out value of ReadStreamFile; the read must throw on the size alone.
    EXPECT_THROW(ReadStreamFile(huge, &exists), EReadError);
}

TEST_F(ClipArtTest, DamagedPictureDataIsAReadErrorAndLeavesThePictureAlone)
{
    const QByteArray bmp = Bmp();
    // Width and height at BMP offsets 18 and 22 both become 60000, which is 3.6 billion pixels.
    QByteArray hugeBmp = bmp;
    qToLittleEndian(quint32(60000), hugeBmp.data() + 18);
    qToLittleEndian(quint32(60000), hugeBmp.data() + 22);
    const QByteArray notMetafile = QByteArray(4, '\0') + Le32(1);
    const QByteArray halfEmf = Emf().left(100);
    const QByteArray plainWmf = NonPlaceableWmf();
    const struct {
        const char* why;
        QByteArray data;
    } cases[] = {
        {"empty", {}},
        {"class name past the end", "\x20TBit"},
        {"unknown class", "\x0ATJPEGImage" + Le32(4) + "abcd"},
        {"bitmap size past the end", "\x07TBitmap" + Le32(quint32(bmp.size() + 1)) + bmp},
        {"bitmap size missing", "\x07TBitmap\x01"},
        {"not a BMP file", "\x07TBitmap" + Le32(8) + "GIF89a.."},
        {"truncated BMP", "\x07TBitmap" + Le32(30) + bmp.left(30)},
        {"huge BMP", "\x07TBitmap" + Le32(quint32(hugeBmp.size())) + hugeBmp},
        {"metafile length below its own size", "\x09TMetafile" + Le32(2) + "ab"},
        {"not a metafile", "\x09TMetafile" + Le32(quint32(notMetafile.size() + 4)) + notMetafile},
        {"truncated enhanced metafile", "\x09TMetafile" + Le32(quint32(halfEmf.size() + 4)) + halfEmf},
        {"metafile without placeable header", "\x09TMetafile" + Le32(quint32(plainWmf.size() + 4)) + plainWmf},
        {"damaged metafile", "\x09TMetafile" + Le32(50) + PlaceableWmf().left(46)},
        {"not an icon", "\x05TIcon" + bmp},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        TPicture picture;
        picture.SetBitmap(Quarters());
        // In each case the call must throw and leave the Quarters bitmap in place, so a failed
        // read does not change the picture's kind.
        EXPECT_THROW(picture.SetStreamData(c.data), EReadError);
        EXPECT_EQ(picture.Kind(), TPicture::Graphic::Bitmap);
    }

    TGImage* image = Image(0, 0, 40, 40);
    image->Picture()->SetBitmap(Quarters());
    QByteArray encoded = TGLabelObjectFiler::EncodeObjects({image});
    // TBitmop is as long as TBitmap, so every stored length stays correct and only the class name
    // is unknown.
    encoded.replace(QByteArray("TBitmap"), QByteArray("TBitmop"));
    const int before = panel->LabelObjects().size();
    // The failed read must not leave a partly built object on the panel.
    EXPECT_THROW(ReadBack(encoded), EReadError);
    EXPECT_EQ(panel->LabelObjects().size(), before);
}

TEST_F(ClipArtTest, DrawsThePictureOverTheWholeObjectMirroredAsAsked)
{
    const struct {
        bool metafile;
        bool flip;
        bool reverse;
        QColor topLeft;
    } cases[] = {
        {false, false, false, Qt::red},  {false, true, false, Qt::blue}, {false, false, true, Qt::green},
        {false, true, true, Qt::yellow}, {true, true, true, Qt::red},
    };
    // The 40 x 40 object at (10, 10) spreads each quarter over 20 x 20 pixels, so (20, 20) shows
    // the top-left one. Flip brings up the bottom row (blue), Reverse the right column (green),
    // and both bring up yellow. The metafile stays red with both set.
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "metafile " << c.metafile << " flip " << c.flip << " reverse " << c.reverse);
        TGImage* image = Image(10, 10, 40, 40);
        if (c.metafile)
            image->Picture()->LoadFromBytes(PlaceableWmf(), QStringLiteral("WMF"));
        else
            image->Picture()->SetBitmap(Quarters());
        image->SetFlip(c.flip);
        image->SetReverse(c.reverse);
        const QImage surface = panel->RenderImage();
        EXPECT_EQ(surface.pixelColor(20, 20), c.topLeft);
        // (10, 10) is the object's own corner, and without a border the picture reaches it; the
        // metafile is not checked there.
        if (!c.metafile) {
            EXPECT_EQ(surface.pixelColor(10, 10), c.topLeft) << "no border";
        }
        delete image;
    }
}

TEST_F(ClipArtTest, WithoutAPictureShowsAFramedWhiteBoxAndABorderFramesThePicture)
{
    TGImage* empty = Image(10, 10, 30, 30);
    TGImage* framed = Image(60, 10, 30, 30);
    framed->Picture()->SetBitmap(Quarters());
    framed->SetBorderStyle(TGImage::bsSingle);
    // Both objects must show black corners: the empty one from its frame, the picture from its
    // single border.
    const QImage surface = panel->RenderImage();
    const QColor black(Qt::black);
    for (const QPoint corner : {QPoint(10, 10), QPoint(39, 39), QPoint(60, 10), QPoint(89, 39)})
        EXPECT_EQ(surface.pixelColor(corner), black) << corner.x() << "," << corner.y();
    EXPECT_EQ(surface.pixelColor(25, 25), QColor(Qt::white));
    // One pixel inside the border the red quarter shows, so the border covers only the outermost
    // pixel.
    EXPECT_EQ(surface.pixelColor(61, 11), QColor(Qt::red));
    EXPECT_EQ(empty->Picture()->Kind(), TPicture::Graphic::None);
}

// x 1 inch, y 0.5 inch, 2 x 1 inch at 96 pixels per inch, printed at label position (0.25, 0.125).
TEST_F(ClipArtTest, PrintsBitmapsAndMetafilesIntoItsInchRectangleAndAOnePixelBorder)
{
    // FlippedBitmap falls through to load the same bitmap; the flip must change neither the call
    // nor its rectangle.
    enum class Kind { Bitmap, FlippedBitmap, Metafile, Icon, None };
    // The object at (96, 48), 192 x 96 pixels, gives 1 + 0.25 = 1.25 and 0.5 + 0.125 = 0.625, then
    // 2 and 1 inch more for the far corner.
    const double x1 = 1.25, y1 = 0.625, x2 = 3.25, y2 = 1.625;
    // An icon prints nothing, and neither does an empty picture.
    const struct {
        Kind kind;
        QStringList calls;
    } cases[] = {
        {Kind::Bitmap, {"PrintBitmapRect"}},
        {Kind::FlippedBitmap, {"PrintBitmapRect"}},
        {Kind::Metafile, {"StretchDrawPicture"}},
        {Kind::Icon, {}},
        {Kind::None, {}},
    };
    for (const auto& c : cases) {
        for (const bool border : {false, true}) {
            SCOPED_TRACE(testing::Message() << int(c.kind) << " border " << border);
            TGImage* image = Image(96, 48, 192, 96);
            switch (c.kind) {
            case Kind::FlippedBitmap: image->SetFlip(true); [[fallthrough]];
            case Kind::Bitmap: image->Picture()->SetBitmap(Quarters()); break;
            case Kind::Metafile: image->Picture()->LoadFromBytes(PlaceableWmf(), QStringLiteral("WMF")); break;
            case Kind::Icon: image->Picture()->LoadFromBytes(Ico(), QStringLiteral("ICO")); break;
            case Kind::None: break;
            }
            if (border)
                image->SetBorderStyle(TGImage::bsSingle);
            RecordingReport report;
            image->PrintObject(report, 0.25, 0.125, {});
            QStringList expected = c.calls;
            // The border is printed after the picture: a black solid pen one wide, a clear white
            // brush, and a rectangle on the same inch rectangle as the bitmap.
            if (border)
                expected << "SetPen"
                         << "SetBrush"
                         << "Rectangle";
            EXPECT_EQ(report.Names(), expected);
            if (!c.calls.isEmpty() && c.calls.first() == QLatin1String("PrintBitmapRect"))
                ExpectArgs(report.calls.first(), {x1, y1, x2, y2});
            if (c.kind == Kind::Metafile)
                ExpectArgs(report.calls.first(), {375, 187, 600, 300});
            if (border) {
                ExpectArgs(report.Named("SetPen").first(),
                           {double(clBlack), double(PenStyle::psSolid), 1, double(PenMode::pmCopy)});
                ExpectArgs(report.Named("SetBrush").first(), {double(clWhite), double(BrushStyle::bsClear), 0});
                ExpectArgs(report.Named("Rectangle").first(), {x1, y1, x2, y2});
            }
            delete image;
        }
    }
}

TEST_F(ClipArtTest, MenuTogglesAndMirroringOnlyForBitmaps)
{
    TGImage* image = Image(0, 0, 40, 40);
    QMenu* menu = image->ObjectMenu();
    const QStringList captions = {"Load Image From Disk", "Border", "Stretch to Fit", "AutoSize", "Flip", "Reverse"};
    for (const QString& caption : captions)
        ASSERT_NE(FindItem(menu, caption), nullptr) << caption.toStdString();
    // Each of the three toggles must add exactly one to changes.
    const int before = changes;
    FindItem(menu, QStringLiteral("Border"))->trigger();
    FindItem(menu, QStringLiteral("Flip"))->trigger();
    FindItem(menu, QStringLiteral("AutoSize"))->trigger();
    EXPECT_EQ(image->BorderStyle(), TGImage::bsSingle);
    EXPECT_TRUE(image->Flip());
    EXPECT_TRUE(image->AutoSize());
    EXPECT_FALSE(image->Stretch());
    EXPECT_EQ(changes - before, 3);
    // Stretch to Fit clears AutoSize, as SetStretch does, and counts as one more change.
    FindItem(menu, QStringLiteral("Stretch to Fit"))->trigger();
    EXPECT_TRUE(image->Stretch());
    EXPECT_FALSE(image->AutoSize());
    EXPECT_EQ(changes - before, 4);

    const struct {
        const char* extension;
        QByteArray bytes;
        bool mirrorable;
    } pictures[] = {{"BMP", Bmp(), true}, {"WMF", PlaceableWmf(), false}, {"ICO", Ico(), false}};
    // Loading another picture keeps the object's settings. UpdateMenuChecks then enables Flip and
    // Reverse only for the BMP, while their check marks stay.
    for (const auto& p : pictures) {
        image->Picture()->LoadFromBytes(p.bytes, QString::fromLatin1(p.extension));
        image->UpdateMenuChecks();
        EXPECT_EQ(FindItem(menu, QStringLiteral("Flip"))->isEnabled(), p.mirrorable) << p.extension;
        EXPECT_EQ(FindItem(menu, QStringLiteral("Reverse"))->isEnabled(), p.mirrorable) << p.extension;
        EXPECT_TRUE(FindItem(menu, QStringLiteral("Flip"))->isChecked());
        EXPECT_TRUE(FindItem(menu, QStringLiteral("Border"))->isChecked());
    }
}

// "Picture per Record..." asks for the file name with its placeholder; the object stores it
// after its other settings and shows it over its own picture, which stands in as the sample.
TEST_F(ClipArtTest, APicturePerRecordIsAskedForFromTheMenuStoredAndShownByItsName)
{
    RecordingPrompts prompts;
    TGImage* image = Image(10, 10, 80, 60);
    image->Picture()->LoadFromBytes(Bmp(), QStringLiteral("BMP"));
    // The spaces around the answer are trimmed from the stored name.
    prompts.textAnswer = QStringLiteral(" {{Photo}} ");
    const int before = changes;
    FindItem(image->ObjectMenu(), QStringLiteral("Picture per Record..."))->trigger();
    EXPECT_EQ(prompts.textQuestions, QStringList{QStringLiteral("Picture per Record|")});
    EXPECT_EQ(image->PictureFile(), QStringLiteral("{{Photo}}"));
    EXPECT_EQ(changes - before, 1);
    // MergeTexts reports the stored name for this object.
    EXPECT_EQ(image->MergeTexts(), QStringList{QStringLiteral("{{Photo}}")});
    EXPECT_EQ(StoredNames(image).last(), QStringLiteral("PictureFile"));

    const QImage screen = panel->RenderImage();
    EXPECT_EQ(screen.pixelColor(12, 12), QColor(Qt::yellow)) << "the name's tag";
    EXPECT_NE(screen.pixelColor(80, 60), QColor(Qt::white)) << "the object's own picture as the sample";

    const QList<TGGraphicControl*> read = ReadBack(TGLabelObjectFiler::EncodeObjects({image}));
    ASSERT_EQ(read.size(), 1);
    EXPECT_EQ(qobject_cast<TGImage*>(read.first())->PictureFile(), QStringLiteral("{{Photo}}"));

    // With no answer set the prompt counts as cancelled, and the earlier name must stay.
    prompts.textAnswer.reset();
    FindItem(image->ObjectMenu(), QStringLiteral("Picture per Record..."))->trigger();
    EXPECT_EQ(image->PictureFile(), QStringLiteral("{{Photo}}")) << "cancelled";
}

// The tool opens the browser; an icon chosen there arrives as a bitmap, so that it prints.
TEST_F(ClipArtTest, TheToolOpensTheBrowserAndAnIconArrivesAsABitmap)
{
    WriteFile(QStringLiteral("logo.ico"), Ico());
    WriteFile(QStringLiteral("notes.txt"), "text");
    QStringList listed;
    // Runs when the browser opens modally: it lists the folder, picks the icon, ticks AutoSize and
    // confirms.
    AnswerModal<TGImageBrowser>([&](TGImageBrowser* browser) {
        browser->SetDirectory(folder.path());
        for (int i = 0; i < browser->FileListBox()->count(); ++i)
            listed << browser->FileListBox()->item(i)->text();
        browser->SelectFile(QStringLiteral("logo.ico"));
        browser->SetAutoSizeChecked(true);
        browser->OkButton()->click();
    });
    panel->SetPanelState(TGTessalyPanel32::psImage);
    // Creating the tool object while the panel is in image state opens the browser.
    panel->CreateToolObject(TRect{10, 10, 60, 60});
    auto* image = qobject_cast<TGImage*>(panel->LabelObjects().last());
    ASSERT_NE(image, nullptr);
    // The text file is left out of the browser's list.
    EXPECT_EQ(listed, QStringList{"logo.ico"});
    EXPECT_EQ(image->Picture()->Kind(), TPicture::Graphic::Bitmap);
    EXPECT_TRUE(image->AutoSize());
    EXPECT_FALSE(image->Stretch());
    // AutoSize gives the object the picture's own size, 32 x 32.
    EXPECT_EQ(image->BoundsRect().size(), QSize(32, 32));
    RecordingReport report;
    image->PrintObject(report, 0, 0, {});
    // The icon was turned into a bitmap, so it prints, where an icon kept as an icon records no
    // print call.
    EXPECT_EQ(report.Names(), QStringList{"PrintBitmapRect"});
}

TEST_F(ClipArtTest, TheBrowserReportsAPictureItCannotReadAndKeepsItsOptionsOpposite)
{
    RecordingPrompts prompts;
    // Each broken file is a good one cut short: the PCX to 60 bytes, the BMP to 40, the EMF by 20
    // bytes.
    WriteFile(QStringLiteral("good.pcx"), Pcx());
    WriteFile(QStringLiteral("broken.pcx"), Pcx().left(60));
    WriteFile(QStringLiteral("broken.BMP"), Bmp().left(40));
    WriteFile(QStringLiteral("broken.emf"), Emf().left(Emf().size() - 20));
    TGImageBrowser browser;
    browser.SetDirectory(folder.path());
    browser.SelectFile(QStringLiteral("good.pcx"));
    EXPECT_EQ(browser.PreviewPicture()->Width(), 4);
    EXPECT_TRUE(prompts.errors.isEmpty());
    for (const char* broken : {"broken.pcx", "broken.BMP", "broken.emf"}) {
        browser.SelectFile(QString::fromLatin1(broken));
        EXPECT_TRUE(browser.PreviewPicture()->IsEmpty()) << broken;
        // errors is cleared on each pass, so value(0) is the message for this file alone.
        EXPECT_EQ(prompts.errors.value(0), QStringLiteral("Error loading file!")) << broken;
        prompts.errors.clear();
    }
    // In the browser, too, AutoSize and Stretch exclude each other: ticking one unticks the other.
    browser.SetStretchChecked(true);
    browser.SetAutoSizeChecked(true);
    EXPECT_FALSE(browser.StretchChecked());
    browser.SetStretchChecked(true);
    EXPECT_FALSE(browser.AutoSizeChecked());
    EXPECT_EQ(browser.windowTitle(), QStringLiteral("Load Image File "));
}

// Enhanced metafiles and Windows metafiles without a placeable header, as clip-art collections
// hold them: chosen in the browser, shown and printed where the object is, and saved in a label
// file that opens with the same picture.
TEST_F(ClipArtTest, MetafilesOfEitherKindLoadShowPrintAndRoundTripThroughALabelFile)
{
    const struct {
        const char* name;
        QByteArray bytes;
        QColor left;
        QColor right;
    } cases[] = {
        {"chart.EMF", Emf(), Qt::red, Qt::blue},
        {"plain.wmf", NonPlaceableWmf(), Qt::red, Qt::red},
    };
    // Each channel may differ by up to 31.
    const auto near = [](QColor actual, QColor expected) {
        return std::abs(actual.red() - expected.red()) < 32 && std::abs(actual.green() - expected.green()) < 32
            && std::abs(actual.blue() - expected.blue()) < 32;
    };
    // The object spans x 10 to 110 and y 20 to 70. left and right are the middles of its two
    // halves at mid height, and outside lies beyond it and must stay white.
    const QPoint left(35, 45), right(85, 45), outside(5, 5);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WriteFile(QString::fromLatin1(c.name), c.bytes);
        QStringList listed;
        AnswerModal<TGImageBrowser>([&](TGImageBrowser* browser) {
            browser->SetDirectory(folder.path());
            for (int i = 0; i < browser->FileListBox()->count(); ++i)
                listed << browser->FileListBox()->item(i)->text();
            browser->SelectFile(QString::fromLatin1(c.name));
            browser->OkButton()->click();
        });
        panel->SetPanelState(TGTessalyPanel32::psImage);
        panel->CreateToolObject(TRect{10, 20, 110, 70});
        auto* image = qobject_cast<TGImage*>(panel->LabelObjects().last());
        ASSERT_NE(image, nullptr);
        EXPECT_TRUE(listed.contains(QString::fromLatin1(c.name)));
        ASSERT_EQ(image->Picture()->Kind(), TPicture::Graphic::Metafile);

        const QImage shown = panel->RenderImage();
        const QImage printed = PrintedSheet(*panel);
        for (const QImage& surface : {shown, printed}) {
            EXPECT_TRUE(near(surface.pixelColor(left), c.left)) << surface.pixelColor(left).name().toStdString();
            EXPECT_TRUE(near(surface.pixelColor(right), c.right)) << surface.pixelColor(right).name().toStdString();
            EXPECT_EQ(surface.pixelColor(outside), QColor(Qt::white));
        }

        const QString fileName = folder.filePath(QStringLiteral("design.QZ"));
        TGLabelObjectFiler().WriteLabelFile(panel.get(), fileName, DefaultLayout());
        QObject readOwner;
        TGTessalyPanel32 reopened(&readOwner, nullptr);
        // Given the original panel's size, so that its rendering can be compared pixel for pixel
        // with the first one.
        reopened.resize(panel->size());
        TLabelLayout layout;
        TGLabelObjectFiler().ReadLabelFile(&readOwner, &reopened, layout, fileName);
        ASSERT_EQ(reopened.LabelObjects().size(), 1);
        const TPicture* read = qobject_cast<TGImage*>(reopened.LabelObjects().first())->Picture();
        // Both the stored file bytes and the decoded image must come back from the label file
        // unchanged.
        EXPECT_EQ(read->FileBytes(), image->Picture()->FileBytes());
        EXPECT_EQ(read->Image(), image->Picture()->Image());
        const QImage reshown = reopened.RenderImage();
        for (const QPoint point : {left, right, outside})
            EXPECT_EQ(reshown.pixel(point), shown.pixel(point)) << point.x() << "," << point.y();
        delete image;
    }
}
