/*
 * Implements the job control of TBaseReport on top of PainterReport's drawing. Execute brackets
 * the StartDocument and EndDocument hooks of the derived class around the two job callbacks, and
 * NewPage calls StartNextPage in between. running_ guards against a job starting while one runs,
 * and aborted_ turns later output into EAbort through BeforeOutput. The status line is built from
 * StatusFormat and pushed into a label that is only weakly held. The paper and orientation setters
 * store the request and tell the derived class through PageFormatChanged.
 */
#include "platform/ReportJob.h"

#include <QLabel>
#include <QPointer>
#include <stdexcept>

#include "platform/Prompts.h"

namespace platform {

TBaseReport::TBaseReport(int xdpi, int ydpi)
    : PainterReport(xdpi, ydpi)
{
}

void TBaseReport::Execute()
{
    if (running_)
        throw std::logic_error("The report is already running.");
    // Both are reset so a job aborted earlier can run again. Page 1 is current because
    // StartDocument opens the first page.
    aborted_ = false;
    currentPage_ = 1;
    try {
        StartDocument();
    } catch (...) {
        aborted_ = true;
        throw;
    }
    running_ = true;
    bool completed = false;
    try {
        if (OnBeforePrint)
            OnBeforePrint(*this);
        if (OnPrint)
            OnPrint(*this);
        // An Abort inside OnPrint that is followed by no further output raises no EAbort, so the
        // flag is read here as well.
        completed = !aborted_;
    } catch (const EAbort&) {
        completed = false;
    } catch (...) {
        // A failure inside the job leaves an unfinished document: it counts as aborted.
        aborted_ = true;
        running_ = false;
        // Painting ends before the document it draws into is finished, the same order as the
        // normal path below.
        EndPainting();
        EndDocument(false);
        throw;
    }
    running_ = false;
    EndPainting();
    EndDocument(completed);
}

void TBaseReport::NewPage()
{
    // Checked before running_, so an aborted job raises EAbort rather than logic_error.
    BeforeOutput();
    if (!running_)
        throw std::logic_error("A new page needs a running report.");
    StartNextPage();
    // Counted only after the next page has opened, so a failing StartNextPage leaves the old
    // number.
    ++currentPage_;
}

void TBaseReport::Abort() { aborted_ = true; }

void TBaseReport::BeforeOutput()
{
    if (aborted_)
        throw EAbort();
}

void TBaseReport::SetStatusLabel(QLabel* label)
{
    // The QPointer skips a destroyed label; with a null label every update does nothing.
    showStatus_ = [guarded = QPointer<QLabel>(label)](const QString& text) {
        if (guarded)
            guarded->setText(text);
    };
}

QString TBaseReport::StatusString() const
{
    QString result;
    for (qsizetype i = 0; i < StatusFormat.size(); ++i) {
        const QChar c = StatusFormat[i];
        // A null QChar at the end, so a trailing '%' is copied as it is.
        const QChar next = i + 1 < StatusFormat.size() ? StatusFormat[i + 1] : QChar();
        if (c == QLatin1Char('%') && next == QLatin1Char('p')) {
            result += QString::number(currentPage_);
            ++i;
        } else if (c == QLatin1Char('%') && next >= QLatin1Char('0') && next <= QLatin1Char('9')) {
            // With StatusFormat "Page %p: %0", page 3 and StatusText {"Labels"}, the result is
            // "Page 3: Labels". value() gives "" for a missing line, such as "%5" with fewer
            // lines.
            result += StatusText.value(next.digitValue());
            ++i;
        } else {
            result += c;
        }
    }
    return result;
}

void TBaseReport::UpdateStatus()
{
    if (showStatus_)
        showStatus_(DisplayText(StatusString()));
}

QPageSize PageSizeForPaperNumber(int paperNumber)
{
    switch (paperNumber) {
    case 1: return QPageSize(QPageSize::Letter);
    case 9: return QPageSize(QPageSize::A4);
    case 11: return QPageSize(QPageSize::A5);
    default: return QPageSize();
    }
}

bool TBaseReport::SetPaperSize(int paperNumber, double width, double height)
{
    // The custom size wins when both sides are positive: (9, 4, 6) asks for 4 by 6 inches, not A4.
    const QPageSize size = width > 0 && height > 0 ? QPageSize(QSizeF(width, height), QPageSize::Inch)
                                                   : PageSizeForPaperNumber(paperNumber);
    // An unknown number leaves paper_ unchanged and sends no PageFormatChanged.
    if (!size.isValid())
        return false;
    paper_ = size;
    PageFormatChanged();
    return true;
}

void TBaseReport::SetOrientation(TOrientation orientation)
{
    // The derived class is notified even when the orientation is the same.
    orientation_ = orientation;
    PageFormatChanged();
}

bool TBaseReport::Landscape(bool deviceDefault) const
{
    switch (orientation_) {
    case TOrientation::poPortrait: return false;
    case TOrientation::poLandScape: return true;
    case TOrientation::poDefault: return deviceDefault;
    }
    // Reached only for a value outside the three enumerators.
    return deviceDefault;
}

} // namespace platform
