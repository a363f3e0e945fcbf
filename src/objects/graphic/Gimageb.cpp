#include "objects/graphic/Gimageb.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QGroupBox>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QStorageInfo>
#include <QToolButton>

#include "objects/graphic/Imager.h"
#include "objects/graphic/Picture.h"
#include "platform/Arith.h"
#include "platform/Cursors.h"
#include "platform/FolderLists.h"
#include "platform/Prompts.h"
#include "platform/WhatsThis.h"

using namespace platform;

namespace {

const QRect PreviewRect(2, 2, 218, 203);

} // namespace

// Draws the browser's picture straight from its pixels, so that choosing a large photo adds no
// copy of them: at the picture's own size, or stretched over the whole widget.
class TPicturePreview : public QWidget {
public:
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
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , preview_(new TPicture(this))
    , loader_(new TSmartImage(this))
{
    setWindowTitle(QStringLiteral("Load Image File "));
    QFont dialogFont(QStringLiteral("Arial"));
    dialogFont.setPointSize(8);
    setFont(dialogFont);
    setFixedSize(592, 300);

    drives_ = new QComboBox(this);
    drives_->setObjectName(QStringLiteral("DriveComboBox1"));
    drives_->setGeometry(5, 7, 145, 20);
    Describe(drives_, "Click here to select a drive");
    QStringList roots;
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes())
        if (volume.isValid() && volume.isReady() && !roots.contains(volume.rootPath()))
            roots.append(volume.rootPath());
    roots.sort();
    drives_->addItems(roots);

    directories_ = new QListWidget(this);
    directories_->setObjectName(QStringLiteral("DirectoryListBox1"));
    directories_->setGeometry(5, 30, 145, 192);
    Describe(directories_, "Click here to select a directory");

    files_ = new QListWidget(this);
    files_->setObjectName(QStringLiteral("FileListBox1"));
    files_->setGeometry(159, 7, 179, 215);
    Describe(files_, "Click here to select a file");

    scrollBox_ = new QScrollArea(this);
    scrollBox_->setObjectName(QStringLiteral("ScrollBox1"));
    scrollBox_->setGeometry(348, 9, 232, 214);
    scrollBox_->setStyleSheet(QStringLiteral("QScrollArea { border: 1px solid white; }"));
    auto* previewArea = new QWidget;
    image_ = new TPicturePreview(preview_, previewArea);
    image_->setObjectName(QStringLiteral("Image1"));
    image_->setGeometry(PreviewRect);
    previewArea->resize(PreviewRect.size() + QSize(4, 4));
    scrollBox_->setWidget(previewArea);

    auto* bottom = new QFrame(this);
    bottom->setGeometry(0, 251, 592, 49);
    bottom->setFrameShape(QFrame::Panel);
    bottom->setFrameShadow(QFrame::Raised);
    const DialogButtons buttons = MakeDialogButtons(this, HelpTopic, "Click to accept and return to the previous screen",
                                                    "Click to cancel and return to the previous screen");
    for (QWidget* button : {static_cast<QWidget*>(buttons.Ok), static_cast<QWidget*>(buttons.Cancel),
                            static_cast<QWidget*>(buttons.Help), static_cast<QWidget*>(buttons.MouseHelp)})
        button->setParent(bottom);
    buttons.MouseHelp->setGeometry(10, 12, 25, 25);
    auto* options = new QGroupBox(QStringLiteral(" Options "), bottom);
    options->setGeometry(48, 3, 200, 42);
    stretch_ = new QCheckBox(QStringLiteral("Stretch"), options);
    stretch_->setObjectName(QStringLiteral("StretchBox"));
    stretch_->setGeometry(12, 17, 80, 18);
    stretch_->setToolTip(QStringLiteral("Stretch image to max display size"));
    Describe(stretch_,
             "Check here to indicate that the image should automatically stretch or shrink to fit the size of the frame");
    autoSize_ = new QCheckBox(QStringLiteral("AutoSize"), options);
    autoSize_->setObjectName(QStringLiteral("AutoSizeBox"));
    autoSize_->setGeometry(104, 17, 86, 18);
    autoSize_->setToolTip(QStringLiteral("AutoSize TImage"));
    Describe(autoSize_, "Check here to indicate that the image should automatically stretch or shrink to its actual size");
    ok_ = buttons.Ok;
    ok_->setGeometry(334, 12, 75, 25);
    buttons.Cancel->setGeometry(418, 12, 75, 25);
    buttons.Help->setGeometry(502, 12, 75, 25);
    connect(ok_, &QPushButton::clicked, this, &QDialog::accept);

    connect(drives_, &QComboBox::textActivated, this, [this](const QString& root) { SetDirectory(root); });
    connect(directories_, &QListWidget::itemActivated, this,
            [this](QListWidgetItem* item) { SetDirectory(FolderOfItem(item)); });
    connect(files_, &QListWidget::itemSelectionChanged, this, [this] { FileListBoxChange(); });
    connect(stretch_, &QCheckBox::toggled, this, [this] { StretchClick(); });
    connect(autoSize_, &QCheckBox::toggled, this, [this] { AutoSizeClick(); });

    if (parent) {
        const QRect main = parent->window()->geometry();
        move(main.left() + Div(main.width() - width(), 2), main.top() + Div(main.height() - height(), 2));
    }
    Cursors::SetScreenCursor(crDefault);
    SetDirectory(QDir::currentPath());
    files_->setFocus();
}

void TGImageBrowser::SetDirectory(const QString& folder)
{
    const QFileInfo info(folder);
    if (!info.isDir())
        return;
    directory_ = info.absoluteFilePath();
    const int drive = drives_->findText(QStorageInfo(directory_).rootPath());
    if (drive >= 0)
        drives_->setCurrentIndex(drive);
    FillDirectories();
    FillFiles();
}

void TGImageBrowser::FillDirectories()
{
    FillFolderList(directories_, directory_);
}

void TGImageBrowser::FillFiles()
{
    FillFileList(files_, directory_, FileMask());
}

QString TGImageBrowser::FileName() const
{
    const QList<QListWidgetItem*> selected = files_->selectedItems();
    if (selected.isEmpty())
        return {};
    return QDir(directory_).filePath(selected.first()->text());
}

void TGImageBrowser::SelectFile(const QString& name)
{
    const QList<QListWidgetItem*> found = files_->findItems(name, Qt::MatchFixedString);
    if (!found.isEmpty())
        files_->setCurrentItem(found.first());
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
void TGImageBrowser::FileListBoxChange()
{
    const QString name = FileName();
    if (name.isEmpty())
        return;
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
            if (loader_->Picture()->IsEmpty())
                throw EInvalidGraphic(QStringLiteral("No picture"));
            preview_->Assign(*loader_->Picture());
        }
    } catch (const EInvalidGraphic&) {
        preview_->Clear();
        Prompts::Current().Error(QStringLiteral("Error loading file!"));
    }
    ShowPreview();
}

// Auto-sized, the preview takes the picture's size; otherwise it fills the scroll box, its
// picture stretched to it when Stretch is checked.
void TGImageBrowser::ShowPreview()
{
    QWidget* area = scrollBox_->widget();
    if (autoSize_->isChecked()) {
        image_->SetStretched(false);
        if (!preview_->IsEmpty())
            image_->setGeometry(QRect(PreviewRect.topLeft(), QSize(preview_->Width(), preview_->Height())));
        area->resize(image_->geometry().bottomRight().x() + 3, image_->geometry().bottomRight().y() + 3);
    } else {
        image_->SetStretched(stretch_->isChecked());
        area->resize(scrollBox_->viewport()->size());
        image_->setGeometry(area->rect());
    }
}
