#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include "app/Main.h"
#include "objects/text/Ggettext.h"
#include "objects/text/Gplabel.h"
#include "platform/NumEdit.h"
#include "platform/ProgramFolder.h"
#include "support/AnswerModal.h"
#include "support/MainWindowFixture.h"
#include "support/MenuItems.h"
#include "surface/GHandle.h"
#include "surface/Gqzpanel32.h"
#include "surface/LabelObjectFiler.h"
#include "surface/ObjectRegistry.h"

using namespace platform;

namespace {

class UndoCommandsTest : public MainWindowFixture {
protected:
    QUndoStack& Stack() { return panel->History().Stack(); }

    // A drag with a drawing tool over the panel, as the mouse makes it; the text label's tool
    // then opens its text dialog, answered with `text`.
    TGPLabel* DrawTextLabel(const QString& text)
    {
        AnswerModal<TGetLabelText>([text](TGetLabelText* dialog) {
            dialog->LabelText()->setText(text);
            dialog->OkButton()->click();
        });
        panel->SetPanelState(TGTessalyPanel32::psLabel);
        panel->PanelMouseDown(Qt::LeftButton, {}, 20, 20);
        panel->PanelMouseMove(Qt::LeftButton, {}, 120, 50);
        panel->PanelMouseUp(Qt::LeftButton, {}, 120, 50);
        return static_cast<TGPLabel*>(panel->LabelObjects().last());
    }

    QByteArray SavedBytes(const QString& name)
    {
        const QString path = folder.filePath(name);
        EXPECT_TRUE(window->SaveLabelFile(path));
        QFile file(path);
        file.open(QIODevice::ReadOnly);
        return file.readAll();
    }
};

// Runs `act` on the next modal dialog as soon as it is open.
void WhenModal(const std::function<void(QDialog&)>& act)
{
    auto* poll = new QTimer();
    QObject::connect(poll, &QTimer::timeout, poll, [poll, act] {
        if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            poll->deleteLater();
            poll->stop();
            act(*dialog);
        }
    });
    poll->start(5);
}

// The user-defined layout dialog closed with Ok on a label `width` inches wide.
void AnswerUserLayout(double width)
{
    WhenModal([width](QDialog& dialog) {
        dialog.findChild<TNumEdit*>(QStringLiteral("elblwidth"))->SetValue(width);
        dialog.findChild<QAbstractButton*>(QStringLiteral("OKButton"))->click();
    });
}

} // namespace

// Edit -> Undo and Redo name the step, are disabled when there is nothing to do, and answer
// Ctrl+Z, Ctrl+Y and Ctrl+Shift+Z through the window. A tool's object and its first dialog are
// one step.
TEST_F(UndoCommandsTest, TheEditMenuNamesTheStepAndAnswersTheKeys)
{
    ASSERT_NO_FATAL_FAILURE(ShowActive());
    EXPECT_EQ(window->UndoItem()->text(), QStringLiteral("Undo"));
    EXPECT_FALSE(window->UndoItem()->isEnabled());
    EXPECT_FALSE(window->RedoItem()->isEnabled());

    TGPLabel* label = DrawTextLabel(QStringLiteral("Grüße ✓"));
    EXPECT_EQ(label->Caption(), QStringLiteral("Grüße ✓"));
    ASSERT_EQ(Stack().count(), 1);
    EXPECT_EQ(window->UndoItem()->text(), QStringLiteral("Undo Create"));
    EXPECT_TRUE(window->UndoItem()->isEnabled());
    EXPECT_FALSE(window->RedoItem()->isEnabled());

    ASSERT_NO_FATAL_FAILURE(ShowActive()); // again, after the text dialog
    QTest::keyClick(window->windowHandle(), Qt::Key_Z, Qt::ControlModifier);
    QCoreApplication::processEvents();
    EXPECT_TRUE(panel->LabelObjects().isEmpty());
    EXPECT_EQ(window->RedoItem()->text(), QStringLiteral("Redo Create"));
    EXPECT_FALSE(window->UndoItem()->isEnabled());

    QTest::keyClick(window->windowHandle(), Qt::Key_Y, Qt::ControlModifier);
    ASSERT_EQ(panel->LabelObjects().size(), 1);
    EXPECT_EQ(static_cast<TGPLabel*>(panel->LabelObjects().first())->Caption(), QStringLiteral("Grüße ✓"));
    EXPECT_EQ(panel->Selection()->Count(), 1) << "the step's object is selected";
    QTest::keyClick(window->windowHandle(), Qt::Key_Z, Qt::ControlModifier);
    QTest::keyClick(window->windowHandle(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(panel->LabelObjects().size(), 1);
}

// A dialog confirmed with Ok is one step; undone back to the saved state the design saves
// byte-identical and counts as unchanged, and redone it counts as changed again.
TEST_F(UndoCommandsTest, UndoBackToTheSavedStateIsUnchangedAndSavesTheSameBytes)
{
    DrawTextLabel(QStringLiteral("First"));
    prompts.saveAnswer = folder.filePath(QStringLiteral("design.QZ"));
    window->SaveAsCommand();
    ASSERT_FALSE(window->ChangesMade());
    QFile saved(prompts.saveAnswer);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    const QByteArray savedBytes = saved.readAll();

    auto* label = static_cast<TGPLabel*>(panel->LabelObjects().first());
    AnswerModal<TGetLabelText>([](TGetLabelText* dialog) {
        dialog->LabelText()->setText(QStringLiteral("A much longer second text"));
        dialog->OkButton()->click();
    });
    FindItem(label->ObjectMenu(), QStringLiteral("Text"))->trigger();
    EXPECT_EQ(window->UndoItem()->text(), QStringLiteral("Undo Text"));
    EXPECT_TRUE(window->ChangesMade());

    window->UndoItem()->trigger();
    EXPECT_FALSE(window->ChangesMade());
    EXPECT_EQ(SavedBytes(QStringLiteral("undone.QZ")), savedBytes);
    window->RedoItem()->trigger();
    EXPECT_TRUE(window->ChangesMade());
    EXPECT_EQ(label->Caption(), QStringLiteral("A much longer second text"));

    // Undoing past the saved state is a change as well.
    window->UndoItem()->trigger();
    window->UndoItem()->trigger();
    EXPECT_TRUE(window->ChangesMade());
}

// A layout change and the objects it moved inside the label are one step.
TEST_F(UndoCommandsTest, ChangeLayoutIsOneStepWithTheObjectsItMoved)
{
    TGPLabel* label = DrawTextLabel(QStringLiteral("Far right"));
    label->SetLeft(230);
    Stack().clear();
    const TLayoutWorkingCopy before = window->CurrentLayout();
    const QSize panelBefore = panel->size();
    const QByteArray bytesBefore = SavedBytes(QStringLiteral("before.QZ"));
    window->SetChangesMade(false);

    AnswerUserLayout(1.5);
    window->ChangeToUserDefinedLayout();
    ASSERT_NE(window->CurrentLayout(), before);
    EXPECT_LT(label->Left(), 230) << "moved inside the narrower label";
    ASSERT_EQ(Stack().count(), 1);
    EXPECT_EQ(Stack().undoText(), QStringLiteral("Change Layout"));
    EXPECT_TRUE(window->ChangesMade());
    const TLayoutWorkingCopy after = window->CurrentLayout();

    window->UndoItem()->trigger();
    EXPECT_EQ(window->CurrentLayout(), before);
    EXPECT_EQ(panel->size(), panelBefore);
    EXPECT_EQ(label->Left(), 230);
    EXPECT_FALSE(window->ChangesMade());
    EXPECT_EQ(SavedBytes(QStringLiteral("undone.QZ")), bytesBefore);
    window->RedoItem()->trigger();
    EXPECT_EQ(window->CurrentLayout(), after);
    EXPECT_LT(label->Left(), 230);
}

// Objects the stray-object rule removes on saving are a step of their own; a new or opened
// design, and Cancel, start a fresh history.
TEST_F(UndoCommandsTest, SavingRecordsTheStrayObjectsAndNewOpenAndCancelStartAFreshHistory)
{
    TGPLabel* label = DrawTextLabel(QStringLiteral("Off the label"));
    const QString name = label->objectName();
    label->SetLeft(panel->width() + 20);
    prompts.saveAnswer = folder.filePath(QStringLiteral("design.QZ"));
    window->SaveAsCommand();
    QCoreApplication::processEvents();
    EXPECT_TRUE(panel->LabelObjects().isEmpty());
    EXPECT_EQ(Stack().undoText(), QStringLiteral("Remove Objects Off the Label"));
    EXPECT_FALSE(window->ChangesMade());
    window->UndoItem()->trigger();
    ASSERT_EQ(panel->LabelObjects().size(), 1);
    EXPECT_EQ(panel->LabelObjects().first()->objectName(), name);
    EXPECT_TRUE(window->ChangesMade());

    prompts.answerYes = false; // do not save the changes
    prompts.openAnswer = prompts.saveAnswer;
    window->OpenCommand();
    EXPECT_EQ(Stack().count(), 0);
    EXPECT_FALSE(window->ChangesMade());
    EXPECT_FALSE(window->UndoItem()->isEnabled());

    DrawTextLabel(QStringLiteral("Dropped by Cancel"));
    ASSERT_EQ(Stack().count(), 1);
    prompts.answerYes = true;
    window->CancelButtonClick();
    EXPECT_EQ(Stack().count(), 0);
    EXPECT_FALSE(window->ChangesMade());

    DrawTextLabel(QStringLiteral("Another"));
    ASSERT_EQ(Stack().count(), 1);
    AnswerUserLayout(2.0);
    window->NewUserDefinedLayout();
    EXPECT_EQ(Stack().count(), 0);
    EXPECT_TRUE(window->ChangesMade()) << "a new design is unsaved";
}

// A command chosen with the mouse from an object's popup menu is one step, and the design
// undone saves the same bytes as before it.
TEST_F(UndoCommandsTest, APopupCommandChosenWithTheMouseIsOneStep)
{
    TGPLabel* label = DrawTextLabel(QStringLiteral("Right-click me"));
    Stack().clear();
    ASSERT_NO_FATAL_FAILURE(ShowActive());
    const QByteArray before = SavedBytes(QStringLiteral("before.QZ"));
    QWindow* screen = window->windowHandle();
    const QPoint onLabel = panel->mapTo(window.get(), label->BoundsRect().center());
    QTest::mousePress(screen, Qt::RightButton, {}, onLabel);
    QTest::mouseRelease(screen, Qt::RightButton, {}, onLabel);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr);
    QAction* transparent = FindItem(menu, QStringLiteral("Transparent"));
    ASSERT_NE(transparent, nullptr);
    QTest::mouseClick(menu->windowHandle(), Qt::LeftButton, {}, menu->actionGeometry(transparent).center());
    QCoreApplication::processEvents();
    ASSERT_EQ(Stack().count(), 1);
    EXPECT_EQ(window->UndoItem()->text(), QStringLiteral("Undo Transparent"));
    const QByteArray after = SavedBytes(QStringLiteral("after.QZ"));
    ASSERT_NE(after, before);

    window->UndoItem()->trigger();
    EXPECT_EQ(SavedBytes(QStringLiteral("undone.QZ")), before);
    window->RedoItem()->trigger();
    EXPECT_EQ(SavedBytes(QStringLiteral("redone.QZ")), after);
}

namespace {

// Every item of a menu and its submenus that runs a command.
QList<QAction*> CommandItems(QMenu* menu)
{
    QList<QAction*> items;
    for (QAction* action : menu->actions()) {
        if (action->menu())
            items += CommandItems(action->menu());
        else if (!action->isSeparator())
            items.append(action);
    }
    return items;
}

} // namespace

// Every item of every object kind's menu, with any dialog it opens closed with Ok, is one step or
// none: no change escapes the history (the changed state is the history's), and each step undoes
// to the bytes before it and redoes to those after.
TEST_F(UndoCommandsTest, EveryObjectMenuItemOfEveryKindIsOneUndoableStep)
{
    prompts.colorAnswer = RGBColor(12, 140, 200);
    prompts.fontAnswer = QFont(QStringLiteral("DejaVu Serif"), 17);
    QTimer accepter;
    QObject::connect(&accepter, &QTimer::timeout, [] {
        if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
            dialog->accept();
    });
    accepter.start(5);
    const auto designBytes = [this] {
        const TFullSizeView fullSize(*panel);
        return TGLabelObjectFiler::EncodeObjects(panel->LabelObjects());
    };
    const QStringList skipped = {QStringLiteral("Cut"), QStringLiteral("Copy"), QStringLiteral("Delete")};
    for (const QString& className : TObjectRegistry::ClassNames()) {
        TGGraphicControl* object = TObjectRegistry::Create(className, window.get());
        object->Loaded();
        panel->AddObject(object, {20, 10, 120, 50});
        window->SetChangesMade(false);
        for (QAction* item : CommandItems(object->ObjectMenu())) {
            if (skipped.contains(item->text()))
                continue;
            const std::string what = (className + QStringLiteral(": ") + item->text()).toStdString();
            panel->Selection()->Clear();
            panel->Selection()->Add(object);
            const QByteArray before = designBytes();
            const int count = Stack().count();
            item->trigger();
            QCoreApplication::processEvents();
            EXPECT_EQ(window->ChangesMade(), !Stack().isClean()) << what;
            if (Stack().count() == count)
                continue;
            const QByteArray after = designBytes();
            window->UndoItem()->trigger();
            EXPECT_EQ(designBytes(), before) << what << ": undo";
            window->RedoItem()->trigger();
            EXPECT_EQ(designBytes(), after) << what << ": redo";
        }
        panel->ClearObjects();
        panel->History().Clear();
    }
}
