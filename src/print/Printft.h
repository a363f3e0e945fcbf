#pragma once

// Printer fine tuning: four nudges, in 1/32 inch, that shift all printing. A positive nudge moves
// printing down or right, or widens the spacing between labels. The dialog edits a working copy
// and hands it back only on Ok.

#include <QDialog>
#include <QString>
#include <array>
#include <cstdint>

class QLabel;
class QPushButton;
class QSpinBox;

struct TPrinterNudges {
    std::int32_t TopMarginNudge = 0;
    std::int32_t LeftMarginNudge = 0;
    std::int32_t VerticalSpacing = 0;
    std::int32_t HorizontalSpacing = 0;
    bool operator==(const TPrinterNudges&) const = default;
};

// Inches of a nudge counted in 1/32 inch.
inline double NudgeInches(std::int32_t nudge) { return nudge / 32.0; }

// The caption that shows a nudge: "None", "Increase by n/32\"" or "Decrease by n/32\"".
QString NudgeCaption(std::int32_t nudge);

// The spin buttons: the down arrow increases (up to 8), the up arrow decreases (down to -8).
// A value outside the range still moves one step toward it.
std::int32_t NudgeAfterDownArrow(std::int32_t nudge);
std::int32_t NudgeAfterUpArrow(std::int32_t nudge);

class TPrintFineTune : public QDialog {
    Q_OBJECT
public:
    enum Nudge { TopMargin, LeftMargin, VerticalSpacing, HorizontalSpacing };

    // `nudges` are the stored preferences the working copy starts from.
    explicit TPrintFineTune(const TPrinterNudges& nudges, QWidget* parent = nullptr);

    // The working copy; after Ok it is what the preferences take.
    const TPrinterNudges& Nudges() const { return nudges_; }

    void DownArrowClick(Nudge nudge);
    void UpArrowClick(Nudge nudge);
    void DefaultButtonClick();
    void ShowValues();

    QLabel* ValueCaption(Nudge nudge) const { return valueCaptions_[nudge]; }
    QPushButton* OKButton() const { return okButton_; }
    QPushButton* Cancelbutton() const { return cancelButton_; }
    QPushButton* DefaultButton() const { return defaultButton_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    QWidget* BuildNudgePanel(Nudge nudge, const QString& title, const QString& explanation, const QString& spinnerName,
                             const QString& whatsThis);
    std::int32_t& Value(Nudge nudge);

    TPrinterNudges nudges_;
    std::array<QLabel*, 4> valueCaptions_{};
    QPushButton* okButton_ = nullptr;
    QPushButton* cancelButton_ = nullptr;
    QPushButton* defaultButton_ = nullptr;
};
