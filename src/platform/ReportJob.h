#pragma once

// Job control of the report engine, shared by the printer and the page recorder: Execute runs a
// document (OnBeforePrint once, then OnPrint once for the whole job, then the document is
// finished), NewPage starts the next sheet, Abort marks the job aborted, and a status text with
// place-holders is written into a label. The drawing comes from PainterReport.
//
// Guarantees:
// - page numbers count from 1; Execute opens the first page itself;
// - once the job is Aborted, the next drawing or paging operation throws EAbort; Execute catches
//   it silently and still finishes the document;
// - any other exception ends the document as aborted and leaves Execute;
// - the status text is StatusFormat with "%p" replaced by the page number and "%0" to "%9" by
//   the lines of StatusText (empty for missing lines); a "\r" breaks the line in the label;
// - paper: the classic paper numbers 1 (Letter), 9 (A4) and 11 (A5), or a custom size in inches;
//   the orientation poDefault leaves the device's own choice.

#include <QPageLayout>
#include <QString>
#include <QStringList>
#include <exception>
#include <functional>

#include "platform/PainterReport.h"

class QLabel;

namespace platform {

// The silent abort of a job: raised by drawing and paging after Abort, caught by Execute.
class EAbort : public std::exception {
public:
    const char* what() const noexcept override { return "Operation aborted"; }
};

enum class TOrientation { poPortrait, poLandScape, poDefault };

class TBaseReport : public PainterReport {
public:
    using ReportEvent = std::function<void(TBaseReport&)>;

    TBaseReport(int xdpi, int ydpi);

    // Runs the job. Throws what OnBeforePrint or OnPrint throw, except EAbort.
    void Execute();
    void NewPage();
    // Marks the job aborted; a printer also drops the document it is spooling.
    virtual void Abort();
    bool Aborted() const { return aborted_; }
    int CurrentPage() const { return currentPage_; }

    ReportEvent OnBeforePrint;
    ReportEvent OnPrint;

    // The print job's name.
    QString Title;

    void SetStatusLabel(QLabel* label);
    QString StatusFormat;
    QStringList StatusText;
    // The status text with its place-holders filled in.
    QString StatusString() const;
    // Writes StatusString into the status label.
    void UpdateStatus();

    // Paper by its classic number; `width` and `height` (inches), when both positive, ask for a
    // custom size instead. Returns false for an unknown number, which leaves the paper as it is.
    bool SetPaperSize(int paperNumber, double width, double height);
    // The paper asked for; invalid while the device's own paper is in force.
    QPageSize PaperSize() const { return paper_; }
    TOrientation Orientation() const { return orientation_; }
    void SetOrientation(TOrientation orientation);
    // The sheet's size in inches with the orientation applied.
    virtual QSizeF PageSizeInches() const = 0;

protected:
    // Opens the document with its first page, painting through PainterReport::BeginPainting.
    virtual void StartDocument() = 0;
    // Ends the current page and opens the next.
    virtual void StartNextPage() = 0;
    // Finishes the document; `completed` is false after an abort or a failure.
    virtual void EndDocument(bool completed) = 0;
    // The paper or orientation changed.
    virtual void PageFormatChanged() { }

    void BeforeOutput() override;
    // Whether the orientation is landscape, poDefault taken as `deviceDefault`.
    bool Landscape(bool deviceDefault) const;

private:
    bool aborted_ = false;
    bool running_ = false;
    int currentPage_ = 0;
    // Shows the status line in the status label, while the label lives.
    std::function<void(const QString&)> showStatus_;
    QPageSize paper_;
    TOrientation orientation_ = TOrientation::poDefault;
};

// The paper size of a classic paper number (1 Letter, 9 A4, 11 A5); an invalid size otherwise.
QPageSize PageSizeForPaperNumber(int paperNumber);

} // namespace platform
