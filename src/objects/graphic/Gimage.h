#pragma once

// The clip-art object: a bitmap or metafile stretched over the object's bounds, optionally
// mirrored left to right (Reverse) or top to bottom (Flip, bitmaps only) and framed by a thin
// black border. AutoSize makes the object take the picture's size at the current zoom.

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

    void BuildMenu() override;
    void AdjustBounds() override;
    void UpdateMenuChecks() override;
    void PrintObject(platform::Report& report, double x, double y, const merge::TLabelContext& label) override;

    // The image browser; an accepted file becomes the picture. Also the image tool's first dialog.
    void LoadImageFromDisk();

    // The picture as the object shows it, width x height: mirrored when it is a bitmap and Flip
    // or Reverse is set, otherwise stretched; white where there is no picture.
    QImage PictureImage(int width, int height) const;

protected:
    void Paint() override;

private:
    // The one drawing routine, on screen and on paper.
    void Draw(TObjectSurface& surface) const;
    void PictureChanged();
    void ToggleFlip();
    void ToggleReverse();

    bool autoSize_ = false;
    bool stretch_ = true;
    TBorderStyle borderStyle_ = bsNone;
    TPicture* picture_;
    bool reverse_ = false;
    bool flip_ = false;
    QAction* borderItem_ = nullptr;
    QAction* stretchItem_ = nullptr;
    QAction* autoSizeItem_ = nullptr;
    QAction* flipItem_ = nullptr;
    QAction* reverseItem_ = nullptr;
};
