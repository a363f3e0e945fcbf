/*
 * Turns label objects into a tagged value stream and back, driven by Qt meta-object properties. On
 * writing, WalkProperties visits each writable stored property and CollectProperties turns each
 * into a TStoredValue, dropping defaults. WriteObjectRecord then writes the class, the name, the
 * properties and two end tags. On reading, ResolveProperty maps each stored dotted name to a
 * target and ReadProperty converts the value by its Kind and writes it. ReadObjects keeps a list
 * all or nothing and calls Loaded only once every object is read. The same walk serves
 * AllProperties and RestoreProperty, which snapshot and restore values without a stream.
 */
#include "surface/LabelObjectFiler.h"

#include <QCoreApplication>
#include <QHash>
#include <QMetaEnum>
#include <QMetaProperty>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>

#include "layout/LayoutStream.h"
#include "platform/Colors.h"
#include "platform/Cursors.h"
#include "platform/FileRead.h"
#include "platform/FileWrite.h"
#include "surface/GGraphc.h"
#include "surface/GHandle.h"
#include "surface/Gbasepnl.h"
#include "surface/ObjectRegistry.h"

using namespace platform;

namespace {

// ---- What a property is, for the stream ------------------------------------------------------

enum class Kind {
    // How a property's value is written and read; KindOf picks it from the meta property, and both
    // directions switch on it.
    Integer,
    Colour,
    Cursor,
    Boolean,
    Enumeration,
    Set,
    Float,
    String,
    StringList,
    // A property holding a QObject pointer: it is never stored itself, only the properties of the
    // object it points to, under its name and a dot.
    SubObject,
    // Skipped when writing; a stored name that resolves to such a property makes ReadProperty
    // fail.
    Unsupported
};

// Colours are plain integers to the meta-object system; they are known by their names
// ("Color", "BackColor", "colorShadow").
bool IsColourName(QLatin1String name)
{
    // Only Int properties reach this test, and both ends are checked without regard to case, so a
    // name such as "Colorize" also counts as a colour.
    return name.startsWith(QLatin1String("color"), Qt::CaseInsensitive)
        || name.endsWith(QLatin1String("color"), Qt::CaseInsensitive);
}

Kind KindOf(const QMetaProperty& property)
{
    // A flag property also reports as an enumeration type, so the set test has to come first.
    if (property.isFlagType())
        return Kind::Set;
    if (property.isEnumType())
        return Kind::Enumeration;
    const QMetaType type = property.metaType();
    if (type.flags() & QMetaType::PointerToQObject)
        return Kind::SubObject;
    switch (type.id()) {
    case QMetaType::Bool: return Kind::Boolean;
    case QMetaType::Int:
        // Matched by exact name and checked before the colour test, so a property named "Cursor"
        // is never taken for a colour.
        if (QLatin1String(property.name()) == QLatin1String("Cursor"))
            return Kind::Cursor;
        if (IsColourName(QLatin1String(property.name())))
            return Kind::Colour;
        return Kind::Integer;
    case QMetaType::Double:
    case QMetaType::Float: return Kind::Float;
    case QMetaType::QString: return Kind::String;
    case QMetaType::QStringList: return Kind::StringList;
    // Value types such as a QRect or QFont held by value land here and are neither written nor
    // readable.
    default: return Kind::Unsupported;
    }
}

// One property value as it goes into the stream.
struct TStoredValue {
    // Form picks which field carries the value. The default is Integer, so a default-built value
    // stands for the integer 0.
    enum { Integer, Float, String, Ident, Set, Lines, Binary } Form = Integer;
    qint64 IntegerValue = 0;
    double NumberValue = 0;
    QString TextValue;
    // Shared by the Set and Lines forms; the Form field tells them apart.
    QStringList Members; // set members or lines
    QByteArray Data;

    static TStoredValue Integral(qint64 value)
    {
        TStoredValue stored;
        stored.IntegerValue = value;
        return stored;
    }
    static TStoredValue Number(double value)
    {
        TStoredValue stored;
        stored.Form = Float;
        stored.NumberValue = value;
        return stored;
    }
    static TStoredValue Text(decltype(Form) textForm, const QString& text)
    {
        TStoredValue stored;
        stored.Form = textForm;
        stored.TextValue = text;
        return stored;
    }
    static TStoredValue List(decltype(Form) listForm, const QStringList& members)
    {
        TStoredValue stored;
        stored.Form = listForm;
        stored.Members = members;
        return stored;
    }
    static TStoredValue Bytes(const QByteArray& data)
    {
        TStoredValue stored;
        stored.Form = Binary;
        stored.Data = data;
        return stored;
    }
};

struct TStoredProperty {
    QString Name;
    TStoredValue Value;
};

// The names of the members of a set, in ascending order of their values.
QStringList SetMembers(const QMetaEnum& flags, int value)
{
    QList<std::pair<int, QString>> members;
    for (int i = 0; i < flags.keyCount(); ++i)
        if (flags.value(i) != 0 && (value & flags.value(i)) == flags.value(i))
            members.append({flags.value(i), QString::fromLatin1(flags.key(i))});
    std::sort(members.begin(), members.end());
    QStringList names;
    for (const auto& member : members)
        names.append(member.second);
    return names;
}

// Writes the name when the colour or cursor has one, and the bare integer otherwise.
TStoredValue IntegerOrName(qint64 value, const std::optional<QString>& name)
{
    if (name)
        return TStoredValue::Text(TStoredValue::Ident, *name);
    return TStoredValue::Integral(value);
}

TStoredValue ValueOf(const QObject* object, const QMetaProperty& property, Kind kind)
{
    // Callers skip StringList, SubObject and Unsupported kinds before this call, so the default
    // case does not occur for them.
    const QVariant value = property.read(object);
    switch (kind) {
    case Kind::Integer: return TStoredValue::Integral(value.toInt());
    case Kind::Colour: return IntegerOrName(value.toInt(), ColorToIdent(value.toInt()));
    case Kind::Cursor: return IntegerOrName(value.toInt(), CursorToIdent(value.toInt()));
    case Kind::Boolean:
        return TStoredValue::Text(TStoredValue::Ident,
                                  value.toBool() ? QStringLiteral("True") : QStringLiteral("False"));
    case Kind::Enumeration:
        return TStoredValue::Text(TStoredValue::Ident,
                                  QString::fromLatin1(property.enumerator().valueToKey(value.toInt())));
    case Kind::Set: return TStoredValue::List(TStoredValue::Set, SetMembers(property.enumerator(), value.toInt()));
    case Kind::Float: return TStoredValue::Number(value.toDouble());
    case Kind::String: return TStoredValue::Text(TStoredValue::String, value.toString());
    default: return {};
    }
}

// Colour and cursor names are tried first, then a plain decimal number; text that is neither gives
// no value, so it never equals the property.
std::optional<qint64> DeclaredInteger(const QString& text, Kind kind)
{
    if (kind == Kind::Colour)
        if (const auto colour = IdentToColor(text))
            return *colour;
    if (kind == Kind::Cursor)
        if (const auto cursor = IdentToCursor(text))
            return *cursor;
    bool ok = false;
    const qint64 number = text.toLongLong(&ok);
    return ok ? std::optional<qint64>(number) : std::nullopt;
}

// The declared default is a Q_CLASSINFO entry named "default:" plus the property name; without
// one, the property is always stored. Integer kinds compare with the property read again, because
// the stored value may be a name rather than a number. Sets compare member lists, so a declaration
// must list names in value order without spaces: "B,A" matches B, A, but "A,B" or "B, A" does not.
bool EqualsDeclaredDefault(const QObject* object, const QMetaProperty& property, Kind kind, const TStoredValue& value)
{
    const QMetaObject* meta = object->metaObject();
    const int index = meta->indexOfClassInfo(QByteArray("default:") + property.name());
    if (index < 0)
        return false;
    const QString declared = QString::fromLatin1(meta->classInfo(index).value());
    switch (kind) {
    case Kind::Integer:
    case Kind::Colour:
    case Kind::Cursor: return DeclaredInteger(declared, kind) == qint64(property.read(object).toInt());
    case Kind::Boolean:
    case Kind::Enumeration: return declared.compare(value.TextValue, Qt::CaseInsensitive) == 0;
    case Kind::Set: return declared.split(QLatin1Char(','), Qt::SkipEmptyParts) == value.Members;
    default: return false;
    }
}

// Floats equal to 0 and empty strings are always left out, whatever default their class declares;
// on reading they keep what the newly created object holds.
bool IsLeftOut(const QObject* object, const QMetaProperty& property, Kind kind, const TStoredValue& value)
{
    if (kind == Kind::Float)
        return value.NumberValue == 0;
    if (kind == Kind::String)
        return value.TextValue.isEmpty();
    return EqualsDeclaredDefault(object, property, kind, value);
}

// A font that follows the panel's is not the object's own and is not stored.
bool FollowsPanelFont(const QObject* object, const QMetaProperty& property)
{
    // Only a property named exactly "Font", and only on a control whose ParentFont is set.
    const auto* control = qobject_cast<const GraphicControl*>(object);
    return control && control->ParentFont() && QLatin1String(property.name()) == QLatin1String("Font");
}

// The stored names of a class's properties under a prefix ("Font."), made once per class and
// prefix: the walk runs for every snapshot the design history takes, and only reads them.
const QList<QString>& StoredNames(const QMetaObject* meta, const QString& prefix)
{
    // Keyed by meta object and prefix. The list covers every property from index 0, the QObject
    // ones included, so entry i is the name of property i.
    static QHash<std::pair<const QMetaObject*, QString>, QList<QString>> cache;
    auto it = cache.find({meta, prefix});
    if (it == cache.end()) {
        QList<QString> names;
        for (int i = 0; i < meta->propertyCount(); ++i)
            names.append(prefix + QString::fromLatin1(meta->property(i).name()));
        it = cache.insert({meta, prefix}, names);
    }
    return *it;
}

// The one walk over what an object stores, base class first, in declaration order: every
// writable stored property (the font that follows the panel's only when asked for), a
// sub-object's properties under "Name.", then its binary content under "Name.Data".
template<typename VisitProperty, typename VisitContent>
void WalkProperties(const QObject* object, const QString& prefix, bool withFollowedFont,
                    const VisitProperty& visitProperty, const VisitContent& visitContent)
{
    const QMetaObject* meta = object->metaObject();
    // A shared copy: the walk into a sub-object may add to the cache and move its entries.
    const QList<QString> names = StoredNames(meta, prefix);
    // Starts after QObject's own properties, so objectName is never stored as a property;
    // WriteObjectRecord writes the name separately.
    for (int i = QObject::staticMetaObject.propertyCount(); i < meta->propertyCount(); ++i) {
        const QMetaProperty property = meta->property(i);
        if (!property.isWritable() || !property.isStored() || (!withFollowedFont && FollowsPanelFont(object, property)))
            continue;
        const Kind kind = KindOf(property);
        const QString& name = names[i];
        if (kind != Kind::SubObject) {
            visitProperty(object, property, kind, name);
            continue;
        }
        // A sub-object property that holds null stores nothing, not even an entry for its content.
        const QObject* sub = property.read(object).value<QObject*>();
        if (!sub)
            continue;
        // The sub-object's properties come before its content, so on reading they are restored
        // before SetStreamData receives the data.
        WalkProperties(sub, name + QLatin1Char('.'), withFollowedFont, visitProperty, visitContent);
        if (const auto* content = dynamic_cast<const TStreamedData*>(sub))
            visitContent(*content, name + QStringLiteral(".Data"));
    }
}

// Gathers what WriteObjectRecord and StoredProperties need: values as they go into the stream,
// with defaults and empty values left out and the font that follows the panel's excluded.
void CollectProperties(const QObject* object, QList<TStoredProperty>& out)
{
    const auto visitProperty = [&out](const QObject* owner, const QMetaProperty& property, Kind kind,
                                      const QString& name) {
        // A string list goes under its name plus ".Strings"; an empty list is left out.
        if (kind == Kind::StringList) {
            const QStringList lines = property.read(owner).toStringList();
            if (!lines.isEmpty())
                out.append({name + QStringLiteral(".Strings"), TStoredValue::List(TStoredValue::Lines, lines)});
            return;
        }
        if (kind == Kind::Unsupported)
            return;
        const TStoredValue value = ValueOf(owner, property, kind);
        if (!IsLeftOut(owner, property, kind, value))
            out.append({name, value});
    };
    const auto visitContent = [&out](const TStreamedData& content, const QString& name) {
        const QByteArray data = content.StreamData();
        if (!data.isEmpty())
            out.append({name, TStoredValue::Bytes(data)});
    };
    WalkProperties(object, QString(), false, visitProperty, visitContent);
}

// The Lines form is written as a list tag, one string per line and a null tag, which is the shape
// ReadLines expects.
void WriteStoredValue(ValueWriter& writer, const TStoredValue& value)
{
    switch (value.Form) {
    case TStoredValue::Integer: writer.WriteInteger(value.IntegerValue); break;
    case TStoredValue::Float: writer.WriteFloat(value.NumberValue); break;
    case TStoredValue::String: writer.WriteString(value.TextValue); break;
    case TStoredValue::Ident: writer.WriteIdent(value.TextValue); break;
    case TStoredValue::Set: writer.WriteSet(value.Members); break;
    case TStoredValue::Lines:
        writer.WriteTag(ValueTag::vaList);
        for (const QString& line : value.Members)
            writer.WriteString(line);
        writer.WriteTag(ValueTag::vaNull);
        break;
    case TStoredValue::Binary: writer.WriteBinary(value.Data); break;
    }
}

// One record: signature, class name, object name, then name/value pairs, closed by two null tags.
void WriteObjectRecord(ValueWriter& writer, const TGGraphicControl* object)
{
    writer.WriteSignature();
    writer.WriteShortString(QString::fromLatin1(object->metaObject()->className()));
    writer.WriteShortString(object->objectName());
    QList<TStoredProperty> properties;
    CollectProperties(object, properties);
    for (const TStoredProperty& property : properties) {
        writer.WriteShortString(property.Name);
        WriteStoredValue(writer, property.Value);
    }
    writer.WriteTag(ValueTag::vaNull); // end of properties
    writer.WriteTag(ValueTag::vaNull); // end of children
}

// ---- Reading properties ---------------------------------------------------------------------

// Where a stored name leads: a published property, the lines of a string list property
// ("Items.Strings") or the content of a sub-object ("Picture.Data").
struct TPropertyTarget {
    // Object is null when the name resolves to nothing; Property is unset for the Content form.
    QObject* Object = nullptr;
    QMetaProperty Property;
    enum { Published, Lines, Content } Form = Published;
};

// An empty target (no object) when the name leads nowhere.
TPropertyTarget ResolveProperty(QObject* root, const QString& dottedName)
{
    QObject* object = root;
    const QStringList parts = dottedName.split(QLatin1Char('.'));
    for (qsizetype i = 0; i < parts.size(); ++i) {
        const bool last = i == parts.size() - 1;
        // Requiring i > 0 makes "Data" mean content only after a sub-object name; a top-level
        // "Data" is looked up as a property.
        if (last && parts[i] == QLatin1String("Data") && i > 0 && dynamic_cast<TStreamedData*>(object))
            return {object, {}, TPropertyTarget::Content};
        const QMetaObject* meta = object->metaObject();
        const int index = meta->indexOfProperty(parts[i].toLatin1().constData());
        // Also covers a missing name (index -1), and refuses QObject's own properties, which are
        // never written.
        if (index < QObject::staticMetaObject.propertyCount())
            return {};
        const QMetaProperty property = meta->property(index);
        const Kind kind = KindOf(property);
        if (kind == Kind::StringList && i == parts.size() - 2 && parts.last() == QLatin1String("Strings"))
            return {object, property, TPropertyTarget::Lines};
        if (last)
            return {object, property, TPropertyTarget::Published};
        // A part that is not a sub-object cannot lead further, so a dotted name through a plain
        // value resolves to nothing.
        object = kind == Kind::SubObject ? property.read(object).value<QObject*>() : nullptr;
        if (!object)
            return {};
    }
    return {};
}

// Reads strings until the null tag and consumes that tag, so the reader stands after the list.
QStringList ReadLines(ValueReader& reader)
{
    reader.ExpectTag(ValueTag::vaList);
    QStringList lines;
    while (reader.PeekTag() != ValueTag::vaNull)
        lines.append(reader.ReadString());
    reader.ReadTag();
    return lines;
}

// Accepts either a bare integer or a name; a name is looked up only for colours and cursors, so a
// name given for a plain integer fails.
int ReadIntegerOrName(ValueReader& reader, Kind kind)
{
    if (reader.PeekTag() != ValueTag::vaIdent)
        return reader.ReadInteger();
    const QString name = reader.ReadIdent();
    std::optional<int> value;
    if (kind == Kind::Colour)
        value = IdentToColor(name);
    else if (kind == Kind::Cursor)
        value = IdentToCursor(name);
    if (!value)
        reader.Fail(QStringLiteral("Invalid property value %1").arg(name));
    return *value;
}

int ReadEnumeration(ValueReader& reader, const QMetaEnum& enumeration)
{
    const QString name = reader.ReadIdent();
    bool ok = false;
    const int value = enumeration.keyToValue(name.toLatin1().constData(), &ok);
    if (!ok)
        reader.Fail(QStringLiteral("Invalid property value %1").arg(name));
    return value;
}

// ORs the value of each member; an unknown member name is reported with its text.
int ReadSet(ValueReader& reader, const QMetaEnum& flags)
{
    int value = 0;
    for (const QString& member : reader.ReadSet()) {
        bool ok = false;
        value |= flags.keyToValue(member.toLatin1().constData(), &ok);
        if (!ok)
            reader.Fail(QStringLiteral("Invalid property value %1").arg(member));
    }
    return value;
}

// The value converted to the property's own type (enumerations from their integer value).
QVariant AsPropertyType(QVariant value, const QMetaProperty& property)
{
    if (property.isEnumType()) {
        QVariant typed(property.metaType());
        if (typed.metaType().sizeOf() == int(sizeof(int))) {
            const int raw = value.toInt();
            std::memcpy(typed.data(), &raw, sizeof raw);
            return typed;
        }
    }
    return value;
}

// Resolves the name, reads exactly the value shape its Kind was written with, then writes it
// through the meta property; a refused write is reported as an invalid value.
void ReadProperty(QObject* object, const QString& name, ValueReader& reader)
{
    const TPropertyTarget target = ResolveProperty(object, name);
    if (!target.Object)
        reader.Fail(QStringLiteral("Property %1 does not exist").arg(name));
    if (target.Form == TPropertyTarget::Content) {
        // Content replaces the sub-object's binary data directly; no property write follows.
        dynamic_cast<TStreamedData*>(target.Object)->SetStreamData(reader.ReadBinary());
        return;
    }
    const Kind kind = target.Form == TPropertyTarget::Lines ? Kind::StringList : KindOf(target.Property);
    QVariant value;
    switch (kind) {
    case Kind::Integer:
    case Kind::Colour:
    case Kind::Cursor: value = ReadIntegerOrName(reader, kind); break;
    case Kind::Boolean: value = reader.ReadBoolean(); break;
    case Kind::Enumeration: value = ReadEnumeration(reader, target.Property.enumerator()); break;
    case Kind::Set: value = ReadSet(reader, target.Property.enumerator()); break;
    case Kind::Float: {
        const double number = reader.ReadFloat();
        if (!std::isfinite(number))
            reader.Fail(QStringLiteral("Invalid property value for %1").arg(name));
        value = number;
        break;
    }
    case Kind::String: value = reader.ReadString(); break;
    case Kind::StringList:
        // A string list named without ".Strings" is treated as an unknown property.
        if (target.Form != TPropertyTarget::Lines)
            reader.Fail(QStringLiteral("Property %1 does not exist").arg(name));
        value = ReadLines(reader);
        break;
    default: reader.Fail(QStringLiteral("Property %1 cannot be read").arg(name));
    }
    if (!target.Property.write(target.Object, AsPropertyType(value, target.Property)))
        reader.Fail(QStringLiteral("Invalid property value for %1").arg(name));
}

// Geometry no screen could show means the record is damaged.
void CheckGeometry(const TGGraphicControl* object, const ValueReader& reader)
{
    if (!WithinStoredLimits(object->BoundsRect()))
        reader.Fail(QStringLiteral("The object %1 has an impossible size or position").arg(object->objectName()));
}

void CheckLayout(const TLabelLayout& layout, const ValueReader& reader)
{
    const QString problem = LayoutRangeProblem(layout);
    if (!problem.isEmpty())
        reader.Fail(QStringLiteral("The label layout is damaged: ") + problem);
}

} // namespace

// ---- Files ----------------------------------------------------------------------------------

// Label and clipboard files open with a list tag followed by an object's signature or by the end of
// the list; a file that does not is refused before the rest of it is read. Messages and byte
// numbers are the ones the full reader gives.
QString StreamOpeningProblem(QByteArrayView head)
{
    if (head.isEmpty())
        return {};
    if (std::uint8_t(head.at(0)) != std::uint8_t(ValueTag::vaList))
        return QStringLiteral("Invalid stream format (at byte 1)");
    if (head.size() < 5 || head.at(1) == char(ValueTag::vaNull))
        return {};
    if (head.sliced(1, 4) != QByteArrayView("TPF0"))
        return QStringLiteral("Invalid stream format: missing object signature (at byte 5)");
    return {};
}

// A missing file gives empty bytes with exists false. An oversized file or any other read failure
// raises EReadError.
QByteArray ReadStreamFile(const QString& fileName, bool* exists)
{
    WholeFile file = ReadWholeFile(fileName, TGLabelObjectFiler::MaxFileSize, StreamOpeningProblem);
    *exists = file.Result != WholeFile::Outcome::Missing;
    switch (file.Result) {
    case WholeFile::Outcome::Read: return std::move(file.Bytes);
    case WholeFile::Outcome::Missing: return {};
    case WholeFile::Outcome::TooLarge:
        throw EReadError(QStringLiteral("The file \"%1\" is too large to be a label file").arg(fileName));
    default: throw EReadError(file.Error);
    }
}

// The sizes in the message use whole megabytes by integer division: a design of 5.5 MB shows as 5.
void WriteStreamFile(const QString& fileName, const QByteArray& bytes)
{
    // Whatever is written must read again: a design the reader would refuse is not written, and
    // the old file stays as it was.
    if (bytes.size() > TGLabelObjectFiler::MaxFileSize)
        throw EWriteError(QStringLiteral("Cannot write file \"%1\": the design is too large for a label file "
                                         "(%2 MB, at most %3 MB)")
                              .arg(fileName)
                              .arg(bytes.size() / (1024 * 1024))
                              .arg(TGLabelObjectFiler::MaxFileSize / (1024 * 1024)));
    const WrittenFile written = WriteWholeFile(fileName, bytes);
    if (!written.Ok)
        throw EWriteError(written.Error);
}

// ---- The filer ------------------------------------------------------------------------------

QByteArray TGLabelObjectFiler::EncodeObjects(const QList<TGGraphicControl*>& objects)
{
    ValueWriter writer;
    writer.WriteTag(ValueTag::vaList);
    for (const TGGraphicControl* object : objects)
        WriteObjectRecord(writer, object);
    writer.WriteTag(ValueTag::vaNull);
    return writer.Bytes();
}

// The layout is encoded into its own writer but appended after the object list, matching
// ReadLabelFile, which reads the objects first and the layout second.
QByteArray TGLabelObjectFiler::EncodeLabelFile(const QList<TGGraphicControl*>& objects, const TLabelLayout& layout)
{
    ValueWriter writer;
    WriteLayout(writer, layout);
    QByteArray bytes = EncodeObjects(objects);
    bytes += writer.Bytes();
    return bytes;
}

void TGLabelObjectFiler::WriteLayout(ValueWriter& writer, const TLabelLayout& layout)
{
    writer.WriteTag(ValueTag::vaList);
    WriteLayoutRecord(writer, layout);
    writer.WriteTag(ValueTag::vaNull);
}

// The layout's ranges are checked only after the whole record and its closing tag have been read.
TLabelLayout TGLabelObjectFiler::ReadLayout(ValueReader& reader)
{
    reader.ExpectTag(ValueTag::vaList);
    const TLabelLayout layout = ReadLayoutRecord(reader);
    reader.ExpectTag(ValueTag::vaNull);
    CheckLayout(layout, reader);
    return layout;
}

// All or nothing: when any object fails, the objects this list already put on the panel go
// again, so a damaged file or clipboard never leaves half a design behind.
QList<TGGraphicControl*> TGLabelObjectFiler::ReadObjects(ValueReader& reader, QObject* owner, TGBasePanel* panel)
{
    QList<TGGraphicControl*> objects;
    try {
        reader.ExpectTag(ValueTag::vaList);
        while (reader.PeekTag() != ValueTag::vaNull)
            objects.append(ReadObject(reader, owner, panel));
        reader.ReadTag();
    } catch (...) {
        qDeleteAll(objects);
        throw;
    }
    // Loaded runs only after the whole list has been read, so no object is told it is loaded when
    // a later one fails.
    for (TGGraphicControl* object : objects)
        object->Loaded();
    return objects;
}

// The unique_ptr deletes the new object if any step before release reports a failure. SetReading
// stays true while properties are applied.
TGGraphicControl* TGLabelObjectFiler::ReadObject(ValueReader& reader, QObject* owner, TGBasePanel* panel)
{
    reader.ExpectSignature();
    const QString className = reader.ReadShortString();
    const QString storedName = reader.ReadShortString();
    std::unique_ptr<TGGraphicControl> object(TObjectRegistry::Create(className, owner));
    if (!object)
        reader.Fail(QStringLiteral("Class %1 not found").arg(className));
    // With a NameOwner, the stored name is replaced by a free ComponentN name; without one, it is
    // kept.
    object->setObjectName(FreeComponentName(storedName));
    object->SetReading(true);
    if (panel) {
        object->SetParent(panel);
        // A clone is read as shown at the panel's zoom; the clipboard, like a label file, holds
        // the design at 100 %.
        if (!PasteOffset.has_value())
            object->AssignZoomFactor(panel->Zoom());
    }
    while (reader.PeekTag() != ValueTag::vaNull) {
        const QString name = reader.ReadShortString();
        ReadProperty(object.get(), name, reader);
    }
    reader.ReadTag();
    reader.ExpectTag(ValueTag::vaNull); // the children: label objects have none
    CheckGeometry(object.get(), reader);
    // A pasted object is read at 100 %, then takes the panel's zoom and is moved by the offset
    // both right and down.
    if (PasteOffset.has_value()) {
        if (panel)
            object->SetZoomFactor(panel->Zoom());
        object->SetBounds(object->Left() + *PasteOffset, object->Top() + *PasteOffset, object->Width(),
                          object->Height());
    }
    object->SetReading(false);
    return object.release();
}

// Takes the first ComponentN, from n = 0, that no direct child of NameOwner carries: with
// Component0 and Component1 taken, the result is Component2. After 1001 taken names, the stored
// name is used.
QString TGLabelObjectFiler::FreeComponentName(const QString& storedName) const
{
    if (!NameOwner)
        return storedName;
    for (int n = 0; n <= 1000; ++n) {
        const QString name = QStringLiteral("Component%1").arg(n);
        if (!NameOwner->findChild<QObject*>(name, Qt::FindDirectChildrenOnly))
            return name;
    }
    return storedName;
}

void TGLabelObjectFiler::WriteLabelFile(TGBasePanel* panel, const QString& fileName, const TLabelLayout& layout)
{
    WriteStreamFile(fileName, EncodeLabelFile(panel->LabelObjects(), layout));
}

// Objects on the panel's stray list are left out of the file and then removed from the panel; the
// result is what RemoveStrayObjects returns.
int SaveDesignFile(TGBasePanel& panel, const QString& fileName, const TLabelLayout& layout)
{
    QList<TGGraphicControl*> saved = panel.LabelObjects();
    for (TGGraphicControl* stray : panel.StrayObjects())
        saved.removeOne(stray);
    WriteStreamFile(fileName, TGLabelObjectFiler::EncodeLabelFile(saved, layout));
    return panel.RemoveStrayObjects();
}

// 1 gives the singular sentence; every other count, 0 included, gives the plural.
QString LeftOutObjectsText(int leftOut)
{
    return leftOut == 1 ? QStringLiteral("1 object lies outside the label and was not saved.")
                        : QStringLiteral("%1 objects lie outside the label and were not saved.").arg(leftOut);
}

// When the file does not exist, the panel and layout stay as they were. When the layout fails
// after the objects were read, those objects are deleted again.
void TGLabelObjectFiler::ReadLabelFile(QObject* owner, TGBasePanel* panel, TLabelLayout& layout,
                                       const QString& fileName)
{
    bool exists = false;
    ValueReader reader(ReadStreamFile(fileName, &exists));
    if (!exists)
        return;
    const QList<TGGraphicControl*> objects = ReadObjects(reader, owner, panel);
    try {
        layout = ReadLayout(reader);
    } catch (...) {
        qDeleteAll(objects);
        throw;
    }
}

void TGLabelObjectFiler::WriteObjects(const QList<TGGraphicControl*>& objects, const QString& fileName)
{
    WriteStreamFile(fileName, EncodeObjects(objects));
}

void TGLabelObjectFiler::WriteSelection(const TGHandle* selection, const QString& fileName)
{
    // An empty selection writes nothing, so the existing file stays as it was.
    if (selection->Count() > 0)
        WriteObjects(selection->Objects(), fileName);
}

void TGLabelObjectFiler::WriteObject(TGGraphicControl* object, const QString& fileName)
{
    WriteObjects({object}, fileName);
}

// PasteOffset switches ReadObject to paste mode for this read only.
void TGLabelObjectFiler::ReadClipboard(QObject* owner, TGBasePanel* panel, const QString& fileName, int offset)
{
    bool exists = false;
    ValueReader reader(ReadStreamFile(fileName, &exists));
    if (!exists)
        return;
    PasteOffset = offset;
    ReadObjects(reader, owner, panel);
    PasteOffset.reset();
}

// Cloning round-trips through the stream, so a clone carries exactly what a file would keep,
// defaults left out included.
TGGraphicControl* TGLabelObjectFiler::CloneObject(TGGraphicControl* object, QObject* owner, TGBasePanel* panel)
{
    ValueReader reader(EncodeObjects({object}));
    const QList<TGGraphicControl*> copies = ReadObjects(reader, owner, panel);
    return copies.isEmpty() ? nullptr : copies.first();
}

// Converts the stored values to variants: the identifiers True and False become bools, other
// identifiers stay text, and binary content is reported only by its byte count.
QList<std::pair<QString, QVariant>> TGLabelObjectFiler::StoredProperties(const QObject* object)
{
    QList<TStoredProperty> properties;
    CollectProperties(object, properties);
    QList<std::pair<QString, QVariant>> result;
    for (const TStoredProperty& property : properties) {
        const TStoredValue& value = property.Value;
        switch (value.Form) {
        case TStoredValue::Integer: result.append({property.Name, value.IntegerValue}); break;
        case TStoredValue::Float: result.append({property.Name, value.NumberValue}); break;
        case TStoredValue::Set: result.append({property.Name, value.Members}); break;
        case TStoredValue::Ident:
            if (value.TextValue == QLatin1String("True") || value.TextValue == QLatin1String("False"))
                result.append({property.Name, value.TextValue == QLatin1String("True")});
            else
                result.append({property.Name, value.TextValue});
            break;
        case TStoredValue::String: result.append({property.Name, value.TextValue}); break;
        case TStoredValue::Lines: result.append({property.Name, value.Members}); break;
        case TStoredValue::Binary: result.append({property.Name, value.Data.size()}); break;
        }
    }
    return result;
}

// Unlike the stream, keeps every writable stored property, including defaults and a font that
// follows the panel's, and records content through SharedContent; RestoreProperty takes the same
// names back.
QList<std::pair<QString, QVariant>> TGLabelObjectFiler::AllProperties(const QObject* object)
{
    QList<std::pair<QString, QVariant>> result;
    const auto visitProperty = [&result](const QObject* owner, const QMetaProperty& property, Kind,
                                         const QString& name) {
        result.append({name, property.read(owner)});
    };
    const auto visitContent = [&result](const TStreamedData& content, const QString& name) {
        result.append({name, content.SharedContent()});
    };
    WalkProperties(object, QString(), true, visitProperty, visitContent);
    return result;
}

// Returns false for a name that resolves to nothing; content is restored through
// RestoreSharedContent, anything else through a plain property write.
bool TGLabelObjectFiler::RestoreProperty(QObject* object, const QString& name, const QVariant& value)
{
    const TPropertyTarget target = ResolveProperty(object, name);
    if (!target.Object)
        return false;
    if (target.Form == TPropertyTarget::Content) {
        dynamic_cast<TStreamedData*>(target.Object)->RestoreSharedContent(value);
        return true;
    }
    return target.Property.write(target.Object, value);
}

// ---- The panels' clipboard and clone commands -----------------------------------------------

void TLabelObjectStreams::WriteObjects(const QList<TGGraphicControl*>& objects, const QString& fileName)
{
    TGLabelObjectFiler::WriteObjects(objects, fileName);
}

void TLabelObjectStreams::ReadObjects(TGBasePanel& panel, const QString& fileName, int offset)
{
    TGLabelObjectFiler filer;
    // Pasted objects take free ComponentN names among the children of the panel's owner.
    filer.NameOwner = panel.Owner();
    filer.ReadClipboard(panel.Owner(), &panel, fileName, offset);
}

TGGraphicControl* TLabelObjectStreams::CloneObject(TGGraphicControl& object)
{
    TGLabelObjectFiler filer;
    // The clone is owned by, and named among the children of, the original's parent.
    filer.NameOwner = object.parent();
    return filer.CloneObject(&object, object.parent(), object.Panel());
}

TObjectStreams& LabelObjectStreams()
{
    // One shared instance, handed to panels such as TGTessalyPanel32 through SetObjectStreams.
    static TLabelObjectStreams streams;
    return streams;
}
