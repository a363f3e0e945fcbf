/*
 * Maps a picture file's last extension to a type number from the Decoders table, picks the library
 * that reads that type, and turns the file into a bitmap. LoadGraphicFile and
 * TSmartImage::LoadPictureFile report failure by returning nothing or by clearing the picture,
 * while ReadPictureOrFail throws EInvalidGraphic. Types 0 and 4 in those two callers go straight
 * to TPicture's own loader. Before decoding, a file read by Magick whose bytes start with "BM" is
 * sent to the BMP entry instead. A missing decoder brings up the warning kept in DecoderWarning,
 * which SetDecoderWarning can replace.
 */
#include "objects/graphic/Imager.h"

#include <QFileInfo>
#include <QImageReader>
#include <QMessageBox>
#include <array>

#include "objects/graphic/Picture.h"
#include "platform/MagickPictures.h"
#include "platform/Prompts.h"

using namespace platform;

namespace {

// Which library reads a format. Windows run-length and device-independent bitmaps often carry
// a BMP file header; those are bitmap files whatever their extension.
enum class Library { Toolkit, Magick };

// Type is the number GraphicFileType returns for Extension; Format is the format name passed to
// whichever library ReadBy selects.
struct TDecoder {
    const char* Extension;
    int Type;
    Library ReadBy;
    const char* Format;
};

constexpr std::array<TDecoder, 8> Decoders{{
    {"JPG", 1, Library::Toolkit, "jpeg"},
    {"GIF", 2, Library::Toolkit, "gif"},
    {"JIF", 3, Library::Toolkit, "jpeg"},
    {"BMP", 4, Library::Toolkit, "bmp"},
    {"DIB", 5, Library::Magick, "DIB"},
    {"RLE", 6, Library::Magick, "RLE"},
    {"TGA", 7, Library::Magick, "TGA"},
    {"PCX", 8, Library::Magick, "PCX"},
}};

const TDecoder* DecoderByType(int type)
{
    for (const TDecoder& decoder : Decoders)
        if (decoder.Type == type)
            return &decoder;
    return nullptr;
}

// Example: a .RLE file whose bytes begin "BM" comes back as the BMP entry (type 4), so Decode
// reads it with ReadBmpFile rather than through Magick.
const TDecoder& ForContent(const TDecoder& decoder, const QByteArray& bytes)
{
    // DecoderByType(4) always finds the "BMP" row of the table, so the dereference cannot be null.
    if (decoder.ReadBy == Library::Magick && bytes.startsWith("BM"))
        return *DecoderByType(4);
    return decoder;
}

bool Available(const TDecoder& decoder)
{
    if (decoder.ReadBy == Library::Magick)
        return MagickCanRead(decoder.Format);
    // Asks Qt on every call which image formats its installed plugins can read.
    return QImageReader::supportedImageFormats().contains(decoder.Format);
}

QImage Decode(const TDecoder& decoder, const QByteArray& bytes)
{
    if (decoder.ReadBy == Library::Magick)
        return MagickDecode(bytes, decoder.Format);
    // BMP is the one toolkit type that skips the generic reader and uses its own.
    if (decoder.Type == 4)
        return pictures::ReadBmpFile(bytes);
    return pictures::ReadWithToolkit(bytes, decoder.Format);
}

std::function<void(const QString&, const QString&)>& DecoderWarning()
{
    // A function-local static, built on first use and empty until SetDecoderWarning fills it;
    // while empty the message box is used.
    static std::function<void(const QString&, const QString&)> warning;
    return warning;
}

void WarnDecoderMissing()
{
    const QString text = QStringLiteral("A required .DLL file, NViewLib.dll, was not found.");
    const QString caption = QStringLiteral("Error Starting NViewLib.dll");
    if (DecoderWarning())
        DecoderWarning()(text, caption);
    else
        QMessageBox::warning(Prompts::DialogParent(), caption, text);
}

} // namespace

int GraphicFileType(const QString& fileName)
{
    // Only the file name is kept, so dots in folder names never count as extensions.
    QString rest = QFileInfo(fileName).fileName();
    // Each pass drops everything up to the next dot, leaving the last extension: "photo.old.jpg"
    // becomes "jpg", then "JPG", type 1. A name with no dot is compared whole, so a file called
    // "gif" gets type 2.
    while (rest.contains(QLatin1Char('.')))
        rest = rest.mid(rest.indexOf(QLatin1Char('.')) + 1);
    rest = rest.toUpper();
    for (const TDecoder& decoder : Decoders)
        if (rest == QLatin1String(decoder.Extension))
            return decoder.Type;
    return 0;
}

void SetDecoderWarning(std::function<void(const QString& text, const QString& caption)> warning)
{
    DecoderWarning() = std::move(warning);
}

std::optional<QImage> LoadGraphicFile(const QString& fileName)
{
    if (fileName.isEmpty())
        return std::nullopt;
    const TDecoder* decoder = DecoderByType(GraphicFileType(fileName));
    if (!decoder)
        return std::nullopt;
    // Only EInvalidGraphic, from reading or decoding, is caught; it turns into an empty result.
    try {
        const QByteArray bytes = pictures::ReadPictureFile(fileName);
        const TDecoder& chosen = ForContent(*decoder, bytes);
        if (!Available(chosen)) {
            WarnDecoderMissing();
            return std::nullopt;
        }
        return pictures::OnWhite(Decode(chosen, bytes));
    } catch (const EInvalidGraphic&) {
        return std::nullopt;
    }
}

void ReadPictureOrFail(TPicture& picture, const QString& fileName)
{
    const int type = GraphicFileType(fileName);
    // Unknown names (type 0) also go to the picture's loader, which decides for itself whether it
    // can read them.
    if (type == 0 || type == 4) {
        picture.LoadFromFile(fileName);
        return;
    }
    const QByteArray bytes = pictures::ReadPictureFile(fileName);
    // Every nonzero type GraphicFileType can return has a table row, so DecoderByType cannot
    // return null here.
    const TDecoder& chosen = ForContent(*DecoderByType(type), bytes);
    if (!Available(chosen))
        throw EInvalidGraphic(QStringLiteral("No decoder for %1 pictures is available").arg(chosen.Extension));
    picture.SetBitmap(pictures::OnWhite(Decode(chosen, bytes)));
}

TSmartImage::TSmartImage(QObject* parent)
    : QObject(parent)
    , picture_(new TPicture(this))
{
}

void TSmartImage::LoadPictureFile(const QString& fileName)
{
    const int type = GraphicFileType(fileName);
    // Same split as ReadPictureOrFail, but a failed outside decode clears the picture instead of
    // throwing.
    if (type == 0 || type == 4) {
        picture_->LoadFromFile(fileName);
        return;
    }
    if (const std::optional<QImage> bitmap = LoadGraphicFile(fileName))
        picture_->SetBitmap(*bitmap);
    else
        picture_->Clear();
}
