#include <QDir>
#include <QFrame>
#include <QListWidget>
#include <QPushButton>
#include <QScrollArea>
#include <QTemporaryDir>
#include <QWidget>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

#include "objects/graphic/Gbimageb.h"
#include "objects/graphic/Gimageb.h"
#include "objects/graphic/PictureFileBrowser.h"
#include "support/WrittenFile.h"

namespace {

// A chooser that only records the files chosen in it.
class RecordingBrowser : public TPictureFileBrowser {
public:
    explicit RecordingBrowser(QWidget* parent = nullptr)
        : TPictureFileBrowser({QStringLiteral("Choose"),
                               QSize(600, 320),
                               1,
                               {QStringLiteral("*.BMP")},
                               170,
                               QRect(350, 10, 230, 200),
                               false},
                              parent)
    {
    }

    QStringList chosen;

protected:
    void FileChosen(const QString& path) override { chosen.append(path); }
};

QStringList Items(const QListWidget* list)
{
    QStringList items;
    for (int i = 0; i < list->count(); ++i)
        items << list->item(i)->text();
    return items;
}

// The chooser's parameters place its parts; the button row keeps its distance from the right
// edge and the bottom panel spans the foot of the dialog; it opens centred over the window.
TEST(PictureFileBrowserTest, PlacesItsPartsFromItsSetupAndCentresOverTheWindow)
{
    QWidget window;
    window.setGeometry(100, 50, 1000, 800);
    RecordingBrowser browser(&window);
    EXPECT_EQ(browser.windowTitle(), QStringLiteral("Choose"));
    EXPECT_EQ(browser.size(), QSize(600, 320));
    EXPECT_EQ(browser.pos(), QPoint(100 + 200, 50 + 240));
    EXPECT_EQ(browser.FileListBox()->x(), 170);
    EXPECT_EQ(browser.ScrollBox()->geometry(), QRect(350, 10, 230, 200));
    EXPECT_EQ(browser.BottomPanel()->geometry(), QRect(0, 271, 600, 49));
    EXPECT_EQ(browser.OkButton()->parentWidget(), browser.BottomPanel());
    EXPECT_EQ(browser.OkButton()->geometry(), QRect(342, 12, 75, 25));
    EXPECT_EQ(browser.BottomPanel()->findChild<QPushButton*>(QStringLiteral("Helpbutton"))->geometry(),
              QRect(510, 12, 75, 25));
}

// Each chooser keeps the places it had before it shared its layout.
TEST(PictureFileBrowserTest, TheImageAndTextureBrowsersKeepTheirLayout)
{
    struct Row {
        const char* name;
        std::function<std::unique_ptr<TPictureFileBrowser>()> make;
        QRect bottomPanel;
        QRect ok;
        int fileListLeft;
        QRect scrollBox;
    };
    const Row rows[] = {
        {"image",
         [] { return std::make_unique<TGImageBrowser>(); },
         {0, 251, 592, 49},
         {334, 12, 75, 25},
         159,
         {348, 9, 232, 214}},
        {"texture",
         [] { return std::make_unique<TGBrushImageBrowser>(); },
         {0, 237, 596, 49},
         {338, 12, 75, 25},
         160,
         {347, 8, 239, 215}},
    };
    for (const Row& row : rows) {
        const std::unique_ptr<TPictureFileBrowser> browser = row.make();
        EXPECT_EQ(browser->BottomPanel()->geometry(), row.bottomPanel) << row.name;
        EXPECT_EQ(browser->OkButton()->geometry(), row.ok) << row.name;
        EXPECT_EQ(browser->FileListBox()->x(), row.fileListLeft) << row.name;
        EXPECT_EQ(browser->ScrollBox()->geometry(), row.scrollBox) << row.name;
    }
}

// A folder entry opens its folder; the file list shows the masked files in any case, and every
// choice of a file reaches the chooser with its folder; a path opens its folder and selects it.
TEST(PictureFileBrowserTest, WalksFoldersAndReportsTheChosenFile)
{
    QTemporaryDir folder;
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("sub")));
    WriteTestFile(folder, QStringLiteral("top.bmp"), "x");
    WriteTestFile(folder, QStringLiteral("sub/a.BMP"), "x");
    WriteTestFile(folder, QStringLiteral("sub/b.bmp"), "x");
    WriteTestFile(folder, QStringLiteral("sub/notes.txt"), "x");
    RecordingBrowser browser;
    browser.SetDirectory(folder.path());
    EXPECT_EQ(Items(browser.FileListBox()), QStringList{"top.bmp"});
    const QList<QListWidgetItem*> sub = browser.DirectoryListBox()->findItems(QStringLiteral("sub"), Qt::MatchEndsWith);
    ASSERT_EQ(sub.size(), 1);
    emit browser.DirectoryListBox()->itemActivated(sub.first());
    EXPECT_EQ(browser.Directory(), folder.filePath(QStringLiteral("sub")));
    EXPECT_EQ(Items(browser.FileListBox()), (QStringList{"a.BMP", "b.bmp"}));
    browser.SelectFile(QStringLiteral("B.BMP"));
    EXPECT_EQ(browser.FileName(), folder.filePath(QStringLiteral("sub/b.bmp")));
    browser.SelectPath(folder.filePath(QStringLiteral("top.bmp")));
    EXPECT_EQ(browser.Directory(), folder.path());
    EXPECT_EQ(browser.chosen,
              (QStringList{folder.filePath(QStringLiteral("sub/b.bmp")), folder.filePath(QStringLiteral("top.bmp"))}));
    browser.SelectFile(QStringLiteral("missing.bmp"));
    EXPECT_EQ(browser.FileName(), folder.filePath(QStringLiteral("top.bmp")));
}

} // namespace
