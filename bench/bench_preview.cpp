// How long the print preview takes to draw a recorded sheet of 30 labels (Avery 5160, each with
// text, a rectangle, an ellipse and a line): the visible part of the preview window's scroll box
// at several zoom factors, and whole pages as the batch tool renders them. Prints figures only.

#include <QApplication>
#include <QBuffer>
#include <QElapsedTimer>
#include <QFrame>
#include <QImage>
#include <QObject>
#include <QScrollArea>
#include <QTextStream>
#include <algorithm>
#include <functional>
#include <vector>

#include "BenchMeasure.h"
#include "BenchStart.h"
#include "layout/LabelLayout.h"
#include "objects/graphic/Glines.h"
#include "objects/graphic/Glshapes.h"
#include "objects/text/Gplabel.h"
#include "platform/FilePreview.h"
#include "platform/ReportFiler.h"
#include "platform/Screen.h"
#include "print/Printlbl.h"
#include "surface/Gqzpanel32.h"

using namespace platform;

namespace {

// An odd count, so Median returns one measured value (the eighth of fifteen, after sorting) rather
// than the mean of two.
constexpr int Repeats = 15;

// The median of `Repeats` runs of `work`, in milliseconds.
double MedianMilliseconds(const std::function<void()>& work)
{
    // Each run is timed on its own, so one slow repaint moves the median by at most one place
    // instead of skewing an average.
    std::vector<double> times;
    for (int i = 0; i < Repeats; ++i) {
        QElapsedTimer timer;
        timer.start();
        work();
        times.push_back(timer.nsecsElapsed() / 1e6);
    }
    return Median(times);
}

// Builds one label with four objects on a 252 x 96 panel, then prints it through the report filer
// into memory, so the previews below never touch the layout or the objects.
QByteArray RecordSheet()
{
    QObject owner;
    TGTessalyPanel32 panel(&owner, nullptr);
    panel.resize(252, 96);
    auto* text = new TGPLabel(&owner);
    text->Loaded();
    panel.AddObject(text, TRect::Bounds(12, 8, 150, 30));
    text->SetCaption(QStringLiteral("Tessaly label"));
    auto* rectangle = new TGLabelShapes(&owner);
    rectangle->Loaded();
    panel.AddObject(rectangle, TRect::Bounds(10, 50, 90, 40));
    auto* ellipse = new TGLabelShapes(&owner);
    ellipse->Loaded();
    // The rectangle keeps the shape it is created with; only the ellipse sets one.
    ellipse->SetShape(TGLabelShapes::stEllipse);
    panel.AddObject(ellipse, TRect::Bounds(170, 12, 70, 60));
    auto* line = new TGLineShape(&owner);
    line->Loaded();
    panel.AddObject(line, TRect::Bounds(110, 70, 130, 20));

    QByteArray recording;
    // The buffer writes straight into `recording`, which is returned once Execute has finished
    // writing.
    QBuffer stream(&recording);
    stream.open(QIODevice::WriteOnly);
    TReportFiler filer;
    filer.SetStream(&stream);
    TLabelPrintJob job;
    job.PrintToPrinter = false;
    job.SetSheet(ToWorkingCopy(DefaultLayout()), TPrinterNudges{});
    // The lambda captures `job` and `panel` by reference; that holds only because Execute runs it
    // before this function returns.
    filer.OnPrint = [&](TBaseReport& report) { PrintLabelSheets(job, panel, report, {}); };
    filer.Execute();
    return recording;
}

} // namespace

int main(int argc, char** argv)
{
    const auto app = StartBenchmark(argc, argv);
    QTextStream out(stdout);

    const QByteArray recording = RecordSheet();
    out << "Recorded sheet: 30 labels, " << recording.size() << " bytes\n";

    // The preview window's scroll box at its opening size.
    QBuffer stream;
    // A second buffer over a copy of the recording, opened for reading from its first byte.
    stream.setData(recording);
    stream.open(QIODevice::ReadOnly);
    QScrollArea scrollBox;
    scrollBox.setFrameShape(QFrame::NoFrame);
    // With no frame, the viewport takes the whole 608 x 383, the size the heading below prints.
    scrollBox.resize(608, 383);
    TFilePreview preview;
    preview.SetScrollBox(&scrollBox);
    preview.SetStream(&stream);
    preview.MarginPercent = 2.5;
    preview.Start();
    scrollBox.show();

    out << "Visible part of the scroll box (608 x 383), median of " << Repeats << " repaints:\n";
    // The zoom is set outside the timed work, so each figure is the repaint at that zoom and not
    // the cost of changing it.
    for (const double zoom : {25.0, 50.0, 100.0, 150.0, 200.0, 300.0, 500.0}) {
        preview.SetZoomFactor(zoom);
        // Grabbing the viewport makes it paint its visible part into a pixmap, even on the
        // offscreen platform.
        const double ms = MedianMilliseconds([&] { scrollBox.viewport()->grab(); });
        out << QStringLiteral("  zoom %1 %: %2 ms\n").arg(zoom, 5, 'f', 0).arg(ms, 7, 'f', 2);
    }

    // Rewound so ReadRecordedPages starts at the first byte, wherever the preview left the read
    // position.
    stream.seek(0);
    const RecordedPage page = ReadRecordedPages(stream).first();
    out << "Whole page rendered to an image, median of " << Repeats << " renders:\n";
    for (const double dpi : {48.0, 96.0, 192.0, 300.0}) {
        const double ms = MedianMilliseconds([&] { RenderPreviewPage(page, dpi); });
        out << QStringLiteral("  %1 dpi: %2 ms\n").arg(dpi, 4, 'f', 0).arg(ms, 7, 'f', 2);
    }
    return 0;
}
