/*
 * Sends report pages to a printer queue or a PDF file. The chosen output is kept as a PrintOutput
 * and pushed into the QPrinter by ApplyOutput at each StartDocument, and PageFormatChanged then
 * lays the report's paper and orientation over it. For a queue, pages go into a SpoolFile, a
 * temporary PDF with the device's layout, resolution and colour mode; EndDocument hands it to
 * CUPS, with options read from the device, only when the run completed and the painter ended
 * cleanly. Target() is the spool while one exists and the device otherwise, so begin, newPage and
 * abort reach whatever is being written. A run is StartDocument, then StartNextPage between pages,
 * then EndDocument, and Abort may come in between.
 */
#include "platform/ReportPrinter.h"

#include <QDir>
#include <QFile>
#include <QPageSetupDialog>
#include <QPrinterInfo>
#include <stdexcept>

#include "platform/CupsJob.h"
#include "platform/Prompts.h"
#include "platform/UserError.h"

namespace platform {

namespace {

// One override shared by every TReportPrinter and created on first use; while it holds an empty
// function, PrinterSetupDialog runs the real dialog.
TReportPrinter::SetupDialogFunction& SetupDialogOverride()
{
    static TReportPrinter::SetupDialogFunction dialog;
    return dialog;
}

QString UnavailableText(const PrintOutput& output)
{
    // Only a printer choice reaches this text, so an empty name means that nothing at all is
    // chosen.
    if (output.PrinterName.isEmpty())
        return QStringLiteral("No printer or PDF file is chosen.");
    return QStringLiteral("The printer \"%1\" is not available.").arg(output.PrinterName);
}

QString NotStartedText(const PrintOutput& output)
{
    if (output.ToFile())
        return QStringLiteral("The PDF file \"%1\" cannot be written.").arg(output.FileName);
    return QStringLiteral("The printer could not start the document.");
}

// What CUPS needs to print the spooled file as the queue's device was set up: the paper, the
// orientation and what the setup dialog chose.
QList<CupsOption> JobOptions(const QPrinter& device)
{
    QList<CupsOption> options{{"media", device.pageLayout().pageSize().key().toLocal8Bit()}};
    if (device.pageLayout().orientation() == QPageLayout::Landscape)
        options.append(CupsOption{"landscape", ""});
    if (device.copyCount() > 1)
        options.append(CupsOption{"copies", QByteArray::number(device.copyCount())});
    switch (device.duplex()) {
    case QPrinter::DuplexNone: options.append(CupsOption{"sides", "one-sided"}); break;
    case QPrinter::DuplexLongSide: options.append(CupsOption{"sides", "two-sided-long-edge"}); break;
    case QPrinter::DuplexShortSide: options.append(CupsOption{"sides", "two-sided-short-edge"}); break;
    case QPrinter::DuplexAuto: break;
    }
    return options;
}

} // namespace

// The base starts at 1200 by 1200 and takes the device's own resolution right below.
TReportPrinter::TReportPrinter()
    : TBaseReport(1200, 1200)
    , printer_(QPrinter::HighResolution)
{
    printer_.setFullPage(true);
    SetResolution(printer_.resolution(), printer_.resolution());
    // The printer the toolkit starts with (the default one), when there is one.
    if (printer_.outputFormat() == QPrinter::NativeFormat)
        output_.PrinterName = printer_.printerName();
}

TReportPrinter::~TReportPrinter()
{
    // Only a run that was started and not ended leaves the painter active. That run is aborted on
    // its current target before the painter ends, and destroying the spool then removes its
    // temporary file.
    if (painter_.isActive()) {
        EndPainting();
        Target().abort();
        painter_.end();
    }
}

QStringList TReportPrinter::Printers() { return QPrinterInfo::availablePrinterNames(); }

int TReportPrinter::PrinterIndex() const
{
    if (output_.ToFile() || output_.PrinterName.isEmpty())
        return -1;
    return int(Printers().indexOf(output_.PrinterName));
}

void TReportPrinter::SetPrinterIndex(int index)
{
    const QStringList printers = Printers();
    if (index < -1 || index >= printers.size())
        throw std::out_of_range("There is no printer with this index.");
    // The choice replaces any PDF file. When no default printer exists, the name comes back empty
    // and nothing is chosen.
    output_ = {index == -1 ? QPrinterInfo::defaultPrinterName() : printers[index], QString()};
}

bool TReportPrinter::PdfOutputAvailable()
{
    QPrinter probe;
    probe.setOutputFormat(QPrinter::PdfFormat);
    return probe.outputFormat() == QPrinter::PdfFormat;
}

// An empty file name leaves both names empty, so the next StartDocument throws the nothing-chosen
// text.
void TReportPrinter::SetPdfFile(const QString& fileName) { output_ = {QString(), fileName}; }

QString TReportPrinter::PdfFile() const { return output_.FileName; }

void TReportPrinter::UseDeviceOf(const TReportPrinter& other)
{
    output_ = other.output_;
    printer_.setPageLayout(other.printer_.pageLayout());
    PageFormatChanged();
}

// The device keeps an output file name across a change of format, and its printer engine then
// writes into that file instead of the queue: both are set anew every time.
bool TReportPrinter::ApplyOutput()
{
    // A file is not checked here; one that cannot be written fails later, when the painter begins.
    if (output_.ToFile()) {
        printer_.setOutputFormat(QPrinter::PdfFormat);
        printer_.setOutputFileName(output_.FileName);
        return true;
    }
    if (output_.PrinterName.isEmpty())
        return false;
    // Cleared before the format switch, so the native engine does not write into an earlier run's
    // file.
    printer_.setOutputFileName(QString());
    printer_.setOutputFormat(QPrinter::NativeFormat);
    printer_.setPrinterName(output_.PrinterName);
    return printer_.outputFormat() == QPrinter::NativeFormat && printer_.printerName() == output_.PrinterName;
}

bool TReportPrinter::PrinterSetupDialog()
{
    // The dialog offers the papers of the chosen printer.
    ApplyOutput();
    // Applied after the output, so the dialog opens on this report's paper and orientation.
    PageFormatChanged();
    QPageSetupDialog dialog(&printer_, Prompts::DialogParent());
    dialog.setWindowTitle(QStringLiteral("Page Setup"));
    // With an override, the dialog is built but never executed, and the function's answer stands
    // for the user's.
    if (SetupDialogOverride())
        return SetupDialogOverride()(dialog);
    return dialog.exec() == QDialog::Accepted;
}

void TReportPrinter::SetSetupDialogForTesting(SetupDialogFunction answer) { SetupDialogOverride() = std::move(answer); }

void TReportPrinter::PageFormatChanged()
{
    // An invalid size means no paper was set, and poDefault means no orientation was set; in each
    // case the device keeps its current value.
    if (PaperSize().isValid())
        printer_.setPageSize(PaperSize());
    if (Orientation() != TOrientation::poDefault)
        printer_.setPageOrientation(Landscape(false) ? QPageLayout::Landscape : QPageLayout::Portrait);
}

QSizeF TReportPrinter::PageSizeInches() const { return printer_.pageLayout().fullRect(QPageLayout::Inch).size(); }

void TReportPrinter::StartSpoolFile()
{
    // Built locally and moved into spool_ only at the end, so a throw leaves Target() on the
    // device.
    auto spool = std::make_unique<SpoolFile>();
    spool->File.setFileTemplate(QDir::tempPath() + QStringLiteral("/tessaly-job-XXXXXX.pdf"));
    // Opening creates the file and reserves its name. It is closed at once because the PDF writer
    // opens it by name.
    if (!spool->File.open())
        throw EUserError(QStringLiteral("The print job could not be written to the temporary folder: %1")
                             .arg(spool->File.errorString()));
    spool->File.close();
    spool->Pdf.setOutputFormat(QPrinter::PdfFormat);
    spool->Pdf.setOutputFileName(spool->File.fileName());
    spool->Pdf.setFullPage(true);
    spool->Pdf.setPageLayout(printer_.pageLayout());
    spool->Pdf.setResolution(printer_.resolution());
    spool->Pdf.setColorMode(printer_.colorMode());
    spool_ = std::move(spool);
}

void TReportPrinter::SubmitSpoolFile()
{
    // Moving the spool out first leaves spool_ empty whatever happens below, and the temporary
    // file goes when the local is destroyed on return.
    const std::unique_ptr<SpoolFile> spool = std::move(spool_);
    cupsJobId_ = SubmitCupsPdf(printer_.printerName(), spool->File.fileName(), Title, JobOptions(printer_));
}

void TReportPrinter::StartDocument()
{
    if (!ApplyOutput())
        throw EUserError(UnavailableText(output_));
    PageFormatChanged();
    spool_.reset();
    cupsJobId_ = 0;
    // Only a queue spools. A PDF output keeps the device as the target, which then writes the file
    // itself.
    if (printer_.outputFormat() == QPrinter::NativeFormat && !printer_.printerName().isEmpty())
        StartSpoolFile();
    Target().setDocName(Title);
    if (!painter_.begin(&Target())) {
        // Resetting the spool deletes its temporary file and points Target() back at the device.
        spool_.reset();
        throw EUserError(NotStartedText(output_));
    }
    SetResolution(Target().logicalDpiX(), Target().logicalDpiY());
    BeginPainting(painter_);
}

void TReportPrinter::StartNextPage()
{
    EndPainting();
    if (!Target().newPage())
        throw EUserError(QStringLiteral("The printer could not start a new page."));
    BeginPainting(painter_);
}

void TReportPrinter::Abort()
{
    TBaseReport::Abort();
    if (painter_.isActive())
        Target().abort();
}

void TReportPrinter::EndDocument(bool completed)
{
    QPrinter& target = Target();
    // An unfinished run aborts the target while the painter is still active, unless Abort already
    // did so.
    if (!completed && target.printerState() != QPrinter::Aborted)
        target.abort();
    const bool dropped = target.printerState() == QPrinter::Aborted;
    const bool written = painter_.end();
    // With a spool, the job is submitted only for a completed run whose painter ended cleanly. The
    // spool is dropped either way, and an error is raised only when a completed run could not be
    // written.
    if (spool_) {
        if (completed && written)
            SubmitSpoolFile();
        spool_.reset();
        if (completed && !written)
            throw EUserError(QStringLiteral("The print job could not be written to the temporary folder."));
        return;
    }
    // Without a spool, the output is the chosen PDF file. It is removed when the run did not
    // complete and the device was not seen in the aborted state before the painter ended.
    if (!completed && !dropped && printer_.outputFormat() == QPrinter::PdfFormat)
        QFile::remove(printer_.outputFileName());
}

} // namespace platform
