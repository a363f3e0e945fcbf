#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTextStream>
#include <gtest/gtest.h>

#include "app/BatchTool.h"
#include "objects/graphic/Glshapes.h"
#include "surface/Gqzpanel32.h"
#include "surface/LabelObjectFiler.h"

namespace {

struct BatchRun {
    int status = 0;
    QString out;
    QString err;
};

BatchRun RunBatch(const QStringList& arguments)
{
    BatchRun run;
    QTextStream out(&run.out);
    QTextStream err(&run.err);
    run.status = RunBatchTool(arguments, out, err);
    return run;
}

QByteArray FileBytes(const QString& fileName)
{
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

TEST(BatchTool, InfoDescribesTheFileAndResaveKeepsItsBytes)
{
    QTemporaryDir folder;
    const QString design = folder.filePath(QStringLiteral("design.QZ"));
    {
        QObject owner;
        TGTessalyPanel32 panel(&owner, nullptr);
        auto* shape = new TGLabelShapes(&owner);
        shape->setObjectName(QStringLiteral("Special1"));
        shape->SetParent(&panel);
        shape->SetBounds(10, 20, 50, 30);
        shape->Pen()->SetWidth(3);
        TGLabelObjectFiler().WriteLabelFile(&panel, design, DefaultLayout());
    }

    const BatchRun info = RunBatch({QStringLiteral("info"), design});
    ASSERT_EQ(info.status, 0) << info.err.toStdString();
    const QJsonObject document = QJsonDocument::fromJson(info.out.toUtf8()).object();
    EXPECT_EQ(document[QStringLiteral("layout")][QStringLiteral("Name")].toString(), QStringLiteral("Avery 5160 Address"));
    EXPECT_EQ(document[QStringLiteral("layout")][QStringLiteral("NumberDown")].toInt(), 10);
    const QJsonObject object = document[QStringLiteral("objects")].toArray().first().toObject();
    EXPECT_EQ(object[QStringLiteral("class")].toString(), QStringLiteral("TGLabelShapes"));
    EXPECT_EQ(object[QStringLiteral("name")].toString(), QStringLiteral("Special1"));
    EXPECT_EQ(object[QStringLiteral("properties")][QStringLiteral("Pen.Width")].toInt(), 3);
    EXPECT_EQ(object[QStringLiteral("properties")][QStringLiteral("Locked")].toBool(true), false);

    const QString copy = folder.filePath(QStringLiteral("copy.QZ"));
    EXPECT_EQ(RunBatch({QStringLiteral("resave"), design, copy}).status, 0);
    EXPECT_EQ(FileBytes(copy), FileBytes(design));
}

TEST(BatchTool, UnreadableFilesGiveOneLineAndStatusOne)
{
    QTemporaryDir folder;
    const QString broken = folder.filePath(QStringLiteral("broken.QZ"));
    QFile file(broken);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("\x01TPF0");
    file.close();
    for (const QString& name : {broken, folder.filePath(QStringLiteral("missing.QZ"))}) {
        const QStringList preview = {QStringLiteral("preview"), name, QStringLiteral("--png"), folder.path()};
        for (const BatchRun& run : {RunBatch({QStringLiteral("info"), name}), RunBatch(preview)}) {
            EXPECT_EQ(run.status, 1);
            EXPECT_EQ(run.err.count(QLatin1Char('\n')), 1) << run.err.toStdString();
            EXPECT_TRUE(run.out.isEmpty());
        }
    }
    EXPECT_EQ(RunBatch({QStringLiteral("explode")}).status, 2);
}

TEST(BatchTool, PreviewWritesTheRecordedSheetAsPictures)
{
    QTemporaryDir folder;
    const QString design = folder.filePath(QStringLiteral("design.QZ"));
    {
        QObject owner;
        TGTessalyPanel32 panel(&owner, nullptr);
        auto* shape = new TGLabelShapes(&owner);
        shape->SetParent(&panel);
        shape->SetBounds(0, 0, 96, 48);
        shape->Brush()->SetColor(platform::clBlack);
        TGLabelObjectFiler().WriteLabelFile(&panel, design, DefaultLayout());
    }
    const QString pages = folder.filePath(QStringLiteral("pages"));
    const BatchRun run = RunBatch(
        {QStringLiteral("preview"), design, QStringLiteral("--png"), pages, QStringLiteral("--dpi"), QStringLiteral("48")});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    const QString page = pages + QStringLiteral("/page-1.png");
    EXPECT_EQ(run.out, page + QLatin1Char('\n'));
    const QImage image(page);
    ASSERT_EQ(image.size(), QSize(408, 528)) << "a Letter sheet at 48 pixels per inch";
    // The first label of Avery 5160 starts at (0.188, 0.5) inch; the shape covers its top left inch.
    EXPECT_LT(qGray(image.pixel(9 + 24, 24 + 12)), 64);
    EXPECT_EQ(image.pixel(4, 4), qRgb(255, 255, 255));

    for (const QStringList& arguments : {
             QStringList{QStringLiteral("preview"), design},
             QStringList{QStringLiteral("preview"), QStringLiteral("--png"), pages},
             QStringList{QStringLiteral("preview"), design, QStringLiteral("--png"), pages, QStringLiteral("--dpi"),
                         QStringLiteral("0")},
             QStringList{QStringLiteral("preview"), design, QStringLiteral("--png"), pages, QStringLiteral("--dpi")},
         })
        EXPECT_EQ(RunBatch(arguments).status, 2) << arguments.join(QLatin1Char(' ')).toStdString();
}
