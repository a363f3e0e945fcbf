/*
 * Shows a recorded preview in a modal dialog. ShowPreviewWindow loads the recorded bytes into the
 * form's read-only buffer, which the previewer reads, and starts the previewer before the dialog
 * runs. The previewer draws the pages into the scroll box and calls back on each page or zoom
 * change, and each callback rewrites the window title. An event filter makes clicks on the page
 * zoom in or out, and lets the arrow and page keys scroll even when a button has the focus.
 * Closing saves the window placement and finishes the previewer.
 */
#include "print/Prevue.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLayout>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <exception>

#include "platform/Arith.h"
#include "platform/Cursors.h"
#include "platform/FormPlacement.h"
#include "platform/Help.h"
#include "platform/Prompts.h"
#include "platform/UserError.h"
#include "platform/WhatsThis.h"
#include "resources/ToolIcons.h"

using namespace platform;

namespace {

constexpr int ClientWidth = 608;
constexpr int ClientHeight = 424;
constexpr int ButtonBarHeight = 41;
constexpr double PreviewMarginPercent = 2.5;

// FirstActivate finds these buttons by object name, so each entry must match a name given in the
// constructor letter for letter.
constexpr const char* PageButtonNames[] = {"sbFirstPage", "sbPrevPage", "sbNextPage", "sbLastPAge"};

} // namespace

void ShowPreviewWindow(const QByteArray& recordedPages, QWidget* parent)
{
    TPreviewForm form(parent);
    CentreForm(&form);
    form.setWindowTitle(QStringLiteral("Preview Labels"));
    form.SetRecordedPages(recordedPages);
    // 100 falls to the default case of ApplyOpeningZoom, so the preview opens at actual size.
    form.OpeningZoom = 100;
    // Started before the window shows, so that an unreadable recording fails here, at the caller.
    form.FirstActivate();
    // FirstActivation is already false here, so the showEvent that exec causes leaves the started
    // previewer alone.
    form.exec();
}

TPreviewForm::TPreviewForm(QWidget* parent)
    : QDialog(parent,
              Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                  | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint)
{
    // ShowPreviewWindow replaces this title, and UpdateCaption replaces it again on every page or
    // zoom change.
    setWindowTitle(QStringLiteral("Label Preview"));
    setFont(QFont(QStringLiteral("Arial"), 10));
    resize(ClientWidth, ClientHeight);

    // The cursor is installed under its number before the viewport, and later the page control,
    // look it up.
    Cursors::Install(MagnifierCursorNumber, MagnifierCursor());
    scrollBox_ = new QScrollArea(this);
    scrollBox_->setObjectName(QStringLiteral("ScrollBox1"));
    scrollBox_->setFrameShape(QFrame::NoFrame);
    // Arrow keys belong to the window's own scrolling.
    scrollBox_->setFocusPolicy(Qt::NoFocus);
    scrollBox_->viewport()->setCursor(Cursors::ForNumber(MagnifierCursorNumber));
    // Through eventFilter, a click on the empty part of the scroll box zooms.
    scrollBox_->viewport()->installEventFilter(this);

    filePreview_.SetScrollBox(scrollBox_);
    // SetRecordedPages refills this buffer, so the recording must be set before the previewer
    // starts.
    filePreview_.SetStream(&recording_);
    filePreview_.MarginPercent = PreviewMarginPercent;
    filePreview_.ShadowDepth = 0;
    filePreview_.OnPageChange = [this] { UpdateCaption(); };
    filePreview_.OnZoomChange = [this] { UpdateCaption(); };

    auto* bar = new QFrame(this);
    bar->setFixedHeight(ButtonBarHeight);
    auto* buttons = new QHBoxLayout(bar);
    buttons->setContentsMargins(6, 4, 6, 4);

    closeButton_ = new QPushButton(QStringLiteral("Ok"), bar);
    closeButton_->setObjectName(QStringLiteral("CloseButton"));
    closeButton_->setDefault(true);
    Describe(closeButton_, QStringLiteral("Click here to close and return to the previous screen"));
    connect(closeButton_, &QPushButton::clicked, this, &QDialog::accept);
    buttons->addWidget(closeButton_);

    buttons->addWidget(AddSpeedButton(QStringLiteral("sbZoomIn"), QStringLiteral("Click here to Zoom in."),
                                      &TPreviewForm::ZoomInClick));
    buttons->addWidget(AddSpeedButton(QStringLiteral("sbZoomOut"), QStringLiteral("Click here to Zoom out."),
                                      &TPreviewForm::ZoomOutClick));
    buttons->addWidget(AddSpeedButton(QStringLiteral("sbZoomPageWidth"),
                                      QStringLiteral("Click here to make the width of the page fit into the preview."),
                                      &TPreviewForm::ZoomPageWidthClick));
    buttons->addWidget(AddSpeedButton(QStringLiteral("sbZoomPage"), QStringLiteral("Click here to see the full page."),
                                      &TPreviewForm::ZoomPageClick));
    // There is no member action; the lambda below sets a fixed 100 % zoom instead.
    QToolButton* zoom100 = AddSpeedButton(
        QStringLiteral("zbZoom100"), QStringLiteral("Click here to make the preview 100% of actual size"), nullptr);
    zoom100->setText(QStringLiteral("100%"));
    zoom100->setToolButtonStyle(Qt::ToolButtonTextOnly);
    connect(zoom100, &QToolButton::clicked, this, [this] { filePreview_.SetZoomFactor(100.0); });
    buttons->addWidget(zoom100);
    buttons->addWidget(AddSpeedButton(QStringLiteral("sbFirstPage"), QStringLiteral("Click here to see the first page"),
                                      &TPreviewForm::FirstPageClick));
    buttons->addWidget(AddSpeedButton(QStringLiteral("sbPrevPage"),
                                      QStringLiteral("Click here to see the previous page."),
                                      &TPreviewForm::PrevPageClick));
    buttons->addWidget(AddSpeedButton(QStringLiteral("sbNextPage"), QStringLiteral("Click here to see the next page."),
                                      &TPreviewForm::NextPageClick));
    buttons->addWidget(AddSpeedButton(QStringLiteral("sbLastPAge"), QStringLiteral("Click here to see the last page"),
                                      &TPreviewForm::LastPageClick));
    // The stretch pushes Help and the what's-this button to the right end of the bar.
    buttons->addStretch();

    auto* helpButton = new QPushButton(QStringLiteral("Help"), bar);
    helpButton->setObjectName(QStringLiteral("Helpbutton"));
    helpButton->setAutoDefault(false);
    Describe(helpButton, QStringLiteral("Click to bring up Windows Help for the program"));
    connect(helpButton, &QPushButton::clicked, this, [] { Help::ShowTopic(HelpTopic); });
    buttons->addWidget(helpButton);
    QToolButton* mouseHelp = MakeWhatsThisButton(bar);
    mouseHelp->setObjectName(QStringLiteral("MouseHelpButton"));
    buttons->addWidget(mouseHelp);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(scrollBox_, 1);
    layout->addWidget(bar);

    // The scroll keys move the page whichever button has the focus: a button would otherwise take
    // the arrows to walk the focus and let the page keys go unused.
    for (QWidget* control : bar->findChildren<QWidget*>())
        if (control->focusPolicy() != Qt::NoFocus)
            control->installEventFilter(this);
}

TPreviewForm::~TPreviewForm() { filePreview_.Finish(); }

// A glyph button that never takes the focus, like the speed buttons of a tool bar.
QToolButton* TPreviewForm::AddSpeedButton(const QString& name, const QString& whatsThis, void (TPreviewForm::*action)())
{
    auto* button = new QToolButton(this);
    button->setObjectName(name);
    button->setFocusPolicy(Qt::NoFocus);
    button->setAutoRaise(true);
    button->setIcon(ToolIcon(name));
    button->setIconSize(QSize(24, 24));
    button->setToolTip(whatsThis);
    Describe(button, whatsThis);
    // A null action leaves the caller to connect the button itself, as the 100 % button does.
    if (action)
        connect(button, &QToolButton::clicked, this, action);
    return button;
}

// Returns null when no tool button has that object name.
QToolButton* TPreviewForm::Button(const QString& name) const { return findChild<QToolButton*>(name); }

void TPreviewForm::SetRecordedPages(const QByteArray& recordedPages)
{
    // The buffer is closed first, because QBuffer::setData does nothing while the buffer is open.
    // Reopening puts the read position at the start of the new data.
    recording_.close();
    recording_.setData(recordedPages);
    recording_.open(QIODevice::ReadOnly);
}

void TPreviewForm::FirstActivate()
{
    // The work below runs once. Calls after a successful start return at once.
    if (!FirstActivation)
        return;
    RestorePlacement(this);
    // The layout is applied now so that the scroll box has its final size before the previewer
    // starts and the fit-to-page factors are worked out.
    layout()->activate();
    filePreview_.Start();
    ApplyOpeningZoom();
    // The page control exists only after Start, so the hooks come after it.
    HookPageClicks();
    // A recording of one page hides all four navigation buttons; two or more pages show them.
    const bool severalPages = filePreview_.PageCount() >= 2;
    for (const char* name : PageButtonNames)
        Button(QString::fromLatin1(name))->setVisible(severalPages);
    // The flag is cleared last. If any step above throws, it stays set.
    FirstActivation = false;
}

void TPreviewForm::ApplyOpeningZoom()
{
    // 1 fits the whole page and 2 fits the page width. Any other value is a percentage; for
    // example, 100 gives actual size.
    switch (OpeningZoom) {
    case 1: filePreview_.SetZoomFactor(filePreview_.ZoomPageFactor()); break;
    case 2: filePreview_.SetZoomFactor(filePreview_.ZoomPageWidthFactor()); break;
    default: filePreview_.SetZoomFactor(OpeningZoom);
    }
}

// The page control is made by the previewer when it starts; it shows the magnifier and its
// clicks zoom like those on the empty part of the scroll box.
void TPreviewForm::HookPageClicks()
{
    if (QWidget* page = filePreview_.PageControl()) {
        page->setCursor(Cursors::ForNumber(MagnifierCursorNumber));
        page->installEventFilter(this);
    }
}

QString TPreviewForm::PageCaption(int pageNumber, int pageCount, double zoomFactor)
{
    // For example, page 2 of 5 at zoom 87.6 gives "Preview Page 2 of 5 ( 88% )".
    return QStringLiteral("Preview Page %1 of %2 ( %3% )").arg(pageNumber).arg(pageCount).arg(Round(zoomFactor));
}

void TPreviewForm::UpdateCaption()
{
    // The page number counts from the previewer's first page. With FirstPage 3 and CurrentPage 4,
    // the title reads page 2.
    setWindowTitle(PageCaption(filePreview_.CurrentPage() - filePreview_.FirstPage() + 1, filePreview_.PageCount(),
                               filePreview_.ZoomFactor()));
}

void TPreviewForm::ZoomClick(Qt::MouseButton button)
{
    // The left button zooms in, and any other button, such as the right one, zooms out.
    if (button == Qt::LeftButton)
        filePreview_.ZoomIn();
    else
        filePreview_.ZoomOut();
}

void TPreviewForm::ZoomInClick() { filePreview_.ZoomIn(); }

void TPreviewForm::ZoomOutClick() { filePreview_.ZoomOut(); }

void TPreviewForm::ZoomPageWidthClick() { filePreview_.SetZoomFactor(filePreview_.ZoomPageWidthFactor()); }

void TPreviewForm::ZoomPageClick() { filePreview_.SetZoomFactor(filePreview_.ZoomPageFactor()); }

void TPreviewForm::FirstPageClick() { filePreview_.ShowPage(filePreview_.FirstPage()); }

void TPreviewForm::PrevPageClick() { filePreview_.PrevPage(); }

void TPreviewForm::NextPageClick() { filePreview_.NextPage(); }

void TPreviewForm::LastPageClick() { filePreview_.ShowPage(filePreview_.LastPage()); }

void TPreviewForm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // When ShowPreviewWindow has already started the previewer, nothing more happens here. A form
    // shown some other way starts its previewer here instead.
    if (!FirstActivation)
        return;
    try {
        FirstActivate();
    } catch (const std::exception& error) {
        Prompts::Current().Error(ReasonOf(error));
        // The reject is queued so that the dialog closes after the show event has finished, not
        // during it.
        QMetaObject::invokeMethod(this, &QDialog::reject, Qt::QueuedConnection);
    }
}

void TPreviewForm::keyPressEvent(QKeyEvent* event)
{
    // Keys that do not scroll, such as Escape or Enter, keep the dialog's usual handling.
    if (!ScrollByKey(event->key()))
        QDialog::keyPressEvent(event);
}

// The arrows scroll by the scroll bars' step, the page keys by a screenful; the scroll bars keep
// the page within their range.
bool TPreviewForm::ScrollByKey(int key)
{
    QScrollBar* down = scrollBox_->verticalScrollBar();
    QScrollBar* across = scrollBox_->horizontalScrollBar();
    // Home, End and the rest fall through and return false.
    switch (key) {
    case Qt::Key_Up: down->triggerAction(QAbstractSlider::SliderSingleStepSub); return true;
    case Qt::Key_Down: down->triggerAction(QAbstractSlider::SliderSingleStepAdd); return true;
    case Qt::Key_Left: across->triggerAction(QAbstractSlider::SliderSingleStepSub); return true;
    case Qt::Key_Right: across->triggerAction(QAbstractSlider::SliderSingleStepAdd); return true;
    case Qt::Key_PageUp: down->triggerAction(QAbstractSlider::SliderPageStepSub); return true;
    case Qt::Key_PageDown: down->triggerAction(QAbstractSlider::SliderPageStepAdd); return true;
    }
    return false;
}

bool TPreviewForm::eventFilter(QObject* watched, QEvent* event)
{
    // A click on the page or on the empty viewport is consumed after zooming, so it goes no
    // further.
    const bool onPreview = watched == scrollBox_->viewport() || watched == filePreview_.PageControl();
    if (onPreview && event->type() == QEvent::MouseButtonPress) {
        ZoomClick(static_cast<QMouseEvent*>(event)->button());
        return true;
    }
    // This catches key presses on the focusable buttons filtered in the constructor, before a
    // button can use them.
    if (event->type() == QEvent::KeyPress && ScrollByKey(static_cast<QKeyEvent*>(event)->key()))
        return true;
    return QDialog::eventFilter(watched, event);
}

void TPreviewForm::done(int result)
{
    // The placement is saved on every close, whether by Ok, by the close box or by the queued
    // reject.
    SavePlacement(this);
    // When Start never ran, or threw, there is nothing to finish.
    if (filePreview_.Started())
        filePreview_.Finish();
    QDialog::done(result);
}
