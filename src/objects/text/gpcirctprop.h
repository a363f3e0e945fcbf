#pragma once

// The properties dialog of the circle text: text, arc, starting angle, turned and mirrored
// letters, font, font colour and size, with a preview circle text in a white scroll box that
// can be zoomed between 50 % and 100 %. Every change goes to the preview at once; what the box
// shows is refreshed by a 200 ms timer, so that typing or dragging a track bar repaints the
// preview at most five times a second. Every activation sets the controls from the preview.

#include <QDialog>
#include <QImage>
#include <QTimer>
#include <functional>

class QCheckBox;
class QEvent;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QSlider;
class QToolButton;
class TGPCircleText;

namespace platform {
class ColorButton;
}

class CircleTextPreviewBox;

class TCircleTextProperties : public QDialog {
    Q_OBJECT

public:
    static constexpr int HelpTopic = 40017;
    static constexpr int PreviewInterval = 200; // milliseconds

    explicit TCircleTextProperties(QWidget* parent = nullptr);

    // The preview, owned by the dialog; it starts at (0, 0), 100 x 100.
    TGPCircleText* Preview() const { return preview_; }
    QScrollArea* PreviewScrollBox() const { return scrollBox_; }
    // What the scroll box shows since the last refresh.
    QImage ShownPreview() const;
    QTimer* PreviewTimer() { return &previewTimer_; }

    QLineEdit* TextEdit() const { return textEdit_; }
    QSlider* DegreesBar() const { return degreesBar_; }
    QLabel* DegreesLabel() const { return degreesLabel_; }
    QSlider* StartingAngleBar() const { return startingAngleBar_; }
    QLabel* StartingAngleLabel() const { return startingAngleLabel_; }
    QCheckBox* AngledCheck() const { return angledCheck_; }
    QCheckBox* MirroredCheck() const { return mirroredCheck_; }
    platform::ColorButton* FontColorButton() const { return fontColorButton_; }
    QPushButton* SelectFontButton() const { return selectFontButton_; }
    QToolButton* SizeUpButton() const { return sizeUpButton_; }
    QToolButton* SizeDownButton() const { return sizeDownButton_; }
    QPushButton* ZoomInButton() const { return zoomInButton_; }
    QPushButton* ZoomOutButton() const { return zoomOutButton_; }
    QLabel* ZoomLabel() const { return zoomLabel_; }
    QPushButton* OkButton() const { return okButton_; }
    QPushButton* CancelButton() const { return cancelButton_; }
    QPushButton* HelpButton() const { return helpButton_; }
    QToolButton* MouseHelpButton() const { return mouseHelpButton_; }

    // Sets the controls from the preview; runs on each activation.
    void FormActivate();
    // Refuses an empty text; otherwise closes with OK.
    void OkButtonClick();
    // The timer's tick: repaints the box when the preview changed since the last tick.
    void RefreshPreview();

protected:
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void BuildPreview();
    void BuildTextControls();
    void BuildFontControls();
    void BuildButtons();
    // Runs a change of the preview and flags it for the next refresh.
    void ChangePreview(const std::function<void()>& change);
    void StepFontSize(int points);
    void ChooseFont();
    void Zoom(bool in);
    void ShowZoom();

    CircleTextPreviewBox* previewBox_ = nullptr;
    QScrollArea* scrollBox_ = nullptr;
    TGPCircleText* preview_ = nullptr;
    QTimer previewTimer_;
    bool previewChanged_ = true;

    QLineEdit* textEdit_ = nullptr;
    QSlider* degreesBar_ = nullptr;
    QLabel* degreesLabel_ = nullptr;
    QSlider* startingAngleBar_ = nullptr;
    QLabel* startingAngleLabel_ = nullptr;
    QCheckBox* angledCheck_ = nullptr;
    QCheckBox* mirroredCheck_ = nullptr;
    platform::ColorButton* fontColorButton_ = nullptr;
    QPushButton* selectFontButton_ = nullptr;
    QToolButton* sizeUpButton_ = nullptr;
    QToolButton* sizeDownButton_ = nullptr;
    QPushButton* zoomInButton_ = nullptr;
    QPushButton* zoomOutButton_ = nullptr;
    QLabel* zoomLabel_ = nullptr;
    QPushButton* okButton_ = nullptr;
    QPushButton* cancelButton_ = nullptr;
    QPushButton* helpButton_ = nullptr;
    QToolButton* mouseHelpButton_ = nullptr;
};
