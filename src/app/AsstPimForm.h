#pragma once

// The quick tips window: a borderless, always-on-top balloon with a title bar, pages of five
// how-do-I questions and, for the question clicked, its answer: on a label when it fits there,
// otherwise in a scrolling memo. It stays open beside the main window until closed.

#include <QPoint>
#include <QRect>
#include <QRegion>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <array>

class QLabel;
class QPlainTextEdit;
class QStackedWidget;
class TDorrinButton;
class TGraphicPanel;

// Topics are shown five to a page; pages and topics are counted from 1.
constexpr int TopicsPerPage = 5;

int TopicPageCount(int topicCount);

struct TopicPage {
    int First = 1; // number of the topic on the first button
    int Shown = 0; // buttons in use
    bool Previous = false;
    bool More = false;
    bool operator==(const TopicPage&) const = default;
};
TopicPage PageOfTopics(int currentPage, int topicCount);

// The window's shape: a rounded rectangle whose corners are ellipses of an eighth of the
// window's width and height.
QRegion RoundedWindowRegion(const QSize& size);

// Where the window opens: half over the owner's right edge, level with the top of the owner's
// client area, pushed back left and up where it would leave the screen.
QPoint AssistantWindowPosition(const QRect& ownerFrame, int ownerClientTop, const QSize& window, const QRect& screen);

// Whether `answer`, word-wrapped at the label's width in the label's font, fits its height.
bool AnswerFitsLabel(const QLabel& label, const QString& answer);

class TAssistantPimForm : public QWidget {
    Q_OBJECT
public:
    static constexpr QSize ClientSize{228, 372};

    explicit TAssistantPimForm(QWidget* parent = nullptr);

    void SetTitle(const QString& caption);
    QString Title() const;

    // Replaces the topics and shows the first page of them on the main page.
    void SetTopics(const QStringList& questions, const QStringList& answers);
    const QStringList& Topics() const { return topics_; }
    const QStringList& TopicAnswers() const { return topicAnswers_; }
    int TopicCount() const { return topicCount_; }
    int PageCount() const { return pageCount_; }
    int CurrentPage() const { return currentPage_; }

    // The object name of the notebook page on show: "Main", "LabelPage" or "MemoPage".
    QString ActivePage() const;

    // The topic buttons GB1 to GB5 are numbered from 1.
    TDorrinButton* TopicButton(int number) const { return topicButtons_.at(number - 1); }
    TDorrinButton* PreviousButton() const { return previousButton_; }
    TDorrinButton* MoreButton() const { return moreButton_; }
    TDorrinButton* BackButton() const { return backButton_; }
    TDorrinButton* CloseButton() const { return closeButton_; }
    QLabel* AnswerLabel() const { return answerLabel_; }
    QPlainTextEdit* AnswerMemo() const { return answerMemo_; }
    // The question above the answer on the page on show.
    QString ShownQuestion() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* BuildMainPage();
    QWidget* BuildAnswerPage(const QString& name, QLabel*& caption, QWidget* answer);
    TDorrinButton* AddButton(QWidget* parent, const QString& name, const QString& caption, const QRect& bounds);
    TDorrinButton* AddSeeAlsoButton(QWidget* page);
    void InitPageOfTopics();
    void StepPage(int step);
    void GButtonclick(int index);
    void ShowPage(int index);

    TGraphicPanel* titleBar_ = nullptr;
    QStackedWidget* notebook_ = nullptr;
    std::array<TDorrinButton*, TopicsPerPage> topicButtons_{};
    std::array<int, TopicsPerPage> buttonTopics_{};
    TDorrinButton* previousButton_ = nullptr;
    TDorrinButton* moreButton_ = nullptr;
    TDorrinButton* backButton_ = nullptr;
    TDorrinButton* closeButton_ = nullptr;
    QLabel* labelCaption_ = nullptr;
    QLabel* answerLabel_ = nullptr;
    QLabel* memoCaption_ = nullptr;
    QPlainTextEdit* answerMemo_ = nullptr;

    QStringList topics_;
    QStringList topicAnswers_;
    int topicCount_ = 0;
    int pageCount_ = 0;
    int currentPage_ = 1;
    // Set while the title bar is dragged by hand: the press point in window coordinates.
    QPoint dragOffset_;
    bool dragging_ = false;
};
