#pragma once

// The picture of a clip-art object: empty, a bitmap, a metafile or an icon. It keeps the graphic's
// own file bytes (a BMP file, a placeable WMF file or an EMF file, an ICO file) next to its
// pixels, so
// that a picture read from a label file is written back unchanged, and it stores itself in label
// files as "Picture.Data":
//   class name as a short string ("TBitmap", "TMetafile" or "TIcon"), then
//   TBitmap:   4-byte size S, then S bytes of a BMP file (with its 14-byte file header);
//   TMetafile: 4-byte length L that counts itself, then L - 4 bytes of an enhanced metafile or of
//              a placeable WMF file (a Windows metafile read without its placeable header gets
//              one made from its records);
//   TIcon:     the ICO file.
// Every decoded picture keeps within PictureLimits.

#include <QByteArray>
#include <QImage>
#include <QObject>
#include <QPicture>
#include <QSize>
#include <functional>

#include "platform/MagickPictures.h"
#include "surface/StreamedData.h"

class TPicture : public QObject, public TStreamedData {
    Q_OBJECT

public:
    enum class Graphic { None, Bitmap, Metafile, Icon };

    explicit TPicture(QObject* parent = nullptr);

    Graphic Kind() const { return kind_; }
    bool IsEmpty() const { return kind_ == Graphic::None; }
    bool IsBitmap() const { return kind_ == Graphic::Bitmap; }
    // The picture's own size in screen pixels (a metafile's from its bounding box).
    int Width() const { return size_.width(); }
    int Height() const { return size_.height(); }
    // The pixels: a bitmap's or icon's own, a metafile rasterised at a resolution finer than the
    // screen's (draw it stretched to Width x Height).
    const QImage& Image() const { return image_; }
    // A metafile as a drawing of Width x Height, for stretching onto a report.
    QPicture MetafileDrawing() const;
    // The graphic's file bytes.
    const QByteArray& FileBytes() const { return bytes_; }

    void Assign(const TPicture& other);
    void Clear();
    // Becomes a bitmap of these pixels (transparent parts become white).
    void SetBitmap(const QImage& image);
    // The toolkit's loader, by extension: ".BMP" a bitmap, ".ICO" an icon, ".WMF" and ".EMF" a
    // metafile (either kind, by its content).
    // Throws platform::EInvalidGraphic; the picture is unchanged then.
    void LoadFromFile(const QString& fileName);
    // The same for bytes already read; `extension` without the dot, any case.
    void LoadFromBytes(const QByteArray& bytes, const QString& extension);

    QByteArray StreamData() const override;
    // Throws EReadError.
    void SetStreamData(QByteArray data) override;
    // The kind, file bytes, pixels and size, shared; restoring them decodes nothing.
    QVariant SharedContent() const override;
    void RestoreSharedContent(const QVariant& content) override;

    // After every change of the picture.
    std::function<void()> OnChange;

private:
    void Set(Graphic kind, const QByteArray& bytes, const QImage& image, QSize size);

    Graphic kind_ = Graphic::None;
    QByteArray bytes_;
    QImage image_;
    QSize size_;
};

// Decoders of the picture formats, each checked against PictureLimits before it decodes; all
// throw platform::EInvalidGraphic.
namespace pictures {

// Through the toolkit's image readers, strictly as `format` ("bmp", "ico", "jpeg", "gif").
QImage ReadWithToolkit(const QByteArray& bytes, const char* format);
// A BMP file (with file header), checked against what its headers announce and decoded.
QImage ReadBmpFile(const QByteArray& bytes);
// The bytes of a picture file: a regular file, and never more of it than PictureLimits allows.
QByteArray ReadPictureFile(const QString& fileName);
// The image of an icon file shown at the standard icon size (32 x 32, else the first).
QImage ReadIconFile(const QByteArray& bytes);
// A placeable Windows metafile: its size in screen pixels from the header, after the whole
// record structure was checked.
QSize PlaceableMetafileSize(const QByteArray& bytes);
// A Windows metafile without its placeable header, given one: its bounding box is the window its
// records set (two inches square when they set none), in the units of its mapping mode.
QByteArray WithPlaceableHeader(const QByteArray& windowsMetafile);
// An enhanced metafile: its size in screen pixels from its picture frame, after the whole record
// structure was checked.
QSize EnhancedMetafileSize(const QByteArray& bytes);
// The bytes a metafile file is kept as: an enhanced or placeable metafile as it is, any other
// Windows metafile with a placeable header made for it.
QByteArray MetafileFileBytes(const QByteArray& bytes);
// The size of kept metafile bytes, whichever kind.
QSize MetafileSize(const QByteArray& fileBytes);
// Kept metafile bytes rasterised at a resolution finer than the screen's: a Windows metafile
// with ImageMagick, an enhanced metafile through its SVG drawing.
QImage RenderMetafile(const QByteArray& fileBytes, QSize screenSize);
// Pixels on white, without alpha, as RGB32; a picture that is that already is not copied.
QImage OnWhite(const QImage& image);

} // namespace pictures
