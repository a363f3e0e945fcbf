#pragma once

// The report engine on a printer: the installed printers through CUPS (QPrinterInfo), or a PDF
// file. The printer prints full-page, so the device's origin is the paper's physical corner and
// inch coordinates need no margin correction. A job for a CUPS queue is written into a private
// temporary PDF file with the queue's page layout and resolution, and handed to CUPS only when the
// run has completed: a cancelled or failed run deletes that file and submits nothing. For a PDF
// file chosen as the output, an unfinished file is deleted.
//
// Where the output goes is kept as a plain choice (PrintOutput) and the device is set up from it
// at the start of every run, so nothing of an earlier choice stays behind in the device.

#include <QDialog>
#include <QPainter>
#include <QPrinter>
#include <QString>
#include <QStringList>
#include <QTemporaryFile>
#include <functional>
#include <memory>

#include "platform/ReportJob.h"

namespace platform {

// Where a print run goes: the printer queue `printerName`, or, when `fileName` is not empty, that
// PDF file. Both empty: nothing is chosen (no printer is installed).
struct PrintOutput {
    QString PrinterName;
    QString FileName;

    bool ToFile() const { return !FileName.isEmpty(); }
    bool operator==(const PrintOutput&) const = default;
};

class TReportPrinter : public TBaseReport {
public:
    TReportPrinter();
    ~TReportPrinter() override;

    // Names of the installed printers; PrinterIndex is the current one's place among them, or -1
    // while the output goes to a PDF file or no printer is installed.
    static QStringList Printers();
    int PrinterIndex() const;
    // Chooses Printers()[index]; -1 chooses the default printer. Throws std::out_of_range for
    // any other index.
    void SetPrinterIndex(int index);
    // Whether output can go to a PDF file (the PDF writer is part of the toolkit's print support).
    static bool PdfOutputAvailable();
    // Sends the output to a PDF file instead of a printer.
    void SetPdfFile(const QString& fileName);
    // The PDF file the output goes to; empty while it goes to a printer.
    QString PdfFile() const;
    // The printer or PDF file the next run goes to.
    const PrintOutput& Output() const { return output_; }
    // Takes over the device choice of `other`: its printer or PDF file and the page its setup
    // dialog chose. Several report printers so act as one current device.
    void UseDeviceOf(const TReportPrinter& other);

    // The page setup dialog (paper and orientation) for the chosen printer or PDF file; true when
    // accepted.
    bool PrinterSetupDialog();
    // Answers the setup dialog in place of the user (tests): the function gets the dialog as it
    // would be shown and returns whether it was accepted. An empty function shows it again.
    using SetupDialogFunction = std::function<bool(QDialog&)>;
    static void SetSetupDialogForTesting(SetupDialogFunction answer);

    void Abort() override;
    QSizeF PageSizeInches() const override;
    const QPrinter& Device() const { return printer_; }
    // The CUPS job id of the last completed run to a queue; 0 when it went to a PDF file.
    int CupsJobId() const { return cupsJobId_; }

protected:
    void StartDocument() override;
    void StartNextPage() override;
    void EndDocument(bool completed) override;
    void PageFormatChanged() override;

private:
    // Points the device at the chosen printer or file; false when the chosen printer is gone.
    bool ApplyOutput();

    PrintOutput output_;

    // A private PDF file that holds a queue's job until the run has completed.
    struct SpoolFile {
        QTemporaryFile File;
        QPrinter Pdf{QPrinter::HighResolution};
    };

    QPrinter& Target() { return spool_ ? spool_->Pdf : printer_; }
    void StartSpoolFile();
    void SubmitSpoolFile();

    QPrinter printer_;
    QPainter painter_;
    std::unique_ptr<SpoolFile> spool_;
    int cupsJobId_ = 0;
};

} // namespace platform
