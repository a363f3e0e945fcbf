// Feeds arbitrary bytes to the picture decoders: the first byte chooses the decoder, the rest is
// the picture. Every input must end in a picture or an error, never in a crash, a hang or a huge
// allocation.

#include <QGuiApplication>
#include <QString>
#include <array>
#include <cstddef>
#include <cstdint>

#include "objects/graphic/Picture.h"
#include "platform/MagickPictures.h"
#include "platform/ValueStream.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    new QGuiApplication(*argc, *argv);
    // Qt's decoders warn about nearly every damaged input: millions of lines a minute that slow the
    // run and bury libFuzzer's own report. A fatal message still ends the run.
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1)
        return 0;
    const QByteArray bytes(reinterpret_cast<const char*>(data) + 1, qsizetype(size - 1));
    static constexpr std::array<const char*, 4> Magick = {"PCX", "TGA", "RLE", "DIB"};
    static constexpr std::array<const char*, 3> Own = {"BMP", "ICO", "WMF"};
    static constexpr std::array<const char*, 2> Toolkit = {"jpeg", "gif"};
    // Enhanced metafiles come last, so that the seeds of the other decoders keep their choice.
    static constexpr std::size_t EnhancedMetafile = 1 + Magick.size() + Own.size() + Toolkit.size();
    const std::size_t choice = data[0] % (EnhancedMetafile + 1);
    try {
        TPicture picture;
        if (choice == 0)
            picture.SetStreamData(bytes);
        else if (choice <= Magick.size())
            platform::MagickDecode(bytes, Magick[choice - 1]);
        else if (choice <= Magick.size() + Own.size())
            picture.LoadFromBytes(bytes, QString::fromLatin1(Own[choice - 1 - Magick.size()]));
        else if (choice < EnhancedMetafile)
            pictures::ReadWithToolkit(bytes, Toolkit[choice - 1 - Magick.size() - Own.size()]);
        else
            picture.LoadFromBytes(bytes, QStringLiteral("EMF"));
    } catch (const platform::EInvalidGraphic&) {
    } catch (const EReadError&) {
    }
    return 0;
}
