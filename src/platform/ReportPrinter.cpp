#include "platform/ReportPrinter.h"

#include <QFile>
#include <QPrintDialog>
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

} // namespace

TReportPrinter::TReportPrinter() : TBaseReport(1200, 1200), printer_(QPrinter::HighResolution)
{
    printer_.setFullPage(true);
    SetResolution(printer_.resolution(), printer_.resolution());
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
    if (printer_.outputFormat() != QPrinter::NativeFormat)
        return -1;
    return int(Printers().indexOf(printer_.printerName()));
}

void TReportPrinter::SetPrinterIndex(int index)
{
    const QStringList printers = Printers();
    if (index < -1 || index >= printers.size())
        throw std::out_of_range("There is no printer with this index.");
    const QString name = index == -1 ? QPrinterInfo::defaultPrinterName() : printers[index];
    printer_.setOutputFormat(QPrinter::NativeFormat);
    printer_.setPrinterName(name);
    PageFormatChanged();
}

bool TReportPrinter::PdfOutputAvailable()
{
    QPrinter probe;
    probe.setOutputFormat(QPrinter::PdfFormat);
    return probe.outputFormat() == QPrinter::PdfFormat;
}

void TReportPrinter::SetPdfFile(const QString& fileName)
{
    printer_.setOutputFormat(QPrinter::PdfFormat);
    printer_.setOutputFileName(fileName);
    PageFormatChanged();
}

QString TReportPrinter::PdfFile() const
{
    return printer_.outputFormat() == QPrinter::PdfFormat ? printer_.outputFileName() : QString();
}

void TReportPrinter::UseDeviceOf(const TReportPrinter& other)
{
    const QPrinter& device = other.printer_;
    // The file name first: setting one switches the output format on its own.
    printer_.setOutputFileName(device.outputFileName());
    printer_.setOutputFormat(device.outputFormat());
    if (device.outputFormat() == QPrinter::NativeFormat)
        printer_.setPrinterName(device.printerName());
    printer_.setCopyCount(device.copyCount());
    printer_.setDuplex(device.duplex());
    printer_.setColorMode(device.colorMode());
    printer_.setPageLayout(device.pageLayout());
    PageFormatChanged();
}

bool TReportPrinter::PrinterSetupDialog()
{
    if (SetupDialogOverride())
        return SetupDialogOverride()(printer_);
    QPrintDialog dialog(&printer_, Prompts::DialogParent());
    return dialog.exec() == QDialog::Accepted;
}

void TReportPrinter::SetSetupDialogForTesting(SetupDialogFunction dialog)
{
    SetupDialogOverride() = std::move(dialog);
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
    printer_.setDocName(Title);
    if (!painter_.begin(&printer_))
        throw std::runtime_error("The printer could not start the document.");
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
