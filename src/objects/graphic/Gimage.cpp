/*
 * Implements the image object of a label design. The object holds its own TPicture. When that
 * picture changes, the object resizes to it if AutoSize is on, and it repaints. Setters and menu
 * actions keep AutoSize and Stretch opposite to each other, and tell the panel about a change only
 * outside reading. With a picture-file pattern, printing and print checks fill the pattern from
 * each record. RecordPicture reads the file and keeps the last two pictures read. Draw is shared
 * by screen and paper: the screen always gets a raster scaled onto white, and paper gets the
 * bitmap itself or the metafile's vector drawing.
 */
#include "objects/graphic/Gimage.h"

#include <QAction>
#include <QDir>
#include <QPainter>

#include "merge/MergeFields.h"
#include "objects/graphic/Gimageb.h"
#include "objects/graphic/Imager.h"
#include "objects/graphic/ObjectSurface.h"
#include "platform/MeasuringCanvas.h"
#include "platform/Prompts.h"
#include "platform/Report.h"
#include "platform/UserError.h"

using namespace platform;

// The default size is 105 by 105 at the current position. Hooking OnChange makes every change of
// the picture resize the object and repaint it through PictureChanged.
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
    // Turning AutoSize on at once resizes the object to a picture that is already loaded.
    autoSize_ = autoSize;
    stretch_ = !autoSize;
    PictureChanged();
    if (!IsReading())
        NotifyChanged();
}

void TGImage::SetStretch(bool stretch)
{
    // This does not resize or notify the panel, so the menu action notifies it itself.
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
    // A null picture leaves the object's picture as it is. Otherwise the picture is copied into
    // the object's own TPicture.
    if (picture)
        picture_->Assign(*picture);
}

void TGImage::SetReverse(bool reverse) { StoreChanged(reverse_, reverse, Repaint(), NotifyUnlessReading()); }

void TGImage::SetFlip(bool flip) { StoreChanged(flip_, flip, Repaint(), NotifyUnlessReading()); }

void TGImage::SetPictureFile(const QString& fileName)
{
    StoreChanged(pictureFile_, fileName, Repaint(), NotifyUnlessReading());
    // Cached pictures were read under the old pattern, so they are dropped.
    recordPictures_.clear();
}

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
    AddMenuItem(QStringLiteral("Picture per Record..."), [this] { AskPictureFile(); });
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
    // The menu items are created together in BuildMenu, so until BuildMenu has run there is
    // nothing to check.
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
    // Cancelling, or accepting without a file, leaves the picture and both flags unchanged.
    if (browser.exec() != QDialog::Accepted || browser.FileName().isEmpty())
        return;
    picture_->Assign(*browser.PreviewPicture());
    stretch_ = browser.StretchChecked();
    autoSize_ = browser.AutoSizeChecked();
    PictureChanged();
    NotifyChanged();
}

QImage TGImage::PictureImage(int width, int height) const { return PictureImage(*picture_, width, height); }

QImage TGImage::PictureImage(const TPicture& picture, int width, int height) const
{
    // A size of zero or less gives a null image. An empty picture gives plain white at the
    // requested size.
    if (width <= 0 || height <= 0)
        return {};
    QImage result(width, height, QImage::Format_RGB32);
    result.fill(Qt::white);
    if (picture.IsEmpty())
        return result;
    QPainter painter(&result);
    // A metafile's raster is finer than the screen: smooth it down rather than drop pixels.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, picture.Kind() == TPicture::Graphic::Metafile);
    const QRect whole(0, 0, width, height);
    if (picture.IsBitmap() && (flip_ || reverse_))
        painter.drawImage(whole, picture.Image().mirrored(reverse_, flip_));
    else
        painter.drawImage(whole, picture.Image());
    return result;
}

// A picture per record shows the object's own picture as its sample, under the file name.
void TGImage::Paint()
{
    // The file-name pattern is drawn over the picture as a yellow tag in the top-left corner. The
    // tag is 2 pixels wider than the text on each side and is cut to the object's size.
    DrawOnScreen(*this, [this](TObjectSurface& surface) { Draw(surface, *picture_); });
    if (Canvas* canvas = ControlCanvas(); canvas && !pictureFile_.isEmpty()) {
        CanvasFont font = ZoomedFont(Font(), ZoomFactor());
        font.Color = clBlack;
        canvas->SetFont(font);
        const QSize size = canvas->TextExtent(pictureFile_);
        canvas->SetPen({clYellow, 1, PenStyle::psClear, PenMode::pmCopy});
        canvas->SetBrush({clYellow, BrushStyle::bsSolid});
        canvas->FillRect(QRect(0, 0, std::min(size.width() + 4, Width()), std::min(size.height(), Height())));
        canvas->SetTextBackgroundOpaque(false);
        canvas->TextRect(QRect(0, 0, Width(), Height()), 2, 0, pictureFile_);
    }
    TGGraphicControl::Paint();
}

void TGImage::PrintObject(Report& report, double x, double y, const merge::TLabelContext& label)
{
    // Without a pattern, or when the record's file fails, the object's own picture is printed.
    const TPicture* picture = picture_;
    if (!pictureFile_.isEmpty()) {
        try {
            picture = &RecordPicture(label);
        } catch (const EInvalidGraphic&) {
            // Refused before the run starts; a file that broke since prints the object's own.
            label.NoteInvalidData();
        }
    }
    DrawOnPaper(*this, report, x, y, [this, picture](TObjectSurface& surface) { Draw(surface, *picture); });
}

QStringList TGImage::MergeTexts() const { return pictureFile_.isEmpty() ? QStringList() : QStringList{pictureFile_}; }

TPrintCheck TGImage::CheckPrint(const merge::TLabelContext& label, int) const
{
    if (pictureFile_.isEmpty())
        return {};
    try {
        RecordPicture(label);
        return {};
    } catch (const EInvalidGraphic& error) {
        // The message names the filled-in path, so the user sees which record's file failed.
        return {QStringLiteral("the picture \"%1\" cannot be read: %2").arg(RecordPicturePath(label), ReasonOf(error)),
                {}};
    }
}

const TPicture& TGImage::RecordPicture(const merge::TLabelContext& label) const
{
    const QString path = RecordPicturePath(label);
    // The lookup is a linear search over at most two entries. If ReadPictureOrFail throws, nothing
    // is stored, so a broken path is read again on each call. A returned reference stays valid
    // only while its entry is still one of the two kept: records using A, B, then C drop A.
    for (const auto& [known, picture] : recordPictures_)
        if (known == path)
            return *picture;
    auto picture = std::make_shared<TPicture>();
    ReadPictureOrFail(*picture, path);
    // Two: the picture a record's copies share, and the one before it, while the next is read.
    if (recordPictures_.size() >= 2)
        recordPictures_.erase(recordPictures_.begin());
    recordPictures_.emplace_back(path, picture);
    return *picture;
}

QString TGImage::RecordPicturePath(const merge::TLabelContext& label) const
{
    const QString name = merge::TMergeFields::Parse(pictureFile_).Fill(label);
    // For example, "{{Photo}}" with Photo = "a.jpg" and a record folder "/data" gives
    // "/data/a.jpg". An absolute name, or a record without a folder, is used as it stands.
    return QDir::isAbsolutePath(name) || label.Record.Folder().isEmpty() ? name
                                                                         : QDir(label.Record.Folder()).filePath(name);
}

void TGImage::AskPictureFile()
{
    const std::optional<QString> name = Prompts::Current().AskText(
        QStringLiteral("Picture per Record"),
        QStringLiteral("The picture file of each record, such as {{Photo}} (a column of the data file); a name "
                       "without a folder is looked for beside the data file. Empty: the object's own picture."),
        pictureFile_);
    // Cancelling keeps the pattern. An answer that is blank after trimming turns per-record
    // pictures off.
    if (name)
        SetPictureFile(name->trimmed());
}

// The screen shows the picture scaled onto white at the object's size. Paper prints an unmirrored
// bitmap at its own resolution, stretched by the report, and a metafile as its vector drawing.
// Without a picture the screen shows a black frame around white; a border is a black frame one
// device pixel wide over the picture.
void TGImage::Draw(TObjectSurface& surface, const TPicture& picture) const
{
    if (Width() <= 0 || Height() <= 0)
        return;
    const QRect whole(0, 0, Width(), Height());
    const bool paper = surface.OnPaper();
    // Only an unmirrored bitmap reaches paper at its own resolution. A mirrored one is rendered at
    // the object's size first.
    if (!paper)
        surface.Picture(whole, PictureImage(picture, Width(), Height()));
    else if (picture.IsBitmap())
        surface.Picture(whole, flip_ || reverse_ ? PictureImage(picture, Width(), Height()) : picture.Image());
    else if (picture.Kind() == TPicture::Graphic::Metafile)
        surface.VectorPicture(whole, picture.MetafileDrawing());
    if (picture.IsEmpty() && !paper) {
        // Drawing a figure with a clear brush leaves the picture visible, so the border is only an
        // outline.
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
