#include "app/BatchTool.h"

#include <QBuffer>
#include <QDir>
#include <QImageWriter>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTextStream>
#include <algorithm>
#include <optional>
#include <stdexcept>

#include "app/Preferences.h"
#include "objects/text/Gprich.h"
#include "platform/Arith.h"
#include "platform/CupsJob.h"
#include "platform/FilePreview.h"
#include "platform/ReportFiler.h"
#include "platform/ReportPrinter.h"
#include "platform/Screen.h"
#include "print/Prelpr.h"
#include "print/Printlbl.h"
#include "surface/GGraphc.h"
#include "surface/Gqzpanel32.h"
#include "surface/LabelObjectFiler.h"

namespace {

const char* const Usage = "usage: tessaly-batch info FILE.QZ | resave IN.QZ OUT.QZ"
                          " | print FILE.QZ (--pdf OUT.pdf | --printer NAME) [--sheets N] [--positions LIST]"
                          " | preview FILE.QZ --png DIR [--dpi N]";
constexpr int MostSheets = 9999;
constexpr double DefaultPreviewDpi = 96;
constexpr double LargestPreviewDpi = 1200;

// A command line that asks for something impossible.
class EUsage : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

QJsonObject LayoutJson(const TLabelLayout& layout)
{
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
    for (const auto& [name, value] : TGLabelObjectFiler::StoredProperties(object))
        properties.insert(name, QJsonValue::fromVariant(value));
    return {
        {"class", QString::fromLatin1(object->metaObject()->className())},
        {"name", object->objectName()},
        {"properties", properties},
    };
}

// A label file read onto a panel of its own. The objects are named as the program names them
// when it opens a file ("Component0", "Component1", ...), so that both save the same file.
struct LoadedDesign {
    QObject owner;
    TGTessalyPanel32 panel{&owner, nullptr};
    // The engine the design's rich text labels draw through.
    platform::RichTextEngine* masterRichText = AddMasterRichText(&owner);
    TLabelLayout layout;

    void Read(const QString& fileName)
    {
        bool exists = false;
        ValueReader reader(ReadStreamFile(fileName, &exists));
        if (!exists)
            throw EReadError(QStringLiteral("File \"%1\" not found").arg(fileName));
        TGLabelObjectFiler filer;
        filer.NameOwner = &owner;
        filer.ReadObjects(reader, &owner, &panel);
        layout = TGLabelObjectFiler::ReadLayout(reader);
    }
};

int Info(const QString& fileName, QTextStream& out)
{
    LoadedDesign design;
    design.Read(fileName);
    QJsonArray objects;
    for (const TGGraphicControl* object : design.panel.LabelObjects())
        objects.append(ObjectJson(object));
    const QJsonObject document{{"layout", LayoutJson(design.layout)}, {"objects", objects}};
    out << QJsonDocument(document).toJson(QJsonDocument::Indented);
    return 0;
}

struct PrintOptions {
    QString input;
    QString pdf;
    QString queue;
    int sheets = 1;
    QString positions; // empty: every position
};

PrintOptions ParsePrintOptions(const QStringList& arguments)
{
    PrintOptions options;
    options.input = arguments.value(1);
    for (qsizetype i = 2; i < arguments.size(); i += 2) {
        if (i + 1 >= arguments.size())
            throw EUsage("missing value after " + arguments[i].toStdString());
        const QString& value = arguments[i + 1];
        if (arguments[i] == QLatin1String("--pdf")) {
            options.pdf = value;
        } else if (arguments[i] == QLatin1String("--printer")) {
            options.queue = value;
        } else if (arguments[i] == QLatin1String("--sheets")) {
            bool ok = false;
            options.sheets = value.toInt(&ok);
            if (!ok || options.sheets < 1 || options.sheets > MostSheets)
                throw EUsage("the number of sheets must be from 1 to 9999");
        } else if (arguments[i] == QLatin1String("--positions")) {
            options.positions = value;
        } else {
            throw EUsage("unknown option " + arguments[i].toStdString());
        }
    }
    if (options.input.isEmpty() || options.pdf.isEmpty() == options.queue.isEmpty())
        throw EUsage("print needs a label file and one of --pdf OUT.pdf and --printer NAME");
    return options;
}

// Directs `printer` to the CUPS queue `name`; an unknown name is an error that lists the queues.
void ChooseQueue(platform::TReportPrinter& printer, const QString& name)
{
    const QStringList queues = platform::CupsQueues();
    const qsizetype index = platform::TReportPrinter::Printers().indexOf(name);
    if (!queues.contains(name) || index < 0) {
        const QString known = queues.isEmpty() ? QStringLiteral("there are none") : queues.join(QStringLiteral(", "));
        throw std::runtime_error(
            QStringLiteral("There is no printer queue \"%1\"; the queues are: %2").arg(name, known).toLocal8Bit().toStdString());
    }
    printer.SetPrinterIndex(int(index));
}

int Print(const QStringList& arguments, QTextStream& out)
{
    const PrintOptions options = ParsePrintOptions(arguments);
    LoadedDesign design;
    design.Read(options.input);
    const LayoutWorkingCopy layout = ToWorkingCopy(design.layout);
    const int positions = SelectablePositions(layout.NumberAcross, layout.NumberDown);

    TLabelPrintJob job;
    job.SetSheet(layout, StoredPrinterNudges());
    job.PageCount = options.sheets;
    if (!options.positions.isEmpty()) {
        try {
            job.Selected = ParsePositionList(options.positions, positions);
        } catch (const std::invalid_argument& error) {
            throw EUsage(error.what());
        }
    }

    platform::TReportPrinter printer;
    printer.Title = QStringLiteral("Vorlane");
    if (options.queue.isEmpty())
        printer.SetPdfFile(options.pdf);
    else
        ChooseQueue(printer, options.queue);
    SetReportPaper(printer, layout.PaperSize);
    design.panel.SetPrinting(true);
    design.panel.ResetCountAll();
    printer.OnPrint = [&](platform::TBaseReport& report) { PrintLabelSheets(job, design.panel, report, {}); };
    printer.Execute();

    const auto perSheet = std::count(job.Selected.cbegin(), job.Selected.cbegin() + positions, true);
    out << "Printed " << perSheet * options.sheets << " labels on " << options.sheets
        << (options.sheets == 1 ? " sheet" : " sheets") << " to ";
    if (options.queue.isEmpty())
        out << options.pdf << Qt::endl;
    else
        out << "printer " << options.queue << " as job " << printer.CupsJobId() << Qt::endl;
    return 0;
}

// Saved as the program saves a design it has opened: the layout as the window holds it (in
// single precision), the panel at the label's size, and the objects that lie off it left out.
int Resave(const QString& input, const QString& output)
{
    LoadedDesign design;
    design.Read(input);
    const LayoutWorkingCopy layout = ToWorkingCopy(design.layout);
    const int P = platform::Screen::PixelsPerInch();
    design.panel.resize(platform::Round(P * layout.LabelWidth), platform::Round(P * layout.LabelHeight));
    design.panel.RemoveStrayObjects();
    TGLabelObjectFiler().WriteLabelFile(&design.panel, output, ToRecord(layout));
    return 0;
}

// One sheet recorded as the print dialog's preview records it: the file's layout and paper, every
// label position, counters from their start.
QByteArray RecordPreviewSheet(TGBasePanel& panel, const TLabelLayout& layout)
{
    QByteArray recording;
    QBuffer stream(&recording);
    stream.open(QIODevice::WriteOnly);
    platform::TReportFiler filer;
    filer.SetStream(&stream);
    const PaperChoice paper = PaperForCode(layout.PaperSize);
    if (paper.PaperNumber != 0)
        filer.SetPaperSize(paper.PaperNumber, 0.0, 0.0);
    filer.SetOrientation(paper.Landscape ? platform::TOrientation::poLandScape : platform::TOrientation::poPortrait);
    TLabelPrintJob job;
    job.PrintToPrinter = false;
    job.SetSheet(ToWorkingCopy(layout), TPrinterNudges{});
    panel.SetPrinting(true);
    panel.SetPreviewing(true);
    panel.ResetCountAll();
    filer.OnPrint = [&](platform::TBaseReport& report) { PrintLabelSheets(job, panel, report, {}); };
    filer.Execute();
    return recording;
}

int Preview(const QString& fileName, const QString& folder, double dpi, QTextStream& out)
{
    LoadedDesign design;
    design.Read(fileName);
    QByteArray recording = RecordPreviewSheet(design.panel, design.layout);
    QBuffer stream(&recording);
    stream.open(QIODevice::ReadOnly);
    const QList<platform::RecordedPage> pages = platform::ReadRecordedPages(stream);
    if (!QDir().mkpath(folder))
        throw EWriteError(QStringLiteral("Folder \"%1\" cannot be created").arg(folder));
    for (qsizetype i = 0; i < pages.size(); ++i) {
        const QString pageFile = QDir(folder).filePath(QStringLiteral("page-%1.png").arg(i + 1));
        QImageWriter writer(pageFile, "png");
        if (!writer.write(platform::RenderPreviewPage(pages[i], dpi)))
            throw EWriteError(QStringLiteral("File \"%1\" cannot be written: %2").arg(pageFile, writer.errorString()));
        out << pageFile << Qt::endl;
    }
    return 0;
}

// The arguments after "preview": FILE.QZ --png DIR [--dpi N], options in any order.
struct PreviewArguments {
    QString FileName;
    QString Folder;
    double Dpi = DefaultPreviewDpi;
};

std::optional<PreviewArguments> ParsePreviewArguments(const QStringList& arguments)
{
    PreviewArguments parsed;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        const bool hasValue = i + 1 < arguments.size();
        if (argument == QLatin1String("--png") && hasValue) {
            parsed.Folder = arguments[++i];
        } else if (argument == QLatin1String("--dpi") && hasValue) {
            bool ok = false;
            parsed.Dpi = arguments[++i].toDouble(&ok);
            if (!ok || parsed.Dpi <= 0 || parsed.Dpi > LargestPreviewDpi)
                return std::nullopt;
        } else if (!argument.startsWith(QLatin1String("--")) && parsed.FileName.isEmpty()) {
            parsed.FileName = argument;
        } else {
            return std::nullopt;
        }
    }
    if (parsed.FileName.isEmpty() || parsed.Folder.isEmpty())
        return std::nullopt;
    return parsed;
}

} // namespace

int RunBatchTool(const QStringList& arguments, QTextStream& out, QTextStream& err)
{
    try {
        if (arguments.size() == 2 && arguments[0] == QLatin1String("info"))
            return Info(arguments[1], out);
        if (arguments.size() == 3 && arguments[0] == QLatin1String("resave"))
            return Resave(arguments[1], arguments[2]);
        if (arguments.size() >= 2 && arguments[0] == QLatin1String("print"))
            return Print(arguments, out);
        if (!arguments.isEmpty() && arguments[0] == QLatin1String("preview"))
            if (const auto preview = ParsePreviewArguments(arguments.mid(1)))
                return Preview(preview->FileName, preview->Folder, preview->Dpi, out);
        err << Usage << Qt::endl;
        return 2;
    } catch (const EUsage& error) {
        err << "tessaly-batch: " << error.what() << Qt::endl << Usage << Qt::endl;
        return 2;
    } catch (const std::exception& error) {
        // Unreadable and unwritable files, failed recordings and prints that could not be made.
        err << "tessaly-batch: " << QString::fromLocal8Bit(error.what()) << Qt::endl;
    }
    return 1;
}
