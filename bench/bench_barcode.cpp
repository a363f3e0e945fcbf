// What barcodes cost: for every symbology, the median time zint takes to encode its sample data
// into the geometry value (first time) and the time a cached look-up takes; then three print runs
// of ten sheets of 30 labels, each label holding a serial Code 128 and a serial QR Code (data
// filled per label, so the first run encodes every symbol afresh), recorded as the preview
// records them. Asserts nothing.

#include <QApplication>
#include <QBuffer>
#include <QElapsedTimer>
#include <QTextStream>
#include <algorithm>
#include <vector>

#include "BenchMeasure.h"
#include "BenchStart.h"
#include "layout/LabelLayout.h"
#include "objects/barcode/BarcodeEncoder.h"
#include "objects/barcode/Gbarcode.h"
#include "platform/ReportFiler.h"
#include "platform/Screen.h"
#include "print/Printft.h"
#include "print/Printlbl.h"
#include "surface/Gqzpanel32.h"

using namespace platform;

namespace {

// Microseconds for one encoding of the symbology's sample data, the first time (each run takes
// another of the four combinations of text and quiet zones, so the cache misses) and cached.
void TimeEncoding(QTextStream& out, const barcode::TSymbologyInfo& info)
{
    std::vector<double> fresh;
    std::vector<double> cached;
    for (int run = 0; run < 4; ++run) {
        const barcode::TBarcodeOptions options{info.Value, QString::fromLatin1(info.Sample), (run & 1) != 0,
                                               (run & 2) != 0, 0};
        QElapsedTimer timer;
        timer.start();
        barcode::EncodeBarcode(options);
        fresh.push_back(timer.nsecsElapsed() / 1000.0);
        timer.restart();
        barcode::EncodeBarcode(options);
        cached.push_back(timer.nsecsElapsed() / 1000.0);
    }
    out << Qt::left << qSetFieldWidth(14) << info.Name << qSetFieldWidth(0) << " first "
        << QString::number(Median(fresh), 'f', 1) << " us, cached " << QString::number(Median(cached), 'f', 2)
        << " us\n";
}

double PrintRunMilliseconds(TGBasePanel& panel, int sheets)
{
    TLabelPrintJob job;
    job.SetSheet(ToWorkingCopy(DefaultLayout()), {});
    job.PageCount = sheets;
    QBuffer stream;
    stream.open(QIODevice::ReadWrite);
    TReportFiler filer;
    filer.SetStream(&stream);
    filer.OnPrint = [&](TBaseReport& report) { PrintLabelSheets(job, panel, report, {}); };
    QElapsedTimer timer;
    timer.start();
    filer.Execute();
    return timer.nsecsElapsed() / 1e6;
}

} // namespace

int main(int argc, char** argv)
{
    const auto app = StartBenchmark(argc, argv);
    QTextStream out(stdout);
    out << "zint " << barcode::ZintVersion() << "\n";
    for (const barcode::TSymbologyInfo& info : barcode::Symbologies())
        TimeEncoding(out, info);

    QObject owner;
    TGTessalyPanel32 panel(&owner, nullptr);
    panel.resize(254, 96);
    auto* linear = new TGBarcode(&owner);
    linear->SetParent(&panel);
    linear->SetBounds(4, 4, 160, 60);
    linear->SetData(QStringLiteral("LBL-{{#}}"));
    auto* square = new TGBarcode(&owner);
    square->SetParent(&panel);
    square->SetBounds(170, 4, 80, 80);
    square->SetSymbology(barcode::bcQRCode);
    square->SetData(QStringLiteral("https://tessaly.example.org/asset/{{#}}"));
    constexpr int Sheets = 10;
    const double labels = Sheets * 30.0;
    // The first run encodes every symbol; the next ones find them in the cache.
    for (int run = 0; run < 3; ++run) {
        const double milliseconds = PrintRunMilliseconds(panel, Sheets);
        out << "print run " << run + 1 << " of " << labels
            << " labels with two serial barcodes each: " << QString::number(milliseconds, 'f', 0) << " ms, "
            << QString::number(milliseconds / labels, 'f', 2) << " ms a label\n";
    }
    return 0;
}
