#include "objects/graphic/Gimage.h"

#include <QAction>
#include <QPainter>

#include "objects/graphic/Gimageb.h"
#include "objects/graphic/ObjectSurface.h"
#include "platform/Prompts.h"
#include "platform/Report.h"

using namespace platform;

TGImage::TGImage(QObject* owner)
    : TGGraphicControl(owner)
    , picture_(new TPicture(this))
{
    SetBounds(Left(), Top(), 105, 105);
    picture_->OnChange = [this] { PictureChanged(); };
}

// Reading a design is no change of it: the setters tell the panel only outside reading.
void TGImage::SetAutoSize(bool autoSize)
{
    autoSize_ = autoSize;
    stretch_ = !autoSize;
    PictureChanged();
    if (!IsReading())
        NotifyChanged();
}

void TGImage::SetStretch(bool stretch)
{
    stretch_ = stretch;
    autoSize_ = !stretch;
    Invalidate();
}

void TGImage::SetBorderStyle(TBorderStyle style)
{
    StoreChanged(borderStyle_, style, Repaint(), NotifyUnlessReading());
}

void TGImage::SetPicture(TPicture* picture)
{
    if (picture)
        picture_->Assign(*picture);
}

void TGImage::SetReverse(bool reverse) { StoreChanged(reverse_, reverse, Repaint(), NotifyUnlessReading()); }

void TGImage::SetFlip(bool flip) { StoreChanged(flip_, flip, Repaint(), NotifyUnlessReading()); }

void TGImage::PictureChanged()
{
    AdjustBounds();
    Invalidate();
}

void TGImage::AdjustBounds()
{
    TGGraphicControl::AdjustBounds();
    // The picture's size is the object's 100 % size; a zoom step only shows it.
    if (!autoSize_ || ShowingZoom() || picture_->Width() <= 0 || picture_->Height() <= 0)
        return;
    SetDesignSize(picture_->Width(), picture_->Height());
}

void TGImage::BuildMenu()
{
    TGGraphicControl::BuildMenu();
    AddMenuSeparator();
    AddMenuItem(QStringLiteral("Load Image From Disk"), [this] { LoadImageFromDisk(); });
    AddMenuSeparator();
    borderItem_ = AddMenuItem(QStringLiteral("Border"),
                              [this] { SetBorderStyle(borderStyle_ == bsSingle ? bsNone : bsSingle); });
    borderItem_->setCheckable(true);
    borderItem_->setChecked(borderStyle_ == bsSingle);
    stretchItem_ = AddMenuItem(QStringLiteral("Stretch to Fit"), [this] {
        SetStretch(!stretch_);
        Invalidate();
        NotifyChanged();
    });
    autoSizeItem_ = AddMenuItem(QStringLiteral("AutoSize"), [this] {
        SetAutoSize(!autoSize_);
        Invalidate();
    });
    flipItem_ = AddMenuItem(QStringLiteral("Flip"), [this] { ToggleFlip(); });
    reverseItem_ = AddMenuItem(QStringLiteral("Reverse"), [this] { ToggleReverse(); });
    for (QAction* item : {stretchItem_, autoSizeItem_, flipItem_, reverseItem_})
        item->setCheckable(true);
}

void TGImage::ToggleFlip()
{
    flip_ = !flip_;
    Invalidate();
    NotifyChanged();
}

void TGImage::ToggleReverse()
{
    reverse_ = !reverse_;
    Invalidate();
    NotifyChanged();
}

void TGImage::UpdateMenuChecks()
{
    TGGraphicControl::UpdateMenuChecks();
    if (!borderItem_)
        return;
    borderItem_->setChecked(borderStyle_ == bsSingle);
    stretchItem_->setChecked(stretch_);
    autoSizeItem_->setChecked(autoSize_);
    flipItem_->setChecked(flip_);
    reverseItem_->setChecked(reverse_);
    // Only a bitmap can be mirrored.
    flipItem_->setEnabled(picture_->IsBitmap());
    reverseItem_->setEnabled(picture_->IsBitmap());
}

void TGImage::LoadImageFromDisk()
{
    TGImageBrowser browser(Prompts::DialogParent());
    browser.SetStretchChecked(stretch_);
    browser.SetAutoSizeChecked(autoSize_);
    if (browser.exec() != QDialog::Accepted || browser.FileName().isEmpty())
        return;
    picture_->Assign(*browser.PreviewPicture());
    stretch_ = browser.StretchChecked();
    autoSize_ = browser.AutoSizeChecked();
    PictureChanged();
    NotifyChanged();
}

QImage TGImage::PictureImage(int width, int height) const
{
    if (width <= 0 || height <= 0)
        return {};
    QImage result(width, height, QImage::Format_RGB32);
    result.fill(Qt::white);
    if (picture_->IsEmpty())
        return result;
    QPainter painter(&result);
    // A metafile's raster is finer than the screen: smooth it down rather than drop pixels.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, picture_->Kind() == TPicture::Graphic::Metafile);
    const QRect whole(0, 0, width, height);
    if (picture_->IsBitmap() && (flip_ || reverse_))
        painter.drawImage(whole, picture_->Image().mirrored(reverse_, flip_));
    else
        painter.drawImage(whole, picture_->Image());
    return result;
}

void TGImage::Paint()
{
    DrawOnScreen(*this, [this](TObjectSurface& surface) { Draw(surface); });
    TGGraphicControl::Paint();
}

void TGImage::PrintObject(Report& report, double x, double y, const merge::TLabelContext&)
{
    DrawOnPaper(*this, report, x, y, [this](TObjectSurface& surface) { Draw(surface); });
}

// The screen shows the picture scaled onto white at the object's size. Paper prints an unmirrored
// bitmap at its own resolution, stretched by the report, and a metafile as its vector drawing.
// Without a picture the screen shows a black frame around white; a border is a black frame one
// device pixel wide over the picture.
void TGImage::Draw(TObjectSurface& surface) const
{
    if (Width() <= 0 || Height() <= 0)
        return;
    const QRect whole(0, 0, Width(), Height());
    const bool paper = surface.OnPaper();
    if (!paper)
        surface.Picture(whole, PictureImage(Width(), Height()));
    else if (picture_->IsBitmap())
        surface.Picture(whole, flip_ || reverse_ ? PictureImage(Width(), Height()) : picture_->Image());
    else if (picture_->Kind() == TPicture::Graphic::Metafile)
        surface.VectorPicture(whole, picture_->MetafileDrawing());
    if (picture_->IsEmpty() && !paper) {
        surface.SetStroke({});
        surface.SetFill(clWhite, BrushStyle::bsSolid);
        surface.Draw(TFigure::Rectangle(whole));
    }
    if (borderStyle_ == bsSingle) {
        surface.SetStroke({});
        surface.SetFill(clWhite, BrushStyle::bsClear);
        surface.Draw(TFigure::Rectangle(whole));
    }
}
