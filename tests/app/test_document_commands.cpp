/*
 * Tests for the main window's document commands (save, open, cancel, delete, recent files and
 * preferences), each run against a fresh main window whose writable folder points into a temporary
 * directory. The fixture sets that folder before it builds the window and clears it only after the
 * window is gone, so the settings file and the recent list the window reads and writes stay inside
 * the temporary folder. A test sets prompts.saveAnswer or prompts.openAnswer before a command,
 * then checks the informations, errors and questions recorded in prompts. Several tests build a
 * second window to check what a restart reads back.
 */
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
#include "objects/text/Gplabel.h"
#include "objects/text/Gpmlabel.h"
#include "platform/IniFile.h"
#include "platform/MruFileList.h"
#include "platform/ProgramFolder.h"
#include "print/Prelpr.h"
#include "support/RecordingPrompts.h"
#include "surface/GHandle.h"
#include "surface/Gqzpanel32.h"
#include "surface/LabelObjectFiler.h"

using namespace platform;

namespace {

class DocumentTest : public ::testing::Test {
protected:
    // The override is in place before NewWindow runs, so FirstActivation already finds QZ.INI and
    // the recent files in the temporary folder.
    DocumentTest()
    {
        setWritableFolderOverride(folder.path() + QLatin1Char('/'));
        window = NewWindow();
    }
    ~DocumentTest() override
    {
        // The window is destroyed while the override still points at the temporary folder, and
        // only then is the override cleared, so anything written on destruction lands there.
        window.reset();
        setWritableFolderOverride(QString());
    }

    // Every window, the fixture's included, goes through FirstActivation. Tests rely on it
    // reopening the most recent file, as the second windows in several tests show.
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

    // findChild looks the button up by object name and returns null when no child has that name.
    QPushButton* Button(const char* name) { return window->findChild<QPushButton*>(QLatin1String(name)); }
    QString Path(const QString& name) const { return folder.filePath(name); }

    // Declared first, so it is destroyed after prompts and window and outlives everything that
    // writes into it.
    QTemporaryDir folder;
    RecordingPrompts prompts;
    std::unique_ptr<TQZMainScreen> window;
};

// The message of a file that cannot be opened, up to the reader's reason that follows it.
QString UnableToOpen(const QString& path)
{
    // Callers either match this with startsWith or append the reader's reason, as the
    // vanished-file test does with "File not found".
    return QStringLiteral("Unable to open ") + path
        + QStringLiteral(". Possibly corrupted, posibly not a Tessaly file\r\r");
}

// Writes a one-byte "x" unless content is given. A failed open writes nothing and reports nothing.
void Touch(const QString& path, const QByteArray& content = QByteArray("x"))
{
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(content);
}

} // namespace

// Numbers are tried from 0001 upward. With QZ0001.QZ and QZ0002.QZ present, the next proposal is
// QZ0003.QZ.
TEST(DocumentNames, SaveAsProposesTheFirstFreeNumber)
{
    QTemporaryDir folder;
    EXPECT_EQ(ProposedLabelFileName(folder.path()), QStringLiteral("QZ0001.QZ"));
    Touch(folder.filePath(QStringLiteral("QZ0001.QZ")));
    Touch(folder.filePath(QStringLiteral("QZ0002.QZ")));
    EXPECT_EQ(ProposedLabelFileName(folder.path()), QStringLiteral("QZ0003.QZ"));
}

// Both buttons stay hidden until something changes. While the design has no name, SaveCommand
// leaves it changed and SaveButtonClick goes through the save dialog, which proposes the first
// free number, then titles the window after the file and puts the file first in the recent list.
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

// The second window starts on design.qz because the first window's save made it the most recent
// file. It is zoomed in twice and then opened again through OpenCommand.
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
    // The rectangle was drawn at 10,10 spanning 50 x 30 at full size. At 120% it comes back at
    // 12,12 spanning 60 x 36, so it was read unscaled and then the zoom was applied again.
    EXPECT_EQ(other->LabelPanel()->LabelObjects().first()->BoundsRect(), QRect(12, 12, 60, 36));
    EXPECT_FALSE(other->ChangesMade());
}

// A name without the QZ extension is refused before anything is read. A QZ file the reader cannot
// parse leaves an empty, unnamed design with the default layout and the plain title.
TEST_F(DocumentTest, UnreadableAndForeignFilesAreRefused)
{
    prompts.openAnswer = Path(QStringLiteral("LABEL.TXT"));
    Touch(prompts.openAnswer);
    window->OpenCommand();
    EXPECT_EQ(prompts.informations, QStringList({"Must be a QZ (Tessaly) file"}));

    DrawRectangle(*window);
    // Clearing the flag keeps the save-changes question out of the open. The drawn rectangle stays
    // on the panel, so its absence afterwards shows that a failed open empties the panel.
    window->SetChangesMade(false);
    prompts.openAnswer = Path(QStringLiteral("broken.QZ"));
    Touch(prompts.openAnswer, QByteArray("\x01TPF0\x03", 6));
    window->OpenCommand();
    EXPECT_TRUE(prompts.informations.last().startsWith(UnableToOpen(prompts.openAnswer)));
    EXPECT_TRUE(window->LabelPanel()->LabelObjects().isEmpty());
    EXPECT_TRUE(window->FileName().isEmpty());
    EXPECT_EQ(window->CurrentLayout().Name, QStringLiteral("Avery 5160 Address"));
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Tessaly"));
}

// One caption and one multi-line label hold text that fits Windows-1252 and text that does not.
// The same three strings must come back after a restart, after a copy and paste, and after reading
// the print hand-over file.
TEST_F(DocumentTest, TextInEveryScriptSurvivesSaveOpenClipboardAndPrintHandOver)
{
    const QString anyScript = QStringLiteral(
        "\u03A9 \u041F\u0440\u0438\u0432\u0435\u0442 \u6F22\u5B57 \u20AC \u201Cquoted\u201D \u2013 caf\u00E9");
    const QString western = QStringLiteral("\u20AC 5 \u2018single\u2019 \u2026");
    auto* caption = new TGPLabel(window.get());
    caption->setObjectName(QStringLiteral("Text1"));
    caption->SetParent(window->LabelPanel());
    caption->SetBounds(10, 10, 200, 30);
    caption->SetCaption(anyScript);
    auto* lines = new TGMultiLineLabel(window.get());
    lines->setObjectName(QStringLiteral("Lines1"));
    lines->SetParent(window->LabelPanel());
    lines->SetBounds(10, 50, 200, 60);
    lines->SetItems({western, anyScript});
    window->SetChangesMade(true);
    prompts.saveAnswer = Path(QStringLiteral("scripts.QZ"));
    window->SaveAsCommand();
    QFile saved(prompts.saveAnswer);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    const QByteArray bytes = saved.readAll();
    EXPECT_TRUE(bytes.contains(QByteArray("\x06\x0e\x80 5 \x91single\x92 \x85"))) << "Windows-1252 stays single-byte";
    const QByteArray utf8 = anyScript.toUtf8();
    ASSERT_LT(utf8.size(), 256);
    // Text outside Windows-1252 is written as UTF-8 after a fixed leading byte and a four-byte
    // little-endian length. The assert above keeps the length under 256, so the three high bytes
    // are zero.
    EXPECT_TRUE(bytes.contains(QByteArray("\x14", 1) + char(utf8.size()) + QByteArray(3, '\0') + utf8));

    // Collects captions and multi-line items in panel order, so the expected list is the caption,
    // then the two items.
    const auto texts = [](const TGBasePanel* panel) {
        QStringList found;
        for (const TGGraphicControl* object : panel->LabelObjects()) {
            if (const auto* label = qobject_cast<const TGPLabel*>(object))
                found.append(label->Caption());
            if (const auto* multi = qobject_cast<const TGMultiLineLabel*>(object))
                found.append(multi->Items());
        }
        return found;
    };
    const QStringList expected = {anyScript, western, anyScript};
    auto reopened = NewWindow();
    ASSERT_EQ(reopened->FileName(), prompts.saveAnswer);
    EXPECT_EQ(texts(reopened->LabelPanel()), expected);

    // Every object is selected so that Copy takes both. ClearObjects empties the panel, which
    // leaves the paste as the only source of the texts checked next.
    TGBasePanel* panel = reopened->LabelPanel();
    for (TGGraphicControl* object : panel->LabelObjects())
        panel->Selection()->Add(object);
    panel->SelectionCommand(TGBasePanel::Command::Copy);
    panel->ClearObjects();
    panel->SelectionCommand(TGBasePanel::Command::Paste);
    EXPECT_EQ(texts(panel), expected) << "through the clipboard file";

    // The hand-over file is read back into a separate panel owned by a plain QObject, using the
    // same filer that reads label files.
    const QString handOver = Path(QStringLiteral("QZ0.TMP"));
    WriteHandOverFile(*panel, reopened->CurrentLayout(), handOver);
    QObject owner;
    TGTessalyPanel32 printPanel(&owner, nullptr);
    TLabelLayout layout;
    TGLabelObjectFiler().ReadLabelFile(&owner, &printPanel, layout, handOver);
    EXPECT_EQ(texts(&printPanel), expected) << "through the print hand-over file";
}

// Each pass writes a label file with no objects and the default layout, with width or height set
// to 0. Opening it must be refused, leaving no file name and a working copy of the default layout.
TEST_F(DocumentTest, ALabelOfZeroWidthOrHeightIsRefusedOnOpen)
{
    for (const bool zeroWidth : {true, false}) {
        TLabelLayout layout = DefaultLayout();
        (zeroWidth ? layout.LabelWidth : layout.LabelHeight) = 0;
        prompts.openAnswer = Path(QStringLiteral("flat.QZ"));
        Touch(prompts.openAnswer, TGLabelObjectFiler::EncodeLabelFile({}, layout));
        window->OpenCommand();
        ASSERT_FALSE(prompts.informations.isEmpty());
        EXPECT_TRUE(prompts.informations.last().startsWith(UnableToOpen(prompts.openAnswer)));
        EXPECT_TRUE(window->FileName().isEmpty());
        EXPECT_EQ(window->CurrentLayout(), ToWorkingCopy(DefaultLayout()));
    }
}

// Answering yes to the save question and then cancelling the save dialog must veto the close and
// keep the drawing. A second close answered no is accepted without saving.
TEST_F(DocumentTest, BackingOutOfTheSaveQuestionKeepsTheChanges)
{
    DrawRectangle(*window);
    prompts.answerYes = true;   // "Save changes?"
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

// After a save, a further change and removal of the file, cancelling tries to reload the file and
// fails with "File not found". The name is dropped, so a later Save finds an unnamed design and
// does not recreate the file.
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
    EXPECT_EQ(prompts.informations.last(), UnableToOpen(prompts.saveAnswer) + QStringLiteral("File not found"));
    window->SaveCommand();
    EXPECT_FALSE(QFile::exists(prompts.saveAnswer)) << "nothing is written over the vanished file";
}

// By the time OpenRecentFile runs, the menu has already removed the entry. Reporting the missing
// file must not put it back in the list.
TEST_F(DocumentTest, AMissingRecentFileIsReportedAndForgotten)
{
    const QString missing = Path(QStringLiteral("missing.QZ"));
    window->RecentFiles()->AddItem(missing);
    window->RecentFiles()->RemoveItem(missing); // as the menu does before it reports the choice
    window->OpenRecentFile(missing);
    EXPECT_EQ(prompts.informations, QStringList({missing + QStringLiteral(" no longer exists")}));
    EXPECT_TRUE(window->RecentFiles()->Items().isEmpty());
}

// QZ.INI is written before the second window starts, so its font and hint settings must be applied
// at start. Closing that window writes the changed size, 20, back to the file.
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
    EXPECT_EQ(IniFile(folder.filePath(QStringLiteral("QZ.INI")))
                  .ReadInteger(QStringLiteral("Default Font"), QStringLiteral("Size"), 0),
              20);
}

// A deletable file goes without any error. A folder with a label's name and a file that does not
// exist each give exactly one error starting with "Unable to delete" and the path, and the folder
// survives.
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

// Each save puts its file first, so saving c, b, a leaves a first; designs is built with prepend
// to match. Two restarts each open a.QZ and must leave F0 to F2 of the MRU section in that order.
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

// The file name mixes Greek and Cyrillic, and the font name uses CJK characters. After close and
// restart, both must be read back unchanged from the settings.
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
