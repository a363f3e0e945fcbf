/*
 * Runs the label print dialog: a sheet miniature where the user picks label positions, printer and
 * page settings, and an optional CSV merge whose records fill the labels. Free functions compute
 * miniature geometry at a fifth of real size and other plain values. The dialog holds the working
 * layout, the selection, the merge data with its digest, and the report printer whose output the
 * printer box mirrors. A print runs DoPrint, RefreshMergeData, LabelsMayPrint, PrepareJob, then a
 * TLabelPrinter status dialog. ShowMergeState recomputes captions, option limits and page count
 * after each change.
 */
#include "print/Prelpr.h"

#include <QBuffer>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <optional>
#include <stdexcept>

#include "merge/MergeCheck.h"
#include "merge/MergeData.h"
#include "merge/RememberedData.h"
#include "objects/text/Gprich.h"
#include "platform/Arith.h"
#include "platform/Canvas.h"
#include "platform/FormPlacement.h"
#include "platform/Help.h"
#include "platform/IniFile.h"
#include "platform/ProgramFolder.h"
#include "platform/Prompts.h"
#include "platform/ReportFiler.h"
#include "platform/ReportPrinter.h"
#include "platform/Screen.h"
#include "platform/UserError.h"
#include "platform/WhatsThis.h"
#include "surface/Gqzpanel32.h"
#include "surface/LabelObjectFiler.h"

using namespace platform;

namespace {

// "1 record", "5 records".
QString CountOf(qint64 count, const char* one, const char* many)
{
    // A count of exactly 1 takes the singular form; 0 gives "0 records".
    return QStringLiteral("%1 %2").arg(count).arg(QLatin1String(count == 1 ? one : many));
}

// Gap in pixels between the miniature widget's edge and the sheet drawn in it, on each side.
constexpr int MiniatureOffset = 10;
// The All and None button widths. Together they set the narrowest the page panel may get (see
// PagePanelSize).
constexpr int SelectAllPanelWidth = 55;
constexpr int SelectNonePanelWidth = 59;
constexpr int PageBottomPanelHeight = 30;
// The names QZ0.TMP to QZ99999.TMP are tried in turn.
constexpr int LargestTemporaryNumber = 99999;
// Selected positions are light red (red 255, green 128, blue 128), the others white.
constexpr TColor SelectedLabelColor = 8421631;

} // namespace

// The sheet miniature: paints the sheet and the label positions, and toggles positions on any
// mouse button.
class TSheetMiniature : public QWidget {
public:
    TSheetMiniature(TLabelPrintPrep* dialog, QWidget* parent)
        : QWidget(parent)
        , dialog_(dialog)
    {
        setObjectName(QStringLiteral("PaintBox1"));
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        Canvas canvas(painter, dialog_->ScreenPixelsPerInch());
        canvas.SetBrush(Brush{clWhite, BrushStyle::bsSolid});
        // The sheet is drawn first, so the label positions paint over it.
        const TRect sheet = MiniatureSheetRect(dialog_->Layout(), dialog_->ScreenPixelsPerInch());
        canvas.Rectangle(sheet.Left, sheet.Top, sheet.Right, sheet.Bottom);
        // These rects come from the dialog's DetermineRectangles. Before they exist, only the
        // sheet is drawn.
        const QList<TRect>& rects = dialog_->LabelRects();
        for (qsizetype index = 0; index < rects.size(); ++index) {
            const TRect& rect = rects[index];
            // Positions before the start of a partly used first sheet show as used.
            const bool used = index + 1 < dialog_->StartPosition()->value();
            // Used outranks selected: a selected position before StartPosition still draws silver.
            const TColor color = used ? clSilver : dialog_->Selected()[index] ? SelectedLabelColor : clWhite;
            canvas.SetBrush(Brush{color, BrushStyle::bsSolid});
            canvas.Rectangle(rect.Left, rect.Top, rect.Right, rect.Bottom);
        }
    }

    // Any mouse button toggles. The point is widget-relative, the same space as the label rects,
    // which already include MiniatureOffset.
    void mousePressEvent(QMouseEvent* event) override { dialog_->PaintBox1MouseDown(event->position().toPoint()); }

private:
    TLabelPrintPrep* dialog_;
};

// --- Plain rules -----------------------------------------------------------------------------

int MiniaturePixels(double inches, int screenPixelsPerInch) { return Trunc(inches * 0.2 * screenPixelsPerInch); }

// The sheet at 0.2 scale, inset MiniatureOffset from the widget corner. An 8.5 x 11 inch page at
// 96 ppi gives right = Trunc(163.2) + 10 = 173 and bottom = Trunc(211.2) + 10 = 221.
TRect MiniatureSheetRect(const TLayoutWorkingCopy& layout, int screenPixelsPerInch)
{
    return {MiniatureOffset, MiniatureOffset, MiniaturePixels(layout.PageWidth, screenPixelsPerInch) + MiniatureOffset,
            MiniaturePixels(layout.PageHeight, screenPixelsPerInch) + MiniatureOffset};
}

// Positions run across, then down: index 5 on a 3-across sheet is row 1, column 2. Only
// SelectablePositions rects are made, so a layout with more positions than MaxLabelPositions shows
// just the first ones.
QList<TRect> MiniatureLabelRects(const TLayoutWorkingCopy& layout, int ppi)
{
    QList<TRect> rects;
    const int positions = SelectablePositions(layout.NumberAcross, layout.NumberDown);
    const int width = MiniaturePixels(layout.LabelWidth, ppi);
    const int height = MiniaturePixels(layout.LabelHeight, ppi);
    for (int index = 0; index < positions; ++index) {
        const int row = index / layout.NumberAcross;
        const int column = index % layout.NumberAcross;
        // Every term is truncated on its own, as the miniature has always been drawn.
        int x = MiniaturePixels(layout.LeftMargin, ppi) + column * MiniaturePixels(layout.HorizontalPitch, ppi)
            + MiniatureOffset;
        // Columns whose one-based number is above Div(NumberAcross, 2) move right by the gutter; a
        // zero or negative gutter moves nothing.
        if (column + 1 > Div(layout.NumberAcross, 2) && layout.HorizontalGutter > 0)
            x += MiniaturePixels(layout.HorizontalGutter, ppi);
        int y = MiniaturePixels(layout.TopMargin, ppi) + row * MiniaturePixels(layout.VerticalPitch, ppi)
            + MiniatureOffset;
        if (row + 1 > Div(layout.NumberDown, 2) && layout.VerticalGutter > 0)
            y += MiniaturePixels(layout.VerticalGutter, ppi);
        // Width and height are truncated once for all labels, so every rect has the same size even
        // where the positions truncate differently.
        rects.append({x, y, x + width, y + height});
    }
    return rects;
}

// Wide enough for the sheet plus its margins on both sides, but never narrower than the All and
// None buttons side by side. High enough for the sheet, the caption above it and the button bar
// below it.
QSize PagePanelSize(const TLayoutWorkingCopy& layout, int ppi, int captionHeight, int buttonBarHeight)
{
    const int width = std::max(MiniaturePixels(layout.PageWidth, ppi) + 2 * MiniatureOffset,
                               SelectAllPanelWidth + SelectNonePanelWidth);
    const int height = MiniaturePixels(layout.PageHeight, ppi) + captionHeight + buttonBarHeight + 2 * MiniatureOffset;
    return {width, height};
}

// Takes at most one position per row: the first rect in that row holding the point. Overlapping
// rows can each add one, so a single click may toggle several positions. An empty list means the
// click hit no label.
QList<int> PositionsAtPoint(const QList<TRect>& labelRects, int numberAcross, const QPoint& point)
{
    QList<int> toggled;
    // A layout with no columns toggles nothing, and this return keeps the row step below from
    // being zero.
    if (numberAcross < 1)
        return toggled;
    for (qsizetype rowStart = 0; rowStart < labelRects.size(); rowStart += numberAcross) {
        const qsizetype rowEnd = std::min(labelRects.size(), rowStart + numberAcross);
        for (qsizetype index = rowStart; index < rowEnd; ++index) {
            if (labelRects[index].Contains(point.x(), point.y())) {
                toggled.append(int(index));
                break;
            }
        }
    }
    return toggled;
}

int SelectablePositions(int numberAcross, int numberDown)
{
    if (numberAcross < 1 || numberDown < 1)
        return 0;
    // The product is taken in 64 bits, so a huge layout cannot overflow before it is capped at
    // MaxLabelPositions. A count below 1 in either direction gives 0.
    return int(std::min<qint64>(qint64(numberAcross) * numberDown, MaxLabelPositions));
}

bool AnyChecked(const LabelSelection& selected, int positions)
{
    // The clamp keeps the end of the range between the start and MaxLabelPositions entries,
    // whatever count is passed.
    return std::any_of(selected.cbegin(), selected.cbegin() + std::clamp(positions, 0, MaxLabelPositions),
                       [](bool on) { return on; });
}

QString LabelsPerPageCaption(int numberAcross, int numberDown)
{
    // Multiplied in 64 bits and not capped, so the caption shows the layout's full count even
    // above MaxLabelPositions.
    return QStringLiteral("(%1 labels per page)").arg(qint64(numberAcross) * numberDown);
}

// Returns the first name in the folder that no file takes; the file itself is not created. The
// folder is joined as given, so it must end with a separator. Throws EUserError once all 100000
// names are taken.
QString TemporaryPrintFileName(const QString& folder)
{
    for (int n = 0; n <= LargestTemporaryNumber; ++n) {
        const QString name = folder + QStringLiteral("QZ%1.TMP").arg(n);
        if (!QFile::exists(name))
            return name;
    }
    throw EUserError(QStringLiteral("No free name for the temporary print file."));
}

TLabelLayout HandOverLayout(const TLayoutWorkingCopy& layout)
{
    TLabelLayout record = ToRecord(layout);
    // The descriptive text fields are emptied, so the handed-over record carries only what
    // ToRecord fills in apart from them.
    record.Name.clear();
    record.PrinterType.clear();
    record.LabelShape.clear();
    record.ProductType.clear();
    record.ArtName.clear();
    return record;
}

void WriteHandOverFile(TGBasePanel& panel, const TLayoutWorkingCopy& layout, const QString& fileName)
{
    // fullSize stays alive across WriteLabelFile and is destroyed on return or throw.
    const TFullSizeView fullSize(panel);
    TGLabelObjectFiler().WriteLabelFile(&panel, fileName, HandOverLayout(layout));
}

QString PrintPreviewErrorText()
{
    return QStringLiteral("An error was encountered trying Print/Preview.\r (possibly Printer Driver related)");
}

// The reason follows the general text after two \r characters.
QString PrintRunErrorText(const QString& reason) { return PrintPreviewErrorText() + QStringLiteral("\r\r") + reason; }

// --- The dialog ------------------------------------------------------------------------------

TLabelPrintPrep::TLabelPrintPrep(const TLayoutWorkingCopy& layout, const TPrinterNudges& nudges, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , screenPixelsPerInch_(Screen::PixelsPerInch())
    , layout_(layout)
    , nudges_(nudges)
    , reportPrinter1_(std::make_unique<TReportPrinter>())
{
    setWindowTitle(QStringLiteral("Labels Print"));
    setFont(QFont(QStringLiteral("Arial"), 8));
    setMinimumSize(542, 393);

    AddMasterRichText(this);
    // The copy of the design that is printed: never shown.
    auto* hiddenHost = new QWidget(this);
    hiddenHost->hide();
    // The panel is parented under a hidden host, so it is owned and sized but never appears. Its
    // size is the label in screen pixels: 2.5 x 1 inch at 96 ppi gives 240 x 96.
    labelPanel_ = new TGTessalyPanel32(this, hiddenHost);
    labelPanel_->setObjectName(QStringLiteral("LabelPanel"));
    labelPanel_->SetPointing(true);
    labelPanel_->SetDrawOutline(true);
    labelPanel_->SetPrinting(false);
    labelPanel_->SetShowGrid(false);
    labelPanel_->resize(Round(layout_.LabelWidth * screenPixelsPerInch_),
                        Round(layout_.LabelHeight * screenPixelsPerInch_));

    auto* right = new QVBoxLayout;
    right->addWidget(BuildSettings());
    right->addStretch(1);
    right->addWidget(BuildButtonBar());
    auto* columns = new QHBoxLayout(this);
    // The page panel keeps its own size at the top left, and the settings column takes the
    // remaining width.
    columns->addWidget(BuildPagePanel(), 0, Qt::AlignTop);
    columns->addLayout(right, 1);

    // Must come after BuildSettings, which creates printerCombo_ and labelsPerPageCaption_.
    FillPrinterCombo();
    labelsPerPageCaption_->setText(LabelsPerPageCaption(layout_.NumberAcross, layout_.NumberDown));
}

TLabelPrintPrep::~TLabelPrintPrep() = default;

QWidget* TLabelPrintPrep::BuildPagePanel()
{
    pagePanel_ = new QFrame(this);
    pagePanel_->setObjectName(QStringLiteral("PagePanel"));
    pagePanel_->setFrameShape(QFrame::Box);
    pagePanel_->setFrameShadow(QFrame::Plain);
    pagePanel_->setLineWidth(1);

    pageLabel_ = new QLabel(QStringLiteral(" Select Labels To Print"), pagePanel_);
    pageLabel_->setObjectName(QStringLiteral("PageLabel"));
    QFont bold = pageLabel_->font();
    bold.setBold(true);
    pageLabel_->setFont(bold);
    pageLabel_->setAlignment(Qt::AlignCenter);
    pageLabel_->setAutoFillBackground(true);
    pageLabel_->setBackgroundRole(QPalette::Highlight);
    pageLabel_->setForegroundRole(QPalette::HighlightedText);

    // The miniature takes the space between the caption and the buttons. Its size follows the page
    // panel, which FormActivate fixes.
    paintBox_ = new TSheetMiniature(this, pagePanel_);
    Describe(paintBox_, "Click on a label to select or unselect it for printing. Selected labels are shown in RED.");

    pageBottomPanel_ = new QWidget(pagePanel_);
    pageBottomPanel_->setObjectName(QStringLiteral("PageBottomPanel"));
    // Fixed so that PagePanelSize can add exactly PageBottomPanelHeight for this bar.
    pageBottomPanel_->setFixedHeight(PageBottomPanelHeight);
    auto* selectAll = new QPushButton(QStringLiteral("&All"), pageBottomPanel_);
    selectAll->setObjectName(QStringLiteral("SelectAll"));
    selectAll->setFixedWidth(SelectAllPanelWidth);
    Describe(selectAll, "Click here to select all labels");
    connect(selectAll, &QPushButton::clicked, this, &TLabelPrintPrep::SelectAllClick);
    auto* selectNone = new QPushButton(QStringLiteral("&None"), pageBottomPanel_);
    selectNone->setObjectName(QStringLiteral("Selectnone"));
    selectNone->setFixedWidth(SelectNonePanelWidth);
    Describe(selectNone, "Click here to unselect all labels");
    connect(selectNone, &QPushButton::clicked, this, &TLabelPrintPrep::SelectnoneClick);
    auto* bottom = new QHBoxLayout(pageBottomPanel_);
    bottom->setContentsMargins(0, 0, 0, 0);
    bottom->setSpacing(0);
    bottom->addWidget(selectAll);
    bottom->addStretch(1);
    bottom->addWidget(selectNone);

    auto* column = new QVBoxLayout(pagePanel_);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(pageLabel_);
    column->addWidget(paintBox_, 1);
    column->addWidget(pageBottomPanel_);
    return pagePanel_;
}

QWidget* TLabelPrintPrep::BuildSettings()
{
    auto* settings = new QWidget(this);
    auto* column = new QVBoxLayout(settings);

    auto* printerLabel = new QLabel(QStringLiteral("P&rinter"), settings);
    printerCombo_ = new QComboBox(settings);
    printerCombo_->setObjectName(QStringLiteral("PrinterCombo"));
    printerLabel->setBuddy(printerCombo_);
    Describe(printerCombo_, "Click here to change printers");
    connect(printerCombo_, &QComboBox::activated, this, &TLabelPrintPrep::PrinterComboClick);

    auto* pagesLabel = new QLabel(QStringLiteral("# of &Pages to print"), settings);
    pagesToPrint_ = new QSpinBox(settings);
    pagesToPrint_->setObjectName(QStringLiteral("sNumberOfPagesToPrint"));
    pagesToPrint_->setRange(1, 9999);
    pagesToPrint_->setValue(1);
    pagesLabel->setBuddy(pagesToPrint_);
    Describe(pagesToPrint_, "Select the number of pages to print");

    labelsPerPageCaption_ = new QLabel(settings);
    labelsPerPageCaption_->setObjectName(QStringLiteral("LabelsPerPageCaption"));

    auto* startLabel = new QLabel(QStringLiteral("First sheet starts at p&osition"), settings);
    startPosition_ = new QSpinBox(settings);
    startPosition_->setObjectName(QStringLiteral("StartPosition"));
    // At least 1, so the range stays valid for a layout with no positions.
    startPosition_->setRange(1, std::max(1, SelectablePositions(layout_.NumberAcross, layout_.NumberDown)));
    startPosition_->setValue(1);
    startLabel->setBuddy(startPosition_);
    Describe(startPosition_,
             "On a sheet already partly used, the first label position to print on it; later sheets "
             "print every chosen position");
    // A new start changes which positions paint silver and how many sheets the merge fills.
    connect(startPosition_, &QSpinBox::valueChanged, this, [this] {
        paintBox_->update();
        ShowMergeState();
    });

    column->addWidget(printerLabel);
    column->addWidget(printerCombo_);
    column->addSpacing(12);
    column->addWidget(pagesLabel);
    column->addWidget(pagesToPrint_, 0, Qt::AlignLeft);
    column->addWidget(labelsPerPageCaption_);
    column->addWidget(startLabel);
    column->addWidget(startPosition_, 0, Qt::AlignLeft);
    column->addSpacing(12);
    column->addWidget(BuildMergeRow(settings));
    mergeCaption_ = new QLabel(settings);
    mergeCaption_->setObjectName(QStringLiteral("MergeCaption"));
    mergeCaption_->setWordWrap(true);
    column->addWidget(mergeCaption_);
    column->addWidget(BuildMergeOptions(settings));
    // ShowMergeState returns at once until copiesColumn_ exists; by this point every merge control
    // has been made.
    ShowMergeState();
    return settings;
}

QWidget* TLabelPrintPrep::BuildMergeOptions(QWidget* parent)
{
    auto* options = new QWidget(parent);
    auto* grid = new QGridLayout(options);
    grid->setContentsMargins(0, 0, 0, 0);
    // Every box ranges from 1 to its maximum. The record boxes start at a maximum of 1, and
    // FitMergeOptions widens them once data is read.
    const auto spin = [options](const char* name, int maximum) {
        auto* box = new QSpinBox(options);
        box->setObjectName(QString::fromLatin1(name));
        box->setRange(1, maximum);
        return box;
    };
    firstRecord_ = spin("FirstRecord", 1);
    lastRecord_ = spin("LastRecord", 1);
    Describe(firstRecord_, "The first record of the data file to print");
    Describe(lastRecord_, "The last record of the data file to print");
    copiesPerRecord_ = spin("CopiesPerRecord", merge::MaxCopiesPerRecord);
    Describe(copiesPerRecord_, "How many labels each record prints, one after another");
    copiesColumn_ = new QComboBox(options);
    copiesColumn_->setObjectName(QStringLiteral("CopiesColumn"));
    Describe(copiesColumn_, "A column of the data file holding each record's number of labels");
    auto* recordsLabel = new QLabel(QStringLiteral("Records &from"), options);
    recordsLabel->setBuddy(firstRecord_);
    auto* copiesLabel = new QLabel(QStringLiteral("Cop&ies of each record"), options);
    copiesLabel->setBuddy(copiesPerRecord_);
    auto* columnLabel = new QLabel(QStringLiteral("or copies from co&lumn"), options);
    columnLabel->setBuddy(copiesColumn_);
    grid->addWidget(recordsLabel, 0, 0);
    grid->addWidget(firstRecord_, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("to"), options), 0, 2);
    grid->addWidget(lastRecord_, 0, 3);
    grid->addWidget(copiesLabel, 1, 0);
    grid->addWidget(copiesPerRecord_, 1, 1);
    grid->addWidget(columnLabel, 2, 0);
    grid->addWidget(copiesColumn_, 2, 1, 1, 3);
    grid->setColumnStretch(4, 1);
    // Each change recounts the labels and the sheets in the caption.
    for (QSpinBox* box : {firstRecord_, lastRecord_, copiesPerRecord_})
        connect(box, &QSpinBox::valueChanged, this, &TLabelPrintPrep::ShowMergeState);
    connect(copiesColumn_, &QComboBox::currentIndexChanged, this, [this] {
        // A chosen column replaces the fixed count, so the count is editable only with data held
        // and "(none)" (index 0) chosen.
        copiesPerRecord_->setEnabled(mergeData_ != nullptr && copiesColumn_->currentIndex() <= 0);
        ShowMergeState();
    });
    return options;
}

merge::TMergeSelection TLabelPrintPrep::MergeSelection() const
{
    merge::TMergeSelection selection;
    selection.FirstRecord = firstRecord_->value();
    selection.LastRecord = lastRecord_->value();
    selection.Copies = copiesPerRecord_->value();
    // CopiesColumn stays unset for "(none)"; otherwise it is the column name as listed.
    if (copiesColumn_->currentIndex() > 0)
        selection.CopiesColumn = copiesColumn_->currentText();
    return selection;
}

// A range that reached the last record still does when the data grows; a column chosen for the
// copies stays chosen while the data has it.
void TLabelPrintPrep::FitMergeOptions()
{
    // Blocked because the changes below would emit signals that call ShowMergeState, which calls
    // this method again.
    const QSignalBlocker blockFirst(firstRecord_);
    const QSignalBlocker blockLast(lastRecord_);
    const QSignalBlocker blockColumn(copiesColumn_);
    // No data, or data without records, gives ranges of 1..1.
    const int records = mergeData_ ? std::max(1, mergeData_->RecordCount()) : 1;
    // Read before the maxima change. With 1..10 over 10 records, a file that grows to 12 gives
    // 1..12, while a range ending at 7 stays at 7. A shrunken file clamps both values to the new
    // maximum.
    const bool toTheLast = lastRecord_->value() == lastRecord_->maximum();
    firstRecord_->setMaximum(records);
    lastRecord_->setMaximum(records);
    if (toTheLast)
        lastRecord_->setValue(records);
    // The current name is kept so it can be found again after the rebuild. A name gone from the
    // data makes findText return -1, which max turns into "(none)".
    const QString column = copiesColumn_->currentText();
    copiesColumn_->clear();
    copiesColumn_->addItem(QStringLiteral("(none)"));
    if (mergeData_)
        copiesColumn_->addItems(mergeData_->Columns);
    copiesColumn_->setCurrentIndex(std::max(0, int(copiesColumn_->findText(column))));
    for (QWidget* control : std::initializer_list<QWidget*>{firstRecord_, lastRecord_, copiesColumn_})
        control->setEnabled(mergeData_ != nullptr);
    copiesPerRecord_->setEnabled(mergeData_ != nullptr && copiesColumn_->currentIndex() <= 0);
}

QWidget* TLabelPrintPrep::BuildMergeRow(QWidget* parent)
{
    auto* row = new QWidget(parent);
    auto* buttons = new QHBoxLayout(row);
    buttons->setContentsMargins(0, 0, 0, 0);
    mergeDataButton_ = new QPushButton(QStringLiteral("&Merge data..."), row);
    mergeDataButton_->setObjectName(QStringLiteral("MergeDataButton"));
    mergeDataButton_->setAutoDefault(false);
    Describe(mergeDataButton_,
             "Choose a CSV data file: each label takes the next record, and {{Column}} in a text "
             "is that record's value");
    connect(mergeDataButton_, &QPushButton::clicked, this, &TLabelPrintPrep::MergeDataClick);
    noMergeButton_ = new QPushButton(QStringLiteral("No merge"), row);
    noMergeButton_->setObjectName(QStringLiteral("NoMergeButton"));
    noMergeButton_->setAutoDefault(false);
    Describe(noMergeButton_, "Print without a data file");
    connect(noMergeButton_, &QPushButton::clicked, this, &TLabelPrintPrep::NoMergeClick);
    separatorCombo_ = new QComboBox(row);
    separatorCombo_->setObjectName(QStringLiteral("SeparatorCombo"));
    // In the order of merge::TSeparator.
    separatorCombo_->addItems({QStringLiteral("Detect separator"), QStringLiteral("Comma"), QStringLiteral("Semicolon"),
                               QStringLiteral("Tab")});
    Describe(separatorCombo_,
             "The character between the fields of the data file; detected from its first row unless "
             "you choose one");
    // activated fires only on a user choice, not on setCurrentIndex, so restoring a remembered
    // separator does not reread the file.
    connect(separatorCombo_, &QComboBox::activated, this, &TLabelPrintPrep::SeparatorChanged);
    buttons->addWidget(mergeDataButton_);
    buttons->addWidget(noMergeButton_);
    buttons->addWidget(separatorCombo_);
    buttons->addStretch(1);
    return row;
}

QWidget* TLabelPrintPrep::BuildButtonBar()
{
    auto* bar = new QWidget(this);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(0, 0, 0, 0);

    auto* okButton = new QPushButton(QStringLiteral("&Cancel"), bar);
    okButton->setObjectName(QStringLiteral("OKButton"));
    okButton->setDefault(true);
    Describe(okButton, "Click to accept changes and return to the previous screen");
    connect(okButton, &QPushButton::clicked, this, &QDialog::reject);

    printNow_ = new QPushButton(QStringLiteral("&Print"), bar);
    printNow_->setObjectName(QStringLiteral("PrintNow"));
    connect(printNow_, &QPushButton::clicked, this, &TLabelPrintPrep::PrintNowClick);

    previewButton_ = new QPushButton(QStringLiteral("Pre&view"), bar);
    previewButton_->setObjectName(QStringLiteral("Previewbutton"));
    connect(previewButton_, &QPushButton::clicked, this, &TLabelPrintPrep::PreviewbuttonClick);

    auto* setupButton = new QPushButton(QStringLiteral("&Setup"), bar);
    setupButton->setObjectName(QStringLiteral("PrinterSetupButton"));
    Describe(setupButton, "Click here to use the Printer Setup Dialog");
    connect(setupButton, &QPushButton::clicked, this, &TLabelPrintPrep::PrinterSetupButtonClick);

    auto* helpButton = new QPushButton(QStringLiteral("Help"), bar);
    helpButton->setObjectName(QStringLiteral("Helpbutton"));
    Describe(helpButton, "Click to bring up Windows Help for the program");
    connect(helpButton, &QPushButton::clicked, this, [] { Help::ShowTopic(TLabelPrintPrep::HelpTopic); });

    for (QPushButton* button : {okButton, printNow_, previewButton_, setupButton, helpButton}) {
        // Only the first button is default. Turning autoDefault off keeps the others from becoming
        // default when focused, so Enter keeps reaching the first.
        if (button != okButton)
            button->setAutoDefault(false);
        row->addWidget(button);
    }
    // The "?" button is owned by the dialog but placed in this row by the layout.
    row->addWidget(MakeWhatsThisButton(this));
    return bar;
}

QWidget* TLabelPrintPrep::PaintBox1() const { return paintBox_; }

QString TLabelPrintPrep::PdfChoiceCaption() { return QStringLiteral("Print to PDF file"); }

void TLabelPrintPrep::FillPrinterCombo()
{
    printerCombo_->clear();
    // Printers come first in TReportPrinter's order and the PDF choice is always last, so a combo
    // index below the last equals a printer index.
    printerCombo_->addItems(TReportPrinter::Printers());
    printerCombo_->addItem(PdfChoiceCaption());
    ShowCurrentPrinter();
}

namespace {

// The PDF file proposed until the user names one.
QString DefaultPdfFile() { return DocumentsFolder() + QStringLiteral("Labels.pdf"); }

} // namespace

// The printer box is a view of the one output the run uses. A queue that has gone since it was
// chosen gives way to the default queue, or to the PDF file when there is none, so that the box
// never shows one device while the run goes to another.
void TLabelPrintPrep::ShowCurrentPrinter()
{
    // No printer index with no PDF chosen means the chosen queue is gone. SetPrinterIndex(-1)
    // falls back to the default queue, and if that leaves none the output becomes the default PDF
    // file.
    if (!PdfChosen() && reportPrinter1_->PrinterIndex() < 0) {
        reportPrinter1_->SetPrinterIndex(-1);
        if (reportPrinter1_->PrinterIndex() < 0)
            reportPrinter1_->SetPdfFile(DefaultPdfFile());
    }
    const int index = reportPrinter1_->PrinterIndex();
    // Without a printer index the box shows its last entry, the PDF choice.
    printerCombo_->setCurrentIndex(index >= 0 ? index : printerCombo_->count() - 1);
}

bool TLabelPrintPrep::PdfChosen() const { return reportPrinter1_->Output().ToFile(); }

void TLabelPrintPrep::ReadDesign(const QString& fileName)
{
    TLabelLayout handedOver;
    // The layout read with the file is dropped; the dialog keeps the layout given to its
    // constructor.
    TGLabelObjectFiler().ReadLabelFile(this, labelPanel_, handedOver, fileName);
}

void TLabelPrintPrep::SetDesignFileName(const QString& fileName)
{
    designFileName_ = fileName;
    // Remembered data is keyed by the design's name, so it is read again for each design set.
    ReadRememberedData();
}

void TLabelPrintPrep::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    FormActivate();
}

// Runs on every showing and after every print run. It resets pages to 1, then ShowMergeState sets
// the merge's sheet count when data is held.
void TLabelPrintPrep::FormActivate()
{
    ShowCurrentPrinter();
    // Fixed to the sheet's miniature size so the outer layout cannot stretch the page panel.
    pagePanel_->setFixedSize(
        PagePanelSize(layout_, screenPixelsPerInch_, pageLabel_->sizeHint().height(), PageBottomPanelHeight));
    DetermineRectangles();
    pagesToPrint_->setValue(1);
    ShowMergeState();
}

void TLabelPrintPrep::DetermineRectangles()
{
    labelRects_ = MiniatureLabelRects(layout_, screenPixelsPerInch_);
    paintBox_->update();
}

void TLabelPrintPrep::PaintBox1MouseDown(const QPoint& point)
{
    for (const int index : PositionsAtPoint(labelRects_, layout_.NumberAcross, point)) {
        selected_[index] = !selected_[index];
        // Each toggled position repaints only its own rect.
        paintBox_->update(labelRects_[index].ToQRect());
    }
    ShowMergeState();
}

void TLabelPrintPrep::SelectGrid(bool selected)
{
    // Only the selectable positions change; any entries beyond them keep their values.
    std::fill_n(selected_.begin(), SelectablePositions(layout_.NumberAcross, layout_.NumberDown), selected);
    paintBox_->update();
    ShowMergeState();
}

void TLabelPrintPrep::SelectAllClick() { SelectGrid(true); }

void TLabelPrintPrep::SelectnoneClick() { SelectGrid(false); }

bool TLabelPrintPrep::AnyChecked() const
{
    return ::AnyChecked(selected_, SelectablePositions(layout_.NumberAcross, layout_.NumberDown));
}

void TLabelPrintPrep::PrinterComboClick(int index)
{
    if (index < 0)
        return;
    // Every entry but the last picks that printer. The last is the PDF choice.
    if (index < printerCombo_->count() - 1) {
        try {
            reportPrinter1_->SetPrinterIndex(index);
        } catch (const std::out_of_range&) {
            // The printer went away since the list was made: show the list as it is now.
            FillPrinterCombo();
        }
        return;
    }
    const QString previous = reportPrinter1_->PdfFile();
    // Choosing PDF keeps a file named earlier, or else proposes the default. The final name is
    // asked only when printing.
    reportPrinter1_->SetPdfFile(previous.isEmpty() ? DefaultPdfFile() : previous);
}

void TLabelPrintPrep::PrinterSetupButtonClick()
{
    reportPrinter1_->PrinterSetupDialog();
    // Pending events are handled before the printer box is read back from the report printer.
    QCoreApplication::processEvents();
    ShowCurrentPrinter();
}

void TLabelPrintPrep::PrintNowClick()
{
    // printToPrinter_ sets the target for the whole of DoPrint, including the resolution
    // LabelsMayPrint checks at.
    printToPrinter_ = true;
    DoPrint();
}

void TLabelPrintPrep::PreviewbuttonClick()
{
    printToPrinter_ = false;
    DoPrint();
}

void TLabelPrintPrep::MergeDataClick()
{
    // The file dialog opens in the last merge file's folder, or the home folder when no file has
    // been chosen.
    const QString folder = mergeFileName_.isEmpty() ? QDir::homePath() : QFileInfo(mergeFileName_).absolutePath();
    const QString fileName = Prompts::Current().ChooseOpenFileName(
        QStringLiteral("Merge data"), folder, QStringLiteral("CSV data (*.csv *.txt *.tsv);;All files (*)"));
    if (!fileName.isEmpty())
        ReadMergeData(fileName);
}

merge::TSeparator TLabelPrintPrep::ChosenSeparator() const
{
    // The combo index is the TSeparator value (see BuildMergeRow). An index of -1, with nothing
    // chosen, becomes 0.
    return static_cast<merge::TSeparator>(std::max(0, separatorCombo_->currentIndex()));
}

void TLabelPrintPrep::ReadMergeData(const QString& fileName)
{
    const merge::TSeparator separator = ChosenSeparator();
    merge::TMergeDataResult read = merge::ReadMergeFile(fileName, separator);
    // On failure nothing held changes: the previous data, file name and digest stay.
    if (!read.Ok()) {
        Prompts::Current().Error(read.Error);
        return;
    }
    mergeData_ = std::make_unique<merge::TMergeData>(std::move(read.Data));
    // The digest lets RefreshMergeData tell, before printing, whether the file has changed.
    mergeDigest_ = read.Digest;
    mergeFileName_ = fileName;
    // A successful read clears any note about a remembered file that failed.
    mergeNote_.clear();
    // The file and separator are stored against the design's name; ChangeRememberedData skips an
    // unnamed design.
    ChangeRememberedData([&](merge::TRememberedDataFiles& remembered) {
        remembered.Remember(designFileName_, {fileName, separator});
    });
    ShowMergeState();
}

// A remembered file that can no longer be read is forgotten, so that the dialog says so once
// rather than at every opening; its folder is still where "Merge data" looks first.
void TLabelPrintPrep::ReadRememberedData()
{
    merge::TRememberedDataFiles remembered;
    remembered.Load(IniFile(PreferencesFileName()));
    const std::optional<merge::TRememberedData> data = remembered.For(designFileName_);
    // With no entry for this design, the dialog starts without data.
    if (!data)
        return;
    // setCurrentIndex does not emit activated, so SeparatorChanged does not read the file a second
    // time.
    separatorCombo_->setCurrentIndex(int(data->Separator));
    // Kept even when the read fails, so that Merge data opens in the file's folder.
    mergeFileName_ = data->DataFile;
    merge::TMergeDataResult read = merge::ReadMergeFile(data->DataFile, data->Separator);
    if (read.Ok()) {
        mergeData_ = std::make_unique<merge::TMergeData>(std::move(read.Data));
    } else {
        mergeNote_ = QStringLiteral("The data file \"%1\" chosen for this design last time cannot be read: %2")
                         .arg(QFileInfo(data->DataFile).fileName(), read.Error);
        ChangeRememberedData([this](merge::TRememberedDataFiles& files) { files.Forget(designFileName_); });
    }
    ShowMergeState();
}

// A settings file that cannot be written is not worth an error box: the choice still holds for
// this print.
void TLabelPrintPrep::ChangeRememberedData(const std::function<void(merge::TRememberedDataFiles&)>& change) const
{
    if (designFileName_.isEmpty())
        return;
    // Loads every remembered entry, applies the one change, and stores them all back.
    IniFile ini(PreferencesFileName());
    merge::TRememberedDataFiles remembered;
    remembered.Load(ini);
    change(remembered);
    remembered.Store(ini);
    ini.Save();
}

bool TLabelPrintPrep::RefreshMergeData()
{
    // With no merge data there is nothing to refresh, and printing goes on.
    if (!mergeData_)
        return true;
    // A file whose bytes are those read before is not read again: the print never holds its
    // records twice. A changed file is read beside the data held, which stays if it fails.
    if (merge::MergeFileDigest(mergeFileName_) == mergeDigest_)
        return true;
    merge::TMergeDataResult read = merge::ReadMergeFile(mergeFileName_, ChosenSeparator());
    if (!read.Ok()) {
        Prompts::Current().Error(read.Error);
        // A failed reread stops the print; the held data and digest are kept.
        return false;
    }
    // The new digest is kept even when the records come out equal, so the same bytes are not read
    // again.
    mergeDigest_ = read.Digest;
    // Same records under new bytes: the print goes on quietly with the data held.
    if (read.Data == *mergeData_)
        return true;
    mergeData_ = std::make_unique<merge::TMergeData>(std::move(read.Data));
    ShowMergeState();
    const int records = mergeData_->RecordCount();
    Prompts::Current().Information(
        QStringLiteral("The data file \"%1\" has changed since it was chosen: the labels take its %2 as they are now.")
            .arg(QFileInfo(mergeFileName_).fileName(), CountOf(records, "record", "records")));
    return true;
}

void TLabelPrintPrep::SeparatorChanged()
{
    // A new separator rereads the same file. With no data held, the choice waits for the next
    // read.
    if (mergeData_)
        ReadMergeData(mergeFileName_);
}

void TLabelPrintPrep::NoMergeClick()
{
    // The file name stays, so the next Merge data opens in its folder.
    mergeData_.reset();
    mergeNote_.clear();
    ChangeRememberedData([this](merge::TRememberedDataFiles& remembered) { remembered.Forget(designFileName_); });
    ShowMergeState();
}

void TLabelPrintPrep::ShowMergeState()
{
    // Guards the calls made during construction, before the merge options exist.
    if (!copiesColumn_)
        return;
    FitMergeOptions();
    noMergeButton_->setEnabled(mergeData_ != nullptr);
    // With data held, the page count follows from the records and cannot be edited.
    pagesToPrint_->setEnabled(mergeData_ == nullptr);
    if (!mergeData_) {
        const QString noMerge = QStringLiteral("No merge: every label prints the design as it is.");
        mergeCaption_->setText(mergeNote_.isEmpty() ? noMerge : mergeNote_ + QLatin1Char('\n') + noMerge);
        return;
    }
    // A job built only to count sheets from the grid, the selection and the start position.
    TLabelPrintJob job;
    job.NumberAcross = layout_.NumberAcross;
    job.NumberDown = layout_.NumberDown;
    job.Selected = selected_;
    job.StartPosition = startPosition_->value();
    const merge::TMergeLabels labels(*mergeData_, MergeSelection());
    const int sheets = job.SheetsForLabels(labels.Count());
    // The maximum is only ever raised, so a sheet count above 9999 still fits and setValue is not
    // clamped.
    pagesToPrint_->setMaximum(std::max(pagesToPrint_->maximum(), sheets));
    pagesToPrint_->setValue(sheets);
    const int records = mergeData_->RecordCount();
    // A problem reported by TMergeLabels replaces the label count in the caption.
    const QString printed = labels.Problem().isEmpty()
        ? CountOf(labels.Count(), "label", "labels") + QStringLiteral(" to print")
        : labels.Problem();
    mergeCaption_->setText(QStringLiteral("%1: %2\nColumns: %3\n%4")
                               .arg(QFileInfo(mergeFileName_).fileName(), CountOf(records, "record", "records"),
                                    mergeData_->Columns.join(QStringLiteral(", ")), printed));
}

void TLabelPrintPrep::ReportShortenedPreview(const TLabelPrintJob& job) const
{
    // Only a merge job can hold more labels than its pages give.
    if (!job.MergeLabels)
        return;
    const int sheets = job.SheetsForLabels(job.MergeLabels->Count());
    // A preview prints PageCount sheets. With 3 pages and records filling 7 sheets, the message
    // speaks of the first 3 of 7.
    if (sheets > job.PageCount)
        Prompts::Current().Information(
            QStringLiteral("The preview shows the first %1 of the %2 sheets the records fill. To look at later "
                           "records, choose them with \"Records from\".")
                .arg(job.PageCount)
                .arg(sheets));
}

void TLabelPrintPrep::ReportMergeProblems(const merge::TMergeProblems& problems) const
{
    // Describe is told whether data is held, so the same problems can be worded for a run with or
    // without a data file.
    if (!problems.Empty())
        Prompts::Current().Information(problems.Describe(mergeData_ != nullptr).join(QStringLiteral("\r\r")));
}

QString TLabelPrintPrep::AskPdfFileName()
{
    const QFileInfo previous(reportPrinter1_->PdfFile());
    // Never a folder no file can be made in: the last name may have been refused, and a folder
    // such as /proc would even hang the file dialog.
    const bool previousFolderUsable = !reportPrinter1_->PdfFile().isEmpty()
        && CanCreateFilesIn(previous.absolutePath());
    const QString folder = previousFolderUsable ? previous.absolutePath() : DocumentsFolder();
    // Proposes the last name's file part, or Labels.pdf when none has been given.
    const QString proposed = reportPrinter1_->PdfFile().isEmpty() ? QStringLiteral("Labels.pdf") : previous.fileName();
    QString fileName = Prompts::Current().ChooseSaveFileName(PdfChoiceCaption(), folder, proposed,
                                                             QStringLiteral("PDF file (*.pdf)"), QStringLiteral("pdf"));
    if (fileName.isEmpty())
        return QString();
    // A name typed without an extension gets .pdf. A name with any other extension is kept as
    // typed.
    if (QFileInfo(fileName).suffix().isEmpty())
        fileName += QStringLiteral(".pdf");
    // Stored so that the next request proposes this name and folder.
    reportPrinter1_->SetPdfFile(fileName);
    return fileName;
}

TPrintRequest TLabelPrintPrep::Request() const
{
    TPrintRequest request;
    request.Layout = layout_;
    request.Nudges = nudges_;
    request.PrintToPrinter = printToPrinter_;
    request.Selected = selected_;
    request.StartPosition = startPosition_->value();
    request.Sheets = pagesToPrint_->value();
    // A borrowed pointer: the request must not outlive mergeData_, which NoMergeClick and rereads
    // replace.
    request.MergeData = mergeData_.get();
    request.MergeSelection = MergeSelection();
    return request;
}

bool TLabelPrintPrep::LabelsMayPrint()
{
    // Checks the panel's merge texts against the held data, or against none. A problem stops the
    // run before the labels themselves are checked.
    const QString mergeProblem = merge::MergeProblem(PanelMergeTexts(*labelPanel_), mergeData_.get());
    if (!mergeProblem.isEmpty()) {
        Prompts::Current().Error(mergeProblem);
        return false;
    }
    // A preview is checked at the resolution the report filer records at, a print at the printer's
    // horizontal resolution.
    const int dpi = printToPrinter_ ? reportPrinter1_->XDPI() : TReportFiler::RecordingResolution;
    const TLabelsCheck check = CheckLabelsBeforePrint(Request(), *labelPanel_, dpi);
    if (!check.Refusal.isEmpty()) {
        Prompts::Current().Error(check.Refusal);
        return false;
    }
    // A refusal has already stopped the run. A warning lets the user go on, and the question names
    // print or preview.
    return check.Warning.isEmpty()
        || Prompts::Current().Question(
            check.Warning
                + (printToPrinter_ ? QStringLiteral("\r\rPrint anyway?") : QStringLiteral("\r\rPreview anyway?")),
            QStringLiteral("Print check"));
}

bool TLabelPrintPrep::PrepareJob(TLabelPrinter& status, QIODevice* previewStream, merge::TMergeProblems& problems)
{
    // For PDF output the file name is asked first, and cancelling that prints nothing. A preview
    // never asks.
    if (printToPrinter_ && PdfChosen() && AskPdfFileName().isEmpty())
        return false;
    status.ChooseTarget(printToPrinter_, previewStream);
    if (printToPrinter_)
        status.LabelReportPrinter().UseDeviceOf(*reportPrinter1_);
    TPrintRequest request = Request();
    // The problems are gathered while the job is prepared and run, and DoPrint reports them after
    // the run. The object lives in DoPrint's frame.
    request.MergeProblems = &problems;
    status.SetJob(PrepareLabelPrint(request, *labelPanel_, *status.Report));
    status.LabelPanel = labelPanel_;
    CentreForm(&status);
    return true;
}

void TLabelPrintPrep::DoPrint()
{
    // Checked first, so an empty selection never rereads the data or asks questions.
    if (!AnyChecked()) {
        Prompts::Current().Information(QStringLiteral("Need at least one label selected"));
        return;
    }
    if (!RefreshMergeData() || !LabelsMayPrint())
        return;
    merge::TMergeProblems problems;
    QBuffer previewStream;
    // Preview output collects in memory and reaches previewShower_ only after a complete run.
    previewStream.open(QIODevice::ReadWrite);
    try {
        TLabelPrinter status(this);
        if (PrepareJob(status, &previewStream, problems)) {
            status.exec();
            // A missing report, a cancel or a run error each count as aborted. Only a complete run
            // reports merge problems and shows the preview.
            const bool aborted = !status.Report || status.Cancelled() || !status.RunError().isEmpty();
            if (!status.RunError().isEmpty())
                Prompts::Current().Information(PrintRunErrorText(status.RunError()));
            if (!aborted)
                ReportMergeProblems(problems);
            if (!printToPrinter_ && !aborted)
                ReportShortenedPreview(status.Job());
            if (!printToPrinter_ && !aborted && previewShower_)
                previewShower_(previewStream.data());
        }
    } catch (const std::exception& error) {
        // Any exception from preparing or running the job ends in an information box, and the
        // steps below still run.
        Prompts::Current().Information(PrintRunErrorText(ReasonOf(error)));
    }
    // Runs on every path, thrown or not. The panel leaves printing mode and the dialog refreshes
    // as on showing, with pages reset.
    labelPanel_->SetPrinting(false);
    FormActivate();
}
