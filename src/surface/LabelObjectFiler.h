#pragma once

// Label files, the clipboard file and clone streams. A design is a list of object records (class
// name, object name, then the published properties by name) followed, in a label file, by the
// sheet layout. Properties are written generically from each class's Q_PROPERTY declarations,
// base class first, in declaration order:
// - a property equal to its declared default (Q_CLASSINFO "default:Name") is left out; one
//   without a declared default is always written; floats are left out when 0, strings when empty;
// - enumerations and sets are written by their value names, integers with the smallest tag;
//   integer properties whose name begins or ends with "color" (any case) are colours and
//   "Cursor" is a cursor: both are written as identifiers where the value has a name;
// - a QObject sub-object (pen, brush, font) writes its own properties under "Name.Sub";
// - a QStringList property writes its lines as "Name.Strings", a sub-object that carries binary
//   content (a picture, a bitmap: it implements TStreamedData) writes it as "Name.Data";
// - Font is written only while the object's ParentFont is false.
// Reading goes by property name through the setters and refuses anything it does not know.

#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QVariant>
#include <optional>
#include <utility>

#include "layout/LabelLayout.h"
#include "platform/MagickPictures.h"
#include "platform/UserError.h"
#include "platform/ValueStream.h"
#include "surface/ObjectStreams.h"
#include "surface/StreamedData.h"

class QObject;
class TGBasePanel;
class TGGraphicControl;
class TGHandle;

// A label file or clipboard file that cannot be written.
class EWriteError : public platform::EUserError {
public:
    using EUserError::EUserError;
};

class TGLabelObjectFiler {
public:
    // Files larger than this are refused unread, and the writer refuses to write a design whose
    // bytes would be larger. It follows the picture limits: room for four pictures of the
    // largest readable size, each with its stored class name, length and property name, and
    // 64 MB for everything else in a design.
    static constexpr qint64 MaxFileSize = 4 * (platform::PictureLimits::MaxFileBytes + 1024) + 64 * 1024 * 1024;

    // Set while a clipboard file is read: each object lands this many pixels right of and below
    // its stored position.
    std::optional<int> PasteOffset;
    // The component whose children must not share a name with a newly read object.
    QObject* NameOwner = nullptr;

    void WriteLabelFile(TGBasePanel* panel, const QString& fileName, const TLabelLayout& layout);
    // Reads the objects onto `panel` and the layout into `layout`; a missing file reads nothing.
    void ReadLabelFile(QObject* owner, TGBasePanel* panel, TLabelLayout& layout, const QString& fileName);
    void WriteSelection(const TGHandle* selection, const QString& fileName);
    void WriteObject(TGGraphicControl* object, const QString& fileName);
    // A clipboard file of the given objects, in this order.
    static void WriteObjects(const QList<TGGraphicControl*>& objects, const QString& fileName);
    // Reads a clipboard file onto `panel`, each object `offset` pixels right of and below its
    // stored position.
    void ReadClipboard(QObject* owner, TGBasePanel* panel, const QString& fileName, int offset);
    TGGraphicControl* CloneObject(TGGraphicControl* object, QObject* owner, TGBasePanel* panel);

    // The byte forms, for the file operations above and for tools.
    static QByteArray EncodeObjects(const QList<TGGraphicControl*>& objects);
    static QByteArray EncodeLabelFile(const QList<TGGraphicControl*>& objects, const TLabelLayout& layout);
    static void WriteLayout(ValueWriter& writer, const TLabelLayout& layout);
    static TLabelLayout ReadLayout(ValueReader& reader);
    // Reads an object list; `Loaded` runs on every object after the whole list was read.
    QList<TGGraphicControl*> ReadObjects(ValueReader& reader, QObject* owner, TGBasePanel* panel);

    // The properties that the writer stores for `object`, as (stored name, value) pairs in
    // stream order: numbers, booleans, strings, identifiers as strings, sets and string lists as
    // string lists, binary data as its size in bytes.
    static QList<std::pair<QString, QVariant>> StoredProperties(const QObject* object);
    // Every property the writer walks for `object`, in the same order, with nothing left out:
    // defaults, empty strings, zero numbers and the font while it follows the panel's, each as
    // the property's own value at full precision, and the content of a sub-object that carries
    // binary content as its shared content (TStreamedData::SharedContent) under "Name.Data".
    static QList<std::pair<QString, QVariant>> AllProperties(const QObject* object);
    // Sets one value that AllProperties gave, by its name. False when the name leads nowhere or
    // the property refuses the value.
    static bool RestoreProperty(QObject* object, const QString& name, const QVariant& value);

private:
    TGGraphicControl* ReadObject(ValueReader& reader, QObject* owner, TGBasePanel* panel);
    QString FreeComponentName(const QString& storedName) const;
};

// Why the opening bytes of a file cannot begin a label or clipboard stream; empty when they can.
QString StreamOpeningProblem(QByteArrayView head);
// Reads a whole file for the filer; a missing file gives an empty result and `exists` false.
// A file that cannot begin a stream is refused after its opening bytes.
QByteArray ReadStreamFile(const QString& fileName, bool* exists);
// Replaces `fileName` only once the new content has been written completely.
void WriteStreamFile(const QString& fileName, const QByteArray& bytes);

// Saves the design on `panel` (shown at 100 %) as the label file `fileName`: every object but the
// panel's stray objects, which go from the design (one change of its own) once the file is
// written. Returns how many were left out; throws EWriteError, leaving the design as it was.
int SaveDesignFile(TGBasePanel& panel, const QString& fileName, const TLabelLayout& layout);
// What the user is told when `leftOut` objects were not saved.
QString LeftOutObjectsText(int leftOut);

// The clipboard and Clone streams of the label panels: the filer's clipboard files and clone
// streams.
class TLabelObjectStreams : public TObjectStreams {
public:
    void WriteObjects(const QList<TGGraphicControl*>& objects, const QString& fileName) override;
    void ReadObjects(TGBasePanel& panel, const QString& fileName, int offset) override;
    TGGraphicControl* CloneObject(TGGraphicControl& object) override;
};

// The one set of label object streams the program's panels share.
TObjectStreams& LabelObjectStreams();
