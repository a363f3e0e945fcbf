/*
 * Runs the command-line label tool. RunBatchTool matches the first argument to info, resave, print
 * or preview and turns each outcome into an exit status. Every command loads the label file
 * through TLoadedDesign, which reads the objects onto a panel of its own and then the sheet
 * layout. Print and preview parse their options, check any merge data and the labels against the
 * design before anything is written, and then build a TPrintRequest. PrepareLabelPrint and
 * PrintLabelSheets turn that request into sheets on a printer, in a PDF file, or in a recording
 * that preview renders to PNG pictures. Usage mistakes throw EUsage and other failures any
 * std::exception, and both are caught only in RunBatchTool.
 */
#include "app/BatchTool.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImageWriter>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTextStream>
#include <algorithm>
#include <memory>
#include <optional>
#include <stdexcept>

#include "app/Preferences.h"
#include "app/Version.h"
#include "merge/MergeCheck.h"
#include "merge/MergeData.h"
#include "objects/text/Gprich.h"
#include "platform/Arith.h"
#include "platform/CupsJob.h"
#include "platform/FilePreview.h"
#include "platform/ReportFiler.h"
#include "platform/ReportPrinter.h"
#include "platform/Screen.h"
#include "platform/UserError.h"
#include "print/Prelpr.h"
#include "print/Printlbl.h"
#include "surface/GGraphc.h"
#include "surface/Gqzpanel32.h"
#include "surface/LabelObjectFiler.h"

namespace {

// Printed after every command-line mistake; --help prints the longer Help text instead.
const char* const Usage =
    "usage: tessaly-batch info FILE.QZ | resave IN.QZ OUT.QZ"
    " | print FILE.QZ (--pdf OUT.pdf | --printer NAME) [--sheets N | --merge DATA.csv [MERGE OPTIONS]]"
    " [--positions LIST] [--start N] | preview FILE.QZ --png DIR [--dpi N] [--merge DATA.csv [MERGE OPTIONS]]"
    " (MERGE OPTIONS: --separator SEP, --records FIRST-LAST, --copies N or --copies-column NAME;"
    " SEP: comma, semicolon or tab)";
// What --help prints: every command and option, one line each.
const char* const Help =
    "tessaly-batch works on Tessaly label files (.QZ) without a window.\n"
    "\n"
    "Commands:\n"
    "  info FILE.QZ            the layout and every object with its stored properties, as JSON\n"
    "  resave IN.QZ OUT.QZ     reads a label file and writes it back as the program saves it\n"
    "  print FILE.QZ           prints the design on every chosen label position of its sheet layout\n"
    "  preview FILE.QZ         draws the print preview's sheet as DIR/page-1.png, ...\n"
    "\n"
    "Options of print:\n"
    "  --pdf OUT.pdf           into the PDF file OUT.pdf\n"
    "  --printer NAME          to the CUPS queue NAME (give exactly one of --pdf and --printer)\n"
    "  --sheets N              on N sheets, 1 to 9999 (default 1; not with --merge)\n"
    "  --positions LIST        the label positions, such as 1,4-6 (default every position)\n"
    "  --start N               the first sheet starts at position N (default 1): a sheet partly used\n"
    "  --merge DATA.csv        one label per record of the CSV file DATA.csv (- reads standard input)\n"
    "\n"
    "Options of preview:\n"
    "  --png DIR               the folder the pictures go into (needed)\n"
    "  --dpi N                 pixels per inch, up to 1200 (default 96)\n"
    "  --merge DATA.csv        every sheet the data file's records fill, one picture each\n"
    "\n"
    "Options of a merge (print and preview, with --merge):\n"
    "  --separator SEP         the data file's separator: comma, semicolon or tab (default detected)\n"
    "  --records FIRST-LAST    only the records FIRST to LAST, counted from 1 (FIRST- to the last)\n"
    "  --copies N              N labels of each record, one after another, 1 to 999 (default 1)\n"
    "  --copies-column NAME    each record's number of labels from its column NAME, 0 to 999\n"
    "\n"
    "  --help                  prints this text\n"
    "  --version               prints the version\n"
    "\n"
    "Exit status: 0 done, 1 a file or print failed (one line on standard error), 2 a wrong command line.";
// Upper limit of --sheets, as its error message states.
constexpr int MostSheets = 9999;
// Used when --dpi is not given; LargestPreviewDpi is the highest value accepted, and the value
// must also be above zero.
constexpr double DefaultPreviewDpi = 96;
constexpr double LargestPreviewDpi = 1200;

// A command line that asks for something impossible.
class EUsage : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

QJsonObject LayoutJson(const TLabelLayout& layout)
{
    // QJsonObject keeps its keys sorted, so the output lists these fields alphabetically rather
    // than in the order written here.
    return {
        {"Name", layout.Name},
        {"LabelHeight", layout.LabelHeight},
        {"LabelWidth", layout.LabelWidth},
        {"NumberAcross", layout.NumberAcross},
        {"NumberDown", layout.NumberDown},
        {"TopMargin", layout.TopMargin},
        {"LeftMargin", layout.LeftMargin},
        {"HorizontalPitch", layout.HorizontalPitch},
        {"VerticalPitch", layout.VerticalPitch},
        {"PageWidth", layout.PageWidth},
        {"PageHeight", layout.PageHeight},
        {"HorizontalGutter", layout.HorizontalGutter},
        {"VerticalGutter", layout.VerticalGutter},
        {"PrinterType", layout.PrinterType},
        {"PaperSize", layout.PaperSize},
        {"LabelShape", layout.LabelShape},
        {"ProductType", layout.ProductType},
        {"ArtName", layout.ArtName},
    };
}

QJsonObject ObjectJson(const TGGraphicControl* object)
{
    QJsonObject properties;
    // One JSON entry per stored property, under the name the filer stores it with, converted from
    // its QVariant by QJsonValue::fromVariant.
    for (const auto& [name, value] : TGLabelObjectFiler::StoredProperties(object))
        properties.insert(name, QJsonValue::fromVariant(value));
    // className comes from the object's meta-object, so it names the most derived class that
    // declares Q_OBJECT.
    return {
        {"class", QString::fromLatin1(object->metaObject()->className())},
        {"name", object->objectName()},
        {"properties", properties},
    };
}

// A label file read onto a panel of its own. The objects are named as the program names them
// when it opens a file ("Component0", "Component1", ...), so that both save the same file.
struct TLoadedDesign {
    // Declared first, so it is built before the panel and the engine that are tied to it and
    // destroyed after them.
    QObject Owner;
    TGTessalyPanel32 Panel{&Owner, nullptr};
    // The engine the design's rich text labels draw through.
    platform::RichTextEngine* MasterRichText = AddMasterRichText(&Owner);
    // Filled by Read from the stream after the objects.
    TLabelLayout Layout;

    void Read(const QString& fileName)
    {
        bool exists = false;
        ValueReader reader(ReadStreamFile(fileName, &exists));
        // A missing file is reported by name before any parsing.
        if (!exists)
            throw EReadError(QStringLiteral("File \"%1\" not found").arg(fileName));
        TGLabelObjectFiler filer;
        filer.NameOwner = &Owner;
        // The objects come first in the stream and the layout after them, so the two reads must
        // stay in this order; a malformed file throws from either and reaches RunBatchTool.
        filer.ReadObjects(reader, &Owner, &Panel);
        Layout = TGLabelObjectFiler::ReadLayout(reader);
    }
};

// The data given as "--merge -": standard input up to its end.
merge::TMergeDataResult ReadStandardInput(merge::TSeparator separator)
{
    QFile input;
    // QFile wraps the already open standard input stream; the name passed on is the one that
    // messages show for it.
    if (!input.open(stdin, QIODevice::ReadOnly))
        throw platform::EUserError(QStringLiteral("The standard input cannot be read."));
    return merge::ReadMergeStream(input, QStringLiteral("standard input"), separator);
}

// The data file named on the command line (null for none), checked against the design's
// placeholders: unreadable data, unknown fields, a data file without records, and fields without
// a data file all stop the command before anything is written.
std::unique_ptr<merge::TMergeData> CheckedMergeData(const QString& dataFile, merge::TSeparator separator,
                                                    const TGBasePanel& panel)
{
    std::unique_ptr<merge::TMergeData> data;
    if (!dataFile.isEmpty()) {
        // The argument "-" selects standard input instead of a file.
        merge::TMergeDataResult read = dataFile == QLatin1String("-") ? ReadStandardInput(separator)
                                                                      : merge::ReadMergeFile(dataFile, separator);
        if (!read.Ok())
            throw platform::EUserError(read.Error);
        // The records move into a heap object that the caller owns, so the print request can hold
        // a plain pointer to them for the whole run.
        data = std::make_unique<merge::TMergeData>(std::move(read.Data));
    }
    // Runs with null data too, and MergeProblem then judges the design's merge texts against
    // having no data file.
    const QString problem = merge::MergeProblem(PanelMergeTexts(panel), data.get());
    if (!problem.isEmpty())
        throw platform::EUserError(problem);
    return data;
}

// The check of every label before a run at `dpi`: a refusal stops the command before anything is
// written; a warning is a line on `err` and the run goes on.
void CheckLabels(const TPrintRequest& request, const TGBasePanel& panel, int dpi, QTextStream& err)
{
    // Print passes the printer's horizontal resolution, and preview passes the recorder's
    // resolution.
    const TLabelsCheck check = CheckLabelsBeforePrint(request, panel, dpi);
    if (!check.Refusal.isEmpty())
        throw platform::EUserError(check.Refusal);
    if (!check.Warning.isEmpty())
        err << "tessaly-batch: warning: " << check.Warning << Qt::endl;
}

// The separator a --separator value names.
std::optional<merge::TSeparator> SeparatorNamed(const QString& name)
{
    // Names must match exactly in lower case; anything else gives no separator, which
    // TakeMergeOption reports as a usage error.
    if (name == QLatin1String("comma"))
        return merge::TSeparator::Comma;
    if (name == QLatin1String("semicolon"))
        return merge::TSeparator::Semicolon;
    if (name == QLatin1String("tab"))
        return merge::TSeparator::Tab;
    return std::nullopt;
}

// Labels whose merged content did not come out whole, one line each on `err`.
void ReportMergeProblems(const merge::TMergeProblems& problems, bool merged, QTextStream& err)
{
    // merged tells Describe whether a data file was given.
    for (const QString& sentence : problems.Describe(merged))
        err << "tessaly-batch: " << sentence << Qt::endl;
}

int Info(const QString& fileName, QTextStream& out)
{
    TLoadedDesign design;
    design.Read(fileName);
    QJsonArray objects;
    // Objects are listed in the panel's order.
    for (const TGGraphicControl* object : design.Panel.LabelObjects())
        objects.append(ObjectJson(object));
    const QJsonObject document{{"layout", LayoutJson(design.Layout)}, {"objects", objects}};
    out << QJsonDocument(document).toJson(QJsonDocument::Indented);
    return 0;
}

// The data file of a merge and what of it prints, as print and preview take them.
struct TMergeOptions {
    // Empty when --merge was not given.
    QString Data;
    std::optional<merge::TSeparator> Separator; // none: detected
    merge::TMergeSelection Selection;
    // These flags record whether --records and --copies appeared, which the selection's own values
    // cannot show; CheckMergeOptions needs them.
    bool RecordsGiven = false;
    bool CopiesGiven = false;
};

// "5-20", "5-" (to the last record) or "5".
std::pair<int, int> ParseRecordRange(const QString& range)
{
    // "5-20" gives (5, 20), "5-" gives (5, 0), where 0 means up to the last record, and "5" gives
    // (5, 5). An empty first end such as "-3", a first end below 1, a second end that is not a
    // number, or a third end all throw.
    const QStringList ends = range.split(QLatin1Char('-'));
    bool firstOk = false;
    // lastOk starts true only for an empty second end, which then needs no parsing.
    bool lastOk = ends.size() == 2 && ends[1].isEmpty();
    const int first = ends[0].toInt(&firstOk);
    const int last = ends.size() == 1 ? first : lastOk ? 0 : ends[1].toInt(&lastOk);
    if (ends.size() > 2 || !firstOk || first < 1 || (ends.size() == 2 && !lastOk) || last < 0)
        throw EUsage("the records must be a range such as 5-20, 5- or 5, counted from 1");
    return {first, last};
}

// Takes `option` with its `value` when it is a merge option; false when it is none.
bool TakeMergeOption(const QString& option, const QString& value, TMergeOptions& merge)
{
    // Each branch takes the value, and a later repeat of an option replaces the earlier one.
    if (option == QLatin1String("--merge")) {
        merge.Data = value;
    } else if (option == QLatin1String("--separator")) {
        merge.Separator = SeparatorNamed(value);
        if (!merge.Separator)
            throw EUsage("the separator must be comma, semicolon or tab");
    } else if (option == QLatin1String("--records")) {
        std::tie(merge.Selection.FirstRecord, merge.Selection.LastRecord) = ParseRecordRange(value);
        merge.RecordsGiven = true;
    } else if (option == QLatin1String("--copies")) {
        bool ok = false;
        merge.Selection.Copies = value.toInt(&ok);
        // The upper limit is merge::MaxCopiesPerRecord.
        if (!ok || merge.Selection.Copies < 1 || merge.Selection.Copies > merge::MaxCopiesPerRecord)
            throw EUsage("the copies of each record must be a number from 1 to 999");
        merge.CopiesGiven = true;
    } else if (option == QLatin1String("--copies-column")) {
        // Taken without any check; an empty value counts as not given in CheckMergeOptions.
        merge.Selection.CopiesColumn = value;
    } else {
        // Not a merge option: the caller goes on to its own options or reports it as unknown.
        return false;
    }
    return true;
}

void CheckMergeOptions(const TMergeOptions& merge)
{
    // Checked after all options are read, so the order in which they were given does not matter.
    const bool copiesColumnGiven = !merge.Selection.CopiesColumn.isEmpty();
    if (merge.Data.isEmpty() && (merge.Separator || merge.RecordsGiven || merge.CopiesGiven || copiesColumnGiven))
        throw EUsage("--separator, --records, --copies and --copies-column belong to a --merge data file");
    if (merge.CopiesGiven && copiesColumnGiven)
        throw EUsage("give the copies as a number (--copies) or a column (--copies-column), not both");
}

// Print's command line after parsing; Pdf and Queue exclude each other, which ParsePrintOptions
// enforces.
struct TPrintOptions {
    QString Input;
    QString Pdf;
    QString Queue;
    // Sheets counts only when SheetsGiven is set, and with a merge the records decide the sheets.
    int Sheets = 1;
    bool SheetsGiven = false;
    QString Positions; // empty: every position
    int Start = 1;
    TMergeOptions Merge;
};

TPrintOptions ParsePrintOptions(const QStringList& arguments)
{
    TPrintOptions options;
    // arguments[0] is print itself and [1] the label file; the options start at index 2 and each
    // takes one value, so the loop steps by two.
    options.Input = arguments.value(1);
    for (qsizetype i = 2; i < arguments.size(); i += 2) {
        // An option last on the line with nothing after it is a usage error.
        if (i + 1 >= arguments.size())
            throw EUsage("missing value after " + arguments[i].toStdString());
        const QString& value = arguments[i + 1];
        if (arguments[i] == QLatin1String("--pdf")) {
            options.Pdf = value;
        } else if (arguments[i] == QLatin1String("--printer")) {
            options.Queue = value;
        } else if (arguments[i] == QLatin1String("--sheets")) {
            bool ok = false;
            options.Sheets = value.toInt(&ok);
            if (!ok || options.Sheets < 1 || options.Sheets > MostSheets)
                throw EUsage("the number of sheets must be from 1 to 9999");
            options.SheetsGiven = true;
        } else if (arguments[i] == QLatin1String("--start")) {
            bool ok = false;
            options.Start = value.toInt(&ok);
            // Only the lower bound is checked here; the upper bound depends on the design's layout
            // and is checked in Print.
            if (!ok || options.Start < 1)
                throw EUsage("the start position must be a label position from 1");
        } else if (arguments[i] == QLatin1String("--positions")) {
            options.Positions = value;
        } else if (!TakeMergeOption(arguments[i], value, options.Merge)) {
            throw EUsage("unknown option " + arguments[i].toStdString());
        }
    }
    // The comparison of the two isEmpty results is true both when neither output is given and when
    // both are, so exactly one must be present.
    if (options.Input.isEmpty() || options.Pdf.isEmpty() == options.Queue.isEmpty())
        throw EUsage("print needs a label file and one of --pdf OUT.pdf and --printer NAME");
    if (options.SheetsGiven && !options.Merge.Data.isEmpty())
        throw EUsage("with --merge the records decide the number of sheets; leave out --sheets");
    CheckMergeOptions(options.Merge);
    return options;
}

// Directs `printer` to the CUPS queue `name`; an unknown name is an error that lists the queues.
void ChooseQueue(platform::TReportPrinter& printer, const QString& name)
{
    const QStringList queues = platform::CupsQueues();
    // The index is taken in TReportPrinter's own list, because SetPrinterIndex counts in that
    // list; the name must appear in both lists.
    const qsizetype index = platform::TReportPrinter::Printers().indexOf(name);
    if (!queues.contains(name) || index < 0) {
        // The error names every CUPS queue, or says that there are none.
        const QString known = queues.isEmpty() ? QStringLiteral("there are none") : queues.join(QStringLiteral(", "));
        throw platform::EUserError(
            QStringLiteral("There is no printer queue \"%1\"; the queues are: %2").arg(name, known));
    }
    printer.SetPrinterIndex(int(index));
}

int Print(const QStringList& arguments, QTextStream& out, QTextStream& err)
{
    // Options are parsed before the file is read, so a bad command line gives status 2 without
    // opening the file.
    const TPrintOptions options = ParsePrintOptions(arguments);
    TLoadedDesign design;
    design.Read(options.Input);
    const std::unique_ptr<merge::TMergeData> data = CheckedMergeData(
        options.Merge.Data, options.Merge.Separator.value_or(merge::TSeparator::Detect), design.Panel);
    const TLayoutWorkingCopy layout = ToWorkingCopy(design.Layout);
    // The number of label positions on a sheet, which bounds --positions and --start.
    const int positions = SelectablePositions(layout.NumberAcross, layout.NumberDown);

    TPrintRequest request;
    request.Layout = layout;
    request.Nudges = StoredPrinterNudges();
    request.Sheets = options.Sheets;
    if (!options.Positions.isEmpty()) {
        try {
            // A bad position list becomes a usage error with status 2 rather than a failure with
            // status 1.
            request.Selected = ParsePositionList(options.Positions, positions);
        } catch (const std::invalid_argument& error) {
            throw EUsage(error.what());
        }
    }
    // Checked only now because the count comes from the design's layout.
    if (options.Start > positions)
        throw EUsage(QStringLiteral("the start position must be from 1 to %1").arg(positions).toStdString());
    request.StartPosition = options.Start;
    merge::TMergeProblems problems;
    // The request holds plain pointers, so the data and problems must outlive the job; they do, as
    // locals of this function.
    request.MergeData = data.get();
    request.MergeSelection = options.Merge.Selection;
    request.MergeProblems = &problems;

    platform::TReportPrinter printer;
    if (options.Queue.isEmpty())
        printer.SetPdfFile(options.Pdf);
    else
        ChooseQueue(printer, options.Queue);
    // The printer is set up before the check because the check needs its resolution.
    CheckLabels(request, design.Panel, printer.XDPI(), err);
    TLabelPrintJob job = PrepareLabelPrint(request, design.Panel, printer);
    // The lambda captures the job and the design by reference; both live until Execute returns.
    printer.OnPrint = [&](platform::TBaseReport& report) { PrintLabelSheets(job, design.Panel, report, {}); };
    printer.Execute();

    // A merge counts the labels its records produce; otherwise the count is the labels on the
    // printed sheets.
    const qint64 labels = job.MergeLabels ? job.MergeLabels->Count() : job.LabelsOnSheets(job.PageCount);
    // The summary reads, for example, "Printed 12 labels from 4 records on 1 sheet to out.pdf".
    out << "Printed " << labels << (labels == 1 ? " label" : " labels");
    if (job.MergeLabels) {
        const int records = job.MergeLabels->RecordCount();
        out << " from " << records << (records == 1 ? " record" : " records");
    }
    out << " on " << job.PageCount << (job.PageCount == 1 ? " sheet" : " sheets") << " to ";
    if (options.Queue.isEmpty())
        out << options.Pdf << Qt::endl;
    else
        out << "printer " << options.Queue << " as job " << printer.CupsJobId() << Qt::endl;
    // Merge problems are warnings on standard error after the summary, and the status stays 0.
    ReportMergeProblems(problems, data != nullptr, err);
    return 0;
}

// Saved as the program saves a design it has opened: the layout as the window holds it (in
// single precision), the panel at the label's size, and the objects that lie off it left out.
int Resave(const QString& input, const QString& output, QTextStream& err)
{
    TLoadedDesign design;
    design.Read(input);
    const TLayoutWorkingCopy layout = ToWorkingCopy(design.Layout);
    // At P = 96, a label width of 2.5 gives a panel 240 pixels wide.
    const int P = platform::Screen::PixelsPerInch();
    design.Panel.resize(platform::Round(P * layout.LabelWidth), platform::Round(P * layout.LabelHeight));
    // A nonzero count of objects left out is reported on standard error, but the status is still
    // 0.
    const int leftOut = SaveDesignFile(design.Panel, output, ToRecord(layout));
    if (leftOut > 0)
        err << LeftOutObjectsText(leftOut) << Qt::endl;
    return 0;
}

// The preview recorded as the print dialog records it (one sheet, or every sheet of a merge), and
// the job that recorded it.
struct TPreviewRecording {
    QByteArray Pages;
    TLabelPrintJob Job;
};

TPreviewRecording RecordPreview(TGBasePanel& panel, const TPrintRequest& request)
{
    TPreviewRecording recording;
    // The recording goes into Pages in memory, and Preview reads it back from there.
    QBuffer stream(&recording.Pages);
    stream.open(QIODevice::WriteOnly);
    platform::TReportFiler filer;
    filer.SetStream(&stream);
    recording.Job = PrepareLabelPrint(request, panel, filer);
    // The lambda captures recording and panel by reference; it runs only inside Execute, before
    // recording is returned.
    filer.OnPrint = [&](platform::TBaseReport& report) { PrintLabelSheets(recording.Job, panel, report, {}); };
    filer.Execute();
    return recording;
}

// The arguments after "preview": FILE.QZ --png DIR [--dpi N] [--merge DATA.csv [MERGE OPTIONS]],
// options in any order.
struct TPreviewArguments {
    QString FileName;
    QString Folder;
    double Dpi = DefaultPreviewDpi;
    TMergeOptions Merge;
};

int Preview(const TPreviewArguments& arguments, QTextStream& out, QTextStream& err)
{
    const QString& folder = arguments.Folder;
    TLoadedDesign design;
    design.Read(arguments.FileName);
    const std::unique_ptr<merge::TMergeData> data = CheckedMergeData(
        arguments.Merge.Data, arguments.Merge.Separator.value_or(merge::TSeparator::Detect), design.Panel);
    merge::TMergeProblems problems;
    // The file's layout and paper, every label position, counters from their start.
    TPrintRequest request;
    request.Layout = ToWorkingCopy(design.Layout);
    // Sheets, positions and start keep their defaults, because preview has no options for them.
    request.PrintToPrinter = false;
    request.MergeData = data.get();
    request.MergeSelection = arguments.Merge.Selection;
    request.MergeProblems = &problems;
    // Checked at the resolution the recorder records at, not at the picture's --dpi.
    CheckLabels(request, design.Panel, platform::TReportFiler::RecordingResolution, err);
    TPreviewRecording recording = RecordPreview(design.Panel, request);
    // The recorded pages are read back from the same bytes through a new buffer opened for reading
    // from the start.
    QBuffer stream(&recording.Pages);
    stream.open(QIODevice::ReadOnly);
    const QList<platform::RecordedPage> pages = platform::ReadRecordedPages(stream);
    // mkpath also creates missing parent folders and succeeds when the folder already exists; it
    // runs after recording, so a design that fails earlier leaves no folder behind.
    if (!QDir().mkpath(folder))
        throw EWriteError(QStringLiteral("Folder \"%1\" cannot be created").arg(folder));
    for (qsizetype i = 0; i < pages.size(); ++i) {
        const QString pageFile = QDir(folder).filePath(QStringLiteral("page-%1.png").arg(i + 1));
        QImageWriter writer(pageFile, "png");
        // A write failure stops the run with the writer's reason, and the pictures already written
        // stay in place.
        if (!writer.write(platform::RenderPreviewPage(pages[i], arguments.Dpi)))
            throw EWriteError(QStringLiteral("File \"%1\" cannot be written: %2").arg(pageFile, writer.errorString()));
        out << pageFile << Qt::endl;
    }
    if (const auto& labels = recording.Job.MergeLabels) {
        // A preview of more sheets than it records shows the records of the sheets it has.
        const qsizetype sheets = pages.size();
        // shown is at most the labels the merge has, so a partly filled last sheet is not
        // over-counted.
        const qint64 shown = std::min(labels->Count(), recording.Job.LabelsOnSheets(int(sheets)));
        // max keeps the label index at 0 when no label is shown, so RecordIndexOf never gets -1;
        // record numbers are printed counted from 1.
        out << "Previewed records " << labels->FirstRecordIndex() + 1 << " to "
            << labels->RecordIndexOf(std::max<qint64>(0, shown - 1)) + 1 << " of " << data->RecordCount() << " on "
            << sheets << (sheets == 1 ? " sheet" : " sheets") << Qt::endl;
    }
    ReportMergeProblems(problems, data != nullptr, err);
    return 0;
}

std::optional<TPreviewArguments> ParsePreviewArguments(const QStringList& arguments)
{
    TPreviewArguments parsed;
    // The first argument that does not start with -- is the file, and a second such argument makes
    // the line invalid.
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        // hasValue guards every look at the next argument; an option last on the line falls
        // through to the final branch and fails.
        const bool hasValue = i + 1 < arguments.size();
        if (argument == QLatin1String("--png") && hasValue) {
            parsed.Folder = arguments[++i];
        } else if (hasValue && TakeMergeOption(argument, arguments[i + 1], parsed.Merge)) {
            ++i;
        } else if (argument == QLatin1String("--dpi") && hasValue) {
            bool ok = false;
            parsed.Dpi = arguments[++i].toDouble(&ok);
            // A value that is not a number, is not above 0, or is above 1200 fails.
            if (!ok || parsed.Dpi <= 0 || parsed.Dpi > LargestPreviewDpi)
                return std::nullopt;
        } else if (!argument.startsWith(QLatin1String("--")) && parsed.FileName.isEmpty()) {
            parsed.FileName = argument;
        } else {
            // nullopt makes RunBatchTool print the bare usage line with status 2, while merge
            // option errors throw EUsage with a reason.
            return std::nullopt;
        }
    }
    if (parsed.FileName.isEmpty() || parsed.Folder.isEmpty())
        return std::nullopt;
    // Runs only once the file and the folder are known.
    CheckMergeOptions(parsed.Merge);
    return parsed;
}

} // namespace

int RunBatchTool(const QStringList& arguments, QTextStream& out, QTextStream& err)
{
    try {
        // --help and --version count only as the sole argument; with other arguments the line
        // falls to the usage message.
        if (arguments == QStringList{QStringLiteral("--help")}) {
            out << Help << Qt::endl;
            return 0;
        }
        if (arguments == QStringList{QStringLiteral("--version")}) {
            out << "tessaly-batch " << TessalyVersion << Qt::endl;
            return 0;
        }
        // The argument counts are exact for info and resave, so extra arguments give the usage
        // line.
        if (arguments.size() == 2 && arguments[0] == QLatin1String("info"))
            return Info(arguments[1], out);
        if (arguments.size() == 3 && arguments[0] == QLatin1String("resave"))
            return Resave(arguments[1], arguments[2], err);
        // Print takes the whole list, because ParsePrintOptions reads the file name from index 1.
        if (arguments.size() >= 2 && arguments[0] == QLatin1String("print"))
            return Print(arguments, out, err);
        // A preview line that does not parse falls through to the usage line below.
        if (!arguments.isEmpty() && arguments[0] == QLatin1String("preview"))
            if (const auto preview = ParsePreviewArguments(arguments.mid(1)))
                return Preview(*preview, out, err);
        err << Usage << Qt::endl;
        return 2;
    } catch (const EUsage& error) {
        // EUsage derives from std::exception, so it must be caught before the general handler to
        // keep status 2.
        err << "tessaly-batch: " << error.what() << Qt::endl << Usage << Qt::endl;
        return 2;
    } catch (const std::exception& error) {
        // Unreadable and unwritable files, failed recordings and prints that could not be made.
        err << "tessaly-batch: " << platform::ReasonOf(error) << Qt::endl;
    }
    // Reached only through the general handler, giving status 1.
    return 1;
}
