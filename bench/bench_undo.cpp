// What the design history costs on a design of 200 objects of every kind, a 24-megapixel photo
// among them: the median time to record one step (a key move of one object through the
// selection frame, a change of the photo object, a move of all 200 objects) and to undo and redo
// it, and the memory the history holds after 200 steps on the photo object. Asserts nothing.

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QObject>
#include <QTextStream>
#include <algorithm>
#include <functional>
#include <vector>

#include "BenchMeasure.h"
#include "BenchStart.h"
#include "objects/graphic/Gimage.h"
#include "objects/text/Gprich.h"
#include "platform/Screen.h"
#include "surface/GHandle.h"
#include "surface/Gqzpanel32.h"
#include "surface/ObjectRegistry.h"

using namespace platform;

namespace {

constexpr int ObjectCount = 200;
constexpr int Runs = 31;

// A photo of 6000 x 4000 pixels with detail everywhere, so that nothing about it is cheap.
QImage Photo()
{
    QImage image(6000, 4000, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            line[x] = qRgb((x * 7 + y) & 0xFF, (y * 3) & 0xFF, (x ^ y) & 0xFF);
    }
    return image;
}

double Milliseconds(const std::function<void()>& work)
{
    QElapsedTimer timer;
    timer.start();
    work();
    return timer.nsecsElapsed() / 1e6;
}

long ResidentKilobytes()
{
    QFile status(QStringLiteral("/proc/self/status"));
    status.open(QIODevice::ReadOnly);
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toLong();
    return 0;
}

// Records `change` as a step Runs times, undoing and redoing each, and prints the medians; `select`
// chooses the objects first, untimed.
void Measure(QTextStream& out, TGTessalyPanel32& panel, const char* what, const std::function<void()>& select,
             const std::function<void(int)>& change)
{
    QUndoStack& stack = panel.History().Stack();
    std::vector<double> record;
    std::vector<double> undo;
    std::vector<double> redo;
    const int stepsBefore = stack.count();
    for (int run = 0; run < Runs; ++run) {
        select();
        record.push_back(Milliseconds([&] { change(run); }));
        undo.push_back(Milliseconds([&] { stack.undo(); }));
        redo.push_back(Milliseconds([&] { stack.redo(); }));
    }
    out << what << ": record " << Median(record) << " ms, undo " << Median(undo) << " ms, redo " << Median(redo)
        << " ms (median of " << Runs << ", " << stack.count() - stepsBefore << " steps recorded)\n";
    out.flush();
}

} // namespace

int main(int argc, char** argv)
{
    const auto app = StartBenchmark(argc, argv);
    QTextStream out(stdout);

    QObject owner;
    AddMasterRichText(&owner);
    TGTessalyPanel32 panel(&owner, nullptr);
    panel.resize(254, 96);
    const QStringList classes = TObjectRegistry::ClassNames();
    TGImage* photo = nullptr;
    for (int i = 0; i < ObjectCount; ++i) {
        TGGraphicControl* object = TObjectRegistry::Create(classes[i % classes.size()], &owner);
        object->Loaded();
        panel.AddObject(object, TRect::Bounds(i % 20 * 10, i / 20 * 8, 60, 30));
        if (!photo)
            photo = qobject_cast<TGImage*>(object);
    }
    photo->Picture()->SetBitmap(Photo());
    out << ObjectCount << " objects of " << classes.size() << " kinds, a " << photo->Picture()->Width() << " x "
        << photo->Picture()->Height() << " photo among them\n";

    TGHandle* frame = panel.Selection();
    TGGraphicControl* text = panel.LabelObjects().at(1);
    const auto selectOnly = [frame](TGGraphicControl* object) {
        return [frame, object] {
            frame->Clear();
            frame->Add(object);
        };
    };
    Measure(out, panel, "key move of one object", selectOnly(text), [&](int run) {
        const QRect bounds = frame->geometry();
        frame->SetBounds(bounds.x() + (run % 2 ? -1 : 1), bounds.y(), bounds.width(), bounds.height());
    });
    Measure(out, panel, "border of the photo object", selectOnly(photo), [&](int) {
        const TDesignChange change(&panel, QStringLiteral("Border"));
        photo->SetBorderStyle(photo->BorderStyle() == TGImage::bsNone ? TGImage::bsSingle : TGImage::bsNone);
    });
    Measure(
        out, panel, "move of all 200 objects", [&] { panel.SelectAll(); },
        [&](int run) {
            const QRect bounds = frame->geometry();
            frame->SetBounds(bounds.x(), bounds.y() + (run % 2 ? -1 : 1), bounds.width(), bounds.height());
        });

    // What marking a change of all objects costs at its start and end, apart from the edit.
    panel.SelectAll();
    std::vector<double> begin;
    std::vector<double> edit;
    std::vector<double> end;
    for (int run = 0; run < Runs; ++run) {
        begin.push_back(Milliseconds([&] { panel.History().BeginChange(QStringLiteral("Move")); }));
        edit.push_back(Milliseconds([&] {
            for (TGGraphicControl* object : panel.LabelObjects())
                object->SetBounds(object->Left(), object->Top() + (run % 2 ? -1 : 1), object->Width(),
                                  object->Height());
        }));
        end.push_back(Milliseconds([&] { panel.History().EndChange(); }));
    }
    out << "a change of all " << ObjectCount << " objects: start " << Median(begin) << " ms, end " << Median(end)
        << " ms, the edit itself " << Median(edit) << " ms (median of " << Runs << ")\n";
    std::vector<double> snapshots;
    for (int run = 0; run < Runs; ++run)
        snapshots.push_back(Milliseconds([&] {
            for (const TGGraphicControl* object : panel.LabelObjects())
                TakeSnapshot(*object);
        }));
    out << "snapshots of all " << ObjectCount << " objects: " << Median(snapshots) << " ms (median of " << Runs
        << ")\n";

    const long before = ResidentKilobytes();
    for (int step = 0; step < TDesignHistory::StepLimit; ++step) {
        frame->Clear();
        frame->Add(photo);
        const TDesignChange change(&panel, QStringLiteral("Border"));
        photo->SetBorderStyle(photo->BorderStyle() == TGImage::bsNone ? TGImage::bsSingle : TGImage::bsNone);
    }
    out << "memory held by " << TDesignHistory::StepLimit
        << " steps on the photo object: " << (ResidentKilobytes() - before) / 1024.0 << " MB\n";
    return 0;
}
