#pragma once

// The print dialog: a miniature of the sheet where the user picks the label positions to print,
// the printer (or a PDF file), the number of sheets, and Print or Preview. It holds its own copy
// of the design on a hidden panel, read from the hand-over file the main window writes, prepares
// the print job with the printer nudges and runs it in the print status window.
//
// The rules of the miniature, the selection and the hand-over are plain functions below, so they
// can be checked without a window.

#include <QByteArray>
#include <QDialog>
#include <QList>
#include <QPoint>
#include <QSize>
#include <QString>
#include <functional>
#include <memory>

#include "layout/LabelLayout.h"
#include "platform/Geometry.h"
#include "print/Printft.h"
#include "print/Printlbl.h"

class QComboBox;
class QFrame;
class QLabel;
class QPushButton;
class QSpinBox;
class TGBasePanel;
class TGTessalyPanel32;
class TSheetMiniature;

namespace merge {
class TMergeData;
class TRememberedDataFiles;
enum class TSeparator;
} // namespace merge

namespace platform {
class TReportPrinter;
}

// --- The sheet miniature: one fifth of the real size, 10 pixels in from the paint box's corner.

// Pixels of `inches` on the miniature, truncated toward zero.
int MiniaturePixels(double inches, int screenPixelsPerInch);
// The sheet's outline on the miniature (exclusive right and bottom).
platform::TRect MiniatureSheetRect(const TLayoutWorkingCopy& layout, int screenPixelsPerInch);
// The miniature rectangle of every label position of the grid, indexed by position number minus
// 1; a grid larger than the selection table gives only as many as the table holds. The printer
// nudges are not part of the miniature.
QList<platform::TRect> MiniatureLabelRects(const TLayoutWorkingCopy& layout, int screenPixelsPerInch);
// Size of the panel around the miniature: the sheet plus 10 pixels on each side, at least as wide
// as its two selection buttons, with room for the caption above and the buttons below.
QSize PagePanelSize(const TLayoutWorkingCopy& layout, int screenPixelsPerInch, int captionHeight, int buttonBarHeight);
// Indexes of the positions a click at `point` toggles: in every row the first rectangle, from
// the left, that contains the point.
QList<int> PositionsAtPoint(const QList<platform::TRect>& labelRects, int numberAcross, const QPoint& point);

// Label positions of a grid that the selection table holds.
int SelectablePositions(int numberAcross, int numberDown);
// Whether any of the first `positions` positions is selected.
bool AnyChecked(const LabelSelection& selected, int positions);
// "(" + count + " labels per page)".
QString LabelsPerPageCaption(int numberAcross, int numberDown);

// --- The hand-over of the design from the main window.

// The temporary label file in `folder` (ending in a separator): "QZ" + n + ".TMP" with the first
// n from 0 to 99999 whose file does not exist. Throws platform::EUserError when all exist.
QString TemporaryPrintFileName(const QString& folder);
// The layout record the hand-over file carries: the layout's dimensions with an empty name and,
// of the codes, only the paper size.
TLabelLayout HandOverLayout(const TLayoutWorkingCopy& layout);
// Writes the panel's design and the hand-over layout to `fileName` at 100 % zoom; the panel's
// zoom is restored afterwards, also when writing fails.
void WriteHandOverFile(TGBasePanel& panel, const TLayoutWorkingCopy& layout, const QString& fileName);

// The message of a print or preview that failed on its way.
QString PrintPreviewErrorText();
// The same message for a run that failed, followed by the reason the run gave.
QString PrintRunErrorText(const QString& reason);

class TLabelPrintPrep : public QDialog {
    Q_OBJECT
public:
    static constexpr int HelpTopic = 1019;
    // The preview window's entry: it receives the pages of a finished preview as
    // TReportFiler recorded them.
    using TPreviewShower = std::function<void(const QByteArray& recordedPages)>;

    // The layout is the main window's current one; the nudges (1/32 inch) are the stored
    // preferences that every print and preview adds to it.
    TLabelPrintPrep(const TLayoutWorkingCopy& layout, const TPrinterNudges& nudges, QWidget* parent = nullptr);
    ~TLabelPrintPrep() override;

    // Where a finished preview goes; without one it shows nothing.
    void SetPreviewShower(TPreviewShower shower) { previewShower_ = std::move(shower); }

    // Reads the hand-over file onto the hidden panel; this dialog owns the objects.
    void ReadDesign(const QString& fileName);
    // The design's own file name, empty for an unsaved design. The data file last chosen for it
    // (merge::TRememberedDataFiles in the settings file) is read as if chosen again; one that can
    // no longer be read is forgotten, and the merge caption says so. From now on a data file
    // chosen is remembered for the design, and "No merge" forgets it.
    void SetDesignFileName(const QString& fileName);

    int ScreenPixelsPerInch() const { return screenPixelsPerInch_; }
    const TLayoutWorkingCopy& Layout() const { return layout_; }
    bool PrintToPrinter() const { return printToPrinter_; }
    const QList<platform::TRect>& LabelRects() const { return labelRects_; }
    const LabelSelection& Selected() const { return selected_; }
    // "First sheet starts at position": the first sheet's first position (from 1), for a sheet
    // already partly used; not kept after the dialog closes.
    QSpinBox* StartPosition() const { return startPosition_; }
    TGTessalyPanel32* LabelPanel() const { return labelPanel_; }
    platform::TReportPrinter& ReportPrinter1() const { return *reportPrinter1_; }

    QComboBox* PrinterCombo() const { return printerCombo_; }
    QSpinBox* NumberOfPagesToPrint() const { return pagesToPrint_; }
    QLabel* LabelsPerPage() const { return labelsPerPageCaption_; }
    QWidget* PaintBox1() const;
    QPushButton* PrintNow() const { return printNow_; }
    QPushButton* Previewbutton() const { return previewButton_; }
    QPushButton* MergeDataButton() const { return mergeDataButton_; }
    QPushButton* NoMergeButton() const { return noMergeButton_; }
    QLabel* MergeCaption() const { return mergeCaption_; }
    // The records a merge prints and the copies of each.
    QSpinBox* FirstRecord() const { return firstRecord_; }
    QSpinBox* LastRecord() const { return lastRecord_; }
    QSpinBox* CopiesPerRecord() const { return copiesPerRecord_; }
    QComboBox* CopiesColumn() const { return copiesColumn_; }
    // The data file's separator: detected (the first entry), comma, semicolon or tab.
    QComboBox* SeparatorCombo() const { return separatorCombo_; }
    // The data file chosen with "Merge data", or null.
    const merge::TMergeData* MergeData() const { return mergeData_.get(); }
    // The combo's entry that prints into a PDF file instead of a printer.
    static QString PdfChoiceCaption();
    bool PdfChosen() const;

    // Sizes the sheet panel, places the label rectangles and sets the page count back to 1; runs
    // when the dialog shows and whenever it comes back from a run.
    void FormActivate();
    void DetermineRectangles();
    void PaintBox1MouseDown(const QPoint& point);
    void SelectAllClick();
    void SelectnoneClick();
    bool AnyChecked() const;
    void PrinterComboClick(int index);
    void PrinterSetupButtonClick();
    void PrintNowClick();
    void PreviewbuttonClick();
    // "Merge data...": asks for a data file and reads it; a file that cannot be read is reported
    // and the earlier choice stays.
    void MergeDataClick();
    // "No merge": every label prints the design as it is.
    void NoMergeClick();
    // Another separator reads the chosen data file again.
    void SeparatorChanged();
    void DoPrint();

protected:
    void showEvent(QShowEvent* event) override;

private:
    QWidget* BuildPagePanel();
    QWidget* BuildSettings();
    QWidget* BuildButtonBar();
    QWidget* BuildMergeRow(QWidget* parent);
    QWidget* BuildMergeOptions(QWidget* parent);
    // The choice of records and copies as the controls show it.
    merge::TMergeSelection MergeSelection() const;
    // Fits the record range to the data's records and lists its columns for the copies.
    void FitMergeOptions();
    void FillPrinterCombo();
    void ShowCurrentPrinter();
    void SelectGrid(bool selected);
    // The PDF file to print into, asked for with the save dialog and made the printer's output;
    // empty when the user cancels.
    QString AskPdfFileName();
    // The print or preview the dialog's settings ask for.
    TPrintRequest Request() const;
    // Checks every label before a run at the target's resolution: a refusal is shown and stops
    // it; a warning asks whether to go on. True when the run may start.
    bool LabelsMayPrint();
    // Gives the status window its target and job, whose merge problems go to `problems`; false
    // when nothing is to run.
    bool PrepareJob(TLabelPrinter& status, QIODevice* previewStream, merge::TMergeProblems& problems);
    merge::TSeparator ChosenSeparator() const;
    // Reads `fileName` as the data file with the chosen separator and remembers it for the
    // design; a file that cannot be read is reported and the earlier choice stays.
    void ReadMergeData(const QString& fileName);
    void ReadRememberedData();
    // Changes the data files remembered in the settings file; nothing for an unsaved design.
    void ChangeRememberedData(const std::function<void(merge::TRememberedDataFiles&)>& change) const;
    // Reads the chosen data file again before a print or preview, so that a file changed since it
    // was chosen prints as it is now (and says so). False when it can no longer be read.
    bool RefreshMergeData();
    // Shows the data file's records and columns, and the sheet count: the user's choice without
    // a data file, else the sheets the records need, which the user cannot change.
    void ShowMergeState();
    // Says so when a merge's preview recorded fewer sheets than the records fill.
    void ReportShortenedPreview(const TLabelPrintJob& job) const;
    // Reports labels whose merged content did not come out whole after a run.
    void ReportMergeProblems(const merge::TMergeProblems& problems) const;

    int screenPixelsPerInch_;
    TLayoutWorkingCopy layout_;
    TPrinterNudges nudges_;
    bool printToPrinter_ = true;
    QList<platform::TRect> labelRects_;
    LabelSelection selected_ = AllLabelsSelected();

    std::unique_ptr<platform::TReportPrinter> reportPrinter1_;
    TGTessalyPanel32* labelPanel_ = nullptr;
    QFrame* pagePanel_ = nullptr;
    QLabel* pageLabel_ = nullptr;
    TSheetMiniature* paintBox_ = nullptr;
    QWidget* pageBottomPanel_ = nullptr;
    QComboBox* printerCombo_ = nullptr;
    QSpinBox* pagesToPrint_ = nullptr;
    QSpinBox* startPosition_ = nullptr;
    QLabel* labelsPerPageCaption_ = nullptr;
    QPushButton* printNow_ = nullptr;
    QPushButton* previewButton_ = nullptr;
    QPushButton* mergeDataButton_ = nullptr;
    QPushButton* noMergeButton_ = nullptr;
    QLabel* mergeCaption_ = nullptr;
    QSpinBox* firstRecord_ = nullptr;
    QSpinBox* lastRecord_ = nullptr;
    QSpinBox* copiesPerRecord_ = nullptr;
    QComboBox* copiesColumn_ = nullptr;
    QComboBox* separatorCombo_ = nullptr;
    std::unique_ptr<merge::TMergeData> mergeData_;
    QString mergeFileName_;
    // Why the dialog opened without the data file remembered for the design; shown above "No
    // merge" until the user chooses.
    QString mergeNote_;
    QString designFileName_;
    // The digest of the data file's bytes as mergeData_ was read from them.
    QByteArray mergeDigest_;
    TPreviewShower previewShower_;
};
