#pragma once

// The printing run: the one-label design repeated on every selected label position of every
// sheet, through the report engine, for the printer or for the preview recording.
//
// The loop itself (PrintLabelSheets) is plain logic over a job description, a label panel and a
// report; the print status window TLabelPrinter runs it once, shows its progress, lets the user
// cancel and leaves the final message until the user closes the window.

#include <QDialog>
#include <QString>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>

#include "layout/LabelLayout.h"
#include "merge/LabelContext.h"
#include "merge/MergeSelection.h"
#include "print/Printft.h"

class QIODevice;
class QLabel;
class QPushButton;
class TGBasePanel;

namespace merge {
class TMergeData;
}

namespace platform {
class TBaseReport;
class TReportFiler;
class TReportPrinter;
} // namespace platform

// The most sheets a merge's preview records: the preview holds its pages in memory, and a merge
// of many records, or many copies of each, would fill it without end.
constexpr int MaxPreviewSheets = 500;

// Room for label positions; positions are numbered from 1, so position n has index n - 1.
constexpr int MaxLabelPositions = LayoutLimits::MaxLabelPositions;
using LabelSelection = std::array<bool, MaxLabelPositions>;
LabelSelection AllLabelsSelected();
// The selection a list of position numbers and ranges names ("1,4-6"), each from 1 to
// `positions`. Throws std::invalid_argument, with the reason, for anything else.
LabelSelection ParsePositionList(const QString& list, int positions);

// What to print: the sheet grid with the nudged starts and steps, the selection and the sheets.
struct TLabelPrintJob {
    bool PrintToPrinter = true;
    // Set by the Stop button of a preview; the loop ends before its next label.
    bool Stop = false;
    // Sheets to print, at least 1; a preview always records one.
    std::int32_t PageCount = 1;
    std::int32_t NumberAcross = 0;
    std::int32_t NumberDown = 0;
    double TopStart = 0;       // inches
    double LeftStart = 0;      // inches
    double HorizontalStep = 0; // inches
    double VerticalStep = 0;   // inches
    double HorizontalGutter = 0;
    double VerticalGutter = 0;
    LabelSelection Selected = AllLabelsSelected();
    // The first position the first sheet prints (from 1): a sheet already partly used starts
    // further on; later sheets print every selected position.
    std::int32_t StartPosition = 1;
    // The data merged into the labels, or null: each selected position takes the next label of
    // MergeLabels (the chosen records, each as many times as its copies), as many sheets print as
    // the labels need, and the run ends after the last one.
    const merge::TMergeData* MergeData = nullptr;
    std::shared_ptr<const merge::TMergeLabels> MergeLabels;
    // Where labels whose merged content did not come out whole are noted; may be null.
    merge::TMergeProblems* MergeProblems = nullptr;

    // The selected positions of the grid (those the selection table holds).
    int SelectedPerSheet() const;
    // The selected positions the first sheet prints: those from StartPosition on.
    int SelectedOnFirstSheet() const;
    // The labels `sheets` sheets hold: the first sheet from StartPosition on, the others whole.
    qint64 LabelsOnSheets(int sheets) const;
    // The sheets `labels` merged labels fill (at least 1): the first from StartPosition on, the
    // others at SelectedPerSheet labels a sheet.
    int SheetsForLabels(qint64 labels) const;

    // Takes the grid from `layout` and adds the printer nudges (1/32 inch) to its margins and
    // pitches.
    void SetSheet(const TLayoutWorkingCopy& layout, const TPrinterNudges& nudges);
};

// Top-left corner, in inches from the sheet's corner, of the label in `column` and `row` (from 0):
// the layout's label origin rule with the job's nudged starts and steps.
TInchPoint LabelPrintOrigin(const TLabelPrintJob& job, int column, int row);

// The loop: for every sheet, the positions row by row, left to right; at every selected one the
// report's pen, brush and font are reset, the panel's objects print at the position for the next
// label (its number and, with merge data, its record) and the counters step; the status shows the label and sheet, and `processMessages` runs (it may set
// job.Stop or abort the report). The first sheet is the one the report's Execute opened; each
// further sheet starts with NewPage.
void PrintLabelSheets(TLabelPrintJob& job, TGBasePanel& panel, platform::TBaseReport& report,
                      const std::function<void()>& processMessages);

// Paper number and orientation of `report` for a layout's paper code ("LTR", "LTRL", "A4", "A4L",
// "A5"); an unknown code leaves the paper as it is, in portrait.
void SetReportPaper(platform::TBaseReport& report, const QString& paperSize);

// The title every print job carries (in the printer's queue, the PDF's metadata).
inline constexpr const char* PrintJobTitle = "Vorlane";

// A print or preview as the print dialog or the batch tool asks for it.
struct TPrintRequest {
    TLayoutWorkingCopy Layout;
    // Added to the layout's margins and pitches (1/32 inch).
    TPrinterNudges Nudges;
    bool PrintToPrinter = true;
    LabelSelection Selected = AllLabelsSelected();
    // The first sheet's first position (from 1).
    std::int32_t StartPosition = 1;
    // Sheets to print, at least 1; with merge data the records decide.
    std::int32_t Sheets = 1;
    const merge::TMergeData* MergeData = nullptr;
    // The records of MergeData printed and the copies of each.
    merge::TMergeSelection MergeSelection;
    merge::TMergeProblems* MergeProblems = nullptr;
};

// The job `request` asks for.
TLabelPrintJob JobOf(const TPrintRequest& request);
// The job `request` asks for, with the panel and the report made ready to run it: the panel
// prints (or previews) with its counters at their start, the report carries the job's title and
// the layout's paper.
TLabelPrintJob PrepareLabelPrint(const TPrintRequest& request, TGBasePanel& panel, platform::TBaseReport& report);

// Status texts of the run.
QString PrintedLabelStatus(int positionNumber, int sheetNumber);
QString BeforePrintStatusFormat(bool printToPrinter);
QString FinalStatus(bool printToPrinter, bool aborted, bool complexObjects);
// The texts of the panel's objects that are filled per label, for the check before a print.
QStringList PanelMergeTexts(const TGBasePanel& panel);

// What the check before a print found, as messages for the user: one that stops the print, and
// one the user may choose to print in spite of.
struct TLabelsCheck {
    QString Refusal;
    QString Warning;
};

// Every object's CheckPrint for the labels `request` prints, on a device of `dpi` dots per inch:
// with merge data, after the selection of records and copies is found sound, every chosen record
// is tried (objects whose texts hold placeholders), so a print that
// would show an invalid or unprintable record is refused before anything reaches paper; without,
// the first and the last label number. The messages name the records (the first few) and the
// first one's reason.
TLabelsCheck CheckLabelsBeforePrint(const TPrintRequest& request, const TGBasePanel& panel, int dpi);

// Whether the panel holds super shapes or super text, which printers and the previewer take
// long to render.
bool HoldsComplexObjects(const TGBasePanel& panel);

// The print status window. The print dialog chooses the target with ChooseTarget, gives it the
// job PrepareLabelPrint made for that target and shows the window modally; the run starts on the
// first activation.
class TLabelPrinter : public QDialog {
    Q_OBJECT
public:
    // What the window's button does, which its caption shows: cancel a print (after asking),
    // stop a preview, or close the window once the run is over.
    enum class TButtonState { Cancel, Stop, Ok };

    explicit TLabelPrinter(QWidget* parent = nullptr);
    ~TLabelPrinter() override;

    TLabelPrintJob& Job() { return job_; }
    const TLabelPrintJob& Job() const { return job_; }
    void SetJob(const TLabelPrintJob& job) { job_ = job; }
    TButtonState ButtonState() const { return buttonState_; }

    // The report component that runs the job and the panel holding the design at 100 %.
    platform::TBaseReport* Report = nullptr;
    TGBasePanel* LabelPanel = nullptr;

    platform::TReportPrinter& LabelReportPrinter() const { return *labelReportPrinter_; }
    platform::TReportFiler& LabelReportFiler() const { return *labelReportFiler_; }
    QLabel* RStatusLabel() const { return statusLabel_; }
    QPushButton* CancelButton() const { return cancelButton_; }

    // Printing: the printer component, caption "Print Status", button "Cancel". Preview: the
    // recorder writing into `previewStream`, caption "Preview Status", button "Stop". Either way
    // the component's OnBeforePrint and OnPrint become this window's handlers.
    void ChooseTarget(bool printToPrinter, QIODevice* previewStream);

    void BeforePrintLabels(platform::TBaseReport& report);
    void PrintLabels(platform::TBaseReport& report);
    void CancelButtonClick();

    // Runs the job and sets the final message; only the first call does anything. A failure
    // inside the run closes the window with the job aborted and its message in RunError.
    void RunJob();
    bool Finished() const { return finished_; }
    // Whether the run was stopped or cancelled (also by a Stop pressed before it began).
    bool Cancelled() const;
    QString RunError() const { return runError_; }

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    void ShowFinalStatus();
    void SetButtonState(TButtonState state);

    TLabelPrintJob job_;
    TButtonState buttonState_ = TButtonState::Cancel;

    std::unique_ptr<platform::TReportPrinter> labelReportPrinter_;
    std::unique_ptr<platform::TReportFiler> labelReportFiler_;
    QLabel* statusLabel_ = nullptr;
    QPushButton* cancelButton_ = nullptr;
    bool started_ = false;
    bool finished_ = false;
    QString runError_;
};
