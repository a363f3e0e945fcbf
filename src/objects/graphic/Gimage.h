#pragma once

// The clip-art object: a bitmap or metafile stretched over the object's bounds, optionally
// mirrored left to right (Reverse) or top to bottom (Flip, bitmaps only) and framed by a thin
// black border. AutoSize makes the object take the picture's size at the current zoom.
//
// A picture per record: PictureFile names a picture file with merge placeholders ("{{Photo}}"),
// filled for each printed label; a name without a folder is looked for beside the data file. Each
// label prints that file's picture, read by the clip-art loader with its limits, in place of the
// object's own, which the screen shows as a sample under the name.

#include <QString>
#include <memory>
#include <utility>
#include <vector>

#include "objects/graphic/Picture.h"
#include "surface/GGraphc.h"

class TObjectSurface;

class QAction;

class TGImage : public TGGraphicControl {
    Q_OBJECT
    Q_PROPERTY(bool AutoSize READ AutoSize WRITE SetAutoSize)
    Q_PROPERTY(TBorderStyle BorderStyle READ BorderStyle WRITE SetBorderStyle)
    Q_PROPERTY(TPicture* Picture READ Picture WRITE SetPicture)
    Q_PROPERTY(bool Stretch READ Stretch WRITE SetStretch)
    Q_PROPERTY(bool Reverse READ Reverse WRITE SetReverse)
    Q_PROPERTY(bool Flip READ Flip WRITE SetFlip)
    Q_PROPERTY(QString PictureFile READ PictureFile WRITE SetPictureFile)
    Q_CLASSINFO("default:AutoSize", "False")
    Q_CLASSINFO("default:Stretch", "True")

public:
    enum TBorderStyle { bsNone, bsSingle };
    Q_ENUM(TBorderStyle)

    Q_INVOKABLE explicit TGImage(QObject* owner);

    // AutoSize and Stretch are each other's complement: each setter sets the other one too.
    bool AutoSize() const { return autoSize_; }
    void SetAutoSize(bool autoSize);
    bool Stretch() const { return stretch_; }
    void SetStretch(bool stretch);
    TBorderStyle BorderStyle() const { return borderStyle_; }
    void SetBorderStyle(TBorderStyle style);
    TPicture* Picture() const { return picture_; }
    // Copies `picture` into the object's own.
    void SetPicture(TPicture* picture);
    bool Reverse() const { return reverse_; }
    void SetReverse(bool reverse);
    bool Flip() const { return flip_; }
    void SetFlip(bool flip);
    QString PictureFile() const { return pictureFile_; }
    void SetPictureFile(const QString& fileName);

    void BuildMenu() override;
    void AdjustBounds() override;
    void UpdateMenuChecks() override;
    void PrintObject(platform::Report& report, double x, double y, const merge::TLabelContext& label) override;
    QStringList MergeTexts() const override;
    // A picture file that cannot be read for `label` is refused, with the file and the reason.
    TPrintCheck CheckPrint(const merge::TLabelContext& label, int dpi) const override;

    // Asks for the picture file name per record ("Picture per Record...").
    void AskPictureFile();

    // The image browser; an accepted file becomes the picture. Also the image tool's first dialog.
    void LoadImageFromDisk();

    // The picture as the object shows it, width x height: mirrored when it is a bitmap and Flip
    // or Reverse is set, otherwise stretched; white where there is no picture.
    QImage PictureImage(int width, int height) const;

protected:
    void Paint() override;

private:
    // The one drawing routine, on screen and on paper, of `picture`.
    void Draw(TObjectSurface& surface, const TPicture& picture) const;
    // The picture `label` prints: the one its filled PictureFile names. Throws
    // platform::EInvalidGraphic.
    const TPicture& RecordPicture(const merge::TLabelContext& label) const;
    // The file PictureFile names for `label`, relative names beside the data file.
    QString RecordPicturePath(const merge::TLabelContext& label) const;
    QImage PictureImage(const TPicture& picture, int width, int height) const;
    void PictureChanged();
    void ToggleFlip();
    void ToggleReverse();

    bool autoSize_ = false;
    bool stretch_ = true;
    TBorderStyle borderStyle_ = bsNone;
    TPicture* picture_;
    bool reverse_ = false;
    bool flip_ = false;
    QString pictureFile_;
    // The last pictures read per record, by path: a record's copies and the check before the
    // print read each file once.
    mutable std::vector<std::pair<QString, std::shared_ptr<TPicture>>> recordPictures_;
    QAction* borderItem_ = nullptr;
    QAction* stretchItem_ = nullptr;
    QAction* autoSizeItem_ = nullptr;
    QAction* flipItem_ = nullptr;
    QAction* reverseItem_ = nullptr;
};
