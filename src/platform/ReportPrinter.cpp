#include "platform/ReportPrinter.h"

#include <QFile>
#include <QPageSetupDialog>
#include <QPrinterInfo>
#include <stdexcept>

#include "platform/Prompts.h"

namespace platform {

namespace {

TReportPrinter::SetupDialogFunction& SetupDialogOverride()
{
    static TReportPrinter::SetupDialogFunction dialog;
    return dialog;
}

std::string UnavailableText(const PrintOutput& output)
{
    if (output.printerName.isEmpty())
        return "No printer or PDF file is chosen.";
    return QStringLiteral("The printer \"%1\" is not available.").arg(output.printerName).toStdString();
}

std::string NotStartedText(const PrintOutput& output)
{
    if (output.ToFile())
        return QStringLiteral("The PDF file \"%1\" cannot be written.").arg(output.fileName).toStdString();
    return "The printer could not start the document.";
}

} // namespace

TReportPrinter::TReportPrinter() : TBaseReport(1200, 1200), printer_(QPrinter::HighResolution)
{
    printer_.setFullPage(true);
    SetResolution(printer_.resolution(), printer_.resolution());
    // The printer the toolkit starts with (the default one), when there is one.
    if (printer_.outputFormat() == QPrinter::NativeFormat)
        output_.printerName = printer_.printerName();
}

TReportPrinter::~TReportPrinter()
{
    if (painter_.isActive()) {
        EndPainting();
        printer_.abort();
        painter_.end();
    }
}

QStringList TReportPrinter::Printers()
{
    return QPrinterInfo::availablePrinterNames();
}

int TReportPrinter::PrinterIndex() const
{
    if (output_.ToFile() || output_.printerName.isEmpty())
        return -1;
    return int(Printers().indexOf(output_.printerName));
}

void TReportPrinter::SetPrinterIndex(int index)
{
    const QStringList printers = Printers();
    if (index < -1 || index >= printers.size())
        throw std::out_of_range("There is no printer with this index.");
    output_ = {index == -1 ? QPrinterInfo::defaultPrinterName() : printers[index], QString()};
}

bool TReportPrinter::PdfOutputAvailable()
{
    QPrinter probe;
    probe.setOutputFormat(QPrinter::PdfFormat);
    return probe.outputFormat() == QPrinter::PdfFormat;
}

void TReportPrinter::SetPdfFile(const QString& fileName)
{
    output_ = {QString(), fileName};
}

QString TReportPrinter::PdfFile() const
{
    return output_.fileName;
}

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
    if (output_.ToFile()) {
        printer_.setOutputFormat(QPrinter::PdfFormat);
        printer_.setOutputFileName(output_.fileName);
        return true;
    }
    if (output_.printerName.isEmpty())
        return false;
    printer_.setOutputFileName(QString());
    printer_.setOutputFormat(QPrinter::NativeFormat);
    printer_.setPrinterName(output_.printerName);
    return printer_.outputFormat() == QPrinter::NativeFormat && printer_.printerName() == output_.printerName;
}

bool TReportPrinter::PrinterSetupDialog()
{
    // The dialog offers the papers of the chosen printer.
    ApplyOutput();
    PageFormatChanged();
    QPageSetupDialog dialog(&printer_, Prompts::DialogParent());
    dialog.setWindowTitle(QStringLiteral("Page Setup"));
    if (SetupDialogOverride())
        return SetupDialogOverride()(dialog);
    return dialog.exec() == QDialog::Accepted;
}

void TReportPrinter::SetSetupDialogForTesting(SetupDialogFunction answer)
{
    SetupDialogOverride() = std::move(answer);
}

void TReportPrinter::PageFormatChanged()
{
    if (PaperSize().isValid())
        printer_.setPageSize(PaperSize());
    if (Orientation() != TOrientation::poDefault)
        printer_.setPageOrientation(Landscape(false) ? QPageLayout::Landscape : QPageLayout::Portrait);
}

QSizeF TReportPrinter::PageSizeInches() const
{
    return printer_.pageLayout().fullRect(QPageLayout::Inch).size();
}

void TReportPrinter::StartDocument()
{
    if (!ApplyOutput())
        throw std::runtime_error(UnavailableText(output_));
    PageFormatChanged();
    printer_.setDocName(Title);
    if (!painter_.begin(&printer_))
        throw std::runtime_error(NotStartedText(output_));
    SetResolution(printer_.logicalDpiX(), printer_.logicalDpiY());
    BeginPainting(painter_);
}

void TReportPrinter::StartNextPage()
{
    EndPainting();
    if (!printer_.newPage())
        throw std::runtime_error("The printer could not start a new page.");
    BeginPainting(painter_);
}

void TReportPrinter::Abort()
{
    TBaseReport::Abort();
    if (painter_.isActive())
        printer_.abort();
}

void TReportPrinter::EndDocument(bool completed)
{
    if (!completed && printer_.printerState() != QPrinter::Aborted)
        printer_.abort();
    const bool dropped = printer_.printerState() == QPrinter::Aborted;
    painter_.end();
    if (!completed && !dropped && printer_.outputFormat() == QPrinter::PdfFormat)
        QFile::remove(printer_.outputFileName());
}

} // namespace platform
