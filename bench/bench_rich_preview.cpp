// How long the batch tool takes to preview a hostile label file: a rich text object whose
// document holds a very large number of empty paragraphs (1,500,000 \par in its RTF; the reader
// keeps 100,000 of them), on all 30 positions of Avery 5160. Prints the seconds and the peak
// memory of `tessaly-batch preview`, each the median of RUNS runs; asserts nothing.
//
// Usage: tessaly_bench_rich_preview [RUNS]   (default 3)

#include <QApplication>
#include <QObject>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QTextStream>

#include "BenchMeasure.h"
#include "BenchStart.h"
#include "layout/LabelLayout.h"
#include "objects/text/Gprich.h"
#include "platform/RtfReader.h"
#include "surface/Gqzpanel32.h"
#include "surface/LabelObjectFiler.h"

int main(int argc, char** argv)
{
    const auto app = StartBenchmark(argc, argv);
    QTextStream out(stdout);
    QTemporaryDir folder;
    const QString design = folder.filePath(QStringLiteral("paragraphs.QZ"));
    {
        QObject owner;
        AddMasterRichText(&owner);
        TGTessalyPanel32 panel(&owner, nullptr);
        panel.resize(254, 96);
        auto* rich = new TGPRichBaseLabel(&owner);
        rich->Loaded();
        panel.AddObject(rich, platform::TRect::Bounds(10, 10, 200, 70));
        QByteArray rtf = QByteArrayLiteral("{\\rtf1\\ansi First line\\par ");
        for (int i = 0; i < 1500000; ++i)
            rtf += "\\par";
        rtf += "}";
        QTextDocument document;
        platform::ReadRtf(rtf, document);
        rich->SetDocument(document);
        TGLabelObjectFiler().WriteLabelFile(&panel, design, DefaultLayout());
    }
    const int runs = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 3;
    const ProcessFigures figures = RunProcessMedian(
        BatchToolPath(), {QStringLiteral("preview"), design, QStringLiteral("--png"), folder.path()}, runs);
    out << QStringLiteral("preview of 30 rich text labels of 100,000 paragraphs, median of %1 runs: %2 s, CPU %3 s, "
                          "peak memory %4 MB%5\n")
               .arg(runs)
               .arg(figures.Seconds, 0, 'f', 2)
               .arg(figures.CpuSeconds, 0, 'f', 2)
               .arg(figures.PeakMegabytes, 0, 'f', 0)
               .arg(figures.Ok ? QString() : QStringLiteral(" (the batch tool failed)"));
    return 0;
}
