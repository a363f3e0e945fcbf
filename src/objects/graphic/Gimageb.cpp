/*
 * Runs the clip-art image browser. When the file browser reports a chosen file, FileChosen reads
 * it by extension into the browser's own preview picture, and ShowPreview then sizes a
 * TPicturePreview inside the scroll box; that widget paints the picture straight from its pixels.
 * The Stretch and AutoSize check boxes exclude each other, and every toggle reruns ShowPreview,
 * whether it comes from the user or from the setters. PreviewPicture hands the loaded picture to
 * the caller.
 */
#include "objects/graphic/Gimageb.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QPainter>
#include <QScrollArea>

#include "objects/graphic/Imager.h"
#include "objects/graphic/Picture.h"
#include "platform/Prompts.h"
#include "platform/WhatsThis.h"

using namespace platform;

namespace {

// The preview sits 2 pixels in from the top left of its scroll area, and auto-sizing keeps this
// corner.
const QRect PreviewRect(2, 2, 218, 203);

} // namespace

// Draws the browser's picture straight from its pixels, so that choosing a large photo adds no
// copy of them: at the picture's own size, or stretched over the whole widget.
class TPicturePreview : public QWidget {
public:
    // Keeps only a pointer to the browser's preview picture and paints from it each time, so
    // reloading the picture needs no new widget.
    TPicturePreview(const TPicture* picture, QWidget* parent)
        : QWidget(parent)
        , picture_(picture)
    {
    }

    void SetStretched(bool stretched)
    {
        stretched_ = stretched;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        if (picture_->IsEmpty())
            return;
        QPainter painter(this);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        // Stretched, the picture covers the whole widget. Otherwise it is drawn at its pixel size
        // from the top left, and any part beyond the widget is clipped.
        const QRect target = stretched_ ? rect() : QRect(0, 0, picture_->Width(), picture_->Height());
        painter.drawImage(target, picture_->Image());
    }

private:
    const TPicture* picture_;
    bool stretched_ = false;
};

QStringList TGImageBrowser::FileMask()
{
    return QStringLiteral("*.BMP;*.DIB;*.JPG;*.JIF;*.PCX;*.RLE;*.TGA;*.WMF;*.EMF;*.ICO").split(QLatin1Char(';'));
}

TGImageBrowser::TGImageBrowser(QWidget* parent)
    : TPictureFileBrowser({QStringLiteral("Load Image File "), QSize(592, 300), HelpTopic, FileMask(), 159,
                           QRect(348, 9, 232, 214), false},
                          parent)
    , preview_(new TPicture(this))
    , loader_(new TSmartImage(this))
{
    // The scroll box scrolls this area, not the preview itself. The area is 4 pixels larger than
    // PreviewRect, so the 2-pixel offset leaves the same margin on the right and bottom, giving
    // 222 x 207 here.
    auto* previewArea = new QWidget;
    image_ = new TPicturePreview(preview_, previewArea);
    image_->setObjectName(QStringLiteral("Image1"));
    image_->setGeometry(PreviewRect);
    previewArea->resize(PreviewRect.size() + QSize(4, 4));
    ScrollBox()->setWidget(previewArea);
    // The check boxes are built before the folder is set, since FileChosen and ShowPreview read
    // them.
    BuildOptions();
    SetDirectory(QDir::currentPath());
}

void TGImageBrowser::BuildOptions()
{
    auto* options = new QGroupBox(QStringLiteral(" Options "), BottomPanel());
    options->setGeometry(48, 3, 200, 42);
    stretch_ = new QCheckBox(QStringLiteral("Stretch"), options);
    stretch_->setObjectName(QStringLiteral("StretchBox"));
    stretch_->setGeometry(12, 17, 80, 18);
    stretch_->setToolTip(QStringLiteral("Stretch image to max display size"));
    Describe(
        stretch_,
        "Check here to indicate that the image should automatically stretch or shrink to fit the size of the frame");
    autoSize_ = new QCheckBox(QStringLiteral("AutoSize"), options);
    autoSize_->setObjectName(QStringLiteral("AutoSizeBox"));
    autoSize_->setGeometry(104, 17, 86, 18);
    autoSize_->setToolTip(QStringLiteral("AutoSize TImage"));
    Describe(autoSize_,
             "Check here to indicate that the image should automatically stretch or shrink to its actual size");
    // toggled also fires on setChecked. So when one handler clears the other box, the other
    // handler runs as well, and the setters above behave like a click.
    connect(stretch_, &QCheckBox::toggled, this, [this] { StretchClick(); });
    connect(autoSize_, &QCheckBox::toggled, this, [this] { AutoSizeClick(); });
}

QWidget* TGImageBrowser::Image() const { return image_; }

bool TGImageBrowser::StretchChecked() const { return stretch_->isChecked(); }
void TGImageBrowser::SetStretchChecked(bool checked) { stretch_->setChecked(checked); }
bool TGImageBrowser::AutoSizeChecked() const { return autoSize_->isChecked(); }
void TGImageBrowser::SetAutoSizeChecked(bool checked) { autoSize_->setChecked(checked); }

void TGImageBrowser::StretchClick()
{
    if (stretch_->isChecked())
        autoSize_->setChecked(false);
    ShowPreview();
}

void TGImageBrowser::AutoSizeClick()
{
    if (autoSize_->isChecked())
        stretch_->setChecked(false);
    ShowPreview();
}

// Bitmaps and metafiles (Windows and enhanced) through the picture's loader, an icon drawn onto a bitmap of its size
// (so that it prints), everything else through the loader component. A file that cannot be read
// is reported, whatever its kind, and leaves the preview empty.
void TGImageBrowser::FileChosen(const QString& name)
{
    // The suffix is upper-cased, so bmp and BMP take the same branch.
    const QString extension = QFileInfo(name).suffix().toUpper();
    try {
        if (extension == QLatin1String("BMP") || extension == QLatin1String("WMF")
            || extension == QLatin1String("EMF")) {
            preview_->LoadFromFile(name);
        } else if (extension == QLatin1String("ICO")) {
            TPicture icon;
            icon.LoadFromFile(name);
            preview_->SetBitmap(icon.Image());
        } else {
            loader_->LoadPictureFile(name);
            // An empty result from the loader counts as a read failure and takes the same error
            // path.
            if (loader_->Picture()->IsEmpty())
                throw EInvalidGraphic(QStringLiteral("No picture"));
            preview_->Assign(*loader_->Picture());
        }
    } catch (const EInvalidGraphic&) {
        // Only EInvalidGraphic is caught here. When auto-sized, the cleared picture makes
        // ShowPreview keep the preview's last geometry.
        preview_->Clear();
        Prompts::Current().Error(QStringLiteral("Error loading file!"));
    }
    ShowPreview();
}

// Auto-sized, the preview takes the picture's size; otherwise it fills the scroll box, its
// picture stretched to it when Stretch is checked.
void TGImageBrowser::ShowPreview()
{
    QScrollArea* scrollBox = ScrollBox();
    QWidget* area = scrollBox->widget();
    if (autoSize_->isChecked()) {
        image_->SetStretched(false);
        // QRect's bottom right is inclusive, so adding 3 leaves a 2-pixel margin. For example, a
        // 300 x 200 picture spans 2..301 by 2..201, and the area becomes 304 x 204.
        if (!preview_->IsEmpty())
            image_->setGeometry(QRect(PreviewRect.topLeft(), QSize(preview_->Width(), preview_->Height())));
        area->resize(image_->geometry().bottomRight().x() + 3, image_->geometry().bottomRight().y() + 3);
    } else {
        image_->SetStretched(stretch_->isChecked());
        // Matching the viewport leaves nothing to scroll. The preview then fills the area from its
        // origin and drops the 2-pixel offset.
        area->resize(scrollBox->viewport()->size());
        image_->setGeometry(area->rect());
    }
}
