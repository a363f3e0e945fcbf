#include "app/BatchTool.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTextStream>

#include "surface/GGraphc.h"
#include "surface/Gqzpanel32.h"
#include "surface/LabelObjectFiler.h"

namespace {

const char* const Usage = "usage: tessaly-batch info FILE.QZ | resave IN.QZ OUT.QZ";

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

// A label file read onto a panel of its own; stored object names are kept as they are.
struct LoadedDesign {
    QObject owner;
    TGTessalyPanel32 panel{&owner, nullptr};
    TLabelLayout layout;

    void Read(const QString& fileName)
    {
        bool exists = false;
        ValueReader reader(ReadStreamFile(fileName, &exists));
        if (!exists)
            throw EReadError(QStringLiteral("File \"%1\" not found").arg(fileName));
        TGLabelObjectFiler filer;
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

int Resave(const QString& input, const QString& output)
{
    LoadedDesign design;
    design.Read(input);
    TGLabelObjectFiler().WriteLabelFile(&design.panel, output, design.layout);
    return 0;
}

} // namespace

int RunBatchTool(const QStringList& arguments, QTextStream& out, QTextStream& err)
{
    try {
        if (arguments.size() == 2 && arguments[0] == QLatin1String("info"))
            return Info(arguments[1], out);
        if (arguments.size() == 3 && arguments[0] == QLatin1String("resave"))
            return Resave(arguments[1], arguments[2]);
        err << Usage << Qt::endl;
        return 2;
    } catch (const EReadError& error) {
        err << "tessaly-batch: " << error.Message() << Qt::endl;
    } catch (const EWriteError& error) {
        err << "tessaly-batch: " << error.Message() << Qt::endl;
    }
    return 1;
}
