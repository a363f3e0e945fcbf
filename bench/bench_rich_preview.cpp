// How long the batch tool takes to preview a hostile label file: a rich text object whose
// document holds a very large number of empty paragraphs (1,500,000 \par in its RTF; the reader
// keeps 100,000 of them), on all 30 positions of Avery 5160. Prints the seconds and the peak
// memory of `tessaly-batch preview`; asserts nothing.

#include <QApplication>
#include <QElapsedTimer>
#include <QObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QTextStream>
#include <sys/resource.h>
#include <sys/wait.h>

#include "BenchStart.h"
#include "layout/LabelLayout.h"
#include "objects/text/Gprich.h"
#include "platform/RtfReader.h"
#include "surface/Gqzpanel32.h"
#include "surface/LabelObjectFiler.h"

int main(int argc, char** argv)
{
    const auto app = StartBenchmark(argc, argv);
    QTextStream out(stdout);
    QTemporaryDir folder;
    const QString design = folder.filePath(QStringLiteral("paragraphs.QZ"));
    {
        QObject owner;
        AddMasterRichText(&owner);
        TGTessalyPanel32 panel(&owner, nullptr);
        panel.resize(254, 96);
        auto* rich = new TGPRichBaseLabel(&owner);
        rich->Loaded();
        panel.AddObject(rich, platform::TRect::Bounds(10, 10, 200, 70));
        QByteArray rtf = QByteArrayLiteral("{\\rtf1\\ansi First line\\par ");
        for (int i = 0; i < 1500000; ++i)
            rtf += "\\par";
        rtf += "}";
        QTextDocument document;
        platform::ReadRtf(rtf, document);
        rich->SetDocument(document);
        TGLabelObjectFiler().WriteLabelFile(&panel, design, DefaultLayout());
    }
    QElapsedTimer timer;
    timer.start();
    QProcess batch;
    batch.start(QApplication::applicationDirPath() + QStringLiteral("/tessaly-batch"),
                {QStringLiteral("preview"), design, QStringLiteral("--png"), folder.path()});
    batch.waitForFinished(-1);
    const double seconds = timer.nsecsElapsed() / 1e9;
    rusage usage {};
    getrusage(RUSAGE_CHILDREN, &usage);
    out << QStringLiteral("preview of 30 rich text labels of 100,000 paragraphs: %1 s, peak memory %2 MB, exit %3\n")
               .arg(seconds, 0, 'f', 2)
               .arg(usage.ru_maxrss / 1024.0, 0, 'f', 0)
               .arg(batch.exitCode());
    return 0;
}
