// How long the batch tool takes to read and to preview designs with very long texts: a
// word-wrapped multi-line label holding one 50 KB line (in an ordinary object, and in one tall
// enough to show every wrapped line), a multi-line label of 20,000 one-character
// lines, and text labels, a counter and a super text with 16 MB captions. The designs are written
// through the program's own writer into a folder (the first argument, else a temporary one, which
// is removed); further arguments choose designs by file name ("wrapped.QZ lines.QZ"), else all
// are run. Prints figures only.

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QObject>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTextStream>
#include <functional>

#include "BenchStart.h"
#include "app/BatchTool.h"
#include "layout/LabelLayout.h"
#include "objects/text/Gpclabel.h"
#include "objects/text/Gplabel.h"
#include "objects/text/Gpmlabel.h"
#include "objects/text/gsstext.h"
#include "platform/Screen.h"
#include "surface/Gqzpanel32.h"
#include "surface/LabelObjectFiler.h"

using namespace platform;

namespace {

// Words of 1 to 9 letters separated by single blanks, `size` characters in all.
QString Prose(qsizetype size)
{
    QRandomGenerator random(12);
    QString text;
    text.reserve(size);
    while (text.size() < size) {
        const int length = random.bounded(1, 10);
        for (int i = 0; i < length; ++i)
            text += QChar(u'a' + random.bounded(26));
        text += QLatin1Char(' ');
    }
    text.truncate(size);
    return text;
}

// Writes the design that `build` puts on a 254 x 96 panel as `fileName`.
void WriteDesign(const QString& fileName, const std::function<void(QObject&, TGTessalyPanel32&)>& build)
{
    QObject owner;
    TGTessalyPanel32 panel(&owner, nullptr);
    panel.resize(254, 96);
    build(owner, panel);
    TGLabelObjectFiler().WriteLabelFile(&panel, fileName, DefaultLayout());
}

void AddMultiLine(QObject& owner, TGTessalyPanel32& panel, const QStringList& lines, bool wordWrap, int height = 60)
{
    auto* text = new TGMultiLineLabel(&owner);
    text->Loaded();
    panel.AddObject(text, TRect::Bounds(10, 10, 190, height));
    text->SetItems(lines);
    text->SetWordWrap(wordWrap);
}

template<typename Label>
void AddCaptioned(QObject& owner, TGTessalyPanel32& panel, const TRect& bounds, const QString& caption)
{
    auto* label = new Label(&owner);
    label->Loaded();
    panel.AddObject(label, bounds);
    label->SetCaption(caption);
}

double Seconds(const std::function<void()>& work)
{
    QElapsedTimer timer;
    timer.start();
    work();
    return timer.nsecsElapsed() / 1e9;
}

// Runs the batch tool in this process, its output dropped.
void Batch(const QStringList& arguments)
{
    QString discarded;
    QTextStream out(&discarded);
    QTextStream err(stderr);
    if (RunBatchTool(arguments, out, err) != 0)
        err << "failed: " << arguments.join(QLatin1Char(' ')) << Qt::endl;
}

} // namespace

int main(int argc, char** argv)
{
    const auto app = StartBenchmark(argc, argv);
    QTextStream out(stdout);

    QTemporaryDir scratch;
    const QDir folder(argc > 1 ? QString::fromLocal8Bit(argv[1]) : scratch.path());
    folder.mkpath(QStringLiteral("."));

    const QString hugeCaption = Prose(16 * 1024 * 1024);
    const struct {
        const char* title;
        const char* file;
        std::function<void(QObject&, TGTessalyPanel32&)> build;
    } designs[] = {
        {"word-wrapped line of 50 KB", "wrapped.QZ",
         [](QObject& owner, TGTessalyPanel32& panel) { AddMultiLine(owner, panel, {Prose(50 * 1024)}, true); }},
        {"word-wrapped line of 50 KB, the object tall enough for all of it", "wrapped-tall.QZ",
         [](QObject& owner, TGTessalyPanel32& panel) { AddMultiLine(owner, panel, {Prose(50 * 1024)}, true, 32000); }},
        {"20,000 one-character lines", "lines.QZ",
         [](QObject& owner, TGTessalyPanel32& panel) {
             QStringList lines;
             for (int i = 0; i < 20000; ++i)
                 lines << QString(QChar(u'a' + i % 26));
             AddMultiLine(owner, panel, lines, false);
         }},
        {"text labels with a 16 MB caption", "caption.QZ",
         [&hugeCaption](QObject& owner, TGTessalyPanel32& panel) {
             AddCaptioned<TGPLabel>(owner, panel, TRect::Bounds(10, 10, 150, 30), hugeCaption);
             auto* turned = new TGPLabel(&owner);
             turned->Loaded();
             panel.AddObject(turned, TRect::Bounds(200, 5, 30, 85));
             turned->SetCaption(hugeCaption);
             turned->SetAngle(90);
             auto* centred = new TGPLabel(&owner);
             centred->Loaded();
             panel.AddObject(centred, TRect::Bounds(10, 50, 150, 30));
             centred->SetCaption(hugeCaption);
             centred->SetAlignment(TGBaseLabel::taCenter);
         }},
        {"counter with a 16 MB text before the number", "counter.QZ",
         [&hugeCaption](QObject& owner, TGTessalyPanel32& panel) {
             auto* counter = new TGCounterLabel(&owner);
             counter->Loaded();
             panel.AddObject(counter, TRect::Bounds(10, 10, 150, 30));
             counter->SetTextBefore(hugeCaption);
         }},
        {"super text with a 16 MB caption", "supertext.QZ",
         [&hugeCaption](QObject& owner, TGTessalyPanel32& panel) {
             AddCaptioned<TGSuperText>(owner, panel, TRect::Bounds(10, 10, 200, 70), hugeCaption);
         }},
    };

    QStringList chosen;
    for (int i = 2; i < argc; ++i)
        chosen << QString::fromLocal8Bit(argv[i]);
    for (const auto& design : designs) {
        if (!chosen.isEmpty() && !chosen.contains(QString::fromLatin1(design.file)))
            continue;
        const QString fileName = folder.filePath(QString::fromLatin1(design.file));
        WriteDesign(fileName, design.build);
        const double read = Seconds([&] { Batch({QStringLiteral("info"), fileName}); });
        const QString pages = folder.filePath(QStringLiteral("pages"));
        const double preview = Seconds([&] {
            Batch({QStringLiteral("preview"), fileName, QStringLiteral("--png"), pages});
        });
        out << QStringLiteral("%1: read %2 s, preview %3 s\n")
                   .arg(QString::fromLatin1(design.title))
                   .arg(read, 0, 'f', 3)
                   .arg(preview, 0, 'f', 3);
        out.flush();
    }
    return 0;
}
