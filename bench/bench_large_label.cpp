// How the main window copes with a very large label: a user-defined layout of 99 x 99 inches with
// a few objects, shown in a window of ordinary size, zoomed from 100 % to 150 % and back one step
// at a time. Each step is timed with the window drawn afterwards (what the user waits for);
// prints the median and the slowest step and the process's peak memory; asserts nothing.

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTextStream>
#include <algorithm>
#include <vector>

#include "BenchMeasure.h"
#include "BenchStart.h"
#include "app/Main.h"
#include "layout/LabelLayout.h"
#include "objects/graphic/Glshapes.h"
#include "platform/ProgramFolder.h"
#include "platform/Screen.h"
#include "surface/Gqzpanel32.h"
#include "surface/ObjectRegistry.h"

using namespace platform;

namespace {

double TimedStep(TQZMainScreen& window, bool in)
{
    QElapsedTimer timer;
    timer.start();
    if (in)
        window.ZoomIn();
    else
        window.ZoomOut();
    window.grab();
    return timer.nsecsElapsed() / 1e6;
}

} // namespace

int main(int argc, char** argv)
{
    const auto app = StartBenchmark(argc, argv);
    QTextStream out(stdout);
    QTemporaryDir scratch;
    setWritableFolderOverride(scratch.path() + QLatin1Char('/'));

    TQZMainScreen window;
    window.FirstActivation();
    TLayoutWorkingCopy layout = window.CurrentLayout();
    layout.Name = QStringLiteral("USER DEFINED");
    layout.LabelWidth = layout.LabelHeight = 99.0f;
    layout.HorizontalPitch = layout.VerticalPitch = 99.0f;
    layout.NumberAcross = layout.NumberDown = 1;
    layout.ArtName.clear();
    window.UseLayout(layout);
    for (int i = 0; i < 20; ++i) {
        TGGraphicControl* shape = TObjectRegistry::Create(QStringLiteral("TGLabelShapes"), &window);
        shape->Loaded();
        window.LabelPanel()->AddObject(shape, TRect::Bounds(40 + i * 450, 40 + i * 450, 200, 100));
    }
    window.resize(1000, 700);
    window.show();
    window.grab();
    const double before = OwnPeakMegabytes();

    std::vector<double> steps;
    for (int i = 0; i < 5; ++i)
        steps.push_back(TimedStep(window, true));
    for (int i = 0; i < 5; ++i)
        steps.push_back(TimedStep(window, false));
    out << QStringLiteral("99 x 99 inch label, 100 %-150 %-100 % in 10 steps: median %1 ms, slowest %2 ms; "
                          "peak memory %3 MB (%4 MB before zooming)\n")
               .arg(Median(steps), 0, 'f', 1)
               .arg(*std::max_element(steps.begin(), steps.end()), 0, 'f', 1)
               .arg(OwnPeakMegabytes(), 0, 'f', 0)
               .arg(before, 0, 'f', 0);
    setWritableFolderOverride(QString());
    return 0;
}
