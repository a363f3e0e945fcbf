#pragma once

// The image file browser of the clip-art object: a drive box, a folder list and a file list of
// picture files, a preview of the chosen file and the Stretch and AutoSize options.

#include "objects/graphic/PictureFileBrowser.h"

class QCheckBox;
class TPicture;
class TSmartImage;

class TGImageBrowser : public TPictureFileBrowser {
    Q_OBJECT

public:
    static constexpr int HelpTopic = 40003;
    // The file list shows these, in any case.
    static QStringList FileMask();

    // Opens at the working folder.
    explicit TGImageBrowser(QWidget* parent = nullptr);

    TPicture* PreviewPicture() const { return preview_; }

    bool StretchChecked() const;
    void SetStretchChecked(bool checked);
    bool AutoSizeChecked() const;
    void SetAutoSizeChecked(bool checked);

    // The preview of the picture.
    QWidget* Image() const;

protected:
    void FileChosen(const QString& path) override;

private:
    void BuildOptions();
    void StretchClick();
    void AutoSizeClick();
    void ShowPreview();

    class TPicturePreview* image_;
    QCheckBox* stretch_;
    QCheckBox* autoSize_;
    TPicture* preview_;
    TSmartImage* loader_;
};
