// Mail merge against a plain print: 10,000 records on Avery 5160 (30 labels a sheet, 334 sheets)
// with three merged text fields, printed into a PDF file through `tessaly-batch print --merge`,
// next to the plain print of the same design with fixed texts on 334 sheets, and a merge of 2,000
// records to show whether memory grows with the records. Reports each print's wall-clock and CPU
// seconds and peak resident memory (each the median of RUNS runs) and PDF size. Figures only;
// nothing is asserted.
//
// Usage: tessaly_merge_bench [RECORDS [RUNS]]   (default 10000 and 3; tessaly-batch is taken from
// beside it)

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QObject>
#include <QTemporaryDir>
#include <QTextStream>
#include <vector>

#include "BenchMeasure.h"
#include "BenchStart.h"
#include "objects/text/Gplabel.h"
#include "surface/Gqzpanel32.h"
#include "surface/LabelObjectFiler.h"

namespace {

constexpr int LabelsPerSheet = 30;

// An address label: three lines of text, as wide as the label.
void WriteDesign(const QString& fileName, const QStringList& captions)
{
    QObject owner;
    TGTessalyPanel32 panel(&owner, nullptr);
    panel.resize(254, 96);
    int top = 8;
    for (const QString& caption : captions) {
        auto* label = new TGPLabel(&owner);
        label->Loaded();
        label->SetCaption(caption);
        panel.AddObject(label, platform::TRect::Bounds(12, top, 230, 22));
        top += 26;
    }
    TGLabelObjectFiler().WriteLabelFile(&panel, fileName, DefaultLayout());
}

// Addresses of the same lengths as the plain design's texts, each record different.
void WriteData(const QString& fileName, int records)
{
    QFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        return;
    file.write("Name,Street,City\n");
    for (int record = 1; record <= records; ++record)
        file.write(QStringLiteral("Dr. Ada Example %1,\"%2 Long Street, Apt 17\",\"Springfield, ST %3\"\n")
                       .arg(record, 5, 10, QLatin1Char('0'))
                       .arg(record % 9000 + 1000)
                       .arg(record % 90000 + 10000)
                       .toUtf8());
}

void Report(QTextStream& out, const QString& what, const ProcessFigures& figures, const QString& pdf)
{
    if (!figures.Ok) {
        out << what << ": tessaly-batch failed" << Qt::endl;
        return;
    }
    out << what << ": " << QString::number(figures.Seconds, 'f', 2) << " s, CPU "
        << QString::number(figures.CpuSeconds, 'f', 2) << " s, peak memory "
        << QString::number(figures.PeakMegabytes, 'f', 1) << " MB, PDF "
        << QString::number(QFileInfo(pdf).size() / 1048576.0, 'f', 1) << " MB" << Qt::endl;
}

} // namespace

int main(int argc, char** argv)
{
    const auto app = StartBenchmark(argc, argv);
    QTextStream out(stdout);
    const int records = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 10000;
    const int sheets = (records + LabelsPerSheet - 1) / LabelsPerSheet;
    const int runs = argc > 2 ? QString::fromLocal8Bit(argv[2]).toInt() : 3;
    const QString batchTool = BatchToolPath();
    QTemporaryDir folder;
    const QString plain = folder.filePath(QStringLiteral("plain.QZ"));
    const QString merged = folder.filePath(QStringLiteral("merged.QZ"));
    const QString data = folder.filePath(QStringLiteral("addresses.csv"));
    const QString fewer = folder.filePath(QStringLiteral("fewer.csv"));
    const QString pdf = folder.filePath(QStringLiteral("out.pdf"));
    WriteDesign(plain,
                {QStringLiteral("Dr. Ada Example 00001"), QStringLiteral("1200 Long Street, Apt 17"),
                 QStringLiteral("Springfield, ST 01234")});
    WriteDesign(merged, {QStringLiteral("{{Name}}"), QStringLiteral("{{Street}}"), QStringLiteral("{{City}}")});
    WriteData(data, records);
    WriteData(fewer, records / 5);

    out << "each figure the median of " << runs << " runs" << Qt::endl;
    const ProcessFigures plainRun = RunProcessMedian(batchTool,
                                                     {QStringLiteral("print"), plain, QStringLiteral("--pdf"), pdf,
                                                      QStringLiteral("--sheets"), QString::number(sheets)},
                                                     runs);
    Report(out, QStringLiteral("plain, %1 sheets x 30 labels x 3 texts").arg(sheets), plainRun, pdf);
    const ProcessFigures mergedRun = RunProcessMedian(
        batchTool, {QStringLiteral("print"), merged, QStringLiteral("--pdf"), pdf, QStringLiteral("--merge"), data},
        runs);
    Report(out, QStringLiteral("merged, %1 records on %2 sheets x 3 fields").arg(records).arg(sheets), mergedRun, pdf);
    const ProcessFigures fewerRun = RunProcessMedian(
        batchTool, {QStringLiteral("print"), merged, QStringLiteral("--pdf"), pdf, QStringLiteral("--merge"), fewer},
        runs);
    Report(out, QStringLiteral("merged, %1 records").arg(records / 5), fewerRun, pdf);
    if (plainRun.Ok && mergedRun.Ok)
        out << "merged / plain time: " << QString::number(mergedRun.Seconds / plainRun.Seconds, 'f', 2) << Qt::endl;
    return 0;
}
