// The paths on which a user could lose visible work, driven as the user drives them: menu items,
// keys and the mouse through the window, and the real dialogs.

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "app/Main.h"
#include "objects/graphic/Glshapes.h"
#include "platform/Clock.h"
#include "platform/MruFileList.h"
#include "platform/ProgramFolder.h"
#include "support/MainWindowFixture.h"
#include "support/MenuItems.h"
#include "support/ReadBack.h"
#include "surface/GHandle.h"
#include "surface/Gqzpanel32.h"
#include "surface/ObjectRegistry.h"

using namespace platform;

namespace {

// Answers every modal dialog that opens while it lives with `answer`, and remembers their titles.
class ModalWatch {
public:
    explicit ModalWatch(std::function<void(QDialog&)> answer = [](QDialog& dialog) { dialog.reject(); })
        : answer_(std::move(answer))
    {
        QObject::connect(&poll_, &QTimer::timeout, [this] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (dialog && dialog->isVisible()) {
                titles.append(dialog->windowTitle());
                answer_(*dialog);
            }
        });
        poll_.start(5);
    }
    QStringList titles;

private:
    std::function<void(QDialog&)> answer_;
    QTimer poll_;
};

void ClickButton(QDialog& dialog, const char* name)
{
    dialog.findChild<QAbstractButton*>(QString::fromLatin1(name))->click();
}

class NothingLostTest : public MainWindowFixture {
protected:
    ~NothingLostTest() override { Clock::setSourceForTesting({}); }

    // A rectangle placed on the panel as a drawing tool places it (bounds at the current zoom).
    TGLabelShapes* PlaceRectangle(int left, int top, int width, int height)
    {
        auto* shape = static_cast<TGLabelShapes*>(
            TObjectRegistry::Create(QStringLiteral("TGLabelShapes"), window.get()));
        shape->Loaded();
        panel->AddObject(shape, {left, top, left + width, top + height});
        return shape;
    }

    // The item `caption` of the menu bar's menu `menu`, as the user finds it.
    QAction* MenuItem(const QString& menu, const QString& caption)
    {
        for (QAction* top : window->menuBar()->actions())
            if (top->text() == menu && top->menu())
                return FindItem(top->menu(), caption);
        return nullptr;
    }

    QPoint InWindow(QPoint panelPoint) const { return panel->mapTo(window.get(), panelPoint); }
    QString Path(const QString& name) const { return folder.filePath(name); }
};

QByteArray FileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// Every command that puts another design in the place of a changed one asks first; answering Yes
// and then cancelling the save dialog keeps the design, its changes and its history, and the
// command goes no further (no layout or file dialog opens).
TEST_F(NothingLostTest, EveryCommandThatDropsTheDesignAsksAndBackingOutOfTheSaveKeepsIt)
{
    const QString recent = Path(QStringLiteral("recent.QZ"));
    QFile(recent).open(QIODevice::WriteOnly);
    window->RecentFiles()->AddItem(recent);
    const struct {
        const char* menu;
        const char* item;
    } commands[] = {
        {"&File", "From Template"}, {"&File", "User Defined Layout"}, {"&File", "&Open"}, {"&File", "&1 "},
        {"&File", "E&xit"},
    };
    for (const auto& command : commands) {
        SCOPED_TRACE(command.item);
        window->SetChangesMade(false);
        PlaceRectangle(10, 10, 40, 20);
        const int objects = int(panel->LabelObjects().size());
        const int steps = panel->History().Stack().count();
        prompts.questions.clear();
        prompts.fileDialogs.clear();
        prompts.saveAnswer.clear(); // the save dialog is cancelled
        QAction* item = MenuItem(QStringLiteral("&File"), QString::fromLatin1(command.item));
        if (!item && QByteArray(command.item) == "&1 ")
            item = MenuItem(QStringLiteral("&File"), QStringLiteral("&1 ") + recent);
        ASSERT_NE(item, nullptr);
        ModalWatch watch;
        item->trigger();
        QCoreApplication::processEvents();
        EXPECT_EQ(prompts.questions, QStringList({QStringLiteral("Save|Save changes?")}));
        EXPECT_EQ(prompts.fileDialogs, QStringList({QStringLiteral("Save Label File")}));
        EXPECT_TRUE(watch.titles.isEmpty()) << watch.titles.join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(panel->LabelObjects().size(), objects);
        EXPECT_EQ(panel->History().Stack().count(), steps);
        EXPECT_TRUE(window->ChangesMade());
        EXPECT_TRUE(window->FileName().isEmpty());
    }
}

// No discards and goes on; Yes on a named design saves it first, then the new design comes.
TEST_F(NothingLostTest, NewAsksBeforeItsLayoutDialogAndSavesWhenToldTo)
{
    PlaceRectangle(10, 10, 40, 20);
    prompts.saveAnswer = Path(QStringLiteral("kept.QZ"));
    MenuItem(QStringLiteral("&File"), QStringLiteral("Save &As..."))->trigger();
    PlaceRectangle(60, 10, 40, 20);
    ASSERT_TRUE(window->ChangesMade());

    QStringList questionsWhenTheDialogOpened;
    ModalWatch accept([&](QDialog& dialog) {
        questionsWhenTheDialogOpened = prompts.questions;
        ClickButton(dialog, "OKButton");
    });
    MenuItem(QStringLiteral("&File"), QStringLiteral("From Template"))->trigger();
    EXPECT_EQ(questionsWhenTheDialogOpened, QStringList({QStringLiteral("Save|Save changes?")}));
    EXPECT_TRUE(panel->LabelObjects().isEmpty()) << "the new design";
    const ReadBackDesign saved(FileBytes(Path(QStringLiteral("kept.QZ"))));
    EXPECT_EQ(saved.Objects().size(), 2) << "both rectangles were saved before New";

    PlaceRectangle(10, 10, 40, 20);
    prompts.answerYes = false;
    prompts.questions.clear();
    MenuItem(QStringLiteral("&File"), QStringLiteral("User Defined Layout"))->trigger();
    EXPECT_EQ(prompts.questions, QStringList({QStringLiteral("Save|Save changes?")}));
    EXPECT_TRUE(panel->LabelObjects().isEmpty()) << "No discards the design";
}

// Objects the user can see are never dropped: a cancelled Save As and a Save of an unnamed design
// remove nothing, and a confirmed save leaves out only what lies wholly off the label, tells the
// user, and can be undone.
TEST_F(NothingLostTest, SaveLeavesOutOnlyWhatLiesOffTheLabelAndSaysSo)
{
    ASSERT_NO_FATAL_FAILURE(ShowActive());
    const int w = panel->width();
    ASSERT_EQ(panel->height(), 96);
    const struct {
        QRect bounds;
        bool saved;
    } objects[] = {
        {QRect(20, 88, 40, 6), true},    {QRect(w - 50, 30, 40, 20), true}, {QRect(w - 9, 89, 6, 6), true},
        {QRect(-30, -10, 40, 20), true}, {QRect(20, 96, 40, 6), false},     {QRect(w, 10, 20, 20), false},
    };
    QList<QRect> expected;
    for (const auto& object : objects) {
        const TGLabelShapes* placed = PlaceRectangle(object.bounds.x(), object.bounds.y(), object.bounds.width(),
                                                     object.bounds.height());
        if (object.saved)
            expected.append(placed->BoundsRect());
    }
    const int steps = panel->History().Stack().count();

    prompts.saveAnswer.clear();
    MenuItem(QStringLiteral("&File"), QStringLiteral("Save &As..."))->trigger();
    QTest::keyClick(window->windowHandle(), Qt::Key_S, Qt::ControlModifier); // unnamed: only a beep
    EXPECT_EQ(panel->LabelObjects().size(), std::size(objects));
    EXPECT_EQ(panel->History().Stack().count(), steps);
    EXPECT_TRUE(prompts.informations.isEmpty());

    prompts.saveAnswer = Path(QStringLiteral("edge.QZ"));
    MenuItem(QStringLiteral("&File"), QStringLiteral("Save &As..."))->trigger();
    EXPECT_EQ(prompts.informations,
              QStringList({QStringLiteral("2 objects lie outside the label and were not saved.")}));
    QList<QRect> kept;
    for (const TGGraphicControl* object : panel->LabelObjects())
        kept.append(object->BoundsRect());
    EXPECT_EQ(kept, expected);
    const ReadBackDesign file(FileBytes(prompts.saveAnswer));
    QList<QRect> stored;
    for (const TGGraphicControl* object : file.Objects())
        stored.append(object->BoundsRect());
    EXPECT_EQ(stored, expected);

    ASSERT_NO_FATAL_FAILURE(ShowActive());
    QTest::keyClick(window->windowHandle(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(panel->LabelObjects().size(), std::size(objects)) << "the removal is one undoable step";
}

// A layout change made at another zoom moves the objects exactly as at 100 %, and the design then
// saves the same bytes as one changed at 100 %.
TEST_F(NothingLostTest, ChangeLayoutAtAZoomSavesTheBytesOfTheSameChangeAtOneHundredPercent)
{
    const auto chooseTemplate = [](const char* stock) {
        return [stock](QDialog& dialog) {
            // Every product, printer and region, then the stock number typed ahead.
            const std::pair<const char*, int> allItems[] = {{"rProductType", 6}, {"rPrintertype", 2}, {"rRegion", 2}};
            for (const auto& [group, item] : allItems)
                dialog.findChild<QGroupBox*>(QString::fromLatin1(group))
                    ->findChildren<QRadioButton*>()
                    .at(item)
                    ->click();
            dialog.findChild<QLineEdit*>(QStringLiteral("TypeAhead"))->setText(QString::fromLatin1(stock));
            ClickButton(dialog, "OKButton");
        };
    };
    QByteArray saved[2];
    for (const float zoom : {1.0f, 1.2f}) {
        SCOPED_TRACE(zoom);
        window = std::make_unique<TQZMainScreen>();
        window->FirstActivation();
        panel = window->LabelPanel();
        {
            ModalWatch answer(chooseTemplate("5164"));
            MenuItem(QStringLiteral("&File"), QStringLiteral("From Template"))->trigger();
        }
        ASSERT_EQ(window->CurrentLayout().Name, QStringLiteral("Avery 5164 Shipping"));
        for (int i = 0; i < 14; ++i)
            PlaceRectangle(10 + 23 * i, 120 + 13 * i, 30, 20);
        while (panel->Zoom() < zoom)
            window->ZoomIn();
        {
            ModalWatch answer(chooseTemplate("5160"));
            MenuItem(QStringLiteral("&Edit"), QStringLiteral("From Template"))->trigger();
        }
        ASSERT_EQ(window->CurrentLayout().Name, QStringLiteral("Avery 5160 Address"));
        while (panel->Zoom() > 1.0f)
            window->ZoomOut();
        prompts.saveAnswer = Path(QStringLiteral("changed-%1.QZ").arg(zoom));
        MenuItem(QStringLiteral("&File"), QStringLiteral("Save &As..."))->trigger();
        EXPECT_EQ(panel->LabelObjects().size(), 14) << "every object was moved onto the label";
        for (const TGGraphicControl* object : panel->LabelObjects()) {
            EXPECT_LE(object->Top(), 86);
            EXPECT_LE(object->Left(), 232);
        }
        saved[zoom == 1.0f ? 0 : 1] = FileBytes(prompts.saveAnswer);
    }
    EXPECT_FALSE(saved[0].isEmpty());
    EXPECT_EQ(saved[1], saved[0]);
}

// Undo and redo from the keyboard select the step's objects without taking the mouse: the menu
// bar answers the next click.
TEST_F(NothingLostTest, AfterUndoAndRedoFromTheKeyboardTheMenuBarAnswersTheMouse)
{
    ASSERT_NO_FATAL_FAILURE(ShowActive());
    PlaceRectangle(20, 20, 80, 40);
    PlaceRectangle(150, 20, 60, 40);
    QWindow* screen = window->windowHandle();
    QTest::mouseClick(screen, Qt::LeftButton, {}, InWindow({50, 30}));
    QTest::mouseMove(screen, InWindow({120, 80}));
    QTest::keyClick(screen, Qt::Key_Delete);
    ASSERT_EQ(panel->LabelObjects().size(), 1);
    QTest::keyClick(screen, Qt::Key_Z, Qt::ControlModifier);
    ASSERT_EQ(panel->LabelObjects().size(), 2);
    EXPECT_EQ(QWidget::mouseGrabber(), nullptr);
    QTest::keyClick(screen, Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(QWidget::mouseGrabber(), nullptr);
    QTest::keyClick(screen, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(QWidget::mouseGrabber(), nullptr);

    QMenuBar* bar = window->menuBar();
    QAction* file = bar->actions().first();
    QTest::mouseClick(screen, Qt::LeftButton, {}, bar->mapTo(window.get(), bar->actionGeometry(file).center()));
    QWidget* menu = QApplication::activePopupWidget();
    EXPECT_EQ(menu, file->menu());
    if (menu)
        menu->close();
}

// Undo and redo wait while the mouse is still dragging: the gesture moves what it picked up, as
// one step, and the redo history stays.
TEST_F(NothingLostTest, UndoWhileDraggingWaitsUntilTheButtonIsReleased)
{
    ASSERT_NO_FATAL_FAILURE(ShowActive());
    std::uint32_t now = 1000;
    Clock::setSourceForTesting([&now] { return now; });
    TGLabelShapes* dragged = PlaceRectangle(20, 20, 80, 40);
    TGLabelShapes* deleted = PlaceRectangle(150, 20, 60, 40);
    const QString deletedName = deleted->objectName();
    panel->Selection()->Add(deleted);
    QWindow* screen = window->windowHandle();
    QTest::keyClick(screen, Qt::Key_Delete);
    ASSERT_EQ(panel->LabelObjects().size(), 1);
    const int steps = panel->History().Stack().count();

    QTest::mousePress(screen, Qt::LeftButton, {}, InWindow({50, 30}));
    now += 50;
    QTest::mouseMove(screen, InWindow({52, 31}));
    now += 50;
    QTest::mouseMove(screen, InWindow({60, 36}));
    QTest::keyClick(screen, Qt::Key_Z, Qt::ControlModifier);
    QTest::keyClick(screen, Qt::Key_Y, Qt::ControlModifier);
    now += 50;
    QTest::mouseMove(screen, InWindow({72, 45}));
    QTest::mouseRelease(screen, Qt::LeftButton, {}, InWindow({72, 45}));

    ASSERT_EQ(panel->LabelObjects().size(), 1) << "the undo did not bring the deleted object back";
    EXPECT_EQ(dragged->BoundsRect(), QRect(40, 34, 80, 40));
    EXPECT_EQ(panel->History().Stack().count(), steps + 1);
    EXPECT_EQ(panel->History().Stack().undoText(), QStringLiteral("Move"));

    QTest::keyClick(screen, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(dragged->BoundsRect(), QRect(20, 20, 80, 40));
    QTest::keyClick(screen, Qt::Key_Z, Qt::ControlModifier);
    ASSERT_EQ(panel->LabelObjects().size(), 2);
    EXPECT_EQ(panel->LabelObjects().last()->objectName(), deletedName);
}

// A file the reader refuses is named with the reader's own reason under the message.
TEST_F(NothingLostTest, AnUnreadableFileIsReportedWithTheReadersReason)
{
    const QString zeros = Path(QStringLiteral("zeros.QZ"));
    {
        QFile file(zeros);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_TRUE(file.resize(qint64(570) * 1024 * 1024)); // sparse: costs no disk
    }
    const QString fifo = Path(QStringLiteral("pipe.QZ"));
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString folderNamedLikeAFile = Path(QStringLiteral("folder.QZ"));
    ASSERT_TRUE(QDir().mkpath(folderNamedLikeAFile));
    const struct {
        QString path;
        QString reason;
    } cases[] = {
        {zeros, QStringLiteral("Invalid stream format (at byte 1)")},
        {fifo, QStringLiteral("is not a regular file")},
        {folderNamedLikeAFile, QStringLiteral("is not a regular file")},
    };
    for (const auto& c : cases) {
        prompts.informations.clear();
        prompts.openAnswer = c.path;
        MenuItem(QStringLiteral("&File"), QStringLiteral("&Open"))->trigger();
        ASSERT_EQ(prompts.informations.size(), 1) << c.path.toStdString();
        const QString message = prompts.informations.first();
        EXPECT_TRUE(message.startsWith(QStringLiteral("Unable to open ") + c.path
                                       + QStringLiteral(". Possibly corrupted, posibly not a Tessaly file\r\r")))
            << message.toStdString();
        EXPECT_TRUE(message.contains(c.reason)) << message.toStdString();
    }
}
