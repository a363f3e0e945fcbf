/*
 * Builds a fixed-size picture-chooser dialog whose drive box, folder list and file list feed one
 * another: choosing a drive or activating a folder calls SetDirectory, which records the absolute
 * folder, syncs the drive box to its volume root and refills both lists. A change of the file
 * list's selection goes through FileListChange to the subclass's FileChosen with the full path.
 * Only the drive box is filled at construction; the other lists wait for SetDirectory or
 * SelectPath.
 */
#include "objects/graphic/PictureFileBrowser.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QListWidget>
#include <QPushButton>
#include <QScrollArea>
#include <QStorageInfo>
#include <QToolButton>

#include "platform/Arith.h"
#include "platform/Cursors.h"
#include "platform/FolderLists.h"
#include "platform/WhatsThis.h"

using namespace platform;

namespace {

constexpr int BottomPanelHeight = 49;
constexpr int ButtonWidth = 75;
// Buttons are 75 wide at an 84 step, leaving 9 pixels between them; starting 258 left of the right
// edge, Ok spans width-258 to width-183, Cancel width-174 to width-99 and Help width-90 to
// width-15.
constexpr int ButtonStep = 84;
// From the dialog's right edge to the left edge of Ok.
constexpr int ButtonRowRightOffset = 258;

// Each valid, ready volume adds its root once, and sorting fixes the drive box order however the
// volumes are reported.
QStringList MountedRoots()
{
    QStringList roots;
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes())
        if (volume.isValid() && volume.isReady() && !roots.contains(volume.rootPath()))
            roots.append(volume.rootPath());
    roots.sort();
    return roots;
}

} // namespace

TPictureFileBrowser::TPictureFileBrowser(const TPictureBrowserSetup& setup, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , setup_(setup)
{
    setWindowTitle(setup_.Title);
    QFont dialogFont(QStringLiteral("Arial"));
    dialogFont.setPointSize(8);
    setFont(dialogFont);
    // Must come before BuildBottomPanel and the centring below, which both read width() and
    // height().
    setFixedSize(setup_.Size);

    BuildLists();
    BuildBottomPanel();

    if (parent) {
        const QRect main = parent->window()->geometry();
        // Example: a window 800 wide and a dialog 500 wide put the dialog's left edge at
        // main.left() + 150.
        move(main.left() + Div(main.width() - width(), 2), main.top() + Div(main.height() - height(), 2));
    }
    Cursors::SetScreenCursor(crDefault);
    files_->setFocus();
}

void TPictureFileBrowser::BuildLists()
{
    drives_ = new QComboBox(this);
    drives_->setObjectName(QStringLiteral("DriveComboBox1"));
    drives_->setGeometry(5, 7, 145, 20);
    Describe(drives_, "Click here to select a drive");
    drives_->addItems(MountedRoots());

    directories_ = new QListWidget(this);
    directories_->setObjectName(QStringLiteral("DirectoryListBox1"));
    directories_->setGeometry(5, 30, 145, 192);
    Describe(directories_, "Click here to select a directory");

    files_ = new QListWidget(this);
    files_->setObjectName(QStringLiteral("FileListBox1"));
    files_->setGeometry(setup_.FileListLeft, 7, 179, 215);
    Describe(files_, "Click here to select a file");

    scrollBox_ = new QScrollArea(this);
    scrollBox_->setObjectName(QStringLiteral("ScrollBox1"));
    scrollBox_->setGeometry(setup_.PreviewBox);
    scrollBox_->setStyleSheet(setup_.WhitePreviewBox
                                  ? QStringLiteral("QScrollArea { background: white; border: 1px solid white; }")
                                  : QStringLiteral("QScrollArea { border: 1px solid white; }"));

    // textActivated fires only on a user's choice, so SetDirectory's own setCurrentIndex does not
    // call back into SetDirectory.
    connect(drives_, &QComboBox::textActivated, this, [this](const QString& root) { SetDirectory(root); });
    connect(directories_, &QListWidget::itemActivated, this,
            [this](QListWidgetItem* item) { SetDirectory(FolderOfItem(item)); });
    connect(files_, &QListWidget::itemSelectionChanged, this, [this] { FileListChange(); });
}

// The buttons keep their place from the dialog's right edge; what lies between the "?" button
// and Ok is the chooser's own.
void TPictureFileBrowser::BuildBottomPanel()
{
    bottom_ = new QFrame(this);
    bottom_->setGeometry(0, height() - BottomPanelHeight, width(), BottomPanelHeight);
    bottom_->setFrameShape(QFrame::Panel);
    bottom_->setFrameShadow(QFrame::Raised);
    const DialogButtons buttons = MakeDialogButtons(this, setup_.HelpTopic,
                                                    "Click to accept and return to the previous screen",
                                                    "Click to cancel and return to the previous screen");
    // Reparented into the panel, so the geometries below are panel coordinates.
    for (QWidget* button : {static_cast<QWidget*>(buttons.Ok), static_cast<QWidget*>(buttons.Cancel),
                            static_cast<QWidget*>(buttons.Help), static_cast<QWidget*>(buttons.MouseHelp)})
        button->setParent(bottom_);
    buttons.MouseHelp->setGeometry(10, 12, 25, 25);
    int x = width() - ButtonRowRightOffset;
    for (QPushButton* button : {buttons.Ok, buttons.Cancel, buttons.Help}) {
        button->setGeometry(x, 12, ButtonWidth, 25);
        x += ButtonStep;
    }
    ok_ = buttons.Ok;
    connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
}

void TPictureFileBrowser::SetDirectory(const QString& folder)
{
    const QFileInfo info(folder);
    // A path that is not an existing folder is ignored, leaving directory_ and the lists as they
    // were.
    if (!info.isDir())
        return;
    directory_ = info.absoluteFilePath();
    const int drive = drives_->findText(QStorageInfo(directory_).rootPath());
    if (drive >= 0)
        drives_->setCurrentIndex(drive);
    FillFolderList(directories_, directory_);
    FillFileList(files_, directory_, setup_.FileMask);
}

void TPictureFileBrowser::SelectFile(const QString& name)
{
    // MatchFixedString matches the whole text ignoring case; making the first match current also
    // selects it, which reaches FileChosen through FileListChange.
    const QList<QListWidgetItem*> found = files_->findItems(name, Qt::MatchFixedString);
    if (!found.isEmpty())
        files_->setCurrentItem(found.first());
}

void TPictureFileBrowser::SelectPath(const QString& path)
{
    const QFileInfo info(path);
    // The folder comes first, since SelectFile searches only the list that SetDirectory has just
    // filled.
    SetDirectory(info.absolutePath());
    SelectFile(info.fileName());
}

QString TPictureFileBrowser::FileName() const
{
    const QList<QListWidgetItem*> selected = files_->selectedItems();
    if (selected.isEmpty())
        return {};
    return QDir(directory_).filePath(selected.first()->text());
}

void TPictureFileBrowser::FileListChange()
{
    const QString name = FileName();
    // An empty name means the selection was cleared, as when the list is refilled, so FileChosen
    // only ever receives a path.
    if (!name.isEmpty())
        FileChosen(name);
}
