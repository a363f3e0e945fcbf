/*
 * Drives the main window's layout commands through their real modal dialogs: a user-defined
 * layout, one dialog tried across a table of extreme entries that are saved and reopened, a
 * cancelled dialog that still keeps the chosen unit, and a stock chosen from the template dialog.
 * Each command blocks while its dialog runs, so every test arms WhenModal with its entries first
 * and only then calls the command. The fixture's RecordingPrompts answers the file dialogs and
 * records the information messages that the assertions count.
 */
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <functional>
#include <gtest/gtest.h>

#include "app/Main.h"
#include "layout/Edittpl.h"
#include "layout/Loadtpl.h"
#include "platform/NumEdit.h"
#include "platform/ProgramFolder.h"
#include "support/RecordingPrompts.h"
#include "surface/Gqzpanel32.h"

using namespace platform;

namespace {

// Runs `act` on the modal dialog as soon as it is open.
void WhenModal(const std::function<void(QDialog&)>& act)
{
    // The command under test returns only once its dialog closes, so this unparented timer is
    // started beforehand and polls every 5 ms from inside the dialog's own event loop until a
    // modal QDialog is active.
    auto* poll = new QTimer();
    QObject::connect(poll, &QTimer::timeout, poll, [poll, act] {
        if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            // The timer is stopped before act runs, so it cannot fire again while act clicks
            // buttons and the action is applied to one dialog only; deleteLater frees the timer
            // once an event loop next runs.
            poll->deleteLater();
            poll->stop();
            act(*dialog);
        }
    });
    poll->start(5);
}

void SetEdit(QDialog& dialog, const char* name, double value)
{
    // The edit is found by its object name, so every name the tests pass must match a widget of
    // the open dialog exactly.
    dialog.findChild<TNumEdit*>(QString::fromLatin1(name))->SetValue(value);
}

void Click(QDialog& dialog, const char* name)
{
    dialog.findChild<QAbstractButton*>(QString::fromLatin1(name))->click();
}

class LayoutCommandsTest : public ::testing::Test {
protected:
    LayoutCommandsTest()
    {
        // The writable folder is pointed at the fixture's temporary folder, with a trailing
        // separator, before the window is built.
        setWritableFolderOverride(folder.path() + QLatin1Char('/'));
        window = std::make_unique<TQZMainScreen>();
        window->FirstActivation();
    }
    ~LayoutCommandsTest() override
    {
        // The window is released while the override still names the temporary folder; the override
        // is cleared only afterwards.
        window.reset();
        setWritableFolderOverride(QString());
    }

    RecordingPrompts prompts;
    QTemporaryDir folder;
    std::unique_ptr<TQZMainScreen> window;
};

} // namespace

TEST_F(LayoutCommandsTest, AUserDefinedLayoutStartsANewDesign)
{
    WhenModal([](QDialog& dialog) {
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("User Defined Label Layout"));
        SetEdit(dialog, "elblwidth", 4);
        SetEdit(dialog, "eHorizPitch", 4);
        SetEdit(dialog, "elblHeight", 2);
        SetEdit(dialog, "eVertPitch", 2);
        // Index 2 of the shape list is the ellipse, which the layout records as "EL" and the panel
        // draws as lsEllipse.
        dialog.findChild<QComboBox*>(QStringLiteral("eLabelShape"))->setCurrentIndex(2);
        Click(dialog, "OKButton");
    });
    window->NewUserDefinedLayout();

    const TLayoutWorkingCopy& layout = window->CurrentLayout();
    EXPECT_EQ(layout.Name, QStringLiteral("USER DEFINED"));
    EXPECT_EQ(layout.LabelWidth, 4.0f);
    // The count across and the top margin are not entered in the dialog, yet they come out as 3
    // and 0.5.
    EXPECT_EQ(layout.NumberAcross, 3);
    EXPECT_EQ(layout.TopMargin, 0.5f);
    EXPECT_EQ(layout.HorizontalGutter, 0.0);
    EXPECT_TRUE(layout.PrinterType.isEmpty());
    EXPECT_TRUE(layout.ProductType.isEmpty());
    EXPECT_TRUE(layout.ArtName.isEmpty());
    EXPECT_EQ(layout.PaperSize, QStringLiteral("LTR"));
    EXPECT_EQ(layout.LabelShape, QStringLiteral("EL"));
    // The 4 × 2 inch label at 96 pixels per inch gives 4 × 96 = 384 by 2 × 96 = 192.
    EXPECT_EQ(window->LabelPanel()->size(), QSize(384, 192));
    EXPECT_EQ(window->LabelPanel()->Shape(), TGBasePanel::lsEllipse);
    EXPECT_EQ(window->ChangeLayoutItem()->text(), QStringLiteral("Change Label Layout    (User Defined)"));
    EXPECT_TRUE(window->ChangesMade());
    EXPECT_FALSE(window->ShowArtButton()->isEnabled());
    EXPECT_FALSE(window->UseMM());
}

TEST_F(LayoutCommandsTest, EveryLayoutTheDialogAcceptsSavesAndOpensAgain)
{
    using Fields = std::vector<std::pair<const char*, double>>;
    // Each row names the case, says whether MMButton is pressed first so the lengths are read in
    // millimetres, and gives the edits to set and the counts across and down; 2540 mm is 100
    // inches and 2580.64 mm is 101.6 inches.
    const struct {
        const char* what;
        bool millimetres;
        Fields fields;
        int across, down;
    } cases[] = {
        {"largest label",
         false,
         {{"elblwidth", 100}, {"eHorizPitch", 100}, {"elblHeight", 100}, {"eVertPitch", 100}},
         1,
         1},
        {"largest label in millimetres", true, {{"elblwidth", 2540}, {"eHorizPitch", 2540}}, 1, 2},
        {"smallest labels, most positions",
         false,
         {{"elblwidth", 0.5}, {"eHorizPitch", 0.5}, {"elblHeight", 0.3}, {"eVertPitch", 0.3}},
         10,
         30},
        {"margins at the far ends", false, {{"eleftmarg", -100}, {"etopmarg", 100}}, 3, 10},
        {"label past 100 inches", false, {{"elblwidth", 101.6}, {"eHorizPitch", 101.6}}, 1, 1},
        {"label past 2540 mm", true, {{"elblHeight", 2580.64}, {"eVertPitch", 2580.64}}, 1, 1},
        {"margin past 100 inches", false, {{"etopmarg", 100.5}}, 3, 10},
    };
    for (const auto& c : cases) {
        prompts.informations.clear();
        bool accepted = false;
        WhenModal([&](QDialog& dialog) {
            if (c.millimetres)
                Click(dialog, "MMButton");
            for (const auto& [edit, value] : c.fields)
                SetEdit(dialog, edit, value);
            dialog.findChild<QSpinBox*>(QStringLiteral("enbracross"))->setValue(c.across);
            dialog.findChild<QSpinBox*>(QStringLiteral("enbrdown"))->setValue(c.down);
            Click(dialog, "OKButton");
            // result() is Accepted only when OK closed the dialog; an entry the dialog refuses
            // leaves it open, and Cancel then closes it so the command can return.
            accepted = dialog.result() == QDialog::Accepted;
            if (!accepted)
                Click(dialog, "Cancelbutton");
        });
        window->ChangeToUserDefinedLayout();
        // No row is bound to one outcome: an accepted layout must survive a save and reopen
        // unchanged, and a refused one must have shown exactly one message.
        if (!accepted) {
            EXPECT_EQ(prompts.informations.size(), 1) << c.what << ": refused with the dialog's message";
            continue;
        }
        // A copy taken before the save and reopen, so the comparison is against what the dialog
        // produced.
        const TLayoutWorkingCopy entered = window->CurrentLayout();
        // Every row writes and reopens the same file name, overwriting the file of the row before.
        prompts.saveAnswer = folder.filePath(QStringLiteral("layout.QZ"));
        window->SaveAsCommand();
        prompts.openAnswer = prompts.saveAnswer;
        window->OpenCommand();
        EXPECT_TRUE(prompts.informations.isEmpty()) << c.what << ": " << prompts.informations.join(' ').toStdString();
        EXPECT_EQ(window->CurrentLayout(), entered) << c.what;
        EXPECT_EQ(window->FileName(), prompts.saveAnswer) << c.what;
    }
}

TEST_F(LayoutCommandsTest, CancelKeepsTheLayoutButRemembersTheUnit)
{
    const TLayoutWorkingCopy before = window->CurrentLayout();
    WhenModal([](QDialog& dialog) {
        Click(dialog, "MMButton");
        Click(dialog, "Cancelbutton");
    });
    window->ChangeToUserDefinedLayout();
    EXPECT_EQ(window->CurrentLayout(), before);
    // Cancel leaves the layout and the changed flag alone but keeps the unit picked before it.
    EXPECT_FALSE(window->ChangesMade());
    EXPECT_TRUE(window->UseMM());

    // The next opening starts in millimetres.
    WhenModal([](QDialog& dialog) {
        // The starting width of 2.65 inches shows as 2.65 × 25.4 = 67.31 mm.
        EXPECT_EQ(dialog.findChild<TNumEdit*>(QStringLiteral("elblwidth"))->text(), QStringLiteral("67.31"));
        Click(dialog, "Inchesbutton");
        Click(dialog, "Cancelbutton");
    });
    window->ChangeToUserDefinedLayout();
    EXPECT_FALSE(window->UseMM());
}

TEST_F(LayoutCommandsTest, AStockFromTheShippedCatalogueBringsItsArt)
{
    WhenModal([](QDialog& dialog) {
        // The preset filters of the current address labels; diskettes are another product.
        dialog.findChild<QGroupBox*>(QStringLiteral("rProductType"))->findChildren<QRadioButton*>().at(2)->click();
        dialog.findChild<QLineEdit*>(QStringLiteral("TypeAhead"))->setText(QStringLiteral("5896"));
        Click(dialog, "OKButton");
    });
    window->ChangeLayoutFromTemplate();

    const TLayoutWorkingCopy& layout = window->CurrentLayout();
    EXPECT_EQ(layout.Name, QStringLiteral("Avery 5896 Diskette"));
    EXPECT_EQ(layout.ArtName, QStringLiteral("AV5896"));
    EXPECT_EQ(window->ChangeLayoutItem()->text(), QStringLiteral("Change Label Layout    (Avery 5896 Diskette)"));
    EXPECT_TRUE(window->ShowArtButton()->isEnabled());
    EXPECT_TRUE(window->ShowArtButton()->isChecked());
    EXPECT_TRUE(window->ChangesMade());
    EXPECT_TRUE(prompts.informations.isEmpty());
}
