#pragma once

// The print preview window: a thin shell around the previewer (platform::TFilePreview) showing
// the sheet a preview run recorded. It adds the zoom and page buttons, a caption with page and
// zoom, a magnifier cursor whose clicks zoom (left in, any other button out), scrolling by the
// arrow and page keys whichever button has the focus, and it keeps its size and position in the
// preferences. It prints nothing itself.

#include <QBuffer>
#include <QByteArray>
#include <QDialog>
#include <QString>
#include <cstdint>

#include "platform/FilePreview.h"

class QPushButton;
class QScrollArea;
class QToolButton;

// Shows the pages a preview run recorded (a TReportFiler recording) in a modal preview window,
// owned by `parent`, and returns when the user closes it. Throws platform::EUserError when the
// bytes hold no recorded page.
void ShowPreviewWindow(const QByteArray& recordedPages, QWidget* parent);

class TPreviewForm : public QDialog {
    Q_OBJECT
public:
    // Screen cursor number of the magnifier.
    static constexpr int MagnifierCursorNumber = -17;
    static constexpr int HelpTopic = 1074;

    explicit TPreviewForm(QWidget* parent = nullptr);
    ~TPreviewForm() override;

    // True until the first activation has started the preview.
    bool FirstActivation = true;
    // 1 fits the whole page, 2 fits the page's width, any other value is a zoom in percent.
    std::int32_t OpeningZoom = 1;

    // The recording to show; the window keeps its own copy.
    void SetRecordedPages(const QByteArray& recordedPages);

    platform::TFilePreview& FilePreview1() { return filePreview_; }
    QScrollArea* ScrollBox1() const { return scrollBox_; }
    QToolButton* Button(const QString& name) const;
    QPushButton* CloseButton() const { return closeButton_; }

    // Starts the preview at the opening zoom; only the first call does anything.
    void FirstActivate();
    void UpdateCaption();
    // A click on the page: the left button zooms in, any other zooms out.
    void ZoomClick(Qt::MouseButton button);

    // The caption for a page number counted from the first page, a page count and a zoom.
    static QString PageCaption(int pageNumber, int pageCount, double zoomFactor);

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void done(int result) override;

private:
    QToolButton* AddSpeedButton(const QString& name, const QString& whatsThis, void (TPreviewForm::*action)());
    void ApplyOpeningZoom();
    // Scrolls the page for an arrow or page key; false for any other key.
    bool ScrollByKey(int key);
    void HookPageClicks();

    void ZoomInClick();
    void ZoomOutClick();
    void ZoomPageWidthClick();
    void ZoomPageClick();
    void FirstPageClick();
    void PrevPageClick();
    void NextPageClick();
    void LastPageClick();

    platform::TFilePreview filePreview_;
    QBuffer recording_;
    QScrollArea* scrollBox_ = nullptr;
    QPushButton* closeButton_ = nullptr;
};
