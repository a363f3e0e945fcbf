#pragma once

// The texture browser of the super shape dialog: a drive box, a folder list and a file list of
// texture pictures, and a super shape that shows the chosen file as its texture.

#include <QDialog>
#include <QString>
#include <QStringList>

#include "platform/GraphicControl.h"

class QComboBox;
class QListWidget;
class QPushButton;
class QScrollArea;
class QShowEvent;
class TSuperShape;
namespace platform {
class Canvas;
}

// The white area, inside a scroll box, on which the super shape dialogs show their sample shape.
class TShapeSampleArea : public platform::ControlContainer {
public:
    using ControlContainer::ControlContainer;

protected:
    void PaintBackground(platform::Canvas& canvas) override;
};

// Makes the scrolled area of a sample shape as large as the sample with an equal margin on every
// side, and at least as large as the visible part, so that a large sample scrolls.
void FitSampleArea(QScrollArea* scrollBox, const platform::GraphicControl& sample);

class TGBrushImageBrowser : public QDialog {
    Q_OBJECT

public:
    static constexpr int HelpTopic = 40012;
    // The file list shows these, in any case.
    static QStringList FileMask();

    explicit TGBrushImageBrowser(QWidget* parent = nullptr);

    // The folder whose files the file list shows.
    QString Directory() const { return directory_; }
    void SetDirectory(const QString& folder);
    // Opens the folder of `path` and selects its file there, which loads the texture.
    void SelectPath(const QString& path);
    // The selected file with its folder, or empty.
    QString FileName() const;

    // The sample that previews the texture in the final shape.
    TSuperShape* ExampleSuperShape() const { return example_; }
    QListWidget* FileListBox() const { return files_; }
    QPushButton* OkButton() const { return ok_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FillDirectories();
    void FillFiles();
    void FileListBoxChange();

    QString directory_;
    QComboBox* drives_;
    QListWidget* directories_;
    QListWidget* files_;
    QScrollArea* scrollBox_;
    TSuperShape* example_;
    QPushButton* ok_;
};
