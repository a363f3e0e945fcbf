#pragma once

// The user-defined layout dialog: the user types a sheet layout in inches or millimetres. The
// dialog keeps its own copy of the layout in inches (Members); the edits show it in the chosen
// unit and the unit switch converts what they show.

#include <QDialog>
#include <array>
#include <utility>

#include "layout/LabelLayout.h"
#include "layout/UserLayoutRules.h"

class QComboBox;
class QRadioButton;
class QSpinBox;
namespace platform {
class TNumEdit;
}

class TUserEditLabelLayout : public QDialog {
    Q_OBJECT
public:
    static constexpr int HelpTopic = 1050;

    explicit TUserEditLabelLayout(QWidget* parent = nullptr);

    // The ten numbers, the paper code (cut to its field) and the shape of `layout`.
    void SetLayout(const TLayoutWorkingCopy& layout);
    // The layout in inches; after Ok the one the user entered.
    const TUserLayoutValues& Members() const { return members_; }

    // Checks "Use Millimeters", which switches the edits to millimetres at once.
    void CheckMillimetres();
    bool MillimetresChecked() const;

    // Validates the members; shows the first broken rule's message and answers false.
    bool ValidLabel();

protected:
    void showEvent(QShowEvent* event) override;

private:
    using NumericField = std::pair<platform::TNumEdit*, platform::Single TUserLayoutValues::*>;

    void FormActivate();
    void InchesbuttonClick();
    void MMButtonClick();
    void epapersizeClick(int index);
    void elblwidthExit();
    void elblHeightExit();
    void OkButtonClick();
    // The eight numeric edits with the members they show: label width and height, the pitches,
    // the margins and the paper size.
    std::array<NumericField, 8> NumericFields() const;
    platform::TNumEdit* AddNumEdit(const char* name, const char* whatsThis);

    TUserLayoutValues members_;
    bool firstActivation_ = true;

    QRadioButton* Inchesbutton = nullptr;
    QRadioButton* MMButton = nullptr;
    platform::TNumEdit* elblwidth = nullptr;
    platform::TNumEdit* elblHeight = nullptr;
    platform::TNumEdit* eHorizPitch = nullptr;
    platform::TNumEdit* eVertPitch = nullptr;
    QSpinBox* enbracross = nullptr;
    QSpinBox* enbrdown = nullptr;
    platform::TNumEdit* eleftmarg = nullptr;
    platform::TNumEdit* etopmarg = nullptr;
    QComboBox* epapersize = nullptr;
    platform::TNumEdit* esheetwidth = nullptr;
    platform::TNumEdit* esheetdepth = nullptr;
    QComboBox* eLabelShape = nullptr;
};
