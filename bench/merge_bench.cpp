// Mail merge against a plain print: 10,000 records on Avery 5160 (30 labels a sheet, 334 sheets)
// with three merged text fields, printed into a PDF file through `tessaly-batch print --merge`,
// next to the plain print of the same design with fixed texts on 334 sheets, and a merge of 2,000
// records to show whether memory grows with the records. Reports each run's wall-clock seconds,
// peak resident memory and PDF size. Figures only; nothing is asserted.
//
// Usage: tessaly_merge_bench [RECORDS]   (default 10000; tessaly-batch is taken from beside it)

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QObject>
#include <QTemporaryDir>
#include <QTextStream>
#include <chrono>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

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

struct Figures {
    bool Ok = false;
    double Seconds = 0;
    double PeakMegabytes = 0;
    double PdfMegabytes = 0;
};

Figures RunBatch(const QString& batchTool, const QStringList& arguments, const QString& pdf)
{
    std::vector<QByteArray> bytes;
    bytes.push_back(batchTool.toLocal8Bit());
    for (const QString& argument : arguments)
        bytes.push_back(argument.toLocal8Bit());
    std::vector<char*> argv;
    for (QByteArray& argument : bytes)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    const auto start = std::chrono::steady_clock::now();
    const pid_t child = fork();
    if (child == 0) {
        const int devNull = ::open("/dev/null", O_WRONLY);
        dup2(devNull, 1);
        execv(argv[0], argv.data());
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    wait4(child, &status, 0, &usage);
    const std::chrono::duration<double> seconds = std::chrono::steady_clock::now() - start;
    Figures figures;
    figures.Ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    figures.Seconds = seconds.count();
    figures.PeakMegabytes = usage.ru_maxrss / 1024.0;
    figures.PdfMegabytes = QFileInfo(pdf).size() / 1048576.0;
    return figures;
}

void Report(QTextStream& out, const QString& what, const Figures& figures)
{
    if (!figures.Ok) {
        out << what << ": tessaly-batch failed" << Qt::endl;
        return;
    }
    out << what << ": " << QString::number(figures.Seconds, 'f', 2) << " s, peak memory "
        << QString::number(figures.PeakMegabytes, 'f', 1) << " MB, PDF " << QString::number(figures.PdfMegabytes, 'f', 1)
        << " MB" << Qt::endl;
}

} // namespace

int main(int argc, char** argv)
{
    const auto app = StartBenchmark(argc, argv);
    QTextStream out(stdout);
    const int records = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 10000;
    const int sheets = (records + LabelsPerSheet - 1) / LabelsPerSheet;
    const QString batchTool = QApplication::applicationDirPath() + QStringLiteral("/tessaly-batch");
    QTemporaryDir folder;
    const QString plain = folder.filePath(QStringLiteral("plain.QZ"));
    const QString merged = folder.filePath(QStringLiteral("merged.QZ"));
    const QString data = folder.filePath(QStringLiteral("addresses.csv"));
    const QString fewer = folder.filePath(QStringLiteral("fewer.csv"));
    const QString pdf = folder.filePath(QStringLiteral("out.pdf"));
    WriteDesign(plain, {QStringLiteral("Dr. Ada Example 00001"), QStringLiteral("1200 Long Street, Apt 17"),
                        QStringLiteral("Springfield, ST 01234")});
    WriteDesign(merged, {QStringLiteral("{{Name}}"), QStringLiteral("{{Street}}"), QStringLiteral("{{City}}")});
    WriteData(data, records);
    WriteData(fewer, records / 5);

    const Figures plainRun = RunBatch(batchTool,
                                      {QStringLiteral("print"), plain, QStringLiteral("--pdf"), pdf,
                                       QStringLiteral("--sheets"), QString::number(sheets)},
                                      pdf);
    Report(out, QStringLiteral("plain, %1 sheets x 30 labels x 3 texts").arg(sheets), plainRun);
    const Figures mergedRun = RunBatch(
        batchTool, {QStringLiteral("print"), merged, QStringLiteral("--pdf"), pdf, QStringLiteral("--merge"), data}, pdf);
    Report(out, QStringLiteral("merged, %1 records on %2 sheets x 3 fields").arg(records).arg(sheets), mergedRun);
    const Figures fewerRun = RunBatch(
        batchTool, {QStringLiteral("print"), merged, QStringLiteral("--pdf"), pdf, QStringLiteral("--merge"), fewer}, pdf);
    Report(out, QStringLiteral("merged, %1 records").arg(records / 5), fewerRun);
    if (plainRun.Ok && mergedRun.Ok)
        out << "merged / plain time: " << QString::number(mergedRun.Seconds / plainRun.Seconds, 'f', 2) << Qt::endl;
    return 0;
}
