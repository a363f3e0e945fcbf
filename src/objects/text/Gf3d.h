#pragma once

// The 3D effects dialog of the text labels: direction, colour and depth of the shadow and of the
// highlight and the colour of the text, previewed at once on a sample label. The first
// activation loads the sample and the controls from the label; later activations (coming back
// from the Help window, say) keep the changes not yet confirmed. "Ok" copies the sample's font
// and effects into the label.

#include <QDialog>

class QComboBox;
class QEvent;
class QPushButton;
class TColorDrop;
class TGBaseLabel;
class TGPLabel;

namespace platform {
class ControlContainer;
}

class TGFont3DEffects : public QDialog {
    Q_OBJECT

public:
    static constexpr int HelpTopic = 40008;

    // `label` is the label whose effects are edited; it must outlive the dialog.
    TGFont3DEffects(TGBaseLabel* label, QWidget* parent = nullptr);

    TGPLabel* Sample() const { return sample_; }
    platform::ControlContainer* PreviewPanel() const { return preview_; }
    QComboBox* ShadowDirection() const { return shadowDirection_; }
    TColorDrop* ShadowColor() const { return shadowColor_; }
    QComboBox* ShadowDepth() const { return shadowDepth_; }
    QComboBox* HighlightDirection() const { return highlightDirection_; }
    TColorDrop* HighlightColor() const { return highlightColor_; }
    QComboBox* HighlightDepth() const { return highlightDepth_; }
    TColorDrop* FontColor() const { return fontColor_; }
    QPushButton* OkButton() const { return okButton_; }
    QPushButton* CancelButton() const { return cancelButton_; }
    QPushButton* HelpButton() const { return helpButton_; }

    // Loads the sample and every control from the label on the first activation only.
    void FormActivate();
    // Copies the sample's font and effects into the label and closes with OK.
    void OkButtonClick();

protected:
    bool event(QEvent* event) override;

private:
    void BuildShadowGroup();
    void BuildHighlightGroup();
    void BuildFontGroup();
    void BuildButtons();

    TGBaseLabel* label_;
    bool loaded_ = false;
    platform::ControlContainer* preview_;
    TGPLabel* sample_;
    QComboBox* shadowDirection_ = nullptr;
    TColorDrop* shadowColor_ = nullptr;
    QComboBox* shadowDepth_ = nullptr;
    QComboBox* highlightDirection_ = nullptr;
    TColorDrop* highlightColor_ = nullptr;
    QComboBox* highlightDepth_ = nullptr;
    TColorDrop* fontColor_ = nullptr;
    QPushButton* okButton_ = nullptr;
    QPushButton* cancelButton_ = nullptr;
    QPushButton* helpButton_ = nullptr;
};
