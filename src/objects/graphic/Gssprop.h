#pragma once

// The properties dialog of the super shape. It never touches the edited object: it edits a
// sample shape of its own, shown in its "Sample" box, which the caller fills before and reads
// after the dialog (TSuperShape::ShowProperties). Every control acts on the sample at once.

#include <QDialog>
#include <QString>

#include "objects/graphic/StoredBitmap.h"
#include "platform/GraphicControl.h"

class QComboBox;
class QEvent;
class QFrame;
class QScrollArea;
class QSpinBox;
class TColorDrop;
class TSuperShape;
namespace platform {
class Canvas;
}

// The white area, inside a scroll box, on which the dialog and its texture browser show their
// sample shape.
class TShapeSampleArea : public platform::ControlContainer {
public:
    using ControlContainer::ControlContainer;

protected:
    void PaintBackground(platform::Canvas& canvas) override;
};

// Makes the scrolled area of a sample shape as large as the sample with an equal margin on every
// side, and at least as large as the visible part, so that a large sample scrolls.
void FitSampleArea(QScrollArea* scrollBox, const platform::GraphicControl& sample);

class TSuperShapeProperties : public QDialog {
    Q_OBJECT

public:
    static constexpr int HelpTopic = 40011;

    explicit TSuperShapeProperties(QWidget* parent = nullptr);

    TSuperShape* Sample() const { return sample_; }
    // The texture file chosen last, as the edited object remembers it.
    QString LastTexturePath() const { return lastTexturePath_; }
    void SetLastTexturePath(const QString& path) { lastTexturePath_ = path; }

protected:
    void changeEvent(QEvent* event) override;

private:
    void BuildShapePanel();
    void BuildSurfacePanel();
    void BuildSamplePanel();
    void BuildShadowPanel();
    void BuildOutlinePanel();
    void BuildBottomPanel();

    void FormActivate();
    void SetVisiblePanels();
    void ShapeComboClick(int index);
    void SurfaceTypeComboChange(int index);
    void LoadTextureClick();

    TSuperShape* sample_;
    // The last texture the dialog has seen, so that a surface switched away from "Texture" and
    // back gets it again (the shape drops its texture with any other surface).
    TStoredBitmap lastUsedImage_;
    QString lastTexturePath_;

    QComboBox* shapeCombo_;
    QFrame* starPanel_;
    QSpinBox* pointsOnStar_;
    QSpinBox* percentInVector_;
    QFrame* roundRectPanel_;
    QSpinBox* roundPercent_;
    QComboBox* surfaceTypeCombo_;
    QFrame* solidPanel_;
    TColorDrop* backGroundColorCombo_;
    QFrame* gradientPanel_;
    QComboBox* fillDirectionCombo_;
    TColorDrop* backGroundColorCombo2_;
    TColorDrop* gradientToColorCombo_;
    QFrame* texturePanel_;
    QScrollArea* sampleBox_;
    TColorDrop* shadowColorCombo_;
    QComboBox* shadowOrientationCombo_;
    QSpinBox* shadowDepthSpinner_;
    TColorDrop* outlineColorCombo_;
    QComboBox* outlineStyleCombo_;
    QSpinBox* outLineWidthSpinner_;
};
