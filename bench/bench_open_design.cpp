// How long opening and closing a design of 1,000 objects takes: the design (text labels,
// counters, multi-line labels, circle texts and super texts, 200 of each) is written through the
// program's own writer, then read onto a label panel and its objects cleared, as the main window
// opens and closes a design. Prints the median of several runs and the number of widgets (menus
// among them) alive while the design is open; asserts nothing.

#include <QApplication>
#include <QElapsedTimer>
#include <QObject>
#include <QTemporaryDir>
#include <QTextStream>
#include <algorithm>
#include <vector>

#include "BenchMeasure.h"
#include "BenchStart.h"
#include "layout/LabelLayout.h"
#include "objects/text/Gpcirct.h"
#include "objects/text/Gpclabel.h"
#include "objects/text/Gplabel.h"
#include "objects/text/Gpmlabel.h"
#include "objects/text/gsstext.h"
#include "platform/Screen.h"
#include "surface/Gqzpanel32.h"
#include "surface/LabelObjectFiler.h"

using namespace platform;

namespace {

constexpr int ObjectCount = 1000;
constexpr int Runs = 7;

template<typename Object>
void Add(QObject& owner, TGTessalyPanel32& panel, int index)
{
    auto* object = new Object(&owner);
    object->Loaded();
    panel.AddObject(object, TRect::Bounds(index % 40 * 6, index / 40 * 3, 60, 30));
}

void WriteDesign(const QString& fileName)
{
    QObject owner;
    TGTessalyPanel32 panel(&owner, nullptr);
    panel.resize(254, 96);
    for (int i = 0; i < ObjectCount; ++i) {
        switch (i % 5) {
        case 0: Add<TGPLabel>(owner, panel, i); break;
        case 1: Add<TGCounterLabel>(owner, panel, i); break;
        case 2: Add<TGMultiLineLabel>(owner, panel, i); break;
        case 3: Add<TGPCircleText>(owner, panel, i); break;
        case 4: Add<TGSuperText>(owner, panel, i); break;
        }
    }
    TGLabelObjectFiler().WriteLabelFile(&panel, fileName, DefaultLayout());
}

} // namespace

int main(int argc, char** argv)
{
    const auto app = StartBenchmark(argc, argv);
    QTextStream out(stdout);

    QTemporaryDir scratch;
    const QString fileName = scratch.filePath(QStringLiteral("design.QZ"));
    WriteDesign(fileName);

    QObject owner;
    TGTessalyPanel32 panel(&owner, nullptr);
    panel.resize(254, 96);
    std::vector<double> opening;
    std::vector<double> closing;
    qsizetype widgetsOpen = 0;
    for (int run = 0; run < Runs; ++run) {
        TLabelLayout layout = DefaultLayout();
        QElapsedTimer timer;
        timer.start();
        TGLabelObjectFiler().ReadLabelFile(&owner, &panel, layout, fileName);
        opening.push_back(timer.nsecsElapsed() / 1e6);
        widgetsOpen = QApplication::allWidgets().size();
        timer.restart();
        panel.ClearObjects();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        closing.push_back(timer.nsecsElapsed() / 1e6);
    }
    out << QStringLiteral("%1 objects: open %2 ms, close %3 ms (median of %4 runs); %5 widgets while open\n")
               .arg(ObjectCount)
               .arg(Median(opening), 0, 'f', 1)
               .arg(Median(closing), 0, 'f', 1)
               .arg(Runs)
               .arg(widgetsOpen);
    return 0;
}
