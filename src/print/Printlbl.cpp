/*
 * Turns a print request into a label job, checks the design against it, and lays the selected
 * positions out sheet by sheet from a status window. JobOf copies the request into a
 * TLabelPrintJob whose starts and steps include the printer nudges. CheckLabelsBeforePrint asks
 * each label object about the labels before anything runs. TLabelPrinter holds a printer report
 * and a preview filer. ChooseTarget picks one and points its OnBeforePrint and OnPrint hooks at
 * this window, and RunJob, started after the first show, calls Execute once. PrintLabelSheets
 * walks positions until the sheets or merge labels run out, or until the job's Stop flag or the
 * report's abort ends it.
 */
#include "print/Printlbl.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <limits>
#include <stdexcept>

#include "merge/MergeCheck.h"
#include "merge/MergeData.h"
#include "platform/Prompts.h"
#include "platform/ReportFiler.h"
#include "platform/ReportPrinter.h"
#include "platform/UserError.h"
#include "surface/GGraphc.h"
#include "surface/Gbasepnl.h"

using namespace platform;

// Sets every entry of the selection table, including positions past the current sheet's count.
LabelSelection AllLabelsSelected()
{
    LabelSelection selection;
    selection.fill(true);
    return selection;
}

// Parses a comma list of positions and ranges, counted from 1. Example: "1, 3-5" with 10 positions
// marks entries 0, 2, 3 and 4. Each number is trimmed and must lie in 1..positions. An empty item,
// a trailing dash, a backwards range or a triple such as 1-2-3 throws std::invalid_argument, so an
// empty list throws too. Overlapping ranges just mark the same entries again.
LabelSelection ParsePositionList(const QString& list, int positions)
{
    const auto number = [&](const QString& text) {
        bool ok = false;
        const int value = text.trimmed().toInt(&ok);
        if (!ok || value < 1 || value > positions)
            throw std::invalid_argument(QStringLiteral("\"%1\" is no label position from 1 to %2")
                                            .arg(text.trimmed())
                                            .arg(positions)
                                            .toStdString());
        return value;
    };
    LabelSelection selection{};
    for (const QString& item : list.split(QLatin1Char(','))) {
        const QStringList ends = item.split(QLatin1Char('-'));
        if (ends.size() > 2)
            throw std::invalid_argument(QStringLiteral("\"%1\" is no range of positions").arg(item).toStdString());
        const int first = number(ends.first());
        const int last = number(ends.last());
        if (last < first)
            throw std::invalid_argument(QStringLiteral("the range \"%1\" runs backwards").arg(item).toStdString());
        // Marks positions first..last: the end iterator is begin + last, one past entry last - 1.
        std::fill(selection.begin() + first - 1, selection.begin() + last, true);
    }
    return selection;
}

// Counts and gutters come from the layout unchanged; starts and steps add the nudges in inches.
// Example: a 1.0 inch vertical pitch with a vertical spacing nudge of 2 gives a step of 1.0625.
void TLabelPrintJob::SetSheet(const TLayoutWorkingCopy& layout, const TPrinterNudges& nudges)
{
    NumberAcross = layout.NumberAcross;
    NumberDown = layout.NumberDown;
    HorizontalGutter = layout.HorizontalGutter;
    VerticalGutter = layout.VerticalGutter;
    TopStart = layout.TopMargin + NudgeInches(nudges.TopMarginNudge);
    LeftStart = layout.LeftMargin + NudgeInches(nudges.LeftMarginNudge);
    VerticalStep = layout.VerticalPitch + NudgeInches(nudges.VerticalSpacing);
    HorizontalStep = layout.HorizontalPitch + NudgeInches(nudges.HorizontalSpacing);
}

// Counts the selected entries among the sheet's positions. The product is taken in 64 bits and
// capped at MaxLabelPositions, and an empty grid counts none.
int TLabelPrintJob::SelectedPerSheet() const
{
    if (NumberAcross < 1 || NumberDown < 1)
        return 0;
    const qint64 positions = std::min<qint64>(qint64(NumberAcross) * NumberDown, MaxLabelPositions);
    return int(std::count(Selected.cbegin(), Selected.cbegin() + positions, true));
}

// Works like SelectedPerSheet but skips positions before StartPosition. Example: 30 positions, all
// selected, with StartPosition 5 give 26. A StartPosition of 1 or less counts all, and one past
// the sheet counts none.
int TLabelPrintJob::SelectedOnFirstSheet() const
{
    if (NumberAcross < 1 || NumberDown < 1)
        return 0;
    const qint64 positions = std::min<qint64>(qint64(NumberAcross) * NumberDown, MaxLabelPositions);
    const qint64 first = std::clamp<qint64>(StartPosition - 1, 0, positions);
    return int(std::count(Selected.cbegin() + first, Selected.cbegin() + positions, true));
}

// Example: with 26 labels on the first sheet and 30 per sheet, 3 sheets hold 26 + 2 × 30 = 86
// labels.
qint64 TLabelPrintJob::LabelsOnSheets(int sheets) const
{
    return sheets < 1 ? 0 : SelectedOnFirstSheet() + qint64(sheets - 1) * SelectedPerSheet();
}

// The inverse of LabelsOnSheets, rounding up. With 26 on the first sheet and 30 per sheet, 86
// labels need 1 + (60 + 29) / 30 = 3 sheets and 87 need 4. Any count that fits the first sheet, or
// a grid with nothing selected, gives 1. The result is capped at the int maximum.
int TLabelPrintJob::SheetsForLabels(qint64 labels) const
{
    const int perSheet = SelectedPerSheet();
    const int first = SelectedOnFirstSheet();
    if (perSheet < 1 || labels <= first)
        return 1;
    return int(std::min<qint64>(1 + (labels - first + perSheet - 1) / perSheet, std::numeric_limits<int>::max()));
}

// Places a label with LabelOrigin, handing it the job's nudged starts and steps in place of the
// layout's margins and pitches.
TInchPoint LabelPrintOrigin(const TLabelPrintJob& job, int column, int row)
{
    TLabelLayout grid;
    grid.NumberAcross = job.NumberAcross;
    grid.NumberDown = job.NumberDown;
    grid.LeftMargin = job.LeftStart;
    grid.TopMargin = job.TopStart;
    grid.HorizontalPitch = job.HorizontalStep;
    grid.VerticalPitch = job.VerticalStep;
    grid.HorizontalGutter = job.HorizontalGutter;
    grid.VerticalGutter = job.VerticalGutter;
    return LabelOrigin(grid, column, row);
}

void PrintLabelSheets(TLabelPrintJob& job, TGBasePanel& panel, TBaseReport& report,
                      const std::function<void()>& processMessages)
{
    // A merge prints, and previews, the sheets its labels fill (a preview at most MaxPreviewSheets);
    // a preview without one records one.
    if (job.MergeData && !job.MergeLabels)
        job.MergeLabels = std::make_shared<const merge::TMergeLabels>(*job.MergeData);
    const qint64 mergedLabels = job.MergeLabels ? job.MergeLabels->Count() : 0;
    // Without a merge, a printer run keeps the PageCount the request gave.
    if (job.MergeLabels)
        job.PageCount = job.PrintToPrinter ? job.SheetsForLabels(mergedLabels)
                                           : std::min(job.SheetsForLabels(mergedLabels), MaxPreviewSheets);
    else if (!job.PrintToPrinter)
        job.PageCount = 1;
    // At least one sheet is walked even if PageCount is zero or negative. An empty grid returns
    // after the page count is set but before any label is printed.
    const int sheets = std::max(1, job.PageCount);
    if (job.NumberAcross < 1 || job.NumberDown < 1)
        return;
    // Column starts at -1 so the first step of the loop lands on position 0. The walk goes across
    // each row, then down, then on to a new page.
    int column = -1;
    int row = 0;
    int sheet = 0;
    merge::TLabelContext label;
    // Without a merge, the number counts up from 1 over every printed label across all sheets.
    label.LabelNumber = 0;
    label.Problems = job.MergeProblems;
    qint64 printed = 0;
    while (!job.Stop && !report.Aborted()) {
        ++column;
        if (column + 1 > job.NumberAcross) {
            column = 0;
            ++row;
        }
        // Passing the last row ends the walk on the last sheet; otherwise a new page begins.
        // Example: 2 across, 1 down and 1 sheet print positions 0 and 1, and the third step
        // breaks.
        if (row + 1 > job.NumberDown) {
            ++sheet;
            if (sheet >= sheets)
                break;
            row = 0;
            column = 0;
            report.NewPage();
        }
        // Positions beyond the selection table's room are never selected.
        const int index = row * job.NumberAcross + column;
        if (index >= MaxLabelPositions || !job.Selected[index] || (sheet == 0 && index + 1 < job.StartPosition))
            continue;
        const TInchPoint origin = LabelPrintOrigin(job, column, row);
        // Each label starts from the same brush, pen and font, whatever earlier drawing set.
        report.SetBrush(clBlack, BrushStyle::bsClear, nullptr);
        report.SetPen(clBlack, PenStyle::psSolid, -1, PenMode::pmCopy);
        report.SetFont(QStringLiteral("Arial"), 8.0);
        // The merge end is checked only once the next printable position has been found.
        if (job.MergeLabels && printed >= mergedLabels)
            break;
        if (job.MergeLabels) {
            // Every copy of a record is the same label, numbered as the record.
            const int record = job.MergeLabels->RecordIndexOf(printed);
            label.LabelNumber = record + 1;
            label.Record = job.MergeData->Record(record);
        } else {
            ++label.LabelNumber;
        }
        ++printed;
        panel.PrintObjects(report, origin.X, origin.Y, label);
        panel.NextCountAll();
        // Both numbers count from 1. For example, position index 6 on the second sheet reads
        // Printed label 7 on page 2.
        report.StatusFormat = PrintedLabelStatus(index + 1, sheet + 1);
        report.UpdateStatus();
        // Lets queued events, such as a Stop click, run between labels.
        if (processMessages)
            processMessages();
    }
}

// A paper number of 0 leaves the report's paper size as it is; the orientation is set either way.
void SetReportPaper(TBaseReport& report, const QString& paperSize)
{
    const TPaperChoice choice = PaperForCode(paperSize);
    if (choice.PaperNumber != 0)
        report.SetPaperSize(choice.PaperNumber, 0.0, 0.0);
    report.SetOrientation(choice.Landscape ? TOrientation::poLandScape : TOrientation::poPortrait);
}

// PageCount is at least 1. The merge labels are built here with the request's selection;
// PrintLabelSheets, finding none, would build them from the data alone.
TLabelPrintJob JobOf(const TPrintRequest& request)
{
    TLabelPrintJob job;
    job.PrintToPrinter = request.PrintToPrinter;
    job.PageCount = std::max(1, request.Sheets);
    job.SetSheet(request.Layout, request.Nudges);
    job.Selected = request.Selected;
    job.StartPosition = request.StartPosition;
    job.MergeData = request.MergeData;
    if (request.MergeData)
        job.MergeLabels = std::make_shared<const merge::TMergeLabels>(*request.MergeData, request.MergeSelection);
    job.MergeProblems = request.MergeProblems;
    return job;
}

// Puts the panel into printing mode, and into preview mode for a run that is not sent to the
// printer. It also restarts the panel's label count before the report is set up.
TLabelPrintJob PrepareLabelPrint(const TPrintRequest& request, TGBasePanel& panel, TBaseReport& report)
{
    TLabelPrintJob job = JobOf(request);
    panel.SetPrinting(true);
    panel.SetPreviewing(!request.PrintToPrinter);
    panel.ResetCountAll();
    report.Title = QString::fromLatin1(PrintJobTitle);
    SetReportPaper(report, request.Layout.PaperSize);
    return job;
}

QString PrintedLabelStatus(int positionNumber, int sheetNumber)
{
    return QStringLiteral("Printed label %1 on page %2").arg(positionNumber).arg(sheetNumber);
}

// %p stands for the page. BeforePrintLabels appends two empty texts to go with this format.
QString BeforePrintStatusFormat(bool printToPrinter)
{
    return printToPrinter ? QStringLiteral("Printing Page %p\r%0\r%1")
                          : QStringLiteral("Preparing Preview Page %p\r%0\r%1");
}

// An abort takes precedence over the complex-object note, which takes precedence over the plain
// message.
QString FinalStatus(bool printToPrinter, bool aborted, bool complexObjects)
{
    if (aborted)
        return printToPrinter ? QStringLiteral("\rLabel Print Canceled!") : QStringLiteral("\rLabel Preview Canceled!");
    if (complexObjects)
        return printToPrinter
            ? QStringLiteral("Print job completed and sent to printer!\r\rNote: this label contains complex "
                             "shapes or text.\rPlease be patient while the printer produces its\routput...")
            : QStringLiteral("Label preview ready to view!\r\rNote: This label contains complex shapes or "
                             "text.\rPlease be patient while the label previewer\rprepares the viewing page");
    return printToPrinter ? QStringLiteral("Label Print Completed!") : QStringLiteral("\rLabel Preview Ready!");
}

// Joins the merge texts of every label object, in the panel's order.
QStringList PanelMergeTexts(const TGBasePanel& panel)
{
    QStringList texts;
    for (const TGGraphicControl* object : panel.LabelObjects())
        texts.append(object->MergeTexts());
    return texts;
}

namespace {

// The labels one kind of finding was made on: how many, the first few numbers and the first reason.
struct TFindings {
    // Count counts every finding. First keeps at most RememberedLabels numbers, so Which can add
    // an ellipsis.
    int Count = 0;
    QStringList First;
    QString FirstReason;

    // Only the first reason is kept, whatever later labels give.
    void Note(qint64 number, const QString& reason)
    {
        if (FirstReason.isEmpty())
            FirstReason = reason;
        if (++Count <= merge::TMergeProblems::RememberedLabels)
            First.append(QString::number(number));
    }
    // "record 3" or "4 records (3, 5, 8, 9)".
    QString Which(const QString& single, const QString& plural) const
    {
        // Needs a Count of at least 1, because First is read at its front.
        if (Count == 1)
            return QStringLiteral("%1 %2").arg(single, First.front());
        return QStringLiteral("%1 %2 (%3%4)")
            .arg(QString::number(Count), plural, First.join(QStringLiteral(", ")),
                 Count > First.size() ? QStringLiteral(", ...") : QString());
    }
};

// Upper-cases the first character only, so "text overflows" becomes "Text overflows". An empty
// clause is returned unchanged.
QString Capitalised(QString clause)
{
    if (!clause.isEmpty())
        clause[0] = clause[0].toUpper();
    return clause;
}

// Notes the first refusal and the first warning `objects` give for `label`.
void CheckLabel(const QList<const TGGraphicControl*>& objects, const merge::TLabelContext& label, int dpi,
                TFindings& refusals, TFindings& warnings)
{
    // A refusal ends the label at once, so that label gets no warning noted. Otherwise the first
    // object's warning is kept, which gives each label at most one finding of each kind.
    QString warning;
    for (const TGGraphicControl* object : objects) {
        const TPrintCheck check = object->CheckPrint(label, dpi);
        if (!check.Refusal.isEmpty()) {
            refusals.Note(label.LabelNumber, check.Refusal);
            return;
        }
        if (warning.isEmpty())
            warning = check.Warning;
    }
    if (!warning.isEmpty())
        warnings.Note(label.LabelNumber, warning);
}

TLabelsCheck MergedLabelsCheck(const TGBasePanel& panel, const merge::TMergeData& data,
                               const merge::TMergeLabels& labels, int dpi)
{
    // The merge labels' own problem becomes the refusal before any object is asked. No records
    // means no finding at all.
    if (!labels.Problem().isEmpty())
        return {labels.Problem(), {}};
    if (labels.RecordCount() <= 0)
        return {};
    QList<const TGGraphicControl*> merging;
    QList<const TGGraphicControl*> fixed;
    // Objects whose merge texts hold no placeholder count as fixed and are checked once, against
    // the first record. The others are checked against every record index from first to last.
    for (const TGGraphicControl* object : panel.LabelObjects())
        (merge::PlaceholderNames(object->MergeTexts()).isEmpty() ? fixed : merging).append(object);
    TFindings refusals;
    TFindings warnings;
    const int first = labels.FirstRecordIndex();
    CheckLabel(fixed, merge::TLabelContext{first + 1, data.Record(first), nullptr}, dpi, refusals, warnings);
    // A refusal from the fixed objects returns before any record is checked.
    if (refusals.Count > 0)
        return {QStringLiteral("The design cannot be printed as it stands: %1.").arg(refusals.FirstReason), {}};
    // Taken before the record loop: if the fixed objects warned, warnings.FirstReason is theirs
    // and the message names no record.
    const bool fixedWarns = warnings.Count > 0;
    for (int index = first; index <= labels.LastRecordIndex(); ++index)
        CheckLabel(merging, merge::TLabelContext{index + 1, data.Record(index), nullptr}, dpi, refusals, warnings);
    TLabelsCheck check;
    // Refusals take precedence over warnings. Example: four refused records 3, 5, 8 and 9 read The
    // data of 4 records (3, 5, 8, 9) cannot be shown as the design asks: reason (record 3).
    if (refusals.Count > 0)
        check.Refusal = QStringLiteral("The data of %1 cannot be shown as the design asks: %2 (record %3). Correct "
                                       "the data file and print again.")
                            .arg(refusals.Which(QStringLiteral("record"), QStringLiteral("records")),
                                 refusals.FirstReason, refusals.First.front());
    else if (fixedWarns)
        check.Warning = Capitalised(warnings.FirstReason) + QLatin1Char('.');
    else if (warnings.Count > 0)
        check.Warning = QStringLiteral("On %1, %2 (record %3).")
                            .arg(warnings.Which(QStringLiteral("record"), QStringLiteral("records")),
                                 warnings.FirstReason, warnings.First.front());
    return check;
}

// Without merge data only the label number changes from label to label; it is longest last.
TLabelsCheck UnmergedLabelsCheck(const TGBasePanel& panel, qint64 lastLabel, int dpi)
{
    // Copied into a list of const pointers, the type CheckLabel takes.
    const QList<TGGraphicControl*> objects = panel.LabelObjects();
    const QList<const TGGraphicControl*> all(objects.cbegin(), objects.cend());
    TFindings refusals;
    TFindings warnings;
    // Checks label 1 and the last label; when the last is 1, it is checked only once. The number
    // is narrowed to int for the context.
    for (const qint64 number : {qint64(1), lastLabel}) {
        CheckLabel(all, merge::TLabelContext{int(number), {}, nullptr}, dpi, refusals, warnings);
        if (lastLabel == 1)
            break;
    }
    if (refusals.Count > 0)
        return {QStringLiteral("The design cannot be printed as it stands: %1.").arg(refusals.FirstReason), {}};
    return {{}, warnings.Count > 0 ? Capitalised(warnings.FirstReason) + QLatin1Char('.') : QString()};
}

} // namespace

// The merge check builds its own TMergeLabels from the request's selection. Without a merge, the
// last label is the count on the sheets to be printed, one sheet for a preview, and at least 1.
// For example, a preview with 26 labels on the first sheet checks labels 1 and 26.
TLabelsCheck CheckLabelsBeforePrint(const TPrintRequest& request, const TGBasePanel& panel, int dpi)
{
    if (request.MergeData)
        return MergedLabelsCheck(panel, *request.MergeData,
                                 merge::TMergeLabels(*request.MergeData, request.MergeSelection), dpi);
    const TLabelPrintJob job = JobOf(request);
    const int sheets = request.PrintToPrinter ? job.PageCount : 1;
    return UnmergedLabelsCheck(panel, std::max<qint64>(1, job.LabelsOnSheets(sheets)), dpi);
}

// Decided by Qt class name through inherits, so subclasses of either class count too. Here only
// the final status text uses it.
bool HoldsComplexObjects(const TGBasePanel& panel)
{
    const QList<TGGraphicControl*> objects = panel.LabelObjects();
    return std::any_of(objects.cbegin(), objects.cend(), [](const TGGraphicControl* object) {
        return object->inherits("TSuperShape") || object->inherits("TGSuperText");
    });
}

// --- The print status window -----------------------------------------------------------------

TLabelPrinter::TLabelPrinter(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , labelReportPrinter_(std::make_unique<TReportPrinter>())
    , labelReportFiler_(std::make_unique<TReportFiler>())
{
    // Both reports are made up front and write to the same status label; ChooseTarget picks the
    // one a run uses.
    setWindowTitle(QStringLiteral("Print Status Screen"));
    setFixedSize(364, 170);

    auto* statusPanel = new QFrame(this);
    statusPanel->setObjectName(QStringLiteral("RStatusPanel"));
    statusPanel->setFrameShape(QFrame::Box);
    statusPanel->setFrameShadow(QFrame::Plain);
    statusLabel_ = new QLabel(statusPanel);
    statusLabel_->setObjectName(QStringLiteral("RStatusLabel"));
    statusLabel_->setAlignment(Qt::AlignCenter);
    statusLabel_->setFont(QFont(QStringLiteral("Arial"), 10));
    statusLabel_->setStyleSheet(QStringLiteral("color: black;"));
    auto* panelLayout = new QVBoxLayout(statusPanel);
    panelLayout->addWidget(statusLabel_);

    cancelButton_ = new QPushButton(QStringLiteral("Cancel"), this);
    cancelButton_->setObjectName(QStringLiteral("CancelButton"));
    cancelButton_->setAutoDefault(false);
    connect(cancelButton_, &QPushButton::clicked, this, &TLabelPrinter::CancelButtonClick);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(statusPanel, 1);
    layout->addWidget(cancelButton_, 0, Qt::AlignHCenter);

    labelReportPrinter_->SetStatusLabel(statusLabel_);
    labelReportFiler_->SetStatusLabel(statusLabel_);
    labelReportPrinter_->StatusFormat = QStringLiteral("Printing Page %p");
    labelReportFiler_->StatusFormat = QStringLiteral("Printing page %p");
}

TLabelPrinter::~TLabelPrinter() = default;

// Must be called before the window shows, because RunJob fails with no Report. A preview writes
// into previewStream and offers Stop; a printer run offers Cancel. Both hooks capture this window.
void TLabelPrinter::ChooseTarget(bool printToPrinter, QIODevice* previewStream)
{
    job_.PrintToPrinter = printToPrinter;
    if (printToPrinter) {
        Report = labelReportPrinter_.get();
        setWindowTitle(QStringLiteral("Print Status"));
        SetButtonState(TButtonState::Cancel);
    } else {
        labelReportFiler_->SetStream(previewStream);
        Report = labelReportFiler_.get();
        setWindowTitle(QStringLiteral("Preview Status"));
        SetButtonState(TButtonState::Stop);
    }
    Report->OnBeforePrint = [this](TBaseReport& report) { BeforePrintLabels(report); };
    Report->OnPrint = [this](TBaseReport& report) { PrintLabels(report); };
}

// The Ok state adds an icon that no other state removes; a run reaches Ok only at its end.
void TLabelPrinter::SetButtonState(TButtonState state)
{
    buttonState_ = state;
    switch (state) {
    case TButtonState::Cancel: cancelButton_->setText(QStringLiteral("Cancel")); break;
    case TButtonState::Stop: cancelButton_->setText(QStringLiteral("Stop")); break;
    case TButtonState::Ok:
        cancelButton_->setText(QStringLiteral("Ok"));
        cancelButton_->setIcon(style()->standardIcon(QStyle::SP_DialogOkButton));
        cancelButton_->setIconSize(QSize(16, 16));
        break;
    }
}

void TLabelPrinter::BeforePrintLabels(TBaseReport& report)
{
    // Replaces the constructor's format with the run's own before the first page.
    report.StatusFormat = BeforePrintStatusFormat(job_.PrintToPrinter);
    report.StatusText.append(QString());
    report.StatusText.append(QString());
}

void TLabelPrinter::PrintLabels(TBaseReport& report)
{
    if (!LabelPanel)
        throw std::logic_error("The print job has no label panel.");
    // Processing events after each label keeps the window's button live during the run.
    PrintLabelSheets(job_, *LabelPanel, report, [] { QCoreApplication::processEvents(); });
}

void TLabelPrinter::CancelButtonClick()
{
    switch (buttonState_) {
    case TButtonState::Cancel:
        // A printer run asks first and, on yes, only aborts the report. The loop then ends on
        // report.Aborted rather than on job_.Stop.
        if (Prompts::Current().Question(QStringLiteral("Cancel Label Printing?"), QStringLiteral("Information"),
                                        QuestionIcon::Information)
            && Report)
            Report->Abort();
        break;
    // A preview stops without asking: it sets the job's flag and shows Cancelling at once,
    // processing events so the text is painted.
    case TButtonState::Stop:
        job_.Stop = true;
        if (Report) {
            Report->Abort();
            Report->StatusFormat = QStringLiteral("\rCancelling...!");
            Report->UpdateStatus();
        }
        QCoreApplication::processEvents();
        break;
    // Once the run is over, the button closes the window.
    case TButtonState::Ok: QDialog::reject(); break;
    }
}

void TLabelPrinter::RunJob()
{
    // Runs once; started_ also tells closeEvent that a run is under way.
    if (started_)
        return;
    started_ = true;
    setWindowTitle(job_.PrintToPrinter ? QStringLiteral("Print Status ") : QStringLiteral("Preview Status"));
    try {
        if (!Report || !LabelPanel)
            throw std::logic_error("The print job has no report or no label panel.");
        Report->SetStatusLabel(statusLabel_);
        // The window shows before its run begins: a Stop pressed then ends the run unstarted
        // (the report's Execute would clear an abort made before it).
        if (!job_.Stop)
            Report->Execute();
    } catch (const std::exception& error) {
        // Any std::exception from the run becomes the error text. ShowFinalStatus still runs
        // afterwards and reports the error as a cancel.
        runError_ = ReasonOf(error);
    }
    ShowFinalStatus();
    finished_ = true;
    // A failure ends the window as an escaping error would; the print dialog reports it.
    if (!runError_.isEmpty())
        QDialog::reject();
}

// True after a Stop or after an abort of the chosen report.
bool TLabelPrinter::Cancelled() const { return job_.Stop || (Report && Report->Aborted()); }

void TLabelPrinter::ShowFinalStatus()
{
    // The button turns to Ok even with no Report, so the window can always be closed.
    SetButtonState(TButtonState::Ok);
    if (!Report)
        return;
    const bool complex = LabelPanel && HoldsComplexObjects(*LabelPanel);
    Report->StatusFormat = FinalStatus(job_.PrintToPrinter, Cancelled() || !runError_.isEmpty(), complex);
    Report->UpdateStatus();
}

void TLabelPrinter::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // The zero timer starts the run only after the show has been handled, so the window is on
    // screen first.
    if (!started_)
        QTimer::singleShot(0, this, &TLabelPrinter::RunJob);
}

// The run lives inside this window's event handling: the window stays until it is over.
void TLabelPrinter::closeEvent(QCloseEvent* event)
{
    // A close request is refused while the run is in progress.
    if (started_ && !finished_)
        event->ignore();
    else
        QDialog::closeEvent(event);
}

// Esc acts as the button does.
void TLabelPrinter::reject() { CancelButtonClick(); }
