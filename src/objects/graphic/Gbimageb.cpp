#include "objects/graphic/Gbimageb.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QListWidget>
#include <QPushButton>
#include <QScrollArea>
#include <QShowEvent>
#include <QStorageInfo>
#include <QToolButton>
#include <algorithm>

#include "objects/graphic/Gsshape.h"
#include "objects/graphic/StoredBitmap.h"
#include "objects/graphic/Textures.h"
#include "platform/Arith.h"
#include "platform/Canvas.h"
#include "platform/Cursors.h"
#include "platform/FolderLists.h"
#include "platform/Prompts.h"
#include "platform/WhatsThis.h"

using namespace platform;

void TShapeSampleArea::PaintBackground(Canvas& canvas)
{
    canvas.SetBrush({clWhite, BrushStyle::bsSolid});
    canvas.FillRect(rect());
}

void FitSampleArea(QScrollArea* scrollBox, const GraphicControl& sample)
{
    const QSize visible = scrollBox->viewport()->size();
    scrollBox->widget()->resize(std::max(sample.Left() + sample.Width() + sample.Left(), visible.width()),
                                std::max(sample.Top() + sample.Height() + sample.Top(), visible.height()));
}

QStringList TGBrushImageBrowser::FileMask()
{
    return QStringLiteral("*.BMP;*.DIB;*.JPG;*.JIF;*.PCX;*.RLE;*.TGA;*.ICO").split(QLatin1Char(';'));
}

TGBrushImageBrowser::TGBrushImageBrowser(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setWindowTitle(QStringLiteral("Load Texture Image"));
    QFont dialogFont(QStringLiteral("Arial"));
    dialogFont.setPointSize(8);
    setFont(dialogFont);
    setFixedSize(596, 286);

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
    files_->setGeometry(160, 7, 179, 215);
    Describe(files_, "Click here to select a file");

    scrollBox_ = new QScrollArea(this);
    scrollBox_->setObjectName(QStringLiteral("ScrollBox1"));
    scrollBox_->setGeometry(347, 8, 239, 215);
    scrollBox_->setStyleSheet(QStringLiteral("QScrollArea { background: white; border: 1px solid white; }"));
    auto* exampleArea = new TShapeSampleArea;
    scrollBox_->setWidget(exampleArea);
    example_ = new TSuperShape(this);
    example_->setObjectName(QStringLiteral("ExampleSuperShape"));
    example_->SetParent(exampleArea);
    example_->SetBounds(10, 10, 96, 96);

    auto* bottom = new QFrame(this);
    bottom->setGeometry(0, 237, 596, 49);
    bottom->setFrameShape(QFrame::Panel);
    bottom->setFrameShadow(QFrame::Raised);
    const DialogButtons buttons = MakeDialogButtons(this, HelpTopic, "Click to accept and return to the previous screen",
                                                    "Click to cancel and return to the previous screen");
    for (QWidget* button : {static_cast<QWidget*>(buttons.Ok), static_cast<QWidget*>(buttons.Cancel),
                            static_cast<QWidget*>(buttons.Help), static_cast<QWidget*>(buttons.MouseHelp)})
        button->setParent(bottom);
    buttons.MouseHelp->setGeometry(10, 12, 25, 25);
    ok_ = buttons.Ok;
    ok_->setGeometry(338, 12, 75, 25);
    buttons.Cancel->setGeometry(422, 12, 75, 25);
    buttons.Help->setGeometry(506, 12, 75, 25);
    connect(ok_, &QPushButton::clicked, this, &QDialog::accept);

    connect(drives_, &QComboBox::textActivated, this, [this](const QString& root) { SetDirectory(root); });
    connect(directories_, &QListWidget::itemActivated, this,
            [this](QListWidgetItem* item) { SetDirectory(FolderOfItem(item)); });
    connect(files_, &QListWidget::itemSelectionChanged, this, [this] { FileListBoxChange(); });

    if (parent) {
        const QRect main = parent->window()->geometry();
        move(main.left() + Div(main.width() - width(), 2), main.top() + Div(main.height() - height(), 2));
    }
    Cursors::SetScreenCursor(crDefault);
    files_->setFocus();
}

// The example has taken the edited sample's size by now.
void TGBrushImageBrowser::showEvent(QShowEvent* event)
{
    FitSampleArea(scrollBox_, *example_);
    QDialog::showEvent(event);
}

void TGBrushImageBrowser::SetDirectory(const QString& folder)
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

void TGBrushImageBrowser::SelectPath(const QString& path)
{
    const QFileInfo info(path);
    SetDirectory(info.absolutePath());
    const QList<QListWidgetItem*> found = files_->findItems(info.fileName(), Qt::MatchFixedString);
    if (!found.isEmpty())
        files_->setCurrentItem(found.first());
}

void TGBrushImageBrowser::FillDirectories()
{
    FillFolderList(directories_, directory_);
}

void TGBrushImageBrowser::FillFiles()
{
    FillFileList(files_, directory_, FileMask());
}

QString TGBrushImageBrowser::FileName() const
{
    const QList<QListWidgetItem*> selected = files_->selectedItems();
    if (selected.isEmpty())
        return {};
    return QDir(directory_).filePath(selected.first()->text());
}

// A file that cannot be read leaves the example without a texture; only an unreadable bitmap is
// reported, the outside decoder's formats fail silently.
void TGBrushImageBrowser::FileListBoxChange()
{
    const QString name = FileName();
    if (name.isEmpty())
        return;
    TStoredBitmap texture;
    texture.SetImage(LoadTextureFile(name));
    const QString extension = QFileInfo(name).suffix().toUpper();
    if (texture.IsEmpty() && (extension == QLatin1String("BMP") || extension == QLatin1String("WMF")))
        Prompts::Current().Error(QStringLiteral("Error loading file!"));
    example_->SetImage(&texture);
    if (files_->isEnabled() && isVisible())
        files_->setFocus();
}
