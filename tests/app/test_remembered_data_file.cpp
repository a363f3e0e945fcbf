/*
 * Tests how the print dialog remembers a saved design's merge data file and separator. The choice
 * is stored in the preferences file and offered again the next time the dialog opens. A data file
 * that has been removed is reported once in the merge caption and then dropped. Choosing No merge,
 * or printing an unsaved design, leaves nothing remembered. The fixture builds a main window whose
 * one label uses the Name and City fields, writes a two-row CSV into a temporary folder and
 * answers every modal dialog and file prompt through AnswerModal and RecordingPrompts.
 */
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

#include "app/Main.h"
#include "app/Preferences.h"
#include "merge/MergeData.h"
#include "merge/RememberedData.h"
#include "objects/text/Gplabel.h"
#include "platform/FormPlacement.h"
#include "platform/IniFile.h"
#include "platform/ProgramFolder.h"
#include "print/Prelpr.h"
#include "print/Printlbl.h"
#include "support/AnswerModal.h"
#include "support/RecordedText.h"
#include "support/RecordingPrompts.h"
#include "support/WrittenFile.h"
#include "surface/Gqzpanel32.h"

using namespace platform;

namespace {

// The merge caption shown when no data file is chosen. The removed-file test expects it alone, or
// as the last line after the warning.
const QString NoMergeCaption = QStringLiteral("No merge: every label prints the design as it is.");

// The main window with one text label "{{Name}} of {{City}}" and a data file of two people in a
// folder of its own; the print dialog is opened as File, Print opens it.
class PrintDialogMemoryTest : public ::testing::Test {
protected:
    PrintDialogMemoryTest()
    {
        // A printer is reported available and writable files are redirected before the window is
        // built, so preferences land in the temporary folder.
        SetPrinterAvailableForTesting(true);
        setWritableFolderOverride(folder.path() + QLatin1Char('/'));
        window = std::make_unique<TQZMainScreen>();
        window->FirstActivation();
        // Preview pages are collected here instead of being shown, so a test can read what was
        // merged.
        window->SetPreviewShower([this](const QByteArray& pages) { previews.append(pages); });
        auto* text = new TGPLabel(window.get());
        text->Loaded();
        text->SetCaption(QStringLiteral("{{Name}} of {{City}}"));
        window->LabelPanel()->AddObject(text, TRect::Bounds(10, 10, 200, 30));
        QDir(folder.path()).mkdir(QStringLiteral("data"));
        // The data file sits in its own data subfolder, so tests can check that the file dialog
        // reopens in that folder.
        dataFile = WriteTestFile(folder, QStringLiteral("data/people.csv"), "Name,City\nAda,London\nAlan,Wilmslow\n");
    }
    ~PrintDialogMemoryTest() override
    {
        // The window is destroyed before the folder override and printer setting are reset, the
        // reverse of the order in the constructor.
        window.reset();
        setWritableFolderOverride(QString());
        SetPrinterAvailableForTesting(std::nullopt);
    }

    void SaveDesign()
    {
        // SaveAsCommand's file prompt is answered with this path, and the assertion stops the test
        // if the design was not saved there.
        prompts.saveAnswer = folder.filePath(QStringLiteral("labels.QZ"));
        window->SaveAsCommand();
        ASSERT_EQ(window->FileName(), prompts.saveAnswer);
    }

    // Opens the print dialog from the main window, runs `inDialog` in it and closes it.
    void InPrintDialog(const std::function<void(TLabelPrintPrep*)>& inDialog)
    {
        // The answer must be registered before PrintOrPreview opens the dialog modally. reject()
        // then closes the dialog whatever inDialog did.
        AnswerModal<TLabelPrintPrep>([inDialog](TLabelPrintPrep* dialog) {
            inDialog(dialog);
            dialog->reject();
        });
        window->PrintOrPreview();
    }

    void ChooseData(TLabelPrintPrep* dialog)
    {
        // The Merge data button's open-file prompt returns this path.
        prompts.openAnswer = dataFile;
        dialog->MergeDataButton()->click();
    }

    // Whether the print dialog opens with a data file chosen.
    bool OpensWithData()
    {
        bool withData = false;
        InPrintDialog([&withData](TLabelPrintPrep* dialog) { withData = dialog->MergeData() != nullptr; });
        return withData;
    }

    QTemporaryDir folder;
    RecordingPrompts prompts;
    std::unique_ptr<TQZMainScreen> window;
    QString dataFile;
    QList<QByteArray> previews;
};

} // namespace

TEST_F(PrintDialogMemoryTest, TheDataChosenForASavedDesignIsChosenAgainNextTimeAndMerges)
{
    SaveDesign();
    // The first opening chooses comma as the separator, then the data file, for the saved design.
    InPrintDialog([this](TLabelPrintPrep* dialog) {
        dialog->SeparatorCombo()->setCurrentIndex(int(merge::TSeparator::Comma));
        ChooseData(dialog);
    });

    QString caption;
    int separator = -1;
    InPrintDialog([&](TLabelPrintPrep* dialog) {
        caption = dialog->MergeCaption()->text();
        separator = dialog->SeparatorCombo()->currentIndex();
        prompts.openAnswer.clear(); // the file dialog is only looked at
        dialog->MergeDataButton()->click();
        // Previewing opens the printer status window. It is cancelled once it reports Finished,
        // and the preview is collected through the fixture's shower.
        AnswerModal<TLabelPrinter>([](TLabelPrinter* status) { status->CancelButton()->click(); },
                                   [](TLabelPrinter* status) { return status->Finished(); });
        dialog->Previewbutton()->click();
    });
    // The caption names the file, its record count, its columns and the number of labels to print,
    // which is one per record.
    EXPECT_EQ(caption, QStringLiteral("people.csv: 2 records\nColumns: Name, City\n2 labels to print"));
    EXPECT_EQ(separator, int(merge::TSeparator::Comma));
    // The file dialog opens in the folder of the remembered file.
    EXPECT_EQ(prompts.openFolder, folder.filePath(QStringLiteral("data")));
    ASSERT_EQ(previews.size(), 1);
    // "Alan of Wilmslow" is the second record merged into "{{Name}} of {{City}}".
    EXPECT_TRUE(RecordedText(previews[0], QStringLiteral("Alan of Wilmslow")));
    EXPECT_TRUE(prompts.errors.isEmpty()) << prompts.errors.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(prompts.informations.isEmpty()) << prompts.informations.join(QLatin1Char('|')).toStdString();

    // Reads the preferences back from disk. The saved design's path must be the only remembered
    // design.
    merge::TRememberedDataFiles stored;
    stored.Load(IniFile(PreferencesFileName()));
    EXPECT_EQ(stored.Designs(), QStringList{window->FileName()});
}

TEST_F(PrintDialogMemoryTest, ARemovedDataFileOpensWithoutMergeAndSaysSoOnce)
{
    SaveDesign();
    InPrintDialog([this](TLabelPrintPrep* dialog) { ChooseData(dialog); });
    ASSERT_TRUE(QFile::remove(dataFile));

    QStringList captions;
    QStringList fileDialogFolders;
    bool withData = false;
    // The dialog is opened twice to show the warning appears on the first opening only.
    for (int opening = 0; opening < 2; ++opening)
        InPrintDialog([&](TLabelPrintPrep* dialog) {
            captions.append(dialog->MergeCaption()->text());
            withData = withData || dialog->MergeData();
            prompts.openAnswer.clear();
            dialog->MergeDataButton()->click();
            // Records where the file dialog opened even though no file was chosen.
            fileDialogFolders.append(prompts.openFolder);
        });
    EXPECT_FALSE(withData);
    ASSERT_EQ(captions.size(), 2);
    EXPECT_TRUE(captions[0].startsWith(
        QStringLiteral("The data file \"people.csv\" chosen for this design last time cannot be read: ")))
        << captions[0].toStdString();
    EXPECT_TRUE(captions[0].endsWith(QLatin1Char('\n') + NoMergeCaption));
    EXPECT_EQ(captions[1], NoMergeCaption) << "said once";
    EXPECT_EQ(fileDialogFolders.first(), folder.filePath(QStringLiteral("data"))) << "the folder it was in";
    EXPECT_TRUE(prompts.errors.isEmpty()) << prompts.errors.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(prompts.informations.isEmpty()) << prompts.informations.join(QLatin1Char('|')).toStdString();
    // The label panel keeps no merge columns from the file that can no longer be read.
    EXPECT_TRUE(window->LabelPanel()->MergeColumns().isEmpty());
}

TEST_F(PrintDialogMemoryTest, NoMergeForgetsTheDataAndAnUnsavedDesignRemembersNone)
{
    // The design has not been saved yet, so choosing data here is not remembered.
    InPrintDialog([this](TLabelPrintPrep* dialog) { ChooseData(dialog); });
    EXPECT_FALSE(OpensWithData()) << "an unsaved design";

    SaveDesign();
    InPrintDialog([this](TLabelPrintPrep* dialog) {
        ChooseData(dialog);
        // No merge after choosing data clears the choice and removes the design from the stored
        // list.
        dialog->NoMergeButton()->click();
    });
    EXPECT_FALSE(OpensWithData());
    merge::TRememberedDataFiles stored;
    stored.Load(IniFile(PreferencesFileName()));
    EXPECT_TRUE(stored.Designs().isEmpty());
}
