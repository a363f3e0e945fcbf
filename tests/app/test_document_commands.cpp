#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextStream>
#include <gtest/gtest.h>

#include "app/Main.h"
#include "objects/graphic/Glshapes.h"
#include "platform/IniFile.h"
#include "platform/MruFileList.h"
#include "platform/ProgramFolder.h"
#include "surface/Gqzpanel32.h"
#include "support/RecordingPrompts.h"

using namespace platform;

namespace {

class DocumentTest : public ::testing::Test {
protected:
    DocumentTest()
    {
        setWritableFolderOverride(folder.path() + QLatin1Char('/'));
        window = NewWindow();
    }
    ~DocumentTest() override
    {
        window.reset();
        setWritableFolderOverride(QString());
    }

    std::unique_ptr<TQZMainScreen> NewWindow()
    {
        auto created = std::make_unique<TQZMainScreen>();
        created->FirstActivation();
        return created;
    }

    // Draws a rectangle as the rectangle tool does, which marks the design changed.
    void DrawRectangle(TQZMainScreen& target)
    {
        target.LabelPanel()->SetPanelState(TGTessalyPanel32::psRectangle);
        target.LabelPanel()->CreateToolObject({10, 10, 60, 40});
        target.LabelPanel()->SetPanelState(TGTessalyPanel32::psPointing);
    }

    QPushButton* Button(const char* name) { return window->findChild<QPushButton*>(QLatin1String(name)); }
    QString Path(const QString& name) const { return folder.filePath(name); }

    QTemporaryDir folder;
    RecordingPrompts prompts;
    std::unique_ptr<TQZMainScreen> window;
};

void Touch(const QString& path, const QByteArray& content = QByteArray("x"))
{
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(content);
}

} // namespace

TEST(DocumentNames, SaveAsProposesTheFirstFreeNumber)
{
    QTemporaryDir folder;
    EXPECT_EQ(ProposedLabelFileName(folder.path()), QStringLiteral("QZ0001.QZ"));
    Touch(folder.filePath(QStringLiteral("QZ0001.QZ")));
    Touch(folder.filePath(QStringLiteral("QZ0002.QZ")));
    EXPECT_EQ(ProposedLabelFileName(folder.path()), QStringLiteral("QZ0003.QZ"));
}

TEST_F(DocumentTest, ChangesShowTheSaveButtonsAndSaveAsNamesTheDesign)
{
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Tessaly"));
    EXPECT_TRUE(Button("SaveButton")->isHidden());
    EXPECT_TRUE(Button("CancelButton")->isHidden());

    DrawRectangle(*window);
    EXPECT_TRUE(window->ChangesMade());
    EXPECT_EQ(Button("SaveButton")->text(), QStringLiteral("&Save As"));
    window->SaveCommand();
    EXPECT_TRUE(window->ChangesMade()) << "Save of an unnamed design only beeps";

    prompts.saveAnswer = Path(QStringLiteral("QZ0001.QZ"));
    window->SaveButtonClick();
    EXPECT_EQ(prompts.proposedSaveName, QStringLiteral("QZ0001.QZ"));
    EXPECT_TRUE(QFile::exists(prompts.saveAnswer));
    EXPECT_FALSE(window->ChangesMade());
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Tessaly - QZ0001.QZ"));
    EXPECT_EQ(window->RecentFiles()->Items(), QStringList({prompts.saveAnswer}));
}

TEST_F(DocumentTest, OpenReadsAtFullSizeAndReturnsToTheZoom)
{
    DrawRectangle(*window);
    prompts.saveAnswer = Path(QStringLiteral("design.qz"));
    window->SaveAsCommand();

    auto other = NewWindow();
    EXPECT_EQ(other->FileName(), prompts.saveAnswer) << "the most recent file opens at start";
    other->ZoomIn();
    other->ZoomIn();
    prompts.openAnswer = prompts.saveAnswer;
    other->OpenCommand();
    ASSERT_EQ(other->LabelPanel()->LabelObjects().size(), 1);
    EXPECT_EQ(other->ZoomCaption(), QStringLiteral("120%"));
    EXPECT_EQ(other->LabelPanel()->LabelObjects().first()->BoundsRect(), QRect(12, 12, 60, 36));
    EXPECT_FALSE(other->ChangesMade());
}

TEST_F(DocumentTest, UnreadableAndForeignFilesAreRefused)
{
    prompts.openAnswer = Path(QStringLiteral("LABEL.TXT"));
    Touch(prompts.openAnswer);
    window->OpenCommand();
    EXPECT_EQ(prompts.informations, QStringList({"Must be a QZ (Tessaly) file"}));

    DrawRectangle(*window);
    window->SetChangesMade(false);
    prompts.openAnswer = Path(QStringLiteral("broken.QZ"));
    Touch(prompts.openAnswer, QByteArray("\x01TPF0\x03", 6));
    window->OpenCommand();
    EXPECT_EQ(prompts.informations.last(),
              QStringLiteral("Unable to open ") + prompts.openAnswer + QStringLiteral(". Possibly corrupted, posibly not a Tessaly file"));
    EXPECT_TRUE(window->LabelPanel()->LabelObjects().isEmpty());
    EXPECT_TRUE(window->FileName().isEmpty());
    EXPECT_EQ(window->CurrentLayout().Name, QStringLiteral("Avery 5160 Address"));
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Tessaly"));
}

TEST_F(DocumentTest, BackingOutOfTheSaveQuestionKeepsTheChanges)
{
    DrawRectangle(*window);
    prompts.answerYes = true; // "Save changes?"
    prompts.saveAnswer.clear(); // ...but the save dialog is cancelled
    QCloseEvent close;
    QCoreApplication::sendEvent(window.get(), &close);
    EXPECT_FALSE(close.isAccepted()) << "the window stays open";
    EXPECT_TRUE(window->ChangesMade());
    EXPECT_EQ(window->LabelPanel()->LabelObjects().size(), 1);
    EXPECT_EQ(prompts.questions, QStringList({"Save|Save changes?"}));

    prompts.answerYes = false;
    QCloseEvent again;
    QCoreApplication::sendEvent(window.get(), &again);
    EXPECT_TRUE(again.isAccepted());
}

TEST_F(DocumentTest, CancellingChangesOfAVanishedFileLeavesAnUnnamedDesign)
{
    DrawRectangle(*window);
    prompts.saveAnswer = Path(QStringLiteral("gone.QZ"));
    window->SaveAsCommand();
    DrawRectangle(*window);
    QFile::remove(prompts.saveAnswer);
    window->CancelButtonClick();
    EXPECT_TRUE(window->FileName().isEmpty());
    EXPECT_TRUE(window->LabelPanel()->LabelObjects().isEmpty());
    EXPECT_EQ(prompts.informations.last(), QStringLiteral("Unable to open ") + prompts.saveAnswer
                                               + QStringLiteral(". Possibly corrupted, posibly not a Tessaly file"));
    window->SaveCommand();
    EXPECT_FALSE(QFile::exists(prompts.saveAnswer)) << "nothing is written over the vanished file";
}

TEST_F(DocumentTest, AMissingRecentFileIsReportedAndForgotten)
{
    const QString missing = Path(QStringLiteral("missing.QZ"));
    window->RecentFiles()->AddItem(missing);
    window->RecentFiles()->RemoveItem(missing); // as the menu does before it reports the choice
    window->OpenRecentFile(missing);
    EXPECT_EQ(prompts.informations, QStringList({missing + QStringLiteral(" no longer exists")}));
    EXPECT_TRUE(window->RecentFiles()->Items().isEmpty());
}

TEST_F(DocumentTest, PreferencesAreSavedOnCloseAndAppliedAtStart)
{
    {
        IniFile ini(folder.filePath(QStringLiteral("QZ.INI")));
        ini.WriteString(QStringLiteral("Default Font"), QStringLiteral("Name"), QStringLiteral("Times New Roman"));
        ini.WriteInteger(QStringLiteral("Default Font"), QStringLiteral("Size"), 12);
        ini.WriteBool(QStringLiteral("Default Font"), QStringLiteral("Underline"), true);
        ini.WriteBool(QStringLiteral("Misc"), QStringLiteral("Show Hints"), false);
        ASSERT_TRUE(ini.Save());
    }
    auto other = NewWindow();
    const CanvasFont& font = other->LabelPanel()->ContainerFont();
    EXPECT_EQ(font.Name, QStringLiteral("Times New Roman"));
    EXPECT_EQ(font.Size, 12);
    EXPECT_TRUE(font.Underline);
    EXPECT_FALSE(other->Preferences().ShowHints);

    CanvasFont bigger = font;
    bigger.Size = 20;
    other->LabelPanel()->SetContainerFont(bigger);
    other->close();
    EXPECT_EQ(IniFile(folder.filePath(QStringLiteral("QZ.INI"))).ReadInteger(QStringLiteral("Default Font"),
                                                                           QStringLiteral("Size"), 0),
              20);
}

TEST_F(DocumentTest, DeleteRemovesTheChosenFileOrSaysWhyNot)
{
    prompts.openAnswer = Path(QStringLiteral("old.QZ"));
    Touch(prompts.openAnswer);
    window->DeleteCommand();
    EXPECT_FALSE(QFile::exists(prompts.openAnswer));
    EXPECT_TRUE(prompts.errors.isEmpty());

    const QString folderNamedLikeALabel = Path(QStringLiteral("folder.QZ"));
    ASSERT_TRUE(QDir().mkpath(folderNamedLikeALabel + QStringLiteral("/inside")));
    for (const QString& path : {folderNamedLikeALabel, Path(QStringLiteral("vanished.QZ"))}) {
        prompts.errors.clear();
        prompts.openAnswer = path;
        window->DeleteCommand();
        ASSERT_EQ(prompts.errors.size(), 1) << path.toStdString();
        EXPECT_TRUE(prompts.errors.first().startsWith(QStringLiteral("Unable to delete ") + path))
            << prompts.errors.first().toStdString();
    }
    EXPECT_TRUE(QFileInfo::exists(folderNamedLikeALabel));
}

TEST_F(DocumentTest, StartingAndClosingKeepsTheRecentFilesInTheirOrder)
{
    QStringList designs;
    for (const char* name : {"c.QZ", "b.QZ", "a.QZ"}) {
        DrawRectangle(*window);
        prompts.saveAnswer = Path(QString::fromLatin1(name));
        window->SaveAsCommand();
        designs.prepend(prompts.saveAnswer);
    }
    window->close();
    window.reset();
    const QString settings = folder.filePath(QStringLiteral("QZ.INI"));
    for (int start = 0; start < 2; ++start) {
        auto started = NewWindow();
        EXPECT_EQ(started->FileName(), designs.first()) << "start " << start;
        started->close();
        const IniFile ini(settings);
        for (int i = 0; i < designs.size(); ++i)
            EXPECT_EQ(ini.ReadString(QStringLiteral("MRU"), QStringLiteral("F%1").arg(i), QString()), designs[i])
                << "start " << start << ", F" << i;
    }
}

TEST_F(DocumentTest, NamesOutsideLatin1SurviveTheSettingsFile)
{
    DrawRectangle(*window);
    prompts.saveAnswer = Path(QStringLiteral("\u03a9-\u0437\u043d\u0430\u043a.QZ"));
    window->SaveAsCommand();
    CanvasFont font = window->LabelPanel()->ContainerFont();
    font.Name = QStringLiteral("\u5b8b\u4f53");
    window->LabelPanel()->SetContainerFont(font);
    window->close();

    auto other = NewWindow();
    EXPECT_EQ(other->FileName(), prompts.saveAnswer);
    EXPECT_EQ(other->LabelPanel()->LabelObjects().size(), 1);
    EXPECT_EQ(other->LabelPanel()->ContainerFont().Name, font.Name);
}
