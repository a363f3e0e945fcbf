/*
 * Reads picture files (BMP, ICO, Windows and enhanced metafiles) into a TPicture, which keeps each
 * graphic's file bytes, its decoded pixels and its size in screen pixels together and writes them
 * back as "Picture.Data". LoadFromBytes picks a decoder by extension; each decoder checks the
 * input against PictureLimits and throws EInvalidGraphic, and only a successful decode reaches
 * Set, which replaces all four fields at once and then calls OnChange. A Windows metafile without
 * a placeable header gets one built from its own records, so every kept metafile can be sized and
 * rendered the same way. SetStreamData cuts the class name and length fields off the stored data
 * and turns decoder errors into EReadError.
 */
#include "objects/graphic/Picture.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImageReader>
#include <QPainter>
#include <QtEndian>
#include <algorithm>
#include <cmath>
#include <optional>

#include "objects/graphic/BmpFile.h"
#include "platform/Arith.h"
#include "platform/EnhancedMetafiles.h"
#include "platform/FileRead.h"
#include "platform/Screen.h"
#include "platform/ValueStream.h"

using namespace platform;

namespace pictures {

namespace {

constexpr quint32 PlaceableKey = 0x9AC6CDD7u;

QByteArray PlaceableSignature() { return QByteArray::fromHex("d7cdc69a"); }
constexpr int PlaceableHeaderSize = 22;
constexpr int MetaHeaderSize = 18;

// Reads an unaligned little-endian value; the caller must already have checked that `offset` plus
// the value's size lies inside `bytes`.
quint16 Word(const QByteArray& bytes, qsizetype offset)
{
    return qFromLittleEndian<quint16>(bytes.constData() + offset);
}

quint32 DoubleWord(const QByteArray& bytes, qsizetype offset)
{
    return qFromLittleEndian<quint32>(bytes.constData() + offset);
}

// Every decoder error goes through here, so callers see only EInvalidGraphic.
[[noreturn]] void Invalid(const QString& message) { throw EInvalidGraphic(message); }

void CheckFits(QSize size)
{
    if (!PictureLimits::Fits(size.width(), size.height()))
        Invalid(QStringLiteral("The picture is too large (%1 x %2)").arg(size.width()).arg(size.height()));
}

// Visits the records of a Windows metafile whose 18-byte header starts at `start`: each must lie
// inside the file, and they must run up to the end record. `visit` gets each record's function
// number and offset.
template<typename Visitor>
void WalkMetafileRecords(const QByteArray& bytes, qsizetype start, Visitor visit)
{
    // The header's first word must be 1 or 2, and its second word must be 9, the header's own
    // length in 16-bit words.
    if (bytes.size() < start + MetaHeaderSize)
        Invalid(QStringLiteral("The metafile is truncated"));
    const quint16 type = Word(bytes, start);
    if ((type != 1 && type != 2) || Word(bytes, start + 2) != 9)
        Invalid(QStringLiteral("The metafile header is damaged"));
    qsizetype offset = start + MetaHeaderSize;
    while (true) {
        // Each record starts with a 32-bit size in 16-bit words and then a 16-bit function number,
        // so 6 bytes must remain.
        if (offset + 6 > bytes.size())
            Invalid(QStringLiteral("The metafile is truncated"));
        const quint64 words = DoubleWord(bytes, offset);
        // A size below 3 words could not hold those fields, and a size past the end would run
        // outside the file. For example, a record of 5 words takes 10 bytes and moves `offset` on
        // by 10.
        if (words < 3 || words * 2 > quint64(bytes.size() - offset))
            Invalid(QStringLiteral("The metafile has a damaged record"));
        const quint16 function = Word(bytes, offset + 4);
        // Function 0 is the end record; it is not passed to `visit`, and a file that ends without
        // it is rejected as truncated.
        if (function == 0)
            return;
        visit(function, offset, qsizetype(words * 2));
        offset += qsizetype(words * 2);
    }
}

// Metafile units per inch of a mapping mode; the device units of MM_TEXT, and the free units of
// the two scalable modes, are taken as pixels of a 96 dpi screen.
int UnitsPerInch(int mapMode)
{
    switch (mapMode) {
    case 2: return 254;  // MM_LOMETRIC
    case 3: return 2540; // MM_HIMETRIC
    case 4: return 100;  // MM_LOENGLISH
    case 5: return 1000; // MM_HIENGLISH
    case 6: return 1440; // MM_TWIPS
    // Mapping mode 1, and any value not listed, counts as 96 units per inch.
    default: return 96;
    }
}

// The largest side in screen pixels a metafile without a size of its own arrives with; one
// drawn in larger units is taken at a coarser scale, so that it stays a usable clip-art size.
constexpr int MaxUnplacedSide = 2048;

// What a metafile without a placeable header says of its own extent.
struct TRecordedWindow {
    QRect Window;
    int UnitsPerInch;
};

// The window of the first SetWindowOrg and SetWindowExt records, in the units of the first
// SetMapMode record; without a window extent, two inches square.
TRecordedWindow WindowOfRecords(const QByteArray& bytes)
{
    constexpr quint16 SetMapMode = 0x0103;
    constexpr quint16 SetWindowOrg = 0x020B;
    constexpr quint16 SetWindowExt = 0x020C;
    std::optional<int> mapMode;
    std::optional<QPoint> origin;
    std::optional<QSize> extent;
    WalkMetafileRecords(bytes, 0, [&](quint16 function, qsizetype offset, qsizetype size) {
        // Only the first SetMapMode counts; its mode is the first parameter word, at offset 6,
        // which a record of at least 8 bytes holds.
        if (function == SetMapMode && size >= 8 && !mapMode)
            mapMode = Word(bytes, offset + 6);
        if (size < 10)
            return;
        // Coordinates come y first.
        const int y = qint16(Word(bytes, offset + 6));
        const int x = qint16(Word(bytes, offset + 8));
        if (function == SetWindowOrg && !origin)
            origin = QPoint(x, y);
        else if (function == SetWindowExt && !extent && x != 0 && y != 0)
            extent = QSize(x, y);
    });
    // With no SetMapMode record this is mode 1, so 96 units per inch, and the default window
    // becomes 192 x 192 units.
    const int unitsPerInch = UnitsPerInch(mapMode.value_or(1));
    const QSize size = extent.value_or(QSize(2 * unitsPerInch, 2 * unitsPerInch));
    // A negative extent turns the axis; the window still covers the same units.
    return {QRect(origin.value_or(QPoint(0, 0)), size).normalized(), unitsPerInch};
}

} // namespace

QByteArray WithPlaceableHeader(const QByteArray& windowsMetafile)
{
    // Keeps the file within MaxFileBytes once the 22-byte header is put in front.
    if (windowsMetafile.size() > PictureLimits::MaxFileBytes - PlaceableHeaderSize)
        Invalid(QStringLiteral("The picture is too large"));
    const TRecordedWindow recorded = WindowOfRecords(windowsMetafile);
    const QRect window = recorded.Window;
    const int largest = std::max(window.width(), window.height());
    // Rounds up so that the largest side, at `inch` units per inch, is at most 2048 pixels at 96
    // dpi. For example, a 10000 x 5000 window in 96-unit mode gives (960000 + 2047) / 2048 = 469
    // units per inch, so the long side comes to 10000 * 96 / 469, about 2047 pixels.
    const int inch = std::max(recorded.UnitsPerInch, (largest * 96 + MaxUnplacedSide - 1) / MaxUnplacedSide);
    const auto fitsWord = [](int value) { return value >= -32768 && value <= 32767; };
    // The bounding box is written as 16-bit words and read back as signed words by
    // PlaceableMetafileSize, so each edge must fit that range.
    if (!fitsWord(window.left()) || !fitsWord(window.top()) || !fitsWord(window.left() + window.width())
        || !fitsWord(window.top() + window.height()))
        Invalid(QStringLiteral("The metafile's window is out of range"));
    QByteArray header(PlaceableHeaderSize, '\0');
    char* data = header.data();
    // Word 2 and words 8 and 9 stay zero; words 3 to 6 take the bounding box and word 7 the units
    // per inch.
    qToLittleEndian(PlaceableKey, data);
    const auto word = [&](int index, int value) { qToLittleEndian(quint16(value), data + index * 2); };
    word(3, window.left());
    word(4, window.top());
    word(5, window.left() + window.width());
    word(6, window.top() + window.height());
    word(7, inch);
    quint16 checksum = 0;
    // The checksum is the XOR of the first ten words, as PlaceableMetafileSize checks it.
    for (int i = 0; i < 10; ++i)
        checksum ^= Word(header, i * 2);
    word(10, checksum);
    return header + windowsMetafile;
}

QImage ReadWithToolkit(const QByteArray& bytes, const char* format)
{
    if (bytes.isEmpty())
        Invalid(QStringLiteral("The picture is empty"));
    if (bytes.size() > PictureLimits::MaxFileBytes)
        Invalid(QStringLiteral("The picture is too large"));
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    // With auto-detection off, bytes of another format fail here and are not decoded as that other
    // format.
    QImageReader reader(&buffer, format);
    reader.setAutoDetectImageFormat(false);
    // The toolkit's limit is in megabytes; it allows four bytes for each of
    // PictureLimits::MaxPixels.
    reader.setAllocationLimit(int(PictureLimits::MaxPixels * 4 / (1024 * 1024)));
    if (!reader.canRead())
        Invalid(QStringLiteral("Not a %1 picture").arg(QString::fromLatin1(format).toUpper()));
    const QSize announced = reader.size();
    // Checking the size the header announces rejects a huge picture before any pixels are
    // allocated; the decoded size is checked again in case the announced one was absent.
    if (announced.isValid())
        CheckFits(announced);
    const QImage image = reader.read();
    if (image.isNull())
        Invalid(reader.errorString());
    CheckFits(image.size());
    return image;
}

QImage ReadBmpFile(const QByteArray& bytes)
{
    const bmpfile::TBmpLayout layout = bmpfile::CheckedLayout(bytes);
    // Run-length layouts use this program's own decoder; all other layouts go to the toolkit's BMP
    // reader.
    if (layout.RunLength())
        return bmpfile::DecodeRunLength(bytes, layout);
    return ReadWithToolkit(bytes, "bmp");
}

QByteArray ReadPictureFile(const QString& fileName)
{
    platform::WholeFile file = platform::ReadWholeFile(fileName, PictureLimits::MaxFileBytes);
    // TooLarge is checked before Ok so that an oversized file gets its own message.
    if (file.Result == platform::WholeFile::Outcome::TooLarge)
        Invalid(QStringLiteral("The file \"%1\" is too large for a picture").arg(fileName));
    if (!file.Ok())
        Invalid(file.Error);
    return std::move(file.Bytes);
}

QImage ReadIconFile(const QByteArray& bytes)
{
    // An icon file needs a 6-byte header and at least one 16-byte directory entry; the first word
    // must be 0, the second 1, and the image count nonzero.
    if (bytes.size() < 6 + 16 || Word(bytes, 0) != 0 || Word(bytes, 2) != 1 || Word(bytes, 4) == 0)
        Invalid(QStringLiteral("Not an icon file"));
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "ico");
    reader.setAutoDetectImageFormat(false);
    // Each image of an icon file is at most 256 x 256.
    reader.setAllocationLimit(16);
    int chosen = 0;
    // Looks at no more than 256 entries and takes the first 32 x 32 image; if none is found,
    // `chosen` stays 0 and the first image is read.
    for (int i = 0; i < std::min(reader.imageCount(), 256); ++i)
        if (reader.jumpToImage(i) && reader.size() == QSize(32, 32)) {
            chosen = i;
            break;
        }
    reader.jumpToImage(chosen);
    const QImage image = reader.read();
    if (image.isNull())
        Invalid(QStringLiteral("The icon is damaged: %1").arg(reader.errorString()));
    CheckFits(image.size());
    return image;
}

QSize PlaceableMetafileSize(const QByteArray& bytes)
{
    // The first four bytes must equal PlaceableKey read little-endian, and the file must hold the
    // 22-byte placeable header plus the 18-byte metafile header.
    if (bytes.size() < PlaceableHeaderSize + MetaHeaderSize || DoubleWord(bytes, 0) != PlaceableKey)
        Invalid(QStringLiteral("Not a placeable Windows metafile"));
    if (bytes.size() > PictureLimits::MaxFileBytes)
        Invalid(QStringLiteral("The picture is too large"));
    quint16 checksum = 0;
    for (int i = 0; i < 10; ++i)
        checksum ^= Word(bytes, i * 2);
    if (checksum != Word(bytes, 20))
        Invalid(QStringLiteral("The metafile header is damaged"));
    const int left = qint16(Word(bytes, 6));
    const int top = qint16(Word(bytes, 8));
    const int right = qint16(Word(bytes, 10));
    const int bottom = qint16(Word(bytes, 12));
    const int inch = Word(bytes, 14);
    // The box edges are signed words, so the checks use qint16; a box that is empty or inverted is
    // rejected.
    if (inch == 0 || right <= left || bottom <= top)
        Invalid(QStringLiteral("The metafile has no size"));
    // Walks every record only to check the structure, which throws on a damaged file; nothing is
    // collected.
    WalkMetafileRecords(bytes, PlaceableHeaderSize, [](quint16, qsizetype, qsizetype) {});
    // The size goes through hundredths of a millimetre, as the metafile's own measure.
    const int ppi = Screen::PixelsPerInch();
    // For example, a box 1440 units wide at 1440 units per inch becomes 2540 hundredths of a
    // millimetre, and at 96 ppi becomes 96 pixels.
    const QSize size(MulDiv(MulDiv(right - left, 2540, inch), ppi, 2540),
                     MulDiv(MulDiv(bottom - top, 2540, inch), ppi, 2540));
    CheckFits(size);
    return size;
}

QSize EnhancedMetafileSize(const QByteArray& bytes)
{
    // The frame is in hundredths of a millimetre: 5080 wide comes to 192 pixels at 96 ppi.
    const QSize frame = EnhancedMetafileFrame(bytes);
    const int ppi = Screen::PixelsPerInch();
    const QSize size(MulDiv(frame.width(), ppi, 2540), MulDiv(frame.height(), ppi, 2540));
    CheckFits(size);
    return size;
}

QByteArray MetafileFileBytes(const QByteArray& bytes)
{
    // A file already carrying the placeable signature, or an enhanced metafile, is kept byte for
    // byte, so it is written back unchanged.
    if (bytes.startsWith(PlaceableSignature()) || LooksLikeEnhancedMetafile(bytes))
        return bytes;
    return WithPlaceableHeader(bytes);
}

QSize MetafileSize(const QByteArray& fileBytes)
{
    return LooksLikeEnhancedMetafile(fileBytes) ? EnhancedMetafileSize(fileBytes) : PlaceableMetafileSize(fileBytes);
}

QImage RenderMetafile(const QByteArray& fileBytes, QSize screenSize)
{
    // Three times the screen's resolution prints sharply; a big metafile gets less.
    const double pixels = double(screenSize.width()) * screenSize.height();
    // The rendered image holds at most a quarter of MaxPixels. For example, a 200 x 100 metafile
    // is well below that and renders at the full factor 3, so 600 x 300.
    const double scale = std::min(3.0, std::sqrt(double(PictureLimits::MaxPixels) / 4 / pixels));
    if (LooksLikeEnhancedMetafile(fileBytes))
        return RenderEnhancedMetafile(
            fileBytes,
            QSize(std::max(1, int(screenSize.width() * scale)), std::max(1, int(screenSize.height() * scale))));
    // A Windows metafile is rendered at a resolution in dots per inch, not at a pixel size; it is
    // at least 1.
    return MagickDecode(fileBytes, "WMF", std::max(1.0, std::floor(Screen::PixelsPerInch() * scale)));
}

QImage OnWhite(const QImage& image)
{
    // Without alpha there is nothing to flatten; a picture already in RGB32 is returned as is.
    if (!image.hasAlphaChannel())
        return image.format() == QImage::Format_RGB32 ? image : image.convertToFormat(QImage::Format_RGB32);
    QImage result(image.size(), QImage::Format_RGB32);
    result.fill(Qt::white);
    QPainter painter(&result);
    painter.drawImage(0, 0, image);
    return result;
}

} // namespace pictures

using namespace pictures;

namespace {

// A length byte followed by the text, the form the class names take in "Picture.Data"; it is
// called only with short literals.
QByteArray ShortString(const char* text)
{
    const QByteArray bytes(text);
    return char(bytes.size()) + bytes;
}

QByteArray LittleEndian32(quint32 value)
{
    QByteArray bytes(4, '\0');
    qToLittleEndian(value, bytes.data());
    return bytes;
}

} // namespace

TPicture::TPicture(QObject* parent)
    : QObject(parent)
{
}

// Without a metafile the result is an empty drawing. Otherwise it draws the finer-resolution
// raster stretched to the screen-pixel size, so a report can scale it again.
QPicture TPicture::MetafileDrawing() const
{
    QPicture drawing;
    if (kind_ != Graphic::Metafile)
        return drawing;
    QPainter painter(&drawing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QRect(QPoint(0, 0), size_), image_);
    painter.end();
    return drawing;
}

// All four fields are replaced together, so kind, bytes, pixels and size always belong to one
// graphic; OnChange runs after the last assignment.
void TPicture::Set(Graphic kind, const QByteArray& bytes, const QImage& image, QSize size)
{
    kind_ = kind;
    bytes_ = bytes;
    image_ = image;
    size_ = size;
    if (OnChange)
        OnChange();
}

void TPicture::Assign(const TPicture& other)
{
    // Copying from itself would be a no-op, so it is skipped and OnChange does not fire.
    if (&other != this)
        Set(other.kind_, other.bytes_, other.image_, other.size_);
}

QVariant TPicture::SharedContent() const
{
    // The order kind, bytes, image, size must match the indices RestoreSharedContent reads.
    return QVariantList{static_cast<int>(kind_), bytes_, QVariant::fromValue(image_), size_};
}

void TPicture::RestoreSharedContent(const QVariant& content)
{
    const QVariantList parts = content.toList();
    // A missing element gives its default value, so a short list yields an empty kind, no bytes
    // and a null image.
    Set(static_cast<Graphic>(parts.value(0).toInt()), parts.value(1).toByteArray(), parts.value(2).value<QImage>(),
        parts.value(3).toSize());
}

void TPicture::Clear() { Set(Graphic::None, {}, {}, {}); }

void TPicture::SetBitmap(const QImage& image)
{
    if (image.isNull()) {
        Clear();
        return;
    }
    // One decoded copy: the pixels on white are both what is shown and what is stored.
    const QImage pixels = OnWhite(image);
    // The stored bytes are a 24-bit BMP of the flattened pixels, so a later SetStreamData or
    // LoadFromBytes decodes the same picture.
    Set(Graphic::Bitmap, bmpfile::Encode24(pixels), pixels, pixels.size());
}

void TPicture::LoadFromFile(const QString& fileName)
{
    LoadFromBytes(ReadPictureFile(fileName), QFileInfo(fileName).suffix());
}

void TPicture::LoadFromBytes(const QByteArray& bytes, const QString& extension)
{
    const QString upper = extension.toUpper();
    // Extensions are compared upper-case, so "bmp" and "BMP" match; WMF and EMF take the same
    // path, and the bytes decide the kind.
    if (upper == QLatin1String("BMP")) {
        const QImage image = ReadBmpFile(bytes);
        Set(Graphic::Bitmap, bytes, image, image.size());
    } else if (upper == QLatin1String("ICO")) {
        const QImage image = ReadIconFile(bytes);
        Set(Graphic::Icon, bytes, image, image.size());
    } else if (upper == QLatin1String("WMF") || upper == QLatin1String("EMF")) {
        const QByteArray fileBytes = MetafileFileBytes(bytes);
        const QSize size = MetafileSize(fileBytes);
        // `size` is in screen pixels, while the stored image is rendered larger for printing.
        Set(Graphic::Metafile, fileBytes, RenderMetafile(fileBytes, size), size);
    } else {
        throw EInvalidGraphic(QStringLiteral("Unknown picture file extension (.%1)").arg(extension));
    }
}

QByteArray TPicture::StreamData() const
{
    switch (kind_) {
    case Graphic::None: return {};
    // A bitmap's length field counts only the BMP bytes; a metafile's counts its own 4 bytes too;
    // an icon has no length field.
    case Graphic::Bitmap: return ShortString("TBitmap") + LittleEndian32(quint32(bytes_.size())) + bytes_;
    case Graphic::Metafile: return ShortString("TMetafile") + LittleEndian32(quint32(bytes_.size() + 4)) + bytes_;
    case Graphic::Icon: return ShortString("TIcon") + bytes_;
    }
    return {};
}

// The graphic's bytes are cut out of `data` in place, so that a large picture is not copied on
// its way from the label file to the picture.
void TPicture::SetStreamData(QByteArray data)
{
    const auto damaged = [](const QString& why) { throw EReadError(QStringLiteral("Picture.Data: %1").arg(why)); };
    if (data.isEmpty())
        damaged(QStringLiteral("no class name"));
    const int nameLength = quint8(data.at(0));
    // A name longer than 63 bytes, or one running past the data, is rejected before anything is
    // cut.
    if (nameLength > 63 || 1 + nameLength > data.size())
        damaged(QStringLiteral("damaged class name"));
    const QByteArray className = data.mid(1, nameLength);
    data.remove(0, 1 + nameLength);
    // The graphic's own length field, checked against what is there.
    const auto counted = [&](quint32 extra) {
        if (data.size() < 4)
            damaged(QStringLiteral("truncated"));
        const quint64 length = DoubleWord(data, 0);
        // `extra` is how many bytes the length counts beyond the graphic. For example, a TMetafile
        // length of 1004 keeps 1000 bytes, and anything after them is dropped by the truncate.
        if (length < extra || length - extra > quint64(data.size() - 4))
            damaged(QStringLiteral("the length does not match the data"));
        data.remove(0, 4);
        data.truncate(qsizetype(length - extra));
    };
    try {
        if (className.isEmpty()) {
            Clear();
        } else if (className == "TBitmap") {
            counted(0);
            // A TBitmap with zero bytes clears the picture instead of failing in the BMP decoder.
            if (data.isEmpty())
                Clear();
            else
                LoadFromBytes(data, QStringLiteral("BMP"));
        } else if (className == "TMetafile") {
            counted(4);
            if (!data.startsWith(PlaceableSignature()) && !LooksLikeEnhancedMetafile(data))
                damaged(QStringLiteral("neither a placeable Windows metafile nor an enhanced metafile"));
            LoadFromBytes(data, QStringLiteral("WMF"));
        } else if (className == "TIcon") {
            // An icon has no length field, so all remaining data is handed to the icon decoder.
            LoadFromBytes(data, QStringLiteral("ICO"));
        } else {
            damaged(QStringLiteral("unknown graphic class %1").arg(QString::fromLatin1(className)));
        }
    } catch (const EInvalidGraphic& error) {
        // Decoder errors become EReadError; since Set runs only after a successful decode, the
        // picture keeps its previous content.
        damaged(error.Message());
    }
}
