#pragma once

// The image file browser of the clip-art object: a drive box, a folder list and a file list of
// picture files, a preview of the chosen file and the Stretch and AutoSize options.

#include <QDialog>
#include <QString>

class QCheckBox;
class QComboBox;
class QListWidget;
class QPushButton;
class QScrollArea;
class TPicture;
class TSmartImage;

class TGImageBrowser : public QDialog {
    Q_OBJECT

public:
    static constexpr int HelpTopic = 40003;
    // The file list shows these, in any case.
    static QStringList FileMask();

    explicit TGImageBrowser(QWidget* parent = nullptr);

    // The folder whose files the file list shows.
    QString Directory() const { return directory_; }
    void SetDirectory(const QString& folder);
    // The selected file with its folder, or empty.
    QString FileName() const;
    // Selects a file of the list by name, which loads its preview.
    void SelectFile(const QString& name);
    TPicture* PreviewPicture() const { return preview_; }

    bool StretchChecked() const;
    void SetStretchChecked(bool checked);
    bool AutoSizeChecked() const;
    void SetAutoSizeChecked(bool checked);

    QComboBox* DriveComboBox() const { return drives_; }
    QListWidget* DirectoryListBox() const { return directories_; }
    QListWidget* FileListBox() const { return files_; }
    // The preview of the picture.
    QWidget* Image() const;
    QScrollArea* ScrollBox() const { return scrollBox_; }
    QPushButton* OkButton() const { return ok_; }

private:
    void FillDirectories();
    void FillFiles();
    void FileListBoxChange();
    void StretchClick();
    void AutoSizeClick();
    void ShowPreview();

    QString directory_;
    QComboBox* drives_;
    QListWidget* directories_;
    QListWidget* files_;
    QScrollArea* scrollBox_;
    class TPicturePreview* image_;
    QCheckBox* stretch_;
    QCheckBox* autoSize_;
    QPushButton* ok_;
    TPicture* preview_;
    TSmartImage* loader_;
};
