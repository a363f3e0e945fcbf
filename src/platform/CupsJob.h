#pragma once

// Hands finished documents to the local CUPS server through libcups. The program writes every
// printer job into a PDF file of its own first and submits that file only once the run has
// completed, so a cancelled run never reaches the printer.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace platform {

// One job option as CUPS names it, e.g. {"media", "A4"} or {"landscape", ""}.
struct CupsOption {
    QByteArray Name;
    QByteArray Value;
};

// The names of the queues the CUPS server offers (without their instances).
QStringList CupsQueues();

// Submits `pdfFile` to `queue` as one job titled `title`; returns the CUPS job id. Throws
// EUserError with CUPS's own text when the server refuses the job.
int SubmitCupsPdf(const QString& queue, const QString& pdfFile, const QString& title, const QList<CupsOption>& options);

} // namespace platform
