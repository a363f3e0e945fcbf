// Feeds arbitrary bytes to the RTF reader as the stored form of a rich text document: every input
// must end in a document, never in a crash, a hang or a huge allocation. The document is then
// written and read again, and drawn by the rich text engine, as a label would.

#include <QByteArray>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QTextDocument>
#include <cstddef>
#include <cstdint>

#include "platform/RichTextData.h"
#include "platform/RichTextEngine.h"
#include "platform/RtfReader.h"
#include "platform/RtfWriter.h"

namespace {

platform::RichTextEngine* Engine()
{
    // Lives for the whole process, as the application does.
    static auto* engine = new platform::RichTextEngine;
    return engine;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    new QGuiApplication(*argc, *argv);
    Engine()->SetPage(platform::PageTwips{2880, 1440, 0, 0, 0, 0});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    QTextDocument document;
    platform::ReadRichTextData(bytes, document);
    QTextDocument again;
    platform::ReadRtf(platform::WriteRtf(document), again);

    QImage image(64, 32, QImage::Format_RGB32);
    QPainter painter(&image);
    Engine()->SetDocument(again);
    Engine()->Render(painter, image.rect());
    return 0;
}
