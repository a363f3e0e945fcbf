#pragma once

// The properties dialog of the circle text: text, arc, starting angle, turned and mirrored
// letters, font, font colour and size, with a preview circle text in a white scroll box that
// can be zoomed between 50 % and 100 %. Every change goes to the preview at once; what the box
// shows is refreshed by a 200 ms timer, so that typing or dragging a track bar repaints the
// preview at most five times a second. Every activation sets the controls from the preview.

#include <QImage>
#include <functional>

#include "objects/text/TextPropertiesDialog.h"

class QCheckBox;
class QLabel;
class QPushButton;
class QScrollArea;
class QSlider;
class TGPCircleText;

namespace platform {
class ColorButton;
}

class TCircleTextPreviewBox;

class TCircleTextProperties : public TTextPropertiesDialog {
    Q_OBJECT

public:
    static constexpr int HelpTopic = 40017;

    explicit TCircleTextProperties(QWidget* parent = nullptr);

    // The preview, owned by the dialog; it starts at (0, 0), 100 x 100.
    TGPCircleText* Preview() const { return preview_; }
    QScrollArea* PreviewScrollBox() const { return scrollBox_; }
    // What the scroll box shows since the last refresh.
    QImage ShownPreview() const;

    QSlider* DegreesBar() const { return degreesBar_; }
    QLabel* DegreesLabel() const { return degreesLabel_; }
    QSlider* StartingAngleBar() const { return startingAngleBar_; }
    QLabel* StartingAngleLabel() const { return startingAngleLabel_; }
    QCheckBox* AngledCheck() const { return angledCheck_; }
    QCheckBox* MirroredCheck() const { return mirroredCheck_; }
    platform::ColorButton* FontColorButton() const { return fontColorButton_; }
    QPushButton* ZoomInButton() const { return zoomInButton_; }
    QPushButton* ZoomOutButton() const { return zoomOutButton_; }
    QLabel* ZoomLabel() const { return zoomLabel_; }

    void FormActivate() override;

protected:
    // Repaints the box.
    void UpdatePreview() override;
    void ChooseFont() override;
    void StepFontSize(int points) override;

private:
    void BuildPreview();
    void BuildTextControls();
    void BuildFontControls();
    void BuildButtons();
    // Runs a change of the preview and flags it for the next refresh.
    void ChangePreview(const std::function<void()>& change);
    void Zoom(bool in);
    void ShowZoom();

    TCircleTextPreviewBox* previewBox_ = nullptr;
    QScrollArea* scrollBox_ = nullptr;
    TGPCircleText* preview_ = nullptr;

    QSlider* degreesBar_ = nullptr;
    QLabel* degreesLabel_ = nullptr;
    QSlider* startingAngleBar_ = nullptr;
    QLabel* startingAngleLabel_ = nullptr;
    QCheckBox* angledCheck_ = nullptr;
    QCheckBox* mirroredCheck_ = nullptr;
    platform::ColorButton* fontColorButton_ = nullptr;
    QPushButton* zoomInButton_ = nullptr;
    QPushButton* zoomOutButton_ = nullptr;
    QLabel* zoomLabel_ = nullptr;
};
