#pragma once

// What the properties dialogs of the circle text and the super text share: a fixed 582 x 423
// dialog around a preview object of its own; the text box under its caption, the "Select Font"
// button with the font size arrows and the row of dialog buttons, each placed by the dialog; the
// timed preview; the controls set from the preview on every activation; an Ok that refuses an
// empty text.
//
// The timed preview: a change flags the preview, and a 200 ms timer brings what depends on it up
// to date (the dialog's UpdatePreview) at the next tick, so that typing or dragging a track bar
// costs at most five updates a second. The timer runs while the dialog is shown; showing it
// updates a flagged preview at once.

#include <QDialog>
#include <QTimer>
#include <functional>

class QEvent;
class QHideEvent;
class QLabel;
class QLineEdit;
class QPushButton;
class QRect;
class QShowEvent;
class QToolButton;

class TTextPropertiesDialog : public QDialog {
    Q_OBJECT

public:
    static constexpr int PreviewInterval = 200; // milliseconds

    QTimer* PreviewTimer() { return &previewTimer_; }

    QLineEdit* TextEdit() const { return textEdit_; }
    QPushButton* SelectFontButton() const { return selectFontButton_; }
    QToolButton* SizeUpButton() const { return sizeUpButton_; }
    QToolButton* SizeDownButton() const { return sizeDownButton_; }
    QPushButton* OkButton() const { return okButton_; }
    QPushButton* CancelButton() const { return cancelButton_; }
    QPushButton* HelpButton() const { return helpButton_; }
    QToolButton* MouseHelpButton() const { return mouseHelpButton_; }

    // Sets the controls from the preview; runs on each activation.
    virtual void FormActivate() = 0;
    // Refuses an empty text; otherwise closes with OK.
    void OkButtonClick();
    // The timer's tick: updates the preview when it was flagged since the last tick.
    void RefreshPreview();

    // A caption at `bounds` for `buddy`, if any.
    static QLabel* AddLabel(QWidget* parent, const QString& caption, const QRect& bounds, QWidget* buddy = nullptr);
    static QToolButton* AddArrowButton(QWidget* parent, Qt::ArrowType arrow, const QRect& bounds,
                                       const char* whatsThis);

protected:
    // `flagged`: whether the preview counts as changed before the first tick.
    TTextPropertiesDialog(const QString& title, int helpTopic, bool flagged, QWidget* parent);

    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

    void FlagPreview() { previewFlagged_ = true; }
    // Brings what depends on the flagged changes up to date.
    virtual void UpdatePreview() = 0;
    virtual void ChooseFont() = 0;
    // The size arrows: `points` up or down.
    virtual void StepFontSize(int points) = 0;
    // Whether a font of `size` points may grow or shrink by `points`.
    static bool FontSizeMayStep(int size, int points);

    // The text box, `width` wide at `left`, under its caption "Text"; every edit passes the text
    // to `setCaption` and flags the preview.
    void AddTextEdit(int left, int width, const std::function<void(const QString&)>& setCaption);
    // "Select Font" at (`left`, `top`) with the font size arrows to its right.
    void AddFontButtons(int left, int top);
    // The "?" button at (`left`, `top`), then Ok, Cancel and Help.
    void AddButtonRow(int left, int top);

private:
    int helpTopic_;
    QTimer previewTimer_;
    bool previewFlagged_;

    QLineEdit* textEdit_ = nullptr;
    QPushButton* selectFontButton_ = nullptr;
    QToolButton* sizeUpButton_ = nullptr;
    QToolButton* sizeDownButton_ = nullptr;
    QPushButton* okButton_ = nullptr;
    QPushButton* cancelButton_ = nullptr;
    QPushButton* helpButton_ = nullptr;
    QToolButton* mouseHelpButton_ = nullptr;
};
