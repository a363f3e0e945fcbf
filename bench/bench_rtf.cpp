// Time and peak memory of reading large and hostile RTF texts, writing a large document back,
// and drawing the longest document the rich text engine takes in. Prints figures; asserts nothing.

#include <QApplication>
#include <QByteArray>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <QTextDocument>
#include <cstdio>
#include <functional>

#include "BenchMeasure.h"
#include "platform/RichTextEngine.h"
#include "platform/RtfReader.h"
#include "platform/RtfWriter.h"

namespace {

// The peak is the process's highest resident memory so far and never falls, so a row shows the
// cost of its own test only when that cost exceeds every earlier row's peak.
void Measure(const char* what, qsizetype bytes, const std::function<void()>& run)
{
    QElapsedTimer timer;
    timer.start();
    run();
    // The byte column is the figure the caller passes in, not anything this function measures.
    std::printf("%-52s %9lld bytes %8lld ms  peak %5.0f MB\n", what, static_cast<long long>(bytes),
                static_cast<long long>(timer.elapsed()), OwnPeakMegabytes());
}

void MeasureRead(const char* what, const QByteArray& rtf)
{
    Measure(what, rtf.size(), [&] {
        QTextDocument document;
        platform::ReadRtf(rtf, document);
    });
}

// Whole pieces are appended until the size reaches `totalBytes`, so the result can run past it by
// less than one piece. With "lorem ipsum " (12 bytes) and 10,485,760 bytes, that is 873,814
// pieces, 10,485,768 bytes.
QByteArray Repeated(const QByteArray& piece, qsizetype totalBytes)
{
    QByteArray out;
    out.reserve(totalBytes + piece.size());
    while (out.size() < totalBytes)
        out.append(piece);
    return out;
}

} // namespace

int main(int argc, char** argv)
{
    // Set before QApplication is constructed, because the platform is chosen at construction.
    // Unlike StartBenchmark, this overrides any platform already named in the environment.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    constexpr qsizetype TenMegabytes = 10 * 1024 * 1024;
    const QByteArray header = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}";

    MeasureRead("10 MB of text in one paragraph", header + Repeated("lorem ipsum ", TenMegabytes) + "}");
    MeasureRead("10 MB of text in paragraphs of 60 characters",
                header + Repeated("lorem ipsum dolor sit amet consectetur adipiscing elit\\par ", TenMegabytes) + "}");
    MeasureRead("10 MB of \\par (paragraphs capped)", header + Repeated("\\par", TenMegabytes) + "}");
    // The same input at a tenth of the size shows that time grows linearly.
    MeasureRead("1 MB of bold toggled every letter", header + Repeated("\\b a\\b0 b", TenMegabytes / 10) + "}");
    MeasureRead("10 MB of bold toggled every letter", header + Repeated("\\b a\\b0 b", TenMegabytes) + "}");
    MeasureRead("10 MB of \\'hh and \\uN escapes", header + Repeated("\\'e9\\u8364?", TenMegabytes) + "}");
    // 100,000 opening braces, then 100,000 closing ones and one more for the header's group:
    // balanced.
    MeasureRead("100k nested braces", header + QByteArray(100000, '{') + "x" + QByteArray(100000, '}') + "}");
    MeasureRead("100k unbalanced opening braces", header + QByteArray(100000, '{') + "x");
    MeasureRead("100k unbalanced closing braces", header + "x" + QByteArray(100000, '}'));
    // 873,814 pieces of six bytes open 4,369,070 groups, and 5,242,880 closing braces follow.
    MeasureRead("10 MB of nested braces",
                header + Repeated("{{{{{x", TenMegabytes / 2) + Repeated("}", TenMegabytes / 2));

    QTextDocument large;
    // Read once outside any measurement; the writing and engine rows below reuse this document.
    platform::ReadRtf(header + Repeated("lorem \\b ipsum\\b0  dolor\\par ", TenMegabytes) + "}", large);
    QByteArray written;
    Measure("writing a document of 10 MB of RTF", TenMegabytes, [&] { written = platform::WriteRtf(large); });

    platform::RichTextEngine engine;
    // Eight by ten inches at 1,440 twips an inch. The 768 x 960 image is the same page at 96
    // pixels an inch.
    engine.SetPage(platform::PageTwips{8 * 1440, 10 * 1440, 0, 0, 0, 0});
    // This row's byte column shows the engine's character limit, not the size of the document.
    Measure("engine: copying in and drawing that document", platform::RichTextEngine::MaxLaidOutCharacters, [&] {
        engine.SetDocument(large);
        QImage image(768, 960, QImage::Format_RGB32);
        QPainter painter(&image);
        engine.Render(painter, image.rect());
    });
    return 0;
}
