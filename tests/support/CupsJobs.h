#pragma once

// What the CUPS server knows about jobs, asked through libcups, so that the printing tests see
// what reached a queue without guessing where a backend writes its output.

#include <QList>
#include <QString>

// The test queue (scripts/start-cups.sh sets it up: cups-pdf, writing into the job owner's ~/PDF).
inline const QString TestQueue = QStringLiteral("PDF");

// Why the printing tests cannot run here, or empty when the CUPS server offers the test queue.
QString WhyNoTestQueue();

// The ids of the jobs titled `title` on `queue`, whatever their state (also finished ones).
QList<int> JobsTitled(const QString& queue, const QString& title);

// Waits, at most `timeoutMs`, until job `jobId` has ended; true when it completed.
bool WaitForJobCompleted(int jobId, int timeoutMs);

// The pages the printer reported for job `jobId`; -1 when CUPS does not say.
int JobImpressionsCompleted(int jobId);

// The file cups-pdf made of completed job `jobId` in the job owner's ~/PDF; empty when there is
// none there.
QString CupsPdfOutput(int jobId);
