#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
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
#include "surface/Gqzpanel32.h"
#include "support/RecordingPrompts.h"

using namespace platform;

namespace {

// Runs `act` on the modal dialog as soon as it is open.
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

void SetEdit(QDialog& dialog, const char* name, double value)
{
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
        setWritableFolderOverride(folder.path() + QLatin1Char('/'));
        window = std::make_unique<TQZMainScreen>();
        window->FirstActivation();
    }
    ~LayoutCommandsTest() override
    {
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
        dialog.findChild<QComboBox*>(QStringLiteral("eLabelShape"))->setCurrentIndex(2);
        Click(dialog, "OKButton");
    });
    window->NewUserDefinedLayout();

    const LayoutWorkingCopy& layout = window->CurrentLayout();
    EXPECT_EQ(layout.Name, QStringLiteral("USER DEFINED"));
    EXPECT_EQ(layout.LabelWidth, 4.0f);
    EXPECT_EQ(layout.NumberAcross, 3);
    EXPECT_EQ(layout.TopMargin, 0.5f);
    EXPECT_EQ(layout.HorizontalGutter, 0.0);
    EXPECT_TRUE(layout.PrinterType.isEmpty());
    EXPECT_TRUE(layout.ProductType.isEmpty());
    EXPECT_TRUE(layout.ArtName.isEmpty());
    EXPECT_EQ(layout.PaperSize, QStringLiteral("LTR"));
    EXPECT_EQ(layout.LabelShape, QStringLiteral("EL"));
    EXPECT_EQ(window->LabelPanel()->size(), QSize(384, 192));
    EXPECT_EQ(window->LabelPanel()->Shape(), TGBasePanel::lsEllipse);
    EXPECT_EQ(window->ChangeLayoutItem()->text(), QStringLiteral("Change Label Layout    (User Defined)"));
    EXPECT_TRUE(window->ChangesMade());
    EXPECT_FALSE(window->ShowArtButton()->isEnabled());
    EXPECT_FALSE(window->UseMM());
}

TEST_F(LayoutCommandsTest, CancelKeepsTheLayoutButRemembersTheUnit)
{
    const LayoutWorkingCopy before = window->CurrentLayout();
    WhenModal([](QDialog& dialog) {
        Click(dialog, "MMButton");
        Click(dialog, "Cancelbutton");
    });
    window->ChangeToUserDefinedLayout();
    EXPECT_EQ(window->CurrentLayout(), before);
    EXPECT_FALSE(window->ChangesMade());
    EXPECT_TRUE(window->UseMM());

    // The next opening starts in millimetres.
    WhenModal([](QDialog& dialog) {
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

    const LayoutWorkingCopy& layout = window->CurrentLayout();
    EXPECT_EQ(layout.Name, QStringLiteral("Avery 5896 Diskette"));
    EXPECT_EQ(layout.ArtName, QStringLiteral("AV5896"));
    EXPECT_EQ(window->ChangeLayoutItem()->text(), QStringLiteral("Change Label Layout    (Avery 5896 Diskette)"));
    EXPECT_TRUE(window->ShowArtButton()->isEnabled());
    EXPECT_TRUE(window->ShowArtButton()->isChecked());
    EXPECT_TRUE(window->ChangesMade());
    EXPECT_TRUE(prompts.informations.isEmpty());
}
