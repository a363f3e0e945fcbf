/*
 * Lists the CUPS server's queues and submits one PDF file as a print job, both on libcups's
 * default server connection. Each function frees the array libcups built before it returns, and
 * submission throws EUserError when CUPS hands back no job id.
 */
#include "platform/CupsJob.h"

#include <cups/cups.h>

#include "platform/UserError.h"

namespace platform {

QStringList CupsQueues()
{
    cups_dest_t* dests = nullptr;
    const int count = cupsGetDests2(CUPS_HTTP_DEFAULT, &dests);
    QStringList queues;
    for (int i = 0; i < count; ++i)
        if (!dests[i].instance)
            queues.append(QString::fromLocal8Bit(dests[i].name));
    cupsFreeDests(count, dests);
    return queues;
}

int SubmitCupsPdf(const QString& queue, const QString& pdfFile, const QString& title, const QList<CupsOption>& options)
{
    cups_option_t* cupsOptions = nullptr;
    int optionCount = 0;
    for (const CupsOption& option : options)
        optionCount = cupsAddOption(option.Name.constData(), option.Value.constData(), optionCount, &cupsOptions);
    const int jobId = cupsPrintFile2(CUPS_HTTP_DEFAULT, queue.toLocal8Bit().constData(),
                                     pdfFile.toLocal8Bit().constData(), title.toLocal8Bit().constData(), optionCount,
                                     cupsOptions);
    // The options are freed before the job id is checked, so the throw below leaves nothing
    // allocated.
    cupsFreeOptions(optionCount, cupsOptions);
    // cupsPrintFile2 returns 0 when the job was refused; cupsLastErrorString then gives the
    // server's reason.
    if (jobId == 0)
        throw EUserError(QStringLiteral("The printer \"%1\" did not accept the job: %2")
                             .arg(queue, QString::fromLocal8Bit(cupsLastErrorString())));
    return jobId;
}

} // namespace platform
