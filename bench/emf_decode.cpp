// The time and memory an enhanced metafile takes to read as clip art, for a drawing as large as
// the reader allows: polygons, rectangles and text with a brush of their own each, up to the
// 4 MB of drawing records the reader takes, and a 2000 x 2000 bitmap. Writes FOLDER/large.emf,
// reads it as the clip-art browser does and prints the figures; run it under /usr/bin/time -v
// for the peak from outside. Prints figures only.
//
//   tessaly_emf_bench FOLDER

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTextStream>
#include <QtEndian>
#include <initializer_list>

#include "BenchMeasure.h"
#include "BenchStart.h"
#include "objects/graphic/Picture.h"

namespace {

QByteArray Le32(qint32 value)
{
    QByteArray bytes(4, '\0');
    qToLittleEndian(value, bytes.data());
    return bytes;
}

QByteArray Record(int type, std::initializer_list<qint32> values, const QByteArray& tail = {})
{
    QByteArray bytes = Le32(type) + Le32(qint32(8 + 4 * values.size() + tail.size()));
    for (qint32 value : values)
        bytes += Le32(value);
    return bytes + tail;
}

// A polygon of 48 points around (x, y), a rectangle and a line of text, each with a new brush.
QByteArray Shapes(int x, int y, int colour)
{
    QByteArray points;
    for (int i = 0; i < 48; ++i) {
        QByteArray point(4, '\0');
        qToLittleEndian(qint16(x + (i * 7) % 40), point.data());
        qToLittleEndian(qint16(y + (i * 13) % 40), point.data() + 2);
        points += point;
    }
    // Seven characters, UTF-16, padded to whole words.
    const QByteArray text(reinterpret_cast<const char*>(QStringLiteral("Label 1\0").utf16()), 16);
    return Record(39, {1, 0, colour, 0}) + Record(37, {1}) + Record(86, {x, y, x + 40, y + 40, 48}, points) // POLYGON16
        + Record(43, {x + 5, y + 5, x + 20, y + 20})                                                        // RECTANGLE
        + Record(84, {x, y, x + 40, y + 10, 1, 0, 0, x, y + 20, 7, 76, 0, x, y, x + 40, y + 10, 92},
                 text + QByteArray(28, '\0')) // EXTTEXTOUTW
        + Record(40, {1});                    // DELETEOBJECT
}

QByteArray LargeMetafile()
{
    const int width = 4000, height = 3000;
    QByteArray records;
    int i = 0;
    while (records.size() < 4 * 1024 * 1024 - 4096) {
        records += Shapes((i * 37) % (width - 40), (i * 53) % (height - 40), (i * 2654435761u) & 0xFFFFFF);
        ++i;
    }
    const int side = 2000;
    const QByteArray info = Le32(40) + Le32(side) + Le32(side) + QByteArray::fromHex("01001800") + QByteArray(24, '\0');
    QByteArray pixels(side * side * 3, '\0');
    for (int p = 0; p < pixels.size(); ++p)
        pixels[p] = char(p * 31);
    records += Record(81,
                      {0, 0, side, side, 0, 0, 0, 0, side, side, 80, 40, 120, side * side * 3, 0, 0xCC0020, side, side},
                      info + pixels); // STRETCHDIBITS
    records += Record(14, {0, 16, 20});
    const QByteArray header = Record(1,
                                     {0,
                                      0,
                                      width - 1,
                                      height - 1,
                                      0,
                                      0,
                                      width * 2540 / 96,
                                      height * 2540 / 96,
                                      0x464D4520,
                                      0x10000,
                                      88 + int(records.size()),
                                      0,
                                      2,
                                      0,
                                      0,
                                      0,
                                      1024,
                                      768,
                                      271,
                                      203});
    return header + records;
}

} // namespace

int main(int argc, char** argv)
{
    const auto app = StartBenchmark(argc, argv);
    QTextStream out(stdout);
    if (QApplication::arguments().size() != 2) {
        out << "usage: tessaly_emf_bench FOLDER\n";
        return 2;
    }
    const QString fileName = QDir(QApplication::arguments().at(1)).filePath(QStringLiteral("large.emf"));
    {
        QFile file(fileName);
        if (!file.open(QIODevice::WriteOnly) || file.write(LargeMetafile()) < 0) {
            out << "cannot write " << fileName << "\n";
            return 1;
        }
    }
    const double before = OwnPeakMegabytes();
    QElapsedTimer timer;
    timer.start();
    TPicture picture;
    try {
        picture.LoadFromFile(fileName);
    } catch (const platform::EInvalidGraphic& error) {
        out << "refused: " << error.Message() << "\n";
        return 1;
    }
    out << "large.emf " << QFileInfo(fileName).size() << " bytes, " << picture.Width() << " x " << picture.Height()
        << " pixels shown, raster " << picture.Image().width() << " x " << picture.Image().height() << ": read in "
        << timer.elapsed() << " ms, peak " << qRound(OwnPeakMegabytes()) << " MB (" << qRound(before)
        << " MB before reading)\n";
    return 0;
}
