#pragma once

// The report engine on a printer: the installed printers through CUPS (QPrinterInfo), or a PDF
// file. The printer prints full-page, so the device's origin is the paper's physical corner and
// inch coordinates need no margin correction. A job for a CUPS queue is written into a private
// temporary PDF file with the queue's page layout and resolution, and handed to CUPS only when the
// run has completed: a cancelled or failed run deletes that file and submits nothing. For a PDF
// file chosen as the output, an unfinished file is deleted.

#include <QPainter>
#include <QPrinter>
#include <QString>
#include <QStringList>
#include <QTemporaryFile>
#include <functional>
#include <memory>

#include "platform/ReportJob.h"

namespace platform {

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
    // Takes over the device choice of `other`: its printer or PDF file and what its setup
    // dialog chose (copies, duplex, colour, paper and orientation). Several report printers so
    // act as one current device.
    void UseDeviceOf(const TReportPrinter& other);

    // The platform's printer setup dialog for the current printer; true when accepted.
    bool PrinterSetupDialog();
    // Replaces the setup dialog (tests); an empty function restores the real one.
    using SetupDialogFunction = std::function<bool(QPrinter&)>;
    static void SetSetupDialogForTesting(SetupDialogFunction dialog);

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
