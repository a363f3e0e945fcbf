#include "platform/MagickPictures.h"

#include <Magick++.h>
#include <QSize>
#include <QSysInfo>
#include <climits>
#include <exception>
#include <magick/policy.h>

namespace platform {

namespace {

// The only coders the program reads with. A rule list that starts by refusing everything and
// then allows these keeps a picture from reaching any other coder (scripts, text, URLs, ...).
constexpr const char* SecurityPolicy =
    "<policymap>"
    "<policy domain=\"delegate\" rights=\"none\" pattern=\"*\"/>"
    "<policy domain=\"filter\" rights=\"none\" pattern=\"*\"/>"
    "<policy domain=\"path\" rights=\"none\" pattern=\"@*\"/>"
    "<policy domain=\"coder\" rights=\"none\" pattern=\"*\"/>"
    "<policy domain=\"coder\" rights=\"read\" pattern=\"{BMP,BMP2,BMP3,DIB,GIF,JPEG,JPG,PCX,TGA,RLE,WMF}\"/>"
    "</policymap>";

void InitialiseOnce()
{
    static const bool initialised = [] {
        Magick::InitializeMagick(nullptr);
        MagickCore::ExceptionInfo* exception = MagickCore::AcquireExceptionInfo();
        MagickCore::SetMagickSecurityPolicy(SecurityPolicy, exception);
        MagickCore::DestroyExceptionInfo(exception);
        Magick::ResourceLimits::width(PictureLimits::MaxSide);
        Magick::ResourceLimits::height(PictureLimits::MaxSide);
        Magick::ResourceLimits::area(PictureLimits::MaxPixels);
        Magick::ResourceLimits::memory(512LL * 1024 * 1024);
        Magick::ResourceLimits::map(512LL * 1024 * 1024);
        // No pixel cache on disk: a picture that does not fit the memory limit fails instead.
        Magick::ResourceLimits::disk(0);
        Magick::ResourceLimits::listLength(16);
        // Decoding runs on the user-interface thread; one thread keeps OpenMP out of the way.
        Magick::ResourceLimits::thread(1);
        return true;
    }();
    (void)initialised;
}

QString Message(const std::exception& error) { return QString::fromLocal8Bit(error.what()); }

Magick::Image Prepared(const char* format, double density)
{
    Magick::Image image;
    image.quiet(true);
    if (density > 0)
        image.density(Magick::Geometry(size_t(density), size_t(density)));
    image.magick(format);
    return image;
}

void CheckInput(const QByteArray& bytes)
{
    if (bytes.isEmpty())
        throw EInvalidGraphic(QStringLiteral("The picture is empty"));
    if (bytes.size() > PictureLimits::MaxFileBytes)
        throw EInvalidGraphic(QStringLiteral("The picture is too large"));
}

} // namespace

bool MagickCanRead(const char* format)
{
    InitialiseOnce();
    try {
        const Magick::CoderInfo coder(format);
        return coder.isReadable()
            && MagickCore::IsRightsAuthorized(MagickCore::CoderPolicyDomain, MagickCore::ReadPolicyRights, format);
    } catch (const std::exception&) {
        return false;
    }
}

QSize MagickPictureSize(const QByteArray& bytes, const char* format, double density)
{
    InitialiseOnce();
    CheckInput(bytes);
    try {
        Magick::Image image = Prepared(format, density);
        image.ping(Magick::Blob(bytes.constData(), size_t(bytes.size())));
        return {int(qMin<size_t>(image.columns(), INT_MAX)), int(qMin<size_t>(image.rows(), INT_MAX))};
    } catch (const std::exception& error) {
        throw EInvalidGraphic(Message(error));
    }
}

QImage MagickDecode(const QByteArray& bytes, const char* format, double density)
{
    const QSize size = MagickPictureSize(bytes, format, density);
    if (!PictureLimits::Fits(size.width(), size.height()))
        throw EInvalidGraphic(
            QStringLiteral("The picture is too large (%1 x %2)").arg(size.width()).arg(size.height()));
    try {
        Magick::Image image = Prepared(format, density);
        image.read(Magick::Blob(bytes.constData(), size_t(bytes.size())));
        // Targa and other bottom-up formats come back with an orientation instead of turned rows.
        image.autoOrient();
        const size_t width = image.columns();
        const size_t height = image.rows();
        if (!PictureLimits::Fits(qint64(width), qint64(height)))
            throw EInvalidGraphic(QStringLiteral("The picture is too large"));
        // Only pictures with an alpha channel export one: the coders of pictures without one leave
        // its values undefined.
        const bool hasAlpha = image.matte();
        QImage result(int(width), int(height), hasAlpha ? QImage::Format_ARGB32 : QImage::Format_RGB888);
        if (result.isNull())
            throw EInvalidGraphic(QStringLiteral("Not enough memory for the picture"));
        // ARGB32 is one 32-bit word per pixel: B, G, R, A bytes on little-endian machines; RGB888
        // is R, G, B bytes everywhere. Row by row, because the image's rows may be padded.
        const char* const channels = !hasAlpha              ? "RGB"
            : QSysInfo::ByteOrder == QSysInfo::LittleEndian ? "BGRA"
                                                            : "ARGB";
        for (int y = 0; y < result.height(); ++y)
            image.write(0, y, width, 1, channels, Magick::CharPixel, result.scanLine(y));
        return hasAlpha ? result : result.convertToFormat(QImage::Format_ARGB32);
    } catch (const EInvalidGraphic&) {
        throw;
    } catch (const std::exception& error) {
        throw EInvalidGraphic(Message(error));
    }
}

} // namespace platform
