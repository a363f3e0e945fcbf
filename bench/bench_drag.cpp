// What one pointer move costs while a single object is dragged among many: 400 rectangles on a
// shown label panel, one of them pressed and dragged by mouse events through the selection frame,
// each move followed by the repaint it causes. Prints the process CPU time per move (median of
// several rounds) for 5 and for 400 objects; asserts nothing.

#include <QApplication>
#include <QMouseEvent>
#include <QTextStream>
#include <algorithm>
#include <ctime>
#include <vector>

#include "BenchMeasure.h"
#include "BenchStart.h"
#include "objects/graphic/Glshapes.h"
#include "platform/Screen.h"
#include "surface/GHandle.h"
#include "surface/Gqzpanel32.h"
#include "surface/ObjectRegistry.h"

using namespace platform;

namespace {

constexpr int Moves = 200;
constexpr int Rounds = 5;

void Send(QWidget* target, QEvent::Type type, QPoint point, Qt::MouseButtons buttons)
{
    QMouseEvent event(type, QPointF(point), target->mapToGlobal(QPointF(point)), Qt::LeftButton, buttons,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(target, &event);
}

// Milliseconds of CPU per move of the first object among `count`; `wholeSurface` receives what
// composing the whole panel once costs, for comparison.
double MoveCost(int count, double& wholeSurface)
{
    QObject owner;
    TGTessalyPanel32 panel(&owner, nullptr);
    panel.SetLabelSize(1000, 800);
    for (int i = 0; i < count; ++i) {
        TGGraphicControl* shape = TObjectRegistry::Create(QStringLiteral("TGLabelShapes"), &owner);
        shape->Loaded();
        panel.AddObject(shape, TRect::Bounds(10 + i % 20 * 48, 10 + i / 20 * 38, 40, 30));
    }
    panel.show();
    QCoreApplication::processEvents();
    TGGraphicControl* dragged = panel.LabelObjects().first();
    panel.ObjectMouseDown(dragged, Qt::LeftButton, {}, 5, 5);
    TGHandle* frame = panel.Selection();
    Send(frame, QEvent::MouseButtonPress, QPoint(7, 7), Qt::LeftButton);
    std::vector<double> rounds;
    for (int round = 0; round < Rounds; ++round) {
        const double start = OwnCpuMilliseconds();
        for (int move = 0; move < Moves; ++move) {
            Send(frame, QEvent::MouseMove, QPoint(7 + move % 100, 7 + move % 50), Qt::LeftButton);
            QCoreApplication::processEvents();
        }
        rounds.push_back((OwnCpuMilliseconds() - start) / Moves);
    }
    if (!frame->Dragging())
        QTextStream(stderr) << "the moves did not drag\n";
    Send(frame, QEvent::MouseButtonRelease, QPoint(7, 7), Qt::NoButton);
    const double start = OwnCpuMilliseconds();
    for (int i = 0; i < 20; ++i)
        panel.RenderImage();
    wholeSurface = (OwnCpuMilliseconds() - start) / 20;
    return Median(rounds);
}

} // namespace

int main(int argc, char** argv)
{
    const auto app = StartBenchmark(argc, argv);
    QTextStream out(stdout);
    for (const int count : {5, 400}) {
        double wholeSurface = 0;
        const double move = MoveCost(count, wholeSurface);
        out << QStringLiteral("dragging one of %1 objects: %2 ms of CPU per pointer move (median of %3 rounds of %4); "
                              "composing the whole panel once: %5 ms\n")
                   .arg(count)
                   .arg(move, 0, 'f', 3)
                   .arg(Rounds)
                   .arg(Moves)
                   .arg(wholeSurface, 0, 'f', 3);
    }
    return 0;
}
