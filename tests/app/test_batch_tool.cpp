/*
 * Runs the command-line batch tool as a separate process through RunBatch and checks its exit
 * status, standard output and standard error for the info, resave, print and preview commands and
 * for --help and --version. Each test first writes a design with the same filer the program uses,
 * either through WriteBoxDesign or by building a panel of objects by hand, so that the tool reads
 * what the program saves. Status 0 is success, 1 is a file, disk or queue that cannot be used, and
 * 2 is a wrong command line. The print fixture points the program's writable folder at a temporary
 * one for each test and clears the override afterwards.
 */
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextStream>
#include <functional>
#include <gtest/gtest.h>

#include "app/Main.h"
#include "app/Preferences.h"
#include "objects/graphic/Glshapes.h"
#include "objects/text/Gplabel.h"
#include "objects/text/Gprich.h"
#include "platform/ProgramFolder.h"
#include "support/BatchRun.h"
#include "support/BoxDesign.h"
#include "support/CupsJobs.h"
#include "support/RecordingPrompts.h"
#include "support/RenderedPdf.h"
#include "support/StoredNudges.h"
#include "surface/Gqzpanel32.h"
#include "surface/LabelObjectFiler.h"
#include "surface/ObjectRegistry.h"

namespace {

// Returns an empty array when the file cannot be opened, so callers can compare contents without a
// separate check that the file exists.
QByteArray FileBytes(const QString& fileName)
{
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// --help and --version answer on standard output with 0, and every option --help names is in the
// manual page and in the README, so that none of the three forgets one.
TEST(BatchTool, HelpAndVersionAnswerAndTheManualAndReadmeNameEveryOption)
{
    const BatchRun version = RunBatch({QStringLiteral("--version")});
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out, QStringLiteral("tessaly-batch 3.2d\n"));
    const BatchRun help = RunBatch({QStringLiteral("--help")});
    EXPECT_EQ(help.status, 0);
    EXPECT_TRUE(help.err.isEmpty());

    // Reads a path relative to the parent of the build's source-folder macro, and a file that
    // cannot be opened reads as empty. The manual is asserted non-empty below, while a missing
    // README makes every README check fail.
    const auto read = [](const QString& path) {
        QFile file(QStringLiteral(TESSALY_SOURCE_DIR "/../") + path);
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    };
    const QString manual = read(QStringLiteral("resources/man/tessaly-batch.1"));
    const QString readme = read(QStringLiteral("README.md"));
    ASSERT_FALSE(manual.isEmpty());
    // Collects every double-dash word in the help text, such as --png and --dpi, and drops
    // duplicates so that an option named twice is checked once.
    const QRegularExpression option(QStringLiteral(R"((--[a-z]+))"));
    QStringList options;
    for (auto match = option.globalMatch(help.out); match.hasNext();)
        options.append(match.next().captured(1));
    options.removeDuplicates();
    // Requiring at least ten options catches a help text the pattern no longer matches, which
    // would otherwise make the loop below check nothing.
    EXPECT_GE(options.size(), 10);
    for (const QString& name : options) {
        // The manual page is roff source, where a literal hyphen is written as \-, so --png is
        // searched for as \-\-png.
        EXPECT_TRUE(manual.contains(QString(name).replace(QStringLiteral("-"), QStringLiteral("\\-"))))
            << name.toStdString() << " in the manual page";
        EXPECT_TRUE(readme.contains(name)) << name.toStdString() << " in the README";
    }
    // Each subcommand must also appear in the manual as a bold synopsis line: the .B macro, the
    // tool's name and the command.
    for (const char* command : {"info", "resave", "print", "preview"})
        EXPECT_TRUE(manual.contains(QStringLiteral(".B tessaly-batch ") + QLatin1String(command))) << command;
}

TEST(BatchTool, InfoDescribesTheFileWithTheObjectsNamedAsTheProgramNamesThem)
{
    QTemporaryDir folder;
    // The lambda changes the one box before it is saved. The name set here is not the name info
    // reports, and the pen width of 3 must come back under the dotted property path Pen.Width.
    const QString design = WriteBoxDesign(folder, QRect(10, 20, 50, 30), [](TGLabelShapes& shape) {
        shape.setObjectName(QStringLiteral("Special1"));
        shape.Pen()->SetWidth(3);
    });

    const BatchRun info = RunBatch({QStringLiteral("info"), design});
    ASSERT_EQ(info.status, 0) << info.err.toStdString();
    const QJsonObject document = QJsonDocument::fromJson(info.out.toUtf8()).object();
    EXPECT_EQ(document[QStringLiteral("layout")][QStringLiteral("Name")].toString(),
              QStringLiteral("Avery 5160 Address"));
    EXPECT_EQ(document[QStringLiteral("layout")][QStringLiteral("NumberDown")].toInt(), 10);
    const QJsonObject object = document[QStringLiteral("objects")].toArray().first().toObject();
    EXPECT_EQ(object[QStringLiteral("class")].toString(), QStringLiteral("TGLabelShapes"));
    // Objects are reported under the name the program gives them by position, Component0 for the
    // first, not under the stored name Special1.
    EXPECT_EQ(object[QStringLiteral("name")].toString(), QStringLiteral("Component0"));
    EXPECT_EQ(object[QStringLiteral("properties")][QStringLiteral("Pen.Width")].toInt(), 3);
    // The default of true makes a missing Locked key fail, so this checks both that the key is
    // present and that it is false.
    EXPECT_EQ(object[QStringLiteral("properties")][QStringLiteral("Locked")].toBool(true), false);
}

TEST(BatchTool, ResaveWritesTheSameFileAsOpeningAndSavingInTheProgram)
{
    QTemporaryDir folder;
    // The main window opened below then reads and writes its settings in the temporary folder. The
    // RestoreFolder guard clears the override on every exit, including an ASSERT that returns
    // early.
    platform::setWritableFolderOverride(folder.path() + QLatin1Char('/'));
    struct RestoreFolder {
        ~RestoreFolder() { platform::setWritableFolderOverride(QString()); }
    } restoreFolder;
    // Collects the program's notices instead of showing them, so opening and saving through the
    // main window does not wait on a dialog.
    RecordingPrompts prompts;
    const QString design = folder.filePath(QStringLiteral("design.QZ"));
    {
        QObject owner;
        AddMasterRichText(&owner); // the rich text label draws through it
        TGTessalyPanel32 panel(&owner, nullptr);
        const struct {
            const char* name;
            QRect bounds;
        } shapes[] = {
            {"Special1", QRect(10, 20, 50, 30)},
            {"Special7", QRect(100, 10, 40, 40)},
            {"Special2", QRect(400, 10, 20, 20)}, // off the label
            {"Special3", QRect(10, 89, 20, 6)},   // near the bottom edge, in full view
        };
        // Ownership stays with owner, which deletes the shapes at the end of the scope, while
        // SetParent places them on the panel.
        for (const auto& shape : shapes) {
            auto* object = new TGLabelShapes(&owner);
            object->setObjectName(QString::fromLatin1(shape.name));
            object->SetParent(&panel);
            object->SetBounds(shape.bounds.x(), shape.bounds.y(), shape.bounds.width(), shape.bounds.height());
        }
        // One object of every kind, each with the defaults of a new one.
        int left = 0;
        // The objects are 30 wide and step 20 apart, so neighbours overlap. All of them sit at y
        // 50 and survive the resave, which the count at the end relies on.
        for (const QString& className : TObjectRegistry::ClassNames()) {
            TGGraphicControl* object = TObjectRegistry::Create(className, &owner);
            object->setObjectName(className);
            object->SetParent(&panel);
            object->Loaded();
            object->SetBounds(left, 50, 30, 30);
            left += 20;
        }
        // Both routes must treat this double-precision margin the same way, because the two saved
        // files are compared byte for byte.
        TLabelLayout layout = DefaultLayout();
        layout.TopMargin = 0.1; // not a single-precision number
        TGLabelObjectFiler().WriteLabelFile(&panel, design, layout);
    }

    const QString byBatch = folder.filePath(QStringLiteral("batch.QZ"));
    const QString byProgram = folder.filePath(QStringLiteral("program.QZ"));
    // Only Special2, at x 400, lies off the label. The tool reports it once on standard error and
    // still exits with 0.
    const BatchRun resaved = RunBatch({QStringLiteral("resave"), design, byBatch});
    ASSERT_EQ(resaved.status, 0);
    EXPECT_EQ(resaved.err.trimmed(), QStringLiteral("1 object lies outside the label and was not saved."));
    {
        // Opening and saving the same design through the main window gives the reference file that
        // the batch output must match byte for byte.
        TQZMainScreen window;
        window.FirstActivation();
        window.OpenLabelFile(design);
        ASSERT_TRUE(window.SaveLabelFile(byProgram));
    }
    EXPECT_EQ(FileBytes(byBatch), FileBytes(byProgram));
    // The resaved file cannot equal the file the filer wrote directly, if only because the
    // off-label object is dropped.
    EXPECT_NE(FileBytes(byBatch), FileBytes(design));

    const BatchRun info = RunBatch({QStringLiteral("info"), byBatch});
    const QJsonArray objects = QJsonDocument::fromJson(info.out.toUtf8()).object()[QStringLiteral("objects")].toArray();
    // Three of the four named shapes remain, plus one object per registered class. The second
    // entry is still named by its position, Component1.
    ASSERT_EQ(objects.size(), 3 + TObjectRegistry::ClassNames().size());
    EXPECT_EQ(objects[1].toObject()[QStringLiteral("name")].toString(), QStringLiteral("Component1"));
}

// A save onto a full file system names the cause and leaves the file that was there. The full disk
// is a small memory file system mounted in a mount namespace of the run's own, where the machine
// allows one (as root, with unshare).
TEST(BatchTool, ASaveOntoAFullDiskSaysSoAndKeepsTheOldFile)
{
    // Running unshare -m true is a dry run: if no private mount namespace can be created here, the
    // test is skipped rather than failed.
    const QString unshare = QStandardPaths::findExecutable(QStringLiteral("unshare"));
    if (unshare.isEmpty() || QProcess::execute(unshare, {QStringLiteral("-m"), QStringLiteral("true")}) != 0)
        GTEST_SKIP() << "no private mount namespace can be made here";
    QTemporaryDir folder;
    const QString design = WriteBoxDesign(folder, QRect(10, 10, 40, 20));
    const QString disk = folder.filePath(QStringLiteral("disk"));
    ASSERT_TRUE(QDir().mkpath(disk));
    // The script runs the tool by path inside the namespace rather than through RunBatch, so the
    // tool is looked up next to the test program.
    const QString batch = QCoreApplication::applicationDirPath() + QStringLiteral("/tessaly-batch");
    // The old file is a copy of the design with one byte changed, so that a rewrite would show.
    const QString script = QStringLiteral("mount -t tmpfs -o size=64k tmpfs \"$1\" || exit 77\n"
                                          "head -c 300 \"$2\" > \"$1/old.QZ\"\n"
                                          "head -c 1M /dev/zero > \"$1/fill\" 2>/dev/null\n"
                                          "\"$3\" resave \"$2\" \"$1/old.QZ\"\n"
                                          "echo \"status $?\"\n"
                                          "head -c 300 \"$2\" | cmp -s - \"$1/old.QZ\" && echo kept\n"
                                          "ls \"$1\"\n"
                                          "wc -c \"$2\" \"$1/old.QZ\" >&2; df \"$1\" >&2\n");
    // The script gets the disk folder, the design and the tool as $1 to $3, with the extra sh as
    // $0. It mounts a 64 KiB tmpfs or exits 77, writes the old file from the design's first 300
    // bytes and fills the rest with zeros. It then resaves onto the old file, prints the status,
    // prints kept if the old file still equals those bytes, and lists the folder. Sizes and free
    // space go to standard error for diagnosis.
    QProcess run;
    run.start(unshare,
              {QStringLiteral("-m"), QStringLiteral("sh"), QStringLiteral("-c"), script, QStringLiteral("sh"), disk,
               design, batch});
    // A one-minute limit turns a hanging tool into a failure instead of a blocked test run.
    ASSERT_TRUE(run.waitForFinished(60000));
    // Exit code 77 is what the script's mount line returns on failure, so it means no memory file
    // system can be mounted here, not that the tool failed.
    if (run.exitCode() == 77)
        GTEST_SKIP() << "a memory file system cannot be mounted here";
    const QString out = QString::fromLocal8Bit(run.readAllStandardOutput());
    const QString err = QString::fromLocal8Bit(run.readAllStandardError());
    EXPECT_TRUE(out.contains(QStringLiteral("status 1"))) << out.toStdString() << err.toStdString();
    EXPECT_TRUE(err.contains(QStringLiteral("The disk is full. The file on disk was not changed.")))
        << err.toStdString();
    // The message must name the actual cause and must not fall back to a generic unknown error.
    EXPECT_FALSE(err.contains(QStringLiteral("Unknown error"))) << err.toStdString();
    EXPECT_TRUE(out.contains(QStringLiteral("kept"))) << out.toStdString();
    // Standard output holds the status line, kept and the sorted ls listing. Dropping the first
    // line must leave exactly kept, fill and old.QZ, so any temporary file the save left behind
    // would show up here.
    EXPECT_EQ(out.split(QLatin1Char('\n'), Qt::SkipEmptyParts).mid(1), QStringList({"kept", "fill", "old.QZ"}))
        << "no temporary file is left behind";
}

TEST(BatchTool, UnreadableFilesGiveOneLineAndStatusOne)
{
    QTemporaryDir folder;
    const QString broken = folder.filePath(QStringLiteral("broken.QZ"));
    QFile file(broken);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // A file only a few bytes long is too short to be a whole design; it is tested next to a name
    // that does not exist at all.
    file.write("\x01TPF0");
    file.close();
    for (const QString& name : {broken, folder.filePath(QStringLiteral("missing.QZ"))}) {
        const QStringList preview = {QStringLiteral("preview"), name, QStringLiteral("--png"), folder.path()};
        for (const BatchRun& run : {RunBatch({QStringLiteral("info"), name}), RunBatch(preview)}) {
            EXPECT_EQ(run.status, 1);
            // A single newline means one message line, not a stack of errors.
            EXPECT_EQ(run.err.count(QLatin1Char('\n')), 1) << run.err.toStdString();
            EXPECT_TRUE(run.out.isEmpty());
        }
    }
    // An unknown command is a command-line error, status 2, unlike an unreadable file's 1.
    EXPECT_EQ(RunBatch({QStringLiteral("explode")}).status, 2);
}

TEST(BatchTool, DevicesAndFoldersAreRefusedUnread)
{
    QTemporaryDir folder;
    const QString zeroLink = folder.filePath(QStringLiteral("zero.QZ"));
    // A symbolic link with a design's extension checks that the tool looks at what the link points
    // to, not at the name.
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), zeroLink));
    // Reading /dev/zero would never reach an end, so the device, the link to it and the folder
    // must each be rejected by type with status 1.
    for (const QString& name : {QStringLiteral("/dev/zero"), zeroLink, folder.path()}) {
        const BatchRun run = RunBatch({QStringLiteral("info"), name});
        EXPECT_EQ(run.status, 1) << name.toStdString();
        EXPECT_TRUE(run.err.contains(QStringLiteral("is not a regular file"))) << run.err.toStdString();
        EXPECT_TRUE(run.out.isEmpty());
    }
}

TEST(BatchTool, PreviewWritesTheRecordedSheetAsPictures)
{
    QTemporaryDir folder;
    // The box fills 96 by 48 units from the label's corner, that is one inch by half an inch.
    const QString design = WriteBoxDesign(folder, QRect(0, 0, 96, 48),
                                          [](TGLabelShapes& shape) { shape.Brush()->SetColor(platform::clBlack); });
    const QString pages = folder.filePath(QStringLiteral("pages"));
    const BatchRun run = RunBatch({QStringLiteral("preview"), design, QStringLiteral("--png"), pages,
                                   QStringLiteral("--dpi"), QStringLiteral("48")});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    const QString page = pages + QStringLiteral("/page-1.png");
    // One design gives one sheet, so exactly one page file is listed, each listed file on its own
    // line.
    EXPECT_EQ(run.out, page + QLatin1Char('\n'));
    const QImage image(page);
    // A letter sheet of 8.5 by 11 inches at 48 pixels per inch is 408 by 528 pixels.
    ASSERT_EQ(image.size(), QSize(408, 528)) << "a Letter sheet at 48 pixels per inch";
    // The first label of Avery 5160 starts at (0.188, 0.5) inch; the shape covers its top left inch.
    EXPECT_LT(qGray(image.pixel(9 + 24, 24 + 12)), 64);
    // The point (4, 4) lies in the sheet's top margin, above any label, and must stay white.
    EXPECT_EQ(image.pixel(4, 4), qRgb(255, 255, 255));

    // A missing design, a missing --png, a zero resolution and a --dpi without a value are each
    // usage errors with status 2.
    for (const QStringList& arguments : {
             QStringList{QStringLiteral("preview"), design},
             QStringList{QStringLiteral("preview"), QStringLiteral("--png"), pages},
             QStringList{QStringLiteral("preview"), design, QStringLiteral("--png"), pages, QStringLiteral("--dpi"),
                         QStringLiteral("0")},
             QStringList{QStringLiteral("preview"), design, QStringLiteral("--png"), pages, QStringLiteral("--dpi")},
         })
        EXPECT_EQ(RunBatch(arguments).status, 2) << arguments.join(QLatin1Char(' ')).toStdString();
}

namespace {

// A label file on the default sheet (Avery 5160) holding one black box without outline, a
// quarter inch from the label's left edge and an eighth from its top, half an inch by a quarter.
void WriteBoxDesign(const QString& fileName)
{
    QObject owner;
    TGTessalyPanel32 panel(&owner, nullptr);
    auto* box = new TGLabelShapes(&owner);
    box->SetParent(&panel);
    // At 96 units per inch, these bounds give the offsets and size the comment above states. The
    // print test adds the 0.25 and 0.125 inch offsets to each label's corner.
    box->SetBounds(24, 12, 48, 24);
    box->Brush()->SetColor(platform::clBlack);
    // With no outline, the dark area starts exactly where the fill starts, with no pen width
    // added.
    box->Pen()->SetStyle(platform::PenStyle::psClear);
    TGLabelObjectFiler().WriteLabelFile(&panel, fileName, DefaultLayout());
}

class BatchPrintTest : public ::testing::Test {
protected:
    // The design and pdf members are built from folder and are declared after it, so the folder
    // exists before the override points at it and before the design is written into it.
    BatchPrintTest()
    {
        platform::setWritableFolderOverride(folder.path() + QLatin1Char('/'));
        WriteBoxDesign(design);
    }
    // Clearing the override lets later tests use the default writable folder again.
    ~BatchPrintTest() override { platform::setWritableFolderOverride(QString()); }

    QTemporaryDir folder;
    const QString design = folder.filePath(QStringLiteral("box.QZ"));
    const QString pdf = folder.filePath(QStringLiteral("out.pdf"));
};

} // namespace

TEST_F(BatchPrintTest, PrintsTheChosenPositionsWithTheStoredNudges)
{
    // Stores top 4, left -2, vertical 1 and horizontal 0 in 1/32 inch, the order in which the
    // expected positions below apply them.
    ASSERT_TRUE(StoreNudges({4, -2, 1, 0}));
    // The positions 1,4-6 select 1, 4, 5 and 6 on each sheet, so two sheets carry 8 labels and the
    // PDF's page tree must count 2 pages.
    const BatchRun run = RunBatch({QStringLiteral("print"), design, QStringLiteral("--pdf"), pdf,
                                   QStringLiteral("--sheets"), QStringLiteral("2"), QStringLiteral("--positions"),
                                   QStringLiteral("1,4-6")});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    EXPECT_EQ(run.out, QStringLiteral("Printed 8 labels on 2 sheets to %1\n").arg(pdf));
    EXPECT_TRUE(FileBytes(pdf).contains("/Count 2"));

    // At 200 pixels per inch a letter sheet is 1700 by 2200 pixels, and the tolerance of one pixel
    // is 0.005 inch.
    constexpr int dpi = 200;
    QString whyNot;
    const QImage page = RenderFirstPdfPage(pdf, dpi, &whyNot);
    // When the page cannot be rendered here, the reason is reported and the position checks are
    // skipped.
    if (page.isNull())
        GTEST_SKIP() << whyNot.toStdString();
    EXPECT_EQ(page.size(), QSize(1700, 2200)) << "a letter sheet";
    // Positions run across rows of three. Position 5 is column 1, row 1, so x = 0.188 - 0.0625 +
    // 2.765 + 0.25 = 3.1405 inches (628 pixels) and y = 0.5 + 0.125 + 1.04125 + 0.125 = 1.79125
    // inches (358 pixels). The vertical nudge widens the row pitch, while the zero horizontal
    // nudge leaves the column pitch alone.
    for (int position = 1; position <= 6; ++position) {
        const int column = (position - 1) % 3;
        const int row = (position - 1) / 3;
        // Avery 5160: left margin 0.188, top 0.5, pitches 2.765 and 1.01 inches; nudges in 1/32.
        const QPointF inches(0.188 - 2 / 32.0 + column * 2.765 + 0.25,
                             0.5 + 4 / 32.0 + row * (1.01 + 1 / 32.0) + 0.125);
        const QPoint found = DarkBoxCorner(page, inches * dpi, QSizeF(0.5, 0.25) * dpi);
        // Positions 2 and 3 lie on the first row but are not selected, so no dark box may be found
        // where they would print.
        if (position == 2 || position == 3) {
            EXPECT_EQ(found, QPoint(-1, -1)) << "position " << position << " is not selected";
            continue;
        }
        EXPECT_NEAR(found.x(), inches.x() * dpi, 1) << "position " << position;
        EXPECT_NEAR(found.y(), inches.y() * dpi, 1) << "position " << position;
    }
}

// Labels of shapes and text print as their drawing and nothing else: no saved graphics state that
// paints nothing (beyond the page's own opening and closing) and no clip, unless some text can
// reach past its box. A turned caption longer than its label is clipped to its layer, as on
// screen; the page writes the clip's removal out at once, which costs at most two empty states.
TEST_F(BatchPrintTest, APrintedPageCarriesNoEmptyGroupsAndClipsOnlyTextThatCanReachPast)
{
    // Builds a design of two shapes and two upright address lines, plus turnedLabels captions
    // turned by 90 degrees. It prints a full sheet of it to PDF and counts the page's empty saved
    // states and clips.
    const auto printed = [this](int turnedLabels) {
        QObject owner;
        TGTessalyPanel32 panel(&owner, nullptr);
        panel.resize(254, 96);
        for (const auto kind : {TGLabelShapes::stRectangle, TGLabelShapes::stEllipse}) {
            auto* shape = new TGLabelShapes(&owner);
            shape->Loaded();
            shape->SetShape(kind);
            // The x offset comes from the enumerator's value, so the rectangle and the ellipse sit
            // at different places.
            panel.AddObject(shape, platform::TRect::Bounds(10 + 40 * kind, 10, 30, 30));
        }
        for (int i = 0; i < 2 + turnedLabels; ++i) {
            auto* label = new TGPLabel(&owner);
            label->Loaded();
            label->SetCaption(QStringLiteral("Line %1 of the address").arg(i));
            // Only captions after the first two are turned, so printed(0) has none and printed(1)
            // has one per label.
            if (i >= 2)
                label->SetAngle(90);
            panel.AddObject(label, platform::TRect::Bounds(100, 8 + 26 * i, 140, 22));
        }
        const QString file = folder.filePath(QStringLiteral("text%1.QZ").arg(turnedLabels));
        TGLabelObjectFiler().WriteLabelFile(&panel, file, DefaultLayout());
        const QString out = folder.filePath(QStringLiteral("text%1.pdf").arg(turnedLabels));
        EXPECT_EQ(RunBatch({QStringLiteral("print"), file, QStringLiteral("--pdf"), out}).status, 0);
        return CountPdfPageDrawing(out);
    };
    // A design with no objects gives the baseline: the empty states the page itself opens and
    // closes with.
    const auto emptyDesign = [this] {
        const QString file = folder.filePath(QStringLiteral("empty.QZ"));
        QObject owner;
        TGTessalyPanel32 panel(&owner, nullptr);
        TGLabelObjectFiler().WriteLabelFile(&panel, file, DefaultLayout());
        const QString out = folder.filePath(QStringLiteral("empty.pdf"));
        EXPECT_EQ(RunBatch({QStringLiteral("print"), file, QStringLiteral("--pdf"), out}).status, 0);
        return CountPdfPageDrawing(out);
    };

    const PdfPageDrawing page = emptyDesign();
    const PdfPageDrawing upright = printed(0);
    const PdfPageDrawing turned = printed(1);
    ASSERT_TRUE(page.Read && upright.Read && turned.Read);
    // Upright text fits its box, so it may add no empty state and no clip beyond those of the
    // empty page.
    EXPECT_LE(upright.EmptyGroups, page.EmptyGroups);
    EXPECT_EQ(upright.Clips, 0);
    // With 30 labels on the sheet and one turned caption each, removing the clips may add at most
    // two empty states per label, 60 in all, and there must be exactly one clip per label.
    EXPECT_LE(turned.EmptyGroups, page.EmptyGroups + 2 * 30);
    EXPECT_EQ(turned.Clips, 30) << "each of the 30 turned captions is clipped to its layer";
}

TEST_F(BatchPrintTest, WrongPrintCommandLinesShowTheUsage)
{
    // Each line is wrong in one way: no destination, --pdf without a file, zero sheets, position
    // 31 past the sheet's 30, a reversed range, a non-number in the list, or --copies or --printer
    // together with --pdf.
    const QStringList wrong[] = {
        {QStringLiteral("print"), design},
        {QStringLiteral("print"), design, QStringLiteral("--pdf")},
        {QStringLiteral("print"), design, QStringLiteral("--pdf"), pdf, QStringLiteral("--sheets"),
         QStringLiteral("0")},
        {QStringLiteral("print"), design, QStringLiteral("--pdf"), pdf, QStringLiteral("--positions"),
         QStringLiteral("31")},
        {QStringLiteral("print"), design, QStringLiteral("--pdf"), pdf, QStringLiteral("--positions"),
         QStringLiteral("6-4")},
        {QStringLiteral("print"), design, QStringLiteral("--pdf"), pdf, QStringLiteral("--positions"),
         QStringLiteral("1,x")},
        {QStringLiteral("print"), design, QStringLiteral("--pdf"), pdf, QStringLiteral("--copies"),
         QStringLiteral("2")},
        {QStringLiteral("print"), design, QStringLiteral("--pdf"), pdf, QStringLiteral("--printer"), TestQueue},
    };
    for (const QStringList& arguments : wrong) {
        const BatchRun run = RunBatch(arguments);
        EXPECT_EQ(run.status, 2) << arguments.join(QLatin1Char(' ')).toStdString();
        EXPECT_TRUE(run.err.contains(QStringLiteral("usage:"))) << arguments.join(QLatin1Char(' ')).toStdString();
    }
    // A refused command line must not create the output file.
    EXPECT_FALSE(QFile::exists(pdf));
}

TEST_F(BatchPrintTest, PrintsToACupsQueueAndNamesTheJob)
{
    // WhyNoTestQueue returns an empty string when the CUPS test queue can be used and the reason
    // otherwise.
    if (const QString why = WhyNoTestQueue(); !why.isEmpty())
        GTEST_SKIP() << why.toStdString();
    const BatchRun run = RunBatch({QStringLiteral("print"), design, QStringLiteral("--printer"), TestQueue,
                                   QStringLiteral("--sheets"), QStringLiteral("2"), QStringLiteral("--positions"),
                                   QStringLiteral("1-3")});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    // The summary names the queue and ends with the CUPS job number, which is captured so the job
    // can be followed.
    const QRegularExpressionMatch summary =
        QRegularExpression(QStringLiteral("^Printed 6 labels on 2 sheets to printer PDF as job (\\d+)\n$"))
            .match(run.out);
    ASSERT_TRUE(summary.hasMatch()) << run.out.toStdString();
    const int jobId = summary.captured(1).toInt();
    // Waits up to 30 seconds for the job to complete, then expects one impression per sheet.
    ASSERT_TRUE(WaitForJobCompleted(jobId, 30000)) << "job " << jobId << " did not complete";
    EXPECT_EQ(JobImpressionsCompleted(jobId), 2);
    // Removes the file the queue wrote for this job, so output does not pile up from run to run.
    QFile::remove(CupsPdfOutput(jobId));
}

TEST_F(BatchPrintTest, AnUnknownQueueIsAnErrorThatListsTheQueues)
{
    const BatchRun run = RunBatch(
        {QStringLiteral("print"), design, QStringLiteral("--printer"), QStringLiteral("No Such Queue")});
    EXPECT_EQ(run.status, 1);
    EXPECT_TRUE(run.err.contains(QStringLiteral("\"No Such Queue\""))) << run.err.toStdString();
    // The list of queues can only be checked when the test queue exists, since it is the one name
    // known to be in that list.
    if (WhyNoTestQueue().isEmpty()) {
        EXPECT_TRUE(run.err.contains(QStringLiteral("the queues are: ")) && run.err.contains(TestQueue))
            << run.err.toStdString();
    }
    EXPECT_TRUE(run.out.isEmpty());
}
