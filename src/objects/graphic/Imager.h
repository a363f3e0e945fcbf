#pragma once

// The picture loader shared by the clip-art browser and the texture browsers. Bitmaps, icons
// and metafiles go through the picture's own loader; JPEG, GIF, JIF, DIB, RLE, Targa and PCX
// files through the outside decoder, which turns them into a bitmap or into nothing.

#include <QImage>
#include <QObject>
#include <QString>
#include <functional>
#include <optional>

class TPicture;

// The type of a picture file by its last extension, in any case: "JPG" 1, "GIF" 2, "JIF" 3,
// "BMP" 4, "DIB" 5, "RLE" 6, "TGA" 7, "PCX" 8, anything else (or no extension) 0.
int GraphicFileType(const QString& fileName);

// The outside decoder: the file as a bitmap, or nothing when it cannot be read. When no decoder
// for the file's format is available, the warning "A required .DLL file, NViewLib.dll, was not
// found." is shown first.
std::optional<QImage> LoadGraphicFile(const QString& fileName);

// The picture file `fileName` read into `picture` as the loader component reads it, but a file
// that cannot be read throws platform::EInvalidGraphic with the reason (the picture is unchanged
// then) instead of leaving it empty.
void ReadPictureOrFail(TPicture& picture, const QString& fileName);

// Shows the decoder's warning (text, caption); tests replace it, an empty function restores the
// message box.
void SetDecoderWarning(std::function<void(const QString& text, const QString& caption)> warning);

// The loader component: a picture and the one operation that fills it.
class TSmartImage : public QObject {
    Q_OBJECT

public:
    explicit TSmartImage(QObject* parent = nullptr);

    TPicture* Picture() const { return picture_; }
    // Types 0 and 4 go to the picture's own loader, which throws platform::EInvalidGraphic; the
    // other types to the outside decoder, whose failure leaves the picture empty.
    void LoadPictureFile(const QString& fileName);

private:
    TPicture* picture_;
};
