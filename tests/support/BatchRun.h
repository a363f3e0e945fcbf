#pragma once

#include <QString>
#include <QStringList>
#include <QTextStream>

#include "app/BatchTool.h"

// One run of the batch tool in this process: its exit status and what it wrote to each stream.
struct BatchRun {
    int status = 0;
    QString out;
    QString err;
};

inline BatchRun RunBatch(const QStringList& arguments)
{
    BatchRun run;
    QTextStream out(&run.out);
    QTextStream err(&run.err);
    run.status = RunBatchTool(arguments, out, err);
    return run;
}
