// The main window's document commands: open, save, revert and delete label files, the recent
// files, the unsaved-changes question, and the settings file.

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>

#include "app/Main.h"
#include "app/MainToolBar.h"
#include "merge/RememberedData.h"
#include "platform/Fonts.h"
#include "platform/IniFile.h"
#include "platform/MruFileList.h"
#include "platform/ProgramFolder.h"
#include "platform/Prompts.h"
#include "surface/GHandle.h"
#include "surface/Gqzpanel32.h"
#include "surface/LabelObjectFiler.h"

using namespace platform;

namespace {

// Recent files live in this section of the same settings file that the preferences use
// (PreferencesFileName).
const QString RecentFilesSection = QStringLiteral("MRU");
const QString OpenFilter = QStringLiteral("Tessaly File (*.qz *.QZ)");
const QString SaveFilter = QStringLiteral("QZ File (*.QZ *.qz)");

constexpr int WaitForDialogsMilliseconds = 500;

// Compares the upper-cased text after the last dot, so "a.qz" and "a.Qz" pass, "a.tar.qz" passes,
// and a name with no dot fails.
bool IsLabelFileName(const QString& path) { return QFileInfo(path).suffix().toUpper() == QLatin1String("QZ"); }

} // namespace

// Returns the first QZnnnn.QZ name not present in `folder`, e.g. with QZ0001.QZ taken, n = 10002
// gives "0002" and "QZ0002.QZ"; when every candidate exists, the last one tried is returned.
QString ProposedLabelFileName(const QString& folder)
{
    const QDir dir(folder);
    QString name;
    // The last four digits of 10001, 10002, ...; after 9999 the numbers repeat.
    for (int n = 10001; n <= 20000; ++n) {
        name = QStringLiteral("QZ") + QString::number(n).right(4) + QStringLiteral(".QZ");
        if (!dir.exists(name))
            return name;
    }
    return name;
}

// ---- Preferences ----------------------------------------------------------------------------

void TQZMainScreen::LoadPreferences()
{
    // Starts from the panel's current font, so any CanvasFont fields the settings do not hold keep
    // their values.
    preferences_ = ReadPreferences(IniFile(PreferencesFileName()));
    CanvasFont font = labelPanel_->ContainerFont();
    font.Name = preferences_.FontName;
    font.Size = preferences_.FontSize;
    font.Bold = preferences_.FontBold;
    font.Italic = preferences_.FontItalic;
    font.Underline = preferences_.FontUnderline;
    labelPanel_->SetContainerFont(font);
    useMM_ = preferences_.UseMM;
    showHintsItem_->setChecked(preferences_.ShowHints);
}

void TQZMainScreen::SavePreferences()
{
    // preferences_ is updated in place, so the fields not set here, such as the printer nudges,
    // are written back with their in-memory values.
    const CanvasFont& font = labelPanel_->ContainerFont();
    preferences_.FontName = font.Name;
    preferences_.FontSize = font.Size;
    preferences_.FontBold = font.Bold;
    preferences_.FontItalic = font.Italic;
    preferences_.FontUnderline = font.Underline;
    preferences_.UseMM = useMM_;
    preferences_.ShowHints = showHintsItem_->isChecked();
    IniFile ini(PreferencesFileName());
    WritePreferences(ini, preferences_);
    ini.Save(); // a settings file that cannot be written is not worth an error box
}

void TQZMainScreen::StoreRecentFiles()
{
    IniFile ini(PreferencesFileName());
    // Saved at once, so the list on disk follows each open, save-as or vanished-file removal.
    recentFiles_->Store(ini, RecentFilesSection);
    ini.Save();
}

// ---- Unsaved changes ------------------------------------------------------------------------

bool TQZMainScreen::ReplaceDesign(const std::function<void()>& replace)
{
    // Returns false only when CheckSaveNeeded keeps the design; callers such as OpenRecentFile use
    // that to tell a backed-out command from one that ran.
    if (!CheckSaveNeeded())
        return false;
    replace();
    return true;
}

bool TQZMainScreen::CheckSaveNeeded()
{
    // True means the design may be replaced: no changes, or the user declined to save (the changes
    // are dropped).
    if (!changesMade_ || !Prompts::Current().Question(QStringLiteral("Save changes?"), QStringLiteral("Save")))
        return true;
    if (fileName_.isEmpty()) {
        // SaveAsCommand sets fileName_ only after a successful save, so a failed save also keeps
        // the design.
        SaveAsCommand();
        // Cancelling the save dialog keeps the design and its changes.
        return !fileName_.isEmpty();
    }
    // A failed save keeps the design and its changed flag.
    if (!SaveLabelFile(fileName_))
        return false;
    SetChangesMade(false);
    return true;
}

// ---- Opening --------------------------------------------------------------------------------

QString TQZMainScreen::ChooseLabelFile(const QString& title)
{
    // The dialog opens on WritableFolder; an empty result means cancelled or refused.
    const QString path = Prompts::Current().ChooseOpenFileName(title, WritableFolder(), OpenFilter);
    if (path.isEmpty())
        return {};
    if (!IsLabelFileName(path)) {
        Prompts::Current().Information(QStringLiteral("Must be a QZ (Tessaly) file"));
        return {};
    }
    return path;
}

void TQZMainScreen::OpenGivenFiles(const QStringList& files)
{
    if (files.isEmpty())
        return;
    // A dialog may be working on the design the file would replace: the file waits for it.
    if (busy_ || QApplication::activeModalWidget() || QApplication::activePopupWidget()) {
        QTimer::singleShot(WaitForDialogsMilliseconds, this, [this, files] { OpenGivenFiles(files); });
        return;
    }
    // The save question comes only once no dialog is open; capturing files by reference is enough
    // here because ReplaceDesign calls the lambda before returning.
    ReplaceDesign([this, &files] { OpenFirstGivenFile(files); });
}

void TQZMainScreen::OpenFirstGivenFile(const QStringList& files)
{
    // Only the first file is opened; "\r" separates the names of the rest in the message.
    if (IsLabelFileName(files.first()))
        OpenLabelFile(files.first());
    else
        Prompts::Current().Information(QStringLiteral("Must be a QZ (Tessaly) file"));
    if (files.size() > 1)
        Prompts::Current().Information(QStringLiteral("Tessaly opens one label file at a time. Not opened:\r")
                                       + files.mid(1).join(QLatin1Char('\r')));
}

void TQZMainScreen::OpenCommand()
{
    // The save question comes before the file dialog; cancelling the file dialog leaves the
    // current design in place.
    ReplaceDesign([this] {
        const QString path = ChooseLabelFile(QStringLiteral("Open Label File"));
        if (!path.isEmpty())
            OpenLabelFile(path);
    });
}

void TQZMainScreen::OpenRecentFile(const QString& path)
{
    const bool asked = ReplaceDesign([this, path] {
        if (QFile::exists(path)) {
            OpenLabelFile(path);
            return;
        }
        Prompts::Current().Information(path + QStringLiteral(" no longer exists"));
        // The entry stays out of the list and the shortened list is written to the settings file.
        StoreRecentFiles();
    });
    // The list dropped the entry when it was chosen; backing out keeps it.
    if (!asked)
        recentFiles_->AddItem(path);
}

void TQZMainScreen::OpenLabelFile(QString path)
{
    // busy_ stays true until the end of ReadLabelFile, so an OpenGivenFiles retry arriving
    // meanwhile waits again.
    busy_ = true;
    labelPanel_->ClearObjects();
    {
        // fullSize lives only for the read; its scope ends before the panel is repainted.
        const TFullSizeView fullSize = FullSizeDesign();
        ReadLabelFile(path);
    }
    labelPanel_->update();
    SetTemplateCaption();
    SetArtButton();
    // The art toggle is checked when it is enabled and unchecked otherwise; setChecked does not
    // emit clicked, so DoDrawArt is called here directly.
    toolBar_->ShowArtToggle()->setChecked(toolBar_->ShowArtToggle()->isEnabled());
    DoDrawArt();
}

// Reads the design at 100 %; an unreadable file leaves an empty design on the default layout. The
// columns of the data file remembered for the design are offered by its objects' text dialogs.
void TQZMainScreen::ReadLabelFile(const QString& path)
{
    // Puts the selection one pixel past the panel's right edge, out of view, keeping its y.
    labelPanel_->Selection()->move(labelPanel_->width() + 1, labelPanel_->Selection()->y());
    bool opened = false;
    QString reason;
    try {
        // A file that has vanished since it was chosen is as unreadable as a damaged one.
        if (!QFile::exists(path))
            throw EReadError(QStringLiteral("File not found"));
        labelPanel_->ClearObjects();
        // The filer fills a record copy; layout_ takes it back only after the read succeeded.
        TLabelLayout layout = ToRecord(layout_);
        TGLabelObjectFiler filer;
        filer.NameOwner = this;
        filer.ReadLabelFile(this, labelPanel_, layout, path);
        layout_ = ToWorkingCopy(layout);
        SetLabelSizeFromInches(layout_.LabelShape, layout_.LabelHeight, layout_.LabelWidth);
        labelPanel_->AdoptObjects();
        fileName_ = path;
        // The recent list and settings file change only for a file that opened.
        recentFiles_->AddItem(path);
        StoreRecentFiles();
        opened = true;
    } catch (const EReadError& error) {
        reason = error.Message();
    }
    // Failure leaves an empty design on the default layout with no file name, so Save beeps and
    // Save As proposes a new QZnnnn.QZ name.
    if (!opened) {
        labelPanel_->ClearObjects();
        layout_ = ToWorkingCopy(DefaultLayout());
        SetLabelSizeFromInches(layout_.LabelShape, layout_.LabelHeight, layout_.LabelWidth);
        fileName_.clear();
        Prompts::Current().Information(QStringLiteral("Unable to open ") + path
                                       + QStringLiteral(". Possibly corrupted, posibly not a Tessaly file")
                                       + QStringLiteral("\r\r") + reason);
    }
    // Looked up by fileName_, which is empty after a failed read.
    labelPanel_->SetMergeColumns(merge::RememberedColumns(IniFile(PreferencesFileName()), fileName_));
    // Undo cannot step back into the replaced design.
    labelPanel_->History().Clear();
    SetChangesMade(false);
    // Pending events run while busy_ is still true, so a queued open waits instead of replacing
    // the design mid-load.
    QCoreApplication::processEvents();
    busy_ = false;
    SetButtons();
}

// ---- Saving ---------------------------------------------------------------------------------

bool TQZMainScreen::SaveLabelFile(const QString& path)
{
    bool saved = true;
    int leftOut = 0;
    {
        const TFullSizeView fullSize = FullSizeDesign();
        try {
            // Returns how many objects were left out; the write still counts as saved.
            leftOut = SaveDesignFile(*labelPanel_, path, ToRecord(layout_));
        } catch (const EWriteError& error) {
            Prompts::Current().Error(error.Message());
            saved = false;
        }
    }
    // The left-out message comes after the full-size view has ended and pending events have run.
    QCoreApplication::processEvents();
    if (leftOut > 0)
        Prompts::Current().Information(LeftOutObjectsText(leftOut));
    return saved;
}

// Objects off the label are left out only by a save the user confirmed (SaveLabelFile), so a
// cancelled Save As or a Save of an unnamed design removes nothing.
void TQZMainScreen::SaveCommand()
{
    // SaveButtonClick sends an unnamed design to Save As instead; this beep is for other callers.
    if (fileName_.isEmpty()) {
        QApplication::beep();
        return;
    }
    if (SaveLabelFile(fileName_))
        SetChangesMade(false);
}

void TQZMainScreen::SaveAsCommand()
{
    const QString folder = WritableFolder();
    // A named design proposes only its file name, in WritableFolder: "C:/labels/x.qz" proposes
    // "x.qz".
    const QString proposed = fileName_.isEmpty() ? ProposedLabelFileName(folder) : QFileInfo(fileName_).fileName();
    const QString path = Prompts::Current().ChooseSaveFileName(QStringLiteral("Save Label File"), folder, proposed,
                                                               SaveFilter, QStringLiteral("QZ"));
    // On success the new path becomes the design's file and joins the recent list; SetButtons runs
    // in every case.
    if (!path.isEmpty() && SaveLabelFile(path)) {
        fileName_ = path;
        SetChangesMade(false);
        recentFiles_->AddItem(path);
        StoreRecentFiles();
    }
    SetButtons();
}

void TQZMainScreen::SaveButtonClick()
{
    if (fileName_.isEmpty())
        SaveAsCommand();
    else
        SaveCommand();
}

// ---- Reverting and deleting -----------------------------------------------------------------

void TQZMainScreen::CancelButtonClick()
{
    // Only the confirming button text "CANCEL" reverts.
    if (!Prompts::Current().Question(QStringLiteral("Cancel all changes?"), QStringLiteral("CANCEL")))
        return;
    labelPanel_->ClearObjects();
    labelPanel_->History().Clear();
    // A named design is reloaded from disk, which also clears history and the changed flag; an
    // unnamed one stays empty on its current layout.
    if (!fileName_.isEmpty())
        OpenLabelFile(fileName_);
    // Needed for the unnamed case, which skips OpenLabelFile.
    SetChangesMade(false);
    labelPanel_->update();
}

void TQZMainScreen::DeleteCommand()
{
    const QString path = ChooseLabelFile(QStringLiteral("Delete Label File"));
    if (path.isEmpty())
        return;
    Prompts& prompts = Prompts::Current();
    if (!prompts.Question(QStringLiteral("Delete ") + path + QStringLiteral("?"), QStringLiteral("CONFIRM")))
        return;
    QFile file(path);
    // The failure message includes QFile's own reason.
    if (!file.remove())
        prompts.Error(QStringLiteral("Unable to delete ") + path + QStringLiteral(": ") + file.errorString());
}
