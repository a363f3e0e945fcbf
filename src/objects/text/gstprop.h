#pragma once

// The properties dialog of the super text: text, surface (font colour, texture
// or gradient), shadow, outline and font, with a live preview super text in a
// white panel under the controls. Every change goes to the preview at once;
// typing only flags the preview, and a 200 ms timer refits it to its caption,
// so the preview is resized at most five times a second. Every activation sets
// the controls from the preview. "Insert field" puts a placeholder into the
// text (TInsertFieldButton). "Load Texture" picks the texture in a browser
// (TSuperTextBrushImageBrowser), "Select Symbol" a character of a symbol font
// (TSuperTextGetSymbol).

#include "objects/text/TextPropertiesDialog.h"

class QComboBox;
class QListWidget;
class QSpinBox;
class QWidget;
class TGSuperText;
class TInsertFieldButton;
class TStoredBitmap;

namespace platform {
class ColorButton;
}

class TSuperTextProperties : public TTextPropertiesDialog {
    Q_OBJECT

public:
    static constexpr int HelpTopic = 40014;

    explicit TSuperTextProperties(QWidget* parent = nullptr);

    // The preview, owned by the dialog; it starts at (0, 0), 100 x 100.
    TGSuperText* Preview() const { return preview_; }
    // The full path of the texture file last loaded.
    QString LastBitmapFileNameandPath() const { return lastBitmapFileNameandPath_; }
    void SetLastBitmapFileNameandPath(const QString& path) { lastBitmapFileNameandPath_ = path; }

    QListWidget* SurfaceList() const { return surfaceList_; }
    QWidget* GradientPanel() const { return gradientPanel_; }
    QWidget* FontColorPanel() const { return fontColorPanel_; }
    QWidget* TexturePanel() const { return texturePanel_; }
    QPushButton* LoadTextureButton() const { return loadTextureButton_; }
    QComboBox* FillDirectionBox() const { return fillDirectionBox_; }
    platform::ColorButton* FromColorButton() const { return fromColorButton_; }
    platform::ColorButton* ToColorButton() const { return toColorButton_; }
    platform::ColorButton* FontColorButton() const { return fontColorButton_; }
    platform::ColorButton* ShadowColorButton() const { return shadowColorButton_; }
    QComboBox* ShadowOrientationBox() const { return shadowOrientationBox_; }
    QSpinBox* ShadowDepthEdit() const { return shadowDepthEdit_; }
    platform::ColorButton* OutlineColorButton() const { return outlineColorButton_; }
    QComboBox* OutlineStyleBox() const { return outlineStyleBox_; }
    QSpinBox* OutlineWidthEdit() const { return outlineWidthEdit_; }
    QPushButton* SelectSymbolButton() const { return selectSymbolButton_; }
    TInsertFieldButton* InsertFieldButton() const { return insertFieldButton_; }

    // Sets the controls from the preview and keeps its texture as the last
    // used one; runs on each activation.
    void FormActivate() override;

protected:
    // Refits the preview to its text.
    void UpdatePreview() override;
    void ChooseFont() override;
    void StepFontSize(int points) override;

private:
    void BuildPreview();
    void BuildSurfaceControls();
    void BuildShadowAndOutline();
    void BuildFontControls();
    void BuildButtons();
    void ChooseSurface(int index);
    void ShowSurfacePanel();
    void LoadTexture();
    void SelectSymbol();
    void ShowTextFace();

    TGSuperText* preview_ = nullptr;
    TStoredBitmap* lastTexture_ = nullptr;
    QString lastBitmapFileNameandPath_;

    QListWidget* surfaceList_ = nullptr;
    QWidget* gradientPanel_ = nullptr;
    QWidget* fontColorPanel_ = nullptr;
    QWidget* texturePanel_ = nullptr;
    QPushButton* loadTextureButton_ = nullptr;
    QComboBox* fillDirectionBox_ = nullptr;
    platform::ColorButton* fromColorButton_ = nullptr;
    platform::ColorButton* toColorButton_ = nullptr;
    platform::ColorButton* fontColorButton_ = nullptr;
    platform::ColorButton* shadowColorButton_ = nullptr;
    QComboBox* shadowOrientationBox_ = nullptr;
    QSpinBox* shadowDepthEdit_ = nullptr;
    platform::ColorButton* outlineColorButton_ = nullptr;
    QComboBox* outlineStyleBox_ = nullptr;
    QSpinBox* outlineWidthEdit_ = nullptr;
    QPushButton* selectSymbolButton_ = nullptr;
    TInsertFieldButton* insertFieldButton_ = nullptr;
};
