#pragma once

// The main window's print commands — Print/Preview, Printer Fine Tuning and Printer Setup — with
// the printer device they share and whether anything can print at all. Without any way to print
// each command shows the no-printer message instead.

#include <QByteArray>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

#include "layout/LabelLayout.h"
#include "print/Printft.h"

class QWidget;
class TGBasePanel;

namespace platform {
class TReportPrinter;
}

class TPrintCommands {
public:
    // The dialogs open over `window`.
    explicit TPrintCommands(QWidget& window);
    ~TPrintCommands();
    TPrintCommands(const TPrintCommands&) = delete;
    TPrintCommands& operator=(const TPrintCommands&) = delete;

    // Looks once for a way to print: a default printer or a PDF file.
    void FindPrinter();
    // Whether printing was found possible.
    bool Available() const { return available_; }
    // The device the print dialog starts with and Printer Setup changes; none before FindPrinter
    // or without any way to print.
    platform::TReportPrinter* Printer() const { return printer_.get(); }
    // Where the print dialog's finished previews go; without it a preview shows nothing.
    void SetPreviewShower(std::function<void(const QByteArray& recordedPages)> shower);

    // The print dialog over a copy of the design on `panel` (shown at 100 % while it is handed
    // over), with the layout and the stored nudges, offering the data file remembered for the
    // design's file (`designFileName`, empty for an unsaved design); a failure is told with its
    // reason. The columns of the data file chosen when the dialog closes become the panel's
    // merge columns.
    void PrintOrPreview(TGBasePanel& panel, const TLayoutWorkingCopy& layout, const TPrinterNudges& nudges,
                        const QString& designFileName);
    // The fine-tuning dialog over `nudges`: the nudges chosen with Ok, else none.
    std::optional<TPrinterNudges> FineTuning(const TPrinterNudges& nudges);
    void Setup();

private:
    // Shows the no-printer message when nothing can print; true when printing can go on.
    bool CheckAvailable() const;

    QWidget& window_;
    bool available_ = false;
    std::unique_ptr<platform::TReportPrinter> printer_;
    std::function<void(const QByteArray& recordedPages)> previewShower_;
};
