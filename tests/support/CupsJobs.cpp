/*
 * Asks the CUPS server, through libcups, what became of the printing tests' jobs. JobAttributes
 * sends an IPP Get-Job-Attributes request for one job; IntegerAttribute reads a single integer
 * from the reply and returns -1 when the server or the attribute gives nothing.
 * WaitForJobCompleted polls the job state that way until it ends or time runs out, and
 * JobImpressionsCompleted reads the page count. JobsTitled lists a queue's jobs by title, and
 * CupsPdfOutput looks for the cups-pdf file in the current user's ~/PDF.
 */
#include "support/CupsJobs.h"

#include <QDir>
#include <QElapsedTimer>
#include <QThread>
#include <cups/cups.h>
#include <pwd.h>
#include <unistd.h>

#include "platform/CupsJob.h"

QString WhyNoTestQueue()
{
    // Empty means ready; only the presence of the queue name among the server's queues is checked.
    if (!platform::CupsQueues().contains(TestQueue))
        return QStringLiteral("No CUPS queue named PDF: the CUPS daemon is not running here or has no cups-pdf "
                              "queue (scripts/start-cups.sh starts it and creates the queue)");
    return QString();
}

QList<int> JobsTitled(const QString& queue, const QString& title)
{
    cups_job_t* jobs = nullptr;
    // The 0 asks for every user's jobs and CUPS_WHICHJOBS_ALL includes finished ones, so earlier
    // runs with the same title are listed too.
    const int count = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, queue.toLocal8Bit().constData(), 0, CUPS_WHICHJOBS_ALL);
    QList<int> ids;
    for (int i = 0; i < count; ++i)
        if (title == QString::fromLocal8Bit(jobs[i].title))
            ids.append(jobs[i].id);
    // The job array is allocated by libcups and must be released with it.
    cupsFreeJobs(count, jobs);
    return ids;
}

namespace {

// The job's attributes as the server holds them; null when it does not know the job.
ipp_t* JobAttributes(int jobId)
{
    ipp_t* request = ippNewRequest(IPP_OP_GET_JOB_ATTRIBUTES);
    const QByteArray uri = "ipp://localhost/jobs/" + QByteArray::number(jobId);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "job-uri", nullptr, uri.constData());
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cupsUser());
    return cupsDoRequest(CUPS_HTTP_DEFAULT, request, "/");
}

int IntegerAttribute(int jobId, const char* name, ipp_tag_t tag)
{
    ipp_t* response = JobAttributes(jobId);
    if (!response)
        return -1;
    ipp_attribute_t* attribute = ippFindAttribute(response, name, tag);
    // -1 stands for unknown, as job states and page counts are never negative.
    const int value = attribute ? ippGetInteger(attribute, 0) : -1;
    ippDelete(response);
    return value;
}

} // namespace

bool WaitForJobCompleted(int jobId, int timeoutMs)
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < timeoutMs) {
        const int state = IntegerAttribute(jobId, "job-state", IPP_TAG_ENUM);
        if (state == IPP_JSTATE_COMPLETED)
            return true;
        // A negative state means the server returned no answer for the job, so waiting longer is
        // pointless.
        if (state == IPP_JSTATE_CANCELED || state == IPP_JSTATE_ABORTED || state < 0)
            return false;
        // With a 5000 ms timeout this gives about 50 polls.
        QThread::msleep(100);
    }
    return false;
}

int JobImpressionsCompleted(int jobId) { return IntegerAttribute(jobId, "job-impressions-completed", IPP_TAG_INTEGER); }

QString CupsPdfOutput(int jobId)
{
    // The name ends in the job id; what comes before depends on the title and the cups-pdf version.
    const passwd* owner = getpwuid(getuid());
    // Without a passwd entry the directory becomes "/PDF".
    const QDir output(QString::fromLocal8Bit(owner ? owner->pw_dir : "") + QStringLiteral("/PDF"));
    // For job 42 the pattern is "*-job_42.pdf"; if several files match, the first listed is taken.
    const QStringList files = output.entryList({QStringLiteral("*-job_%1.pdf").arg(jobId)}, QDir::Files);
    return files.isEmpty() ? QString() : output.filePath(files.first());
}
