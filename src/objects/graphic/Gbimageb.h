#pragma once

// The texture browser of the super shape dialog: a drive box, a folder list and a file list of
// texture pictures, and a super shape that shows the chosen file as its texture.

#include "objects/graphic/PictureFileBrowser.h"

class QShowEvent;
class TSuperShape;

class TGBrushImageBrowser : public TPictureFileBrowser {
    Q_OBJECT

public:
    static constexpr int HelpTopic = 40012;
    // The file list shows these, in any case.
    static QStringList FileMask();

    explicit TGBrushImageBrowser(QWidget* parent = nullptr);

    // The sample that previews the texture in the final shape.
    TSuperShape* ExampleSuperShape() const { return example_; }

protected:
    void showEvent(QShowEvent* event) override;
    void FileChosen(const QString& path) override;

private:
    TSuperShape* example_;
};
