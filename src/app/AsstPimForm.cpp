/*
 * Builds and runs the quick tips window, a fixed 228 by 372 frameless tool window with a
 * three-page notebook, along with the free functions that do its arithmetic. The constructor lays
 * out every widget once. SetTopics stores the questions and answers, and InitPageOfTopics fills
 * the five topic buttons from PageOfTopics for currentPage_. Previous and More step currentPage_
 * through StepPage, a topic click chooses the label or the memo page through AnswerFitsLabel, and
 * Back returns to the main page. RoundedWindowRegion gives the window's mask, and paintEvent
 * outlines the same rounded rectangle.
 */
#include "app/AsstPimForm.h"

#include <QColor>
#include <QFont>
#include <QFontMetrics>
#include <QFrame>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPalette>
#include <QPlainTextEdit>
#include <QStackedWidget>
#include <QWindow>

#include "app/Dorrinbtn.h"
#include "app/Graphp.h"
#include "platform/Canvas.h"
#include "platform/Cursors.h"
#include "platform/Help.h"
#include "platform/Prompts.h"
#include "platform/Screen.h"
#include "resources/AssistantPictures.h"

using namespace platform;

namespace {

// The help topic that every see-also button opens.
constexpr int HelpTopicFaq = 911;

// Positions inside the 228 x 372 window; the title bar and the notebook keep clear of the
// rounded corners.
constexpr QRect TitleBarBounds(8, 3, 212, 16);
// Starts three pixels below the title bar's bottom (3 + 16 = 19), is PageWidth wide, and ends at
// 330, above the Back and Close buttons at 338.
constexpr QRect NotebookBounds(8, 22, 212, 308);
constexpr int PageWidth = 212;
// Five topic buttons starting at y 22 take 215 pixels, so More sits from 239 to 259, clear of the
// see-also button at 280.
constexpr int TopicButtonHeight = 43;
constexpr int QuestionHeight = 45;
// Ends at 308, the notebook's height, so each page's see-also button sits on the page's bottom
// edge.
constexpr QRect SeeAlsoBounds(0, 280, PageWidth, 28);
constexpr int TopicCaptionX = 36;
constexpr int TopicGlyphX = 6;

// These indices follow the order in which the constructor adds the pages to the notebook; changing
// one order without the other shows the wrong page.
enum PageIndex { MainPage = 0, LabelPageIndex = 1, MemoPageIndex = 2 };

} // namespace

// Rounds up: 10 topics make 2 pages, 11 make 3, and 0 make 0.
int TopicPageCount(int topicCount) { return topicCount / TopicsPerPage + (topicCount % TopicsPerPage > 0 ? 1 : 0); }

TopicPage PageOfTopics(int currentPage, int topicCount)
{
    TopicPage page;
    // Page 1 starts at topic 1, page 2 at topic 6 and page 3 at topic 11.
    page.First = currentPage * TopicsPerPage - (TopicsPerPage - 1);
    // Full pages show five and the last shows what remains. With 12 topics, page 2 has 10 < 12 and
    // shows five, and page 3 shows 12 - 15 + 5 = 2. With 10 topics page 2 shows 10 - 10 + 5 = 5,
    // and with no topics page 1 shows 0.
    page.Shown = currentPage * TopicsPerPage < topicCount ? TopicsPerPage
                                                          : topicCount - currentPage * TopicsPerPage + TopicsPerPage;
    // Previous is offered from page 2 on and More on every page before the last; with no topics
    // neither is offered.
    page.Previous = page.First > 1;
    page.More = currentPage < TopicPageCount(topicCount);
    return page;
}

// For the 228 by 372 window the corner arguments passed to RoundRect are 28 and 46, after integer
// division.
QRegion RoundedWindowRegion(const QSize& size)
{
    // Row by row, so the region has exactly the pixels whose centres lie in the shape.
    const QPainterPath shape =
        ClipRegion::RoundRect(0, 0, size.width(), size.height(), size.width() / 8, size.height() / 8).Path();
    QRegion region;
    for (int y = 0; y < size.height(); ++y) {
        int inset = 0;
        // Walks in from the left edge until a pixel centre falls inside the shape, and the span
        // mirrors that inset on the right, which relies on the shape being symmetric. The walk
        // stops at half the width, where for an even width the span is empty and the row adds
        // nothing.
        while (inset < size.width() / 2 && !shape.contains(QPointF(inset + 0.5, y + 0.5)))
            ++inset;
        if (size.width() - 2 * inset > 0)
            region += QRect(inset, y, size.width() - 2 * inset, 1);
    }
    return region;
}

QPoint AssistantWindowPosition(const QRect& ownerFrame, int ownerClientTop, const QSize& window, const QRect& screen)
{
    // Centres the window on the owner's right edge. For example, a frame from x 100 that is 800
    // wide and a 228-wide window give 900 - 114 = 786.
    int left = ownerFrame.left() + ownerFrame.width() - window.width() / 2;
    // Only the right screen edge is checked. With the owner's right edge at 1900 on a 1920-wide
    // screen, 1786 + 228 passes 1920, so left becomes 1692.
    if (left + window.width() > screen.left() + screen.width())
        left = screen.left() + screen.width() - window.width();
    int top = ownerClientTop;
    // Only the bottom edge is checked: the top moves up just far enough for the window's bottom to
    // meet the screen's bottom.
    if (top + window.height() > screen.top() + screen.height())
        top = screen.top() + screen.height() - window.height();
    return {left, top};
}

bool AnswerFitsLabel(const QLabel& label, const QString& answer)
{
    // contentsRect is the label's geometry less its frame and margins, so the label must already
    // have its size; BuildAnswerPage gives it 212 by 222 pixels at construction.
    const QRect room = label.contentsRect();
    // A zero-height rectangle with word wrap makes boundingRect report the height the wrapped text
    // needs at that width.
    const QRect needed =
        QFontMetrics(label.font()).boundingRect(QRect(0, 0, room.width(), 0), Qt::AlignLeft | Qt::TextWordWrap, answer);
    return needed.height() <= room.height();
}

// ---- The window ------------------------------------------------------------------------------

TAssistantPimForm::TAssistantPimForm(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("TAssistantPimForm"));
    // The window only helps the main window; it must not keep the program running on its own.
    setAttribute(Qt::WA_QuitOnClose, false);
    // The window never resizes, so the fixed positions below and the mask built from this size
    // stay valid.
    setFixedSize(ClientSize);
    setFont(QFont(QStringLiteral("MS Sans Serif"), 8));
    // Window and text colours come from the tool tip roles of the current style.
    QPalette balloon = palette();
    balloon.setColor(QPalette::Window, balloon.color(QPalette::ToolTipBase));
    balloon.setColor(QPalette::Base, balloon.color(QPalette::ToolTipBase));
    balloon.setColor(QPalette::WindowText, balloon.color(QPalette::ToolTipText));
    balloon.setColor(QPalette::Text, balloon.color(QPalette::ToolTipText));
    setPalette(balloon);
    setAutoFillBackground(true);
    // Tracking delivers mouse moves with no button held to the window itself, which lets the event
    // filter reset the cursor as the pointer crosses it.
    setMouseTracking(true);

    titleBar_ = new TGraphicPanel(this);
    titleBar_->setObjectName(QStringLiteral("TitleBar"));
    titleBar_->setGeometry(TitleBarBounds);
    QPalette caption = titleBar_->palette();
    // setColor without a group sets every group, so the title bar keeps the active highlight
    // colours while the window is inactive.
    caption.setColor(QPalette::Button, caption.color(QPalette::Active, QPalette::Highlight));
    caption.setColor(QPalette::ButtonText, caption.color(QPalette::Active, QPalette::HighlightedText));
    titleBar_->setPalette(caption);
    titleBar_->SetCaption(QStringLiteral("Assistant"));

    notebook_ = new QStackedWidget(this);
    notebook_->setObjectName(QStringLiteral("Notebook1"));
    notebook_->setGeometry(NotebookBounds);
    notebook_->addWidget(BuildMainPage());
    // Created without a parent; BuildAnswerPage makes the page its parent, and the pointer is kept
    // because GButtonclick measures and fills it.
    answerLabel_ = new QLabel;
    answerLabel_->setObjectName(QStringLiteral("AnswerLabel"));
    answerLabel_->setWordWrap(true);
    answerLabel_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // labelCaption_ is passed by reference and is set by BuildAnswerPage to the page's question
    // label.
    notebook_->addWidget(BuildAnswerPage(QStringLiteral("LabelPage"), labelCaption_, answerLabel_));
    answerMemo_ = new QPlainTextEdit;
    answerMemo_->setObjectName(QStringLiteral("AnswerMemo"));
    answerMemo_->setReadOnly(true);
    answerMemo_->setFrameShape(QFrame::NoFrame);
    // The memo takes the answers that are too tall for the label, so its scroll bar is always
    // shown.
    answerMemo_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    notebook_->addWidget(BuildAnswerPage(QStringLiteral("MemoPage"), memoCaption_, answerMemo_));

    backButton_ = AddButton(this, QStringLiteral("BackButton"), QStringLiteral("Back  "), QRect(20, 338, 84, 22));
    // Back returns to the main page without changing currentPage_, so the same page of topics
    // shows again.
    connect(backButton_, &TDorrinButton::Click, this, [this] { ShowPage(MainPage); });
    closeButton_ = AddButton(this, QStringLiteral("CloseButton"), QStringLiteral("Close"), QRect(124, 338, 84, 22));
    // close hides the window without deleting it, so the next Show reuses it.
    connect(closeButton_, &TDorrinButton::Click, this, &QWidget::close);
    for (TDorrinButton* button : {backButton_, closeButton_}) {
        const int textWidth = QFontMetrics(button->font()).horizontalAdvance(button->Caption());
        // Centres each caption: an 84-pixel button with 40 pixels of text gets its caption at x
        // 22.
        button->SetCaptionX((button->width() - textWidth) / 2);
    }
    // Hides Back while the main page shows, before any topics are set.
    ShowPage(MainPage);

    // The window gets no drawing or mouse input outside the region, which cuts off the corners.
    setMask(RoundedWindowRegion(size()));
    // A mouse move anywhere over the window resets the screen cursor.
    installEventFilter(this);
    // Runs after every child exists, because only the widgets present at this point get the
    // filter.
    for (QWidget* child : findChildren<QWidget*>())
        child->installEventFilter(this);
}

TDorrinButton* TAssistantPimForm::AddButton(QWidget* parent, const QString& name, const QString& caption,
                                            const QRect& bounds)
{
    auto* button = new TDorrinButton(parent);
    button->setObjectName(name);
    button->SetCaption(caption);
    button->setGeometry(bounds);
    return button;
}

TDorrinButton* TAssistantPimForm::AddSeeAlsoButton(QWidget* page)
{
    // Each of the three pages gets its own see-also button, and all of them open the same help
    // topic.
    TDorrinButton* seeAlso = AddButton(page, QStringLiteral("SeeAlsoButton"),
                                       QStringLiteral("See also: Frequently Asked Questions"), SeeAlsoBounds);
    seeAlso->SetHighlightStyle(TDorrinButton::gbhUnderline);
    seeAlso->SetCaptionX(4);
    QPalette green = seeAlso->palette();
    green.setColor(QPalette::WindowText, QColor(0, 128, 0));
    seeAlso->setPalette(green);
    connect(seeAlso, &TDorrinButton::Click, this, [] { Help::ShowTopic(HelpTopicFaq); });
    return seeAlso;
}

QWidget* TAssistantPimForm::BuildMainPage()
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("Main"));
    previousButton_ = AddButton(page, QStringLiteral("GBPrev"), QStringLiteral("Previous"), QRect(0, 0, PageWidth, 20));
    int top = 22;
    for (int k = 0; k < TopicsPerPage; ++k) {
        // The buttons are named GB1 to GB5 while k runs from 0; TopicButton undoes this by
        // subtracting 1.
        TDorrinButton* button = AddButton(page, QStringLiteral("GB%1").arg(k + 1), QString(),
                                          QRect(0, top, PageWidth, TopicButtonHeight));
        button->SetBitmapOff(TopicGlyph(false));
        button->SetBitmapOn(TopicGlyph(true));
        button->SetGlyphPosition(TopicGlyphX);
        button->SetCaptionX(TopicCaptionX);
        // k is captured by value, so each button reports its own 0-based slot, and buttonTopics_
        // maps that slot to a topic.
        connect(button, &TDorrinButton::Click, this, [this, k] { GButtonclick(k); });
        topicButtons_[k] = button;
        top += TopicButtonHeight;
    }
    moreButton_ = AddButton(page, QStringLiteral("GBNext"), QStringLiteral("More"), QRect(0, top + 2, PageWidth, 20));
    for (TDorrinButton* step : {previousButton_, moreButton_}) {
        step->SetHighlightStyle(TDorrinButton::gbhUnderline);
        step->SetCaptionX(TopicCaptionX);
    }
    // StepPage does not clamp; the page stays in range because InitPageOfTopics hides Previous on
    // page 1 and More on the last page.
    connect(previousButton_, &TDorrinButton::Click, this, [this] { StepPage(-1); });
    connect(moreButton_, &TDorrinButton::Click, this, [this] { StepPage(1); });
    AddSeeAlsoButton(page);
    return page;
}

QWidget* TAssistantPimForm::BuildAnswerPage(const QString& name, QLabel*& caption, QWidget* answer)
{
    auto* page = new QWidget;
    page->setObjectName(name);
    caption = new QLabel(page);
    caption->setObjectName(QStringLiteral("CaptionLabel"));
    caption->setGeometry(0, 0, PageWidth, QuestionHeight);
    caption->setWordWrap(true);
    QFont bold = caption->font();
    bold.setBold(true);
    caption->setFont(bold);
    auto* line = new QFrame(page);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    line->setGeometry(0, QuestionHeight + 2, PageWidth, 2);
    // Reparenting hands the answer widget to the page, which then owns it.
    answer->setParent(page);
    // The answer fills y 52 to 274, that is 280 - 45 - 13 = 222 pixels, leaving six pixels above
    // the see-also button; the line above it ends at 49.
    answer->setGeometry(0, QuestionHeight + 7, PageWidth, SeeAlsoBounds.top() - QuestionHeight - 13);
    AddSeeAlsoButton(page);
    return page;
}

void TAssistantPimForm::SetTitle(const QString& caption) { titleBar_->SetCaption(caption); }

QString TAssistantPimForm::Title() const { return titleBar_->Caption(); }

void TAssistantPimForm::SetTopics(const QStringList& questions, const QStringList& answers)
{
    topics_ = questions;
    topicAnswers_ = answers;
    // topicCount_ follows the questions alone; an answer missing for a question is read as empty
    // in GButtonclick.
    topicCount_ = topics_.size();
    pageCount_ = TopicPageCount(topicCount_);
    // Every new list starts on page 1, so a page number from an older, longer list cannot outlast
    // it.
    currentPage_ = 1;
    InitPageOfTopics();
    ShowPage(MainPage);
}

void TAssistantPimForm::InitPageOfTopics()
{
    const TopicPage page = PageOfTopics(currentPage_, topicCount_);
    for (int k = 0; k < TopicsPerPage; ++k) {
        TDorrinButton* button = topicButtons_[k];
        // Buttons past the last topic on the final page are hidden and disabled, so no click can
        // reach a topic that does not exist.
        const bool used = k < page.Shown;
        // Each slot records its 1-based topic number even when unused; GButtonclick turns it back
        // into an index.
        buttonTopics_[k] = page.First + k;
        // at() is reached only for used buttons, where First + k - 1 lies within topics_.
        button->SetCaption(used ? topics_.at(page.First + k - 1) : QString());
        button->setVisible(used);
        button->setEnabled(used);
    }
    previousButton_->setVisible(page.Previous);
    moreButton_->setVisible(page.More);
}

void TAssistantPimForm::StepPage(int step)
{
    currentPage_ += step;
    InitPageOfTopics();
}

void TAssistantPimForm::GButtonclick(int index)
{
    // On page 2, button GB3 holds topic 6 + 2 = 8, which becomes index 7.
    const int topic = buttonTopics_[index] - 1;
    const QString question = topicButtons_[index]->Caption();
    // value() returns an empty string when there are fewer answers than questions.
    const QString answer = DisplayText(topicAnswers_.value(topic));
    // Each answer page has its own question label, so the question is set on the page about to be
    // shown.
    if (AnswerFitsLabel(*answerLabel_, answer)) {
        answerLabel_->setText(answer);
        labelCaption_->setText(question);
        ShowPage(LabelPageIndex);
    } else {
        answerMemo_->setPlainText(answer);
        memoCaption_->setText(question);
        ShowPage(MemoPageIndex);
    }
}

void TAssistantPimForm::ShowPage(int index)
{
    notebook_->setCurrentIndex(index);
    backButton_->setVisible(index != MainPage);
}

QString TAssistantPimForm::ActivePage() const { return notebook_->currentWidget()->objectName(); }

QString TAssistantPimForm::ShownQuestion() const
{
    // The main page has no question, so it gives an empty string.
    switch (notebook_->currentIndex()) {
    case LabelPageIndex: return labelCaption_->text();
    case MemoPageIndex: return memoCaption_->text();
    default: return QString();
    }
}

void TAssistantPimForm::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    Canvas canvas(painter, Screen::PixelsPerInch());
    // A clear brush leaves the auto-filled background as it is, so only the outline is drawn, with
    // the same corner divisions as the mask.
    canvas.SetBrush({clWhite, BrushStyle::bsClear});
    canvas.SetPen({clBlack, 1});
    canvas.RoundRect(1, 1, width() - 1, height() - 1, width() / 8, height() / 8);
}

// A press on the title bar moves the window, as a press on a window caption would.
void TAssistantPimForm::mousePressEvent(QMouseEvent* event)
{
    // The title bar is a direct child, so its geometry is in the same window coordinates as the
    // press position.
    if (event->button() != Qt::LeftButton || !titleBar_->geometry().contains(event->position().toPoint()))
        return;
    // startSystemMove hands the move to the window system and returns false where that is
    // unsupported; the window is then dragged by hand.
    if (windowHandle() && windowHandle()->startSystemMove())
        return;
    // Without the window manager's help the window follows the mouse itself.
    dragging_ = true;
    dragOffset_ = event->position().toPoint();
}

void TAssistantPimForm::mouseMoveEvent(QMouseEvent* event)
{
    // With a press at (50, 10) and the cursor at (600, 300) on the screen, the window moves to
    // (550, 290), keeping the pressed point under the cursor.
    if (dragging_)
        move(event->globalPosition().toPoint() - dragOffset_);
}

void TAssistantPimForm::mouseReleaseEvent(QMouseEvent* event)
{
    // Any left release ends a drag, wherever the cursor is.
    if (event->button() == Qt::LeftButton)
        dragging_ = false;
}

bool TAssistantPimForm::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseMove && Cursors::ScreenCursor() != crDefault)
        Cursors::SetScreenCursor(crDefault);
    // The event is never consumed; after the cursor check it goes on to its target.
    return QWidget::eventFilter(watched, event);
}
