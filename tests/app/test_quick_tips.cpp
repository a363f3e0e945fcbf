/*
 * Tests the quick tips assistant at three levels. First come the free helpers: one splits topics
 * into pages of five, one places the window beside its owner but inside the screen, and one cuts
 * the window's rounded outline. Next the TAssistantPimForm itself is driven with simulated clicks:
 * it pages through topics and shows each answer on a label or a scrolling memo. Last,
 * TAssistantPim is checked: it fills the form from added topics, keeps one window across Show
 * calls and reopens it on page one with the current caption.
 */
#include <QLabel>
#include <QPlainTextEdit>
#include <QTest>
#include <gtest/gtest.h>

#include "app/AsstPim.h"
#include "app/AsstPimForm.h"
#include "app/Dorrinbtn.h"
#include "support/CaseName.h"

namespace {

// ---- Pages of topics -----------------------------------------------------------------------

struct PageCase {
    int topicCount;
    int page;
    int pageCount;
    // Expected page contents: the first topic number (counting from 1), how many topics it shows,
    // then whether the previous and the more step buttons appear. For example, 11 topics on page 3
    // give {11, 1, true, false}.
    TopicPage expected;
};

class TopicPageTest : public ::testing::TestWithParam<PageCase> { };

TEST_P(TopicPageTest, ShowsItsTopicsAndTheStepButtons)
{
    const PageCase& c = GetParam();
    // Five topics fit a page, so the page count rounds up: 10 topics give 2, 11 give 3 and 0 give
    // 0.
    EXPECT_EQ(TopicPageCount(c.topicCount), c.pageCount);
    EXPECT_EQ(PageOfTopics(c.page, c.topicCount), c.expected);
}

// The last case asks for page 1 of zero topics and expects an empty page with neither step button,
// even though the page count is 0.
INSTANTIATE_TEST_SUITE_P(
    QuickTips, TopicPageTest,
    ::testing::Values(PageCase{10, 1, 2, {1, 5, false, true}}, PageCase{10, 2, 2, {6, 5, true, false}},
                      PageCase{11, 2, 3, {6, 5, true, true}}, PageCase{11, 3, 3, {11, 1, true, false}},
                      PageCase{5, 1, 1, {1, 5, false, false}}, PageCase{0, 1, 0, {1, 0, false, false}}),
    [](const ::testing::TestParamInfo<PageCase>& info) {
        // gtest needs a unique name for each case, so each (page, topic count) pair may appear
        // only once in the list above.
        return "page_" + std::to_string(info.param.page) + "_of_" + std::to_string(info.param.topicCount) + "_topics";
    });

// ---- Where the window opens ----------------------------------------------------------------

struct PositionCase {
    const char* name;
    QRect owner;
    int clientTop;
    QPoint expected;
};

class WindowPositionTest : public ::testing::TestWithParam<PositionCase> { };

TEST_P(WindowPositionTest, StaysOnTheScreen)
{
    const PositionCase& c = GetParam();
    const QRect screen(0, 0, 1024, 768);
    // The screen is 1024 x 768. The window's ClientSize is 228 x 372, as the region test below
    // shows, and the expected points below are traced with those numbers.
    EXPECT_EQ(AssistantWindowPosition(c.owner, c.clientTop, TAssistantPimForm::ClientSize, screen), c.expected);
}

INSTANTIATE_TEST_SUITE_P(QuickTips, WindowPositionTest,
                         ::testing::Values(
                             // Half over the owner's right edge: 100 + 602 - 114.
                             PositionCase{"beside", QRect(100, 50, 602, 450), 92, QPoint(588, 92)},
                             PositionCase{"right_edge", QRect(420, 50, 602, 450), 92, QPoint(796, 92)},
                             PositionCase{"low", QRect(100, 400, 602, 450), 442, QPoint(588, 396)}),
                         NamedBy<&PositionCase::name>());

TEST(QuickTipsWindow, ShapeIsARectangleWithRoundedCorners)
{
    const QSize size = TAssistantPimForm::ClientSize;
    const QRegion region = RoundedWindowRegion(size);
    EXPECT_EQ(region.boundingRect(), QRect(QPoint(0, 0), size));
    // Corner ellipses of 28 x 46 pixels: the corners are cut, the edges' middles are kept.
    for (const QPoint outside : {QPoint(0, 0), QPoint(3, 3), QPoint(227, 0), QPoint(0, 371), QPoint(227, 371)})
        EXPECT_FALSE(region.contains(outside)) << outside.x() << "," << outside.y();
    // (8, 8) lies just inside the corner curve while (3, 3) lies outside it, so these points fix
    // the corner size from both sides.
    for (const QPoint inside : {QPoint(114, 0), QPoint(0, 186), QPoint(227, 186), QPoint(114, 371), QPoint(8, 8)})
        EXPECT_TRUE(region.contains(inside)) << inside.x() << "," << inside.y();
}

// ---- The window ----------------------------------------------------------------------------

QStringList Numbered(const QString& text, int count)
{
    QStringList list;
    // Substitutes 1..count into %1, so ("Question %1", 3) gives Question 1, Question 2, Question
    // 3. A count of 0 gives an empty list.
    for (int i = 1; i <= count; ++i)
        list << text.arg(i);
    return list;
}

// Each test gets a fresh form that is never shown, so visibility is checked with
// isVisibleTo(&form) rather than isVisible().
class QuickTipsFormTest : public ::testing::Test {
protected:
    // Presses at (5, 5) from the button's top-left corner instead of QTest's default centre point.
    void Click(QWidget* button) { QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(5, 5)); }

    QStringList Captions() const
    {
        QStringList captions;
        // Only visible topic buttons are collected, so the unused slots on a short last page are
        // left out of the captions.
        for (int k = 1; k <= TopicsPerPage; ++k)
            if (form.TopicButton(k)->isVisibleTo(&form))
                captions << form.TopicButton(k)->Caption();
        return captions;
    }

    TAssistantPimForm form;
};

TEST_F(QuickTipsFormTest, MoreAndPreviousPageThroughElevenTopics)
{
    // Eleven topics make three pages: 1-5, 6-10 and 11 alone.
    form.SetTopics(Numbered(QStringLiteral("Question %1"), 11), Numbered(QStringLiteral("Answer %1"), 11));
    EXPECT_EQ(Captions(), Numbered(QStringLiteral("Question %1"), 5));
    EXPECT_FALSE(form.PreviousButton()->isVisibleTo(&form));
    Click(form.MoreButton());
    Click(form.MoreButton());
    EXPECT_EQ(form.CurrentPage(), 3);
    EXPECT_EQ(Captions(), QStringList{QStringLiteral("Question 11")});
    // On page 3 only slot 1 has a topic, so slot 2 is disabled as well as hidden.
    EXPECT_FALSE(form.TopicButton(2)->isEnabled());
    EXPECT_TRUE(form.PreviousButton()->isVisibleTo(&form));
    EXPECT_FALSE(form.MoreButton()->isVisibleTo(&form));
    Click(form.PreviousButton());
    EXPECT_EQ(Captions().first(), QStringLiteral("Question 6"));
    EXPECT_TRUE(form.MoreButton()->isVisibleTo(&form));

    // A button on a later page answers with its own topic.
    Click(form.TopicButton(2));
    EXPECT_EQ(form.ShownQuestion(), QStringLiteral("Question 7"));
    EXPECT_EQ(form.AnswerLabel()->text(), QStringLiteral("Answer 7"));
}

TEST_F(QuickTipsFormTest, ShortAnswersGoOnTheLabelLongOnesInTheMemo)
{
    // Forty CRLF-ended lines, which is long enough that the answer goes to the memo rather than
    // the label.
    const QString longAnswer = QStringLiteral("A line of an answer that goes on.\r\n").repeated(40);
    form.SetTopics({QStringLiteral("Short?"), QStringLiteral("Long?")},
                   {QStringLiteral("Yes.\r\nReally."), longAnswer});
    EXPECT_EQ(form.ActivePage(), QStringLiteral("Main"));
    EXPECT_FALSE(form.BackButton()->isVisibleTo(&form));

    Click(form.TopicButton(1));
    EXPECT_EQ(form.ActivePage(), QStringLiteral("LabelPage"));
    EXPECT_EQ(form.ShownQuestion(), QStringLiteral("Short?"));
    // The CRLF pair in the stored answer is shown as a single newline on the label.
    EXPECT_EQ(form.AnswerLabel()->text(), QStringLiteral("Yes.\nReally."));
    EXPECT_TRUE(form.BackButton()->isVisibleTo(&form));

    Click(form.BackButton());
    EXPECT_EQ(form.ActivePage(), QStringLiteral("Main"));
    Click(form.TopicButton(2));
    EXPECT_EQ(form.ActivePage(), QStringLiteral("MemoPage"));
    EXPECT_EQ(form.ShownQuestion(), QStringLiteral("Long?"));
    EXPECT_TRUE(form.AnswerMemo()->toPlainText().startsWith(QStringLiteral("A line of an answer that goes on.\n")));
}

TEST_F(QuickTipsFormTest, TheLongestDefaultAnswerScrollsTheShortestFits)
{
    QStringList questions;
    QStringList answers;
    // Uses the built-in main window tips; slots 3 and 4 are picked by their position in that list.
    for (const TQuickTip& tip : MainWindowQuickTips()) {
        questions << QString::fromLatin1(tip.Question);
        answers << QString::fromLatin1(tip.Answer);
    }
    form.SetTopics(questions, answers);
    Click(form.TopicButton(3)); // how to add items: several paragraphs
    EXPECT_EQ(form.ActivePage(), QStringLiteral("MemoPage"));
    Click(form.BackButton());
    Click(form.TopicButton(4)); // how to select: two sentences
    EXPECT_EQ(form.ActivePage(), QStringLiteral("LabelPage"));
}

// Checks that Show after a close reuses the same window, goes back to page 1 and takes up a
// caption changed in between.
TEST(QuickTipsAssistant, ShowOpensTheFirstPageAgainAfterClose)
{
    QWidget owner;
    owner.setGeometry(100, 100, 400, 300);
    TAssistantPim assistant(&owner);
    for (const TQuickTip& tip : MainWindowQuickTips())
        assistant.AddTopic(QString::fromLatin1(tip.Question), QString::fromLatin1(tip.Answer));
    assistant.Show();
    TAssistantPimForm* window = assistant.Window();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->Title(), QStringLiteral("Quick Tips"));
    // The default tips fill two pages of five, so one More click reaches the last page before
    // Close.
    EXPECT_EQ(window->PageCount(), 2);
    QTest::mouseClick(window->MoreButton(), Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mouseClick(window->CloseButton(), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_FALSE(window->isVisible());

    assistant.SetCaption(QStringLiteral("Tips"));
    assistant.Show();
    EXPECT_EQ(assistant.Window(), window);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->CurrentPage(), 1);
    EXPECT_EQ(window->Title(), QStringLiteral("Tips"));
}

} // namespace
