/*
 * Runs the print, fine-tune and printer setup commands on behalf of a window. FindPrinter is
 * needed first: it records whether printing can be offered and creates the shared TReportPrinter,
 * and every command starts with CheckAvailable, which refuses until both are present. printer_
 * carries the chosen device between runs: the print dialog copies its device from it and hands it
 * back after closing. Fine-tuning only returns the accepted nudges; storing them is the caller's
 * job.
 */
#include "app/PrintCommands.h"

#include <QCoreApplication>
#include <QDialog>
#include <QFile>
#include <QWidget>

#include "app/Preferences.h"
#include "merge/MergeData.h"
#include "platform/FormPlacement.h"
#include "platform/ProgramFolder.h"
#include "platform/Prompts.h"
#include "platform/ReportPrinter.h"
#include "platform/UserError.h"
#include "print/Prelpr.h"
#include "surface/Gbasepnl.h"

using namespace platform;

TPrintCommands::TPrintCommands(QWidget& window)
    : window_(window)
{
}

TPrintCommands::~TPrintCommands() = default;

void TPrintCommands::FindPrinter()
{
    available_ = PrintingAvailable();
    // A later call that finds no printing keeps any earlier printer_, but available_ false still
    // makes CheckAvailable refuse.
    if (available_)
        printer_ = std::make_unique<TReportPrinter>();
}

void TPrintCommands::SetPreviewShower(std::function<void(const QByteArray& recordedPages)> shower)
{
    previewShower_ = std::move(shower);
}

bool TPrintCommands::CheckAvailable() const
{
    if (available_ && printer_)
        return true;
    Prompts::Current().Information(
        QStringLiteral("No printers and/or no default printer found.\rPrint related action cannot continue."));
    return false;
}

// The print dialog gets a copy of the design through a temporary label file, so printing never
// changes the design on the window's panel.
void TPrintCommands::PrintOrPreview(TGBasePanel& panel, const TLayoutWorkingCopy& layout, const TPrinterNudges& nudges,
                                    const QString& designFileName)
{
    if (!CheckAvailable())
        return;
    // Without a printer to choose, the dialog still prints into a PDF file: say so each time
    // rather than open it silently with that one entry.
    if (!PrinterAvailable())
        Prompts::Current().Information(
            QStringLiteral("No printers and/or no default printer found.\rOutput can go to a PDF file instead."));
    QString handOverFile;
    try {
        // handOverFile stays empty if naming the file throws, so the removal below is skipped.
        handOverFile = TemporaryPrintFileName(WritableFolder());
        WriteHandOverFile(panel, layout, handOverFile);
        TLabelPrintPrep dialog(layout, nudges, &window_);
        dialog.SetPreviewShower(previewShower_);
        // The device goes into the dialog and comes back after exec, so the printer chosen there
        // is used next time.
        dialog.ReportPrinter1().UseDeviceOf(*printer_);
        CentreForm(&dialog);
        dialog.ReadDesign(handOverFile);
        dialog.SetDesignFileName(designFileName);
        dialog.exec();
        printer_->UseDeviceOf(dialog.ReportPrinter1());
        // No merge data clears the panel's merge columns.
        panel.SetMergeColumns(dialog.MergeData() ? dialog.MergeData()->Columns : QStringList());
    } catch (const std::exception& error) {
        // Only std::exception is caught; the temporary file is still removed after it.
        Prompts::Current().Information(PrintRunErrorText(ReasonOf(error)));
    }
    if (!handOverFile.isEmpty())
        QFile::remove(handOverFile);
}

std::optional<TPrinterNudges> TPrintCommands::FineTuning(const TPrinterNudges& nudges)
{
    if (!CheckAvailable())
        return std::nullopt;
    TPrintFineTune dialog(nudges, &window_);
    CentreForm(&dialog);
    // A cancelled dialog gives nullopt, the same as no printer.
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.Nudges();
}

void TPrintCommands::Setup()
{
    if (!CheckAvailable())
        return;
    printer_->PrinterSetupDialog();
    // Lets events queued while the setup dialog was open run before returning.
    QCoreApplication::processEvents();
}
