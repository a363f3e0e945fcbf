#pragma once

// The dialog the picture choosers share: a drive box, a folder list and a file list of picture
// files beside a scroll box that shows the chosen file, and along the bottom a raised panel with
// the "?", Ok, Cancel and Help buttons. A chooser says what sets it apart (TPictureBrowserSetup),
// fills the scroll box with its own preview and answers a chosen file (FileChosen).

#include <QDialog>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>

class QComboBox;
class QFrame;
class QListWidget;
class QPushButton;
class QScrollArea;

// What sets one picture chooser apart from another.
struct TPictureBrowserSetup {
    QString Title;
    QSize Size;
    int HelpTopic;
    // The files the file list shows, in any case.
    QStringList FileMask;
    // The file list's left edge; the drive box and the folder list stand left of it.
    int FileListLeft;
    // The scroll box that shows the chosen file.
    QRect PreviewBox;
    // A sample drawn on white shows white around it too.
    bool WhitePreviewBox;
};

class TPictureFileBrowser : public QDialog {
    Q_OBJECT

public:
    // The folder whose files the file list shows.
    QString Directory() const { return directory_; }
    void SetDirectory(const QString& folder);
    // Selects a file of the list by name, which shows it.
    void SelectFile(const QString& name);
    // Opens the folder of `path` and selects its file there.
    void SelectPath(const QString& path);
    // The selected file with its folder, or empty.
    QString FileName() const;

    QComboBox* DriveComboBox() const { return drives_; }
    QListWidget* DirectoryListBox() const { return directories_; }
    QListWidget* FileListBox() const { return files_; }
    QScrollArea* ScrollBox() const { return scrollBox_; }
    // The raised panel along the bottom that holds the buttons.
    QFrame* BottomPanel() const { return bottom_; }
    QPushButton* OkButton() const { return ok_; }

protected:
    // Centred over the window of `parent`, when there is one.
    TPictureFileBrowser(const TPictureBrowserSetup& setup, QWidget* parent);

    // Runs whenever the file list's selection names a file (with its folder).
    virtual void FileChosen(const QString& path) = 0;

private:
    void BuildLists();
    void BuildBottomPanel();
    void FileListChange();

    TPictureBrowserSetup setup_;
    QString directory_;
    QComboBox* drives_ = nullptr;
    QListWidget* directories_ = nullptr;
    QListWidget* files_ = nullptr;
    QScrollArea* scrollBox_ = nullptr;
    QFrame* bottom_ = nullptr;
    QPushButton* ok_ = nullptr;
};
