// Prints 100 sheets of a 30-label design (text labels, shapes and lines on Avery 5160) into a
// PDF file through `tessaly-batch print`, and reports the batch tool's wall-clock and CPU
// seconds and peak resident memory (each the median of RUNS runs) and the size of the PDF.
// Figures only; nothing is asserted.
//
// Usage: tessaly_print_bench [SHEETS [RUNS]]   (default 100 and 5; tessaly-batch is taken from
// beside it)

#include <QApplication>
#include <QFileInfo>
#include <QObject>
#include <QTemporaryDir>
#include <QTextStream>

#include "BenchMeasure.h"
#include "BenchStart.h"
#include "objects/graphic/Glines.h"
#include "objects/graphic/Glshapes.h"
#include "objects/text/Gplabel.h"
#include "surface/Gqzpanel32.h"
#include "surface/LabelObjectFiler.h"

namespace {

// A busy address label: a frame, a round badge, a dot and two rules behind three lines of text.
void WriteDesign(const QString& fileName)
{
    QObject owner;
    TGTessalyPanel32 panel(&owner, nullptr);
    panel.resize(254, 96);
    const auto shape = [&](TGLabelShapes::TShapeType kind, const platform::TRect& bounds) {
        auto* object = new TGLabelShapes(&owner);
        object->Loaded();
        object->SetShape(kind);
        panel.AddObject(object, bounds);
    };
    shape(TGLabelShapes::stRoundRect, platform::TRect::Bounds(2, 2, 250, 92));
    shape(TGLabelShapes::stEllipse, platform::TRect::Bounds(10, 20, 40, 40));
    shape(TGLabelShapes::stRectangle, platform::TRect::Bounds(22, 32, 16, 16));
    const auto line = [&](TGLineShape::TLineStyle style, const platform::TRect& bounds) {
        auto* object = new TGLineShape(&owner);
        object->Loaded();
        object->SetLineStyle(style);
        panel.AddObject(object, bounds);
    };
    line(TGLineShape::stHorizontal, platform::TRect::Bounds(60, 30, 180, 2));
    line(TGLineShape::stAngleSlopingDown, platform::TRect::Bounds(10, 66, 40, 20));
    const auto text = [&](const QString& caption, int top) {
        auto* label = new TGPLabel(&owner);
        label->Loaded();
        label->SetCaption(caption);
        panel.AddObject(label, platform::TRect::Bounds(60, top, 180, 22));
    };
    text(QStringLiteral("Dr. Ada Example"), 8);
    text(QStringLiteral("1200 Long Street, Apt 17"), 34);
    text(QStringLiteral("Springfield, ST 01234-5678"), 60);
    TGLabelObjectFiler().WriteLabelFile(&panel, fileName, DefaultLayout());
}

} // namespace

int main(int argc, char** argv)
{
    const auto app = StartBenchmark(argc, argv);
    QTextStream out(stdout);
    const QString sheets = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("100");
    QTemporaryDir folder;
    const QString design = folder.filePath(QStringLiteral("bench.QZ"));
    const QString pdf = folder.filePath(QStringLiteral("bench.pdf"));
    WriteDesign(design);

    const int runs = argc > 2 ? QString::fromLocal8Bit(argv[2]).toInt() : 5;
    const ProcessFigures figures = RunProcessMedian(
        BatchToolPath(),
        {QStringLiteral("print"), design, QStringLiteral("--pdf"), pdf, QStringLiteral("--sheets"), sheets}, runs);
    if (!figures.Ok) {
        out << "tessaly-batch failed" << Qt::endl;
        return 1;
    }
    out << sheets << " sheets x 30 labels x 8 objects, median of " << runs
        << " runs: " << QString::number(figures.Seconds, 'f', 2) << " s, CPU "
        << QString::number(figures.CpuSeconds, 'f', 2) << " s, peak memory "
        << QString::number(figures.PeakMegabytes, 'f', 1) << " MB, PDF "
        << QString::number(QFileInfo(pdf).size() / 1048576.0, 'f', 1) << " MB" << Qt::endl;
    return 0;
}
