#pragma once

// The barcode's properties dialog: symbology, data (with a line on how the symbology's data is
// written where it takes more than plain text), human-readable text, bar and background colours,
// quiet zones, the symbol's rotation and, for the symbologies that have it, the error correction
// level, with a preview barcode of the object's size that shows every change at once together
// with zint's message about the data and the width its modules print at. Ok refuses empty data and data zint cannot encode, showing
// zint's text; data with merge placeholders is only checked per label when it prints. "Insert
// field" beside the data puts a placeholder into it (TInsertFieldButton).

#include <QDialog>
#include <functional>

class QCheckBox;
class QComboBox;
class QFormLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class TGBarcode;
class TBarcodePreviewBox;
class TInsertFieldButton;

namespace platform {
class ColorButton;
}

class TBarcodeProperties : public QDialog {
    Q_OBJECT

public:
    static constexpr int HelpTopic = 40019;

    explicit TBarcodeProperties(QWidget* parent = nullptr);

    // The preview, owned by the dialog.
    TGBarcode* Preview() const { return preview_; }
    // Sets the controls from the preview.
    void FormActivate();

    QComboBox* SymbologyBox() const { return symbologyBox_; }
    QLineEdit* DataEdit() const { return dataEdit_; }
    TInsertFieldButton* InsertFieldButton() const { return insertFieldButton_; }
    QCheckBox* ShowTextCheck() const { return showTextCheck_; }
    QCheckBox* TransparentCheck() const { return transparentCheck_; }
    QCheckBox* QuietZonesCheck() const { return quietZonesCheck_; }
    QComboBox* ErrorCorrectionBox() const { return errorCorrectionBox_; }
    QComboBox* RotationBox() const { return rotationBox_; }
    QLabel* DataHintLabel() const { return dataHintLabel_; }
    platform::ColorButton* BarColorButton() const { return barColorButton_; }
    platform::ColorButton* BackgroundColorButton() const { return backgroundColorButton_; }
    QLabel* MessageLabel() const { return messageLabel_; }
    // The width of a module on paper, against the narrowest the symbology's scanners read.
    QLabel* ModuleLabel() const { return moduleLabel_; }
    QPushButton* OkButton() const { return okButton_; }

private:
    void BuildControls();
    void BuildPreview();
    void FillErrorCorrectionBox();
    void ShowDataHint();
    // Runs a change of the preview, then shows it and zint's message about it.
    void ChangePreview(const std::function<void()>& change);
    void ShowPreview();
    void ShowModuleWidth();
    void TryAccept();

    TBarcodePreviewBox* previewBox_ = nullptr;
    TGBarcode* preview_ = nullptr;
    QComboBox* symbologyBox_ = nullptr;
    QFormLayout* form_ = nullptr;
    QLineEdit* dataEdit_ = nullptr;
    TInsertFieldButton* insertFieldButton_ = nullptr;
    QLabel* dataHintLabel_ = nullptr;
    QCheckBox* showTextCheck_ = nullptr;
    QCheckBox* transparentCheck_ = nullptr;
    QCheckBox* quietZonesCheck_ = nullptr;
    QComboBox* errorCorrectionBox_ = nullptr;
    QComboBox* rotationBox_ = nullptr;
    platform::ColorButton* barColorButton_ = nullptr;
    platform::ColorButton* backgroundColorButton_ = nullptr;
    QLabel* messageLabel_ = nullptr;
    QLabel* moduleLabel_ = nullptr;
    QPushButton* okButton_ = nullptr;
    bool settingControls_ = false;
};
