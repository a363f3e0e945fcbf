#pragma once

// The texture browser of the super text dialog: the shared picture chooser with an example super
// text that shows the chosen file as the texture of its letters, in the look and size of the
// dialog's preview.

#include "objects/graphic/PictureFileBrowser.h"

class QShowEvent;
class TGSuperText;

class TSuperTextBrushImageBrowser : public TPictureFileBrowser {
    Q_OBJECT

public:
    static constexpr int HelpTopic = 40012;

    explicit TSuperTextBrushImageBrowser(QWidget* parent = nullptr);

    // The example whose letters show the chosen texture.
    TGSuperText* ExampleSuperText() const { return example_; }

protected:
    void showEvent(QShowEvent* event) override;
    void FileChosen(const QString& path) override;

private:
    TGSuperText* example_;
};
