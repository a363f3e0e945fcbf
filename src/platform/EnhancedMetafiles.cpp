#include "platform/EnhancedMetafiles.h"

#include <QBuffer>
#include <QImageReader>
#include <QPainter>
#include <QSvgRenderer>
#include <QXmlStreamReader>
#include <QtEndian>
#include <array>
#include <cstdlib>
#include <dlfcn.h>
#include <emf2svg.h>
#include <memory>

#include "platform/MagickPictures.h"

namespace platform {

namespace {

constexpr quint32 HeaderRecord = 1;
constexpr quint32 EndOfFileRecord = 14;
constexpr quint32 LastRecordType = 122;
constexpr quint32 Signature = 0x464D4520; // " EMF"
constexpr qsizetype HeaderSize = 88;
constexpr qsizetype DescriptionLengthOffset = 60;
constexpr qsizetype DescriptionOffset = 64;

// What the library turns into SVG text grows with the records other than bitmap pixels; these
// bound the document it writes and the time Qt SVG takes to draw it.
constexpr qsizetype MaxDrawingBytes = 4 * 1024 * 1024;
constexpr qsizetype MaxRecords = 200000;
// The library refuses larger bitmaps; refusing them here says why.
constexpr qint64 MaxBitmapSide = 4096;

// Records that carry a bitmap: the type and the offset of its four fields (offset and size of
// the bitmap header, offset and size of the pixels), one entry per bitmap of the record.
struct BitmapFields {
    quint32 Type;
    qsizetype Fields;
};
constexpr std::array<BitmapFields, 13> BitmapRecords{{
    {76, 84},  // BITBLT
    {77, 84},  // STRETCHBLT
    {78, 84},  // MASKBLT, source
    {78, 112}, // MASKBLT, mask
    {79, 96},  // PLGBLT, source
    {79, 124}, // PLGBLT, mask
    {80, 48},  // SETDIBITSTODEVICE
    {81, 48},  // STRETCHDIBITS
    {93, 16},  // CREATEMONOBRUSH
    {94, 16},  // CREATEDIBPATTERNBRUSHPT
    {95, 12},  // EXTCREATEPEN
    {114, 84}, // ALPHABLEND
    {116, 84}, // TRANSPARENTBLT
}};

enum Compression : quint32 { Rgb = 0, Rle8 = 1, Rle4 = 2, BitFields = 3, Jpeg = 4, Png = 5 };

constexpr quint32 ExtTextOutA = 83;
constexpr quint32 ExtTextOutW = 84;
constexpr quint32 GlyphIndexOption = 0x10;
constexpr qsizetype TextCountOffset = 44;
constexpr qsizetype TextOptionsOffset = 52;

// libemf2svg and the libUEMF it is built on are loaded privately: libUEMF exports a "wmf_free"
// of its own, which in the program's global symbol scope would replace libwmf's when ImageMagick
// reads a Windows metafile, and crash it.
struct MetafileLibraries {
    decltype(&emf2svg) Convert = nullptr;
    int (*RecordSafe)(const char* record) = nullptr;
};

// AddressSanitizer refuses libraries opened with RTLD_DEEPBIND; a private scope alone keeps
// libUEMF's symbols away from libwmf there.
#if defined(__SANITIZE_ADDRESS__)
#define TESSALY_ADDRESS_SANITIZER
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TESSALY_ADDRESS_SANITIZER
#endif
#endif

void* OpenPrivately(const char* soname)
{
#ifdef TESSALY_ADDRESS_SANITIZER
    return dlopen(soname, RTLD_NOW | RTLD_LOCAL);
#else
    return dlopen(soname, RTLD_NOW | RTLD_LOCAL | RTLD_DEEPBIND);
#endif
}

const MetafileLibraries& Libraries()
{
    static const MetafileLibraries libraries = [] {
        MetafileLibraries found;
        void* converter = OpenPrivately("libemf2svg.so.1");
        void* records = OpenPrivately("libuemf.so.0");
        if (converter && records) {
            found.Convert = reinterpret_cast<decltype(&emf2svg)>(dlsym(converter, "emf2svg"));
            found.RecordSafe = reinterpret_cast<int (*)(const char*)>(dlsym(records, "U_emf_record_safe"));
        }
        return found;
    }();
    if (!libraries.Convert || !libraries.RecordSafe)
        throw EInvalidGraphic(QStringLiteral("The enhanced metafile library (libemf2svg) is not installed"));
    return libraries;
}

quint32 DoubleWord(const QByteArray& bytes, qsizetype offset)
{
    return qFromLittleEndian<quint32>(bytes.constData() + offset);
}

qint32 Signed(const QByteArray& bytes, qsizetype offset) { return qint32(DoubleWord(bytes, offset)); }

[[noreturn]] void Invalid(const QString& message) { throw EInvalidGraphic(message); }

void CheckFitsLimits(qint64 width, qint64 height)
{
    if (!PictureLimits::Fits(width, height))
        Invalid(QStringLiteral("The metafile holds a picture too large (%1 x %2)").arg(width).arg(height));
}

// The size of a JPEG or PNG picture from its own header.
QSize EmbeddedPictureSize(const QByteArray& bytes, const char* format)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, format);
    reader.setAutoDetectImageFormat(false);
    const QSize size = reader.canRead() ? reader.size() : QSize();
    if (!size.isValid())
        Invalid(QStringLiteral("The metafile holds a damaged %1 picture").arg(QString::fromLatin1(format).toUpper()));
    return size;
}

// Counts every picture's pixels against one budget for the whole metafile.
class PixelBudget {
public:
    void Spend(qint64 width, qint64 height)
    {
        CheckFitsLimits(width, height);
        spent_ += width * height;
        if (spent_ > PictureLimits::MaxPixels)
            Invalid(QStringLiteral("The metafile holds too many bitmap pixels"));
    }

private:
    qint64 spent_ = 0;
};

// One bitmap of a record (starting at `record`, `size` bytes long): its header and pixels lie
// inside the record, and its pixels are all there. Returns the bytes its pixels take.
qsizetype CheckBitmap(const QByteArray& bytes, qsizetype record, qsizetype size, qsizetype fields, PixelBudget& budget)
{
    if (fields + 16 > size)
        Invalid(QStringLiteral("The metafile has a damaged bitmap record"));
    const quint64 headerOffset = DoubleWord(bytes, record + fields);
    const quint64 headerSize = DoubleWord(bytes, record + fields + 4);
    const quint64 pixelsOffset = DoubleWord(bytes, record + fields + 8);
    const quint64 pixelsSize = DoubleWord(bytes, record + fields + 12);
    if (headerSize == 0)
        return 0;
    if (headerSize < 40 || headerOffset + headerSize > quint64(size) || pixelsOffset + pixelsSize > quint64(size)
        || DoubleWord(bytes, record + qsizetype(headerOffset)) < 40)
        Invalid(QStringLiteral("The metafile has a damaged bitmap"));
    const qsizetype header = record + qsizetype(headerOffset);
    const qint64 width = Signed(bytes, header + 4);
    const qint64 height = std::abs(qint64(Signed(bytes, header + 8)));
    const quint32 bits = qFromLittleEndian<quint16>(bytes.constData() + header + 14);
    const quint32 compression = DoubleWord(bytes, header + 16);
    if (width > MaxBitmapSide || height > MaxBitmapSide)
        Invalid(QStringLiteral("The metafile holds a bitmap too large (%1 x %2)").arg(width).arg(height));
    const QByteArray pixels = QByteArray::fromRawData(bytes.constData() + record + pixelsOffset, qsizetype(pixelsSize));
    if (compression == Jpeg || compression == Png) {
        const QSize embedded = EmbeddedPictureSize(pixels, compression == Jpeg ? "jpeg" : "png");
        budget.Spend(embedded.width(), embedded.height());
        return qsizetype(pixelsSize);
    }
    if (compression == Rle8 || compression == Rle4)
        Invalid(QStringLiteral("The metafile holds a run-length compressed bitmap, which cannot be shown"));
    if (compression != Rgb && compression != BitFields)
        Invalid(QStringLiteral("The metafile has a damaged bitmap"));
    if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32)
        Invalid(QStringLiteral("The metafile has a damaged bitmap"));
    budget.Spend(width, height);
    const quint64 rowBytes = (quint64(width) * bits + 31) / 32 * 4;
    if (rowBytes * quint64(height) > pixelsSize)
        Invalid(QStringLiteral("The metafile has a bitmap with missing pixels"));
    return qsizetype(pixelsSize);
}

// The picture frame, after the header was checked.
QSize CheckHeader(const QByteArray& bytes)
{
    if (!LooksLikeEnhancedMetafile(bytes))
        Invalid(QStringLiteral("Not an enhanced metafile"));
    if (bytes.size() > PictureLimits::MaxFileBytes)
        Invalid(QStringLiteral("The picture is too large"));
    const QRect bounds(QPoint(Signed(bytes, 8), Signed(bytes, 12)), QPoint(Signed(bytes, 16), Signed(bytes, 20)));
    const qint64 frameWidth = qint64(Signed(bytes, 32)) - Signed(bytes, 24);
    const qint64 frameHeight = qint64(Signed(bytes, 36)) - Signed(bytes, 28);
    if (bounds.right() <= bounds.left() || bounds.bottom() <= bounds.top() || frameWidth <= 0 || frameHeight <= 0
        || frameWidth > INT_MAX || frameHeight > INT_MAX)
        Invalid(QStringLiteral("The metafile has no size"));
    return QSize(int(frameWidth), int(frameHeight));
}

// Walks every record up to the end-of-file record; see the header for what is checked.
void CheckRecords(const QByteArray& bytes)
{
    PixelBudget budget;
    qsizetype drawingBytes = 0;
    qsizetype offset = 0;
    for (qsizetype count = 0;; ++count) {
        if (count > MaxRecords)
            Invalid(QStringLiteral("The metafile has too many records"));
        if (offset + 8 > bytes.size())
            Invalid(QStringLiteral("The metafile is truncated"));
        const quint32 type = DoubleWord(bytes, offset);
        const quint64 size = DoubleWord(bytes, offset + 4);
        if (size < 8 || size % 4 != 0 || size > quint64(bytes.size() - offset) || (type == HeaderRecord) != (count == 0)
            || (count == 0 && size < HeaderSize))
            Invalid(QStringLiteral("The metafile has a damaged record"));
        if (type >= 1 && type <= LastRecordType && !Libraries().RecordSafe(bytes.constData() + offset))
            Invalid(QStringLiteral("The metafile has a damaged record"));
        qsizetype pixelBytes = 0;
        for (const BitmapFields& bitmap : BitmapRecords)
            if (bitmap.Type == type)
                pixelBytes += CheckBitmap(bytes, offset, qsizetype(size), bitmap.Fields, budget);
        drawingBytes += qsizetype(size) - pixelBytes;
        if (drawingBytes > MaxDrawingBytes)
            Invalid(QStringLiteral("The metafile is too large"));
        if (type == EndOfFileRecord)
            return;
        offset += qsizetype(size);
    }
}

// The copy the library reads leaves out what it would read unchecked: the header's description
// (never drawn; the library looks for its end past the counted characters), and text given as
// glyph numbers (the numbers belong to the font the metafile was made with, and the library
// would look them up, unchecked, in whichever font matches the name here).
QByteArray LibraryCopy(const QByteArray& checked)
{
    QByteArray bytes = checked;
    qToLittleEndian(quint32(0), bytes.data() + DescriptionLengthOffset);
    qToLittleEndian(quint32(0), bytes.data() + DescriptionOffset);
    for (qsizetype offset = 0; offset + 8 <= bytes.size();) {
        const quint32 type = DoubleWord(bytes, offset);
        const quint32 size = DoubleWord(bytes, offset + 4);
        if ((type == ExtTextOutA || type == ExtTextOutW)
            && (DoubleWord(bytes, offset + TextOptionsOffset) & GlyphIndexOption)) {
            qToLittleEndian(quint32(0), bytes.data() + offset + TextCountOffset);
            qToLittleEndian(DoubleWord(bytes, offset + TextOptionsOffset) & ~GlyphIndexOption,
                            bytes.data() + offset + TextOptionsOffset);
        }
        if (type == EndOfFileRecord)
            break;
        offset += size;
    }
    return bytes;
}

bool IsDrawingElement(QStringView name)
{
    static const std::array<QStringView, 11> Allowed = {u"svg",     u"g",    u"defs",  u"clipPath", u"path", u"rect",
                                                        u"ellipse", u"text", u"image", u"pattern",  u"use"};
    return std::find(Allowed.begin(), Allowed.end(), name) != Allowed.end();
}

// A reference inside the document, or an embedded PNG or JPEG picture whose pixels count
// against the budget.
void CheckReference(QStringView href, PixelBudget& budget)
{
    if (href.startsWith(u'#'))
        return;
    const struct {
        QStringView prefix;
        const char* format;
    } embedded[] = {{u"data:image/png;base64,", "png"}, {u"data:image/jpg;base64,", "jpeg"}};
    for (const auto& kind : embedded)
        if (href.startsWith(kind.prefix)) {
            const QByteArray picture = QByteArray::fromBase64(href.mid(kind.prefix.size()).toLatin1());
            const QSize size = EmbeddedPictureSize(picture, kind.format);
            budget.Spend(size.width(), size.height());
            return;
        }
    Invalid(QStringLiteral("The metafile refers to something outside itself"));
}

void CheckDocument(const QByteArray& svg)
{
    PixelBudget budget;
    QXmlStreamReader reader(svg);
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::DTD:
        case QXmlStreamReader::EntityReference:
        case QXmlStreamReader::ProcessingInstruction: Invalid(QStringLiteral("The metafile's drawing is damaged"));
        case QXmlStreamReader::StartElement:
            if (!IsDrawingElement(reader.name()))
                Invalid(QStringLiteral("The metafile's drawing is damaged"));
            for (const QXmlStreamAttribute& attribute : reader.attributes())
                if (attribute.name() == u"href")
                    CheckReference(attribute.value(), budget);
            break;
        default: break;
        }
    }
    if (reader.hasError())
        Invalid(QStringLiteral("The metafile's drawing is damaged: %1").arg(reader.errorString()));
}

QByteArray ConvertToSvg(QByteArray working)
{
    generatorOptions options{};
    options.nameSpace = nullptr;
    options.verbose = false;
    options.emfplus = false;
    options.svgDelimiter = true;
    char* text = nullptr;
    size_t length = 0;
    const int ok = Libraries().Convert(working.data(), size_t(working.size()), &text, &length, &options);
    const std::unique_ptr<char, decltype(&std::free)> owned(text, &std::free);
    if (!ok || !text)
        Invalid(QStringLiteral("The metafile could not be read"));
    return QByteArray(text, qsizetype(length));
}

} // namespace

bool LooksLikeEnhancedMetafile(const QByteArray& bytes)
{
    return bytes.size() >= HeaderSize && DoubleWord(bytes, 0) == HeaderRecord && DoubleWord(bytes, 40) == Signature;
}

QSize EnhancedMetafileFrame(const QByteArray& bytes)
{
    const QSize frame = CheckHeader(bytes);
    CheckRecords(bytes);
    return frame;
}

QImage RenderEnhancedMetafile(const QByteArray& bytes, QSize pixels)
{
    EnhancedMetafileFrame(bytes);
    CheckFitsLimits(pixels.width(), pixels.height());
    const QByteArray svg = ConvertToSvg(LibraryCopy(bytes));
    CheckDocument(svg);
    QSvgRenderer renderer(svg);
    if (!renderer.isValid())
        Invalid(QStringLiteral("The metafile's drawing is damaged"));
    QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
    if (image.isNull())
        Invalid(QStringLiteral("Not enough memory for the picture"));
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(pixels)));
    painter.end();
    return image;
}

} // namespace platform
