#pragma once

// The main window: tool bar, design area with the label panel, button bar and menus. It keeps
// the current label layout, sizes the panel from it, switches tools, zoom, grid, snap and the
// stock art, and carries the design's changed state.

#include <QImage>
#include <QMainWindow>
#include <QString>
#include <functional>
#include <memory>

#include "app/Preferences.h"
#include "app/PrintCommands.h"
#include "app/Version.h"
#include "layout/LabelLayout.h"
#include "platform/Canvas.h"

class QAction;
class QMenu;
class QPushButton;
class QScrollArea;
class QToolButton;
class TFullSizeView;
class TGTessalyPanel32;
namespace platform {
class TMRUFileList;
class TReportPrinter;
} // namespace platform
class TAssistantPim;
class TMainToolBar;
class TPSpeedButton;

// The name Save As proposes for an unnamed design: the first of QZ0001.QZ ... QZ9999.QZ,
// QZ0000.QZ that does not exist in `folder`.
QString ProposedLabelFileName(const QString& folder);

// The stock-art picture as the panel shows it: white stays white, every other pixel of the
// top-left width x height area becomes silver.
QImage SilverArt(const QImage& art, int width, int height);

class TQZMainScreen : public QMainWindow {
    Q_OBJECT
public:
    static constexpr const char* VersionText = TessalyVersion;

    explicit TQZMainScreen(QWidget* parent = nullptr);
    ~TQZMainScreen() override;

    TGTessalyPanel32* LabelPanel() const { return labelPanel_; }
    QScrollArea* DesignArea() const { return designArea_; }
    bool Busy() const { return busy_; }
    bool ChangesMade() const { return changesMade_; }
    QString FileName() const { return fileName_; }
    QString ShapeCode() const { return shapeCode_; }
    const TLayoutWorkingCopy& CurrentLayout() const { return layout_; }
    QString ZoomCaption() const;
    QToolButton* ShowArtButton() const;
    QAction* ChangeLayoutItem() const { return changeLayoutItem_; }
    QAction* DefaultFontItem() const { return defaultFontItem_; }
    TPSpeedButton* ToolButton(const QString& name) const;
    // The quick tips assistant behind the "Quick tips" button.
    TAssistantPim* AssistantPim1() const { return assistantPim_; }

    // Runs once, on the first activation of the window.
    void FirstActivation();
    void ZoomIn();
    void ZoomOut();
    // Makes `layout` the current layout: panel size and shape, layout caption and stock art.
    void UseLayout(const TLayoutWorkingCopy& layout);
    void SetLabelSizeFromInches(const QString& shape, double height, double width);
    void SetArtButton();
    void DoDrawArt();
    void SetTemplateCaption();
    void SetDefaultFontCaption();
    void DefaultFontCommand();
    void SetChangesMade(bool value);
    void SetButtons();
    // Edit -> Undo and Redo.
    QAction* UndoItem() const { return undoItem_; }
    QAction* RedoItem() const { return redoItem_; }

    // The layout commands of the New and Change Label Layout menus.
    void NewFromTemplate();
    void NewUserDefinedLayout();
    void ChangeLayoutFromTemplate();
    void ChangeToUserDefinedLayout();
    // The layout dialogs: on Ok the chosen layout becomes the current one. True for Ok.
    bool GetLayoutFromTemplate(bool newDesign);
    bool GetUserDefinedLayout();
    // The unit choice of the user-defined layout dialog; the dialog starts with it and leaves
    // its last choice here, whether closed with Ok or Cancel. Keeping it between runs is the
    // preferences' business.
    bool UseMM() const { return useMM_; }
    void SetUseMM(bool value) { useMM_ = value; }
    // The print commands (TPrintCommands), with the window's design, layout and nudges.
    void PrintOrPreview();
    void PrinterFineTuning();
    void PrinterSetup();
    void SetPreviewShower(std::function<void(const QByteArray& recordedPages)> shower)
    {
        printCommands_.SetPreviewShower(std::move(shower));
    }
    // Whether printing was found possible at the first activation: on a default printer or into
    // a PDF file.
    bool PrinterAvailableForPrinting() const { return printCommands_.Available(); }
    // The device the print dialog starts with and Printer Setup changes; none before the first
    // activation or without any way to print.
    platform::TReportPrinter* ReportPrinter() const { return printCommands_.Printer(); }

    // The configuration report of the program and the computer, in its dialog.
    void ConfigurationInformation();

    // Brings the window to the front, restoring it when minimised (a second start knocked).
    void BringToFront();

    // Document commands.
    void OpenCommand();
    void DeleteCommand();
    void SaveCommand();
    void SaveAsCommand();
    void SaveButtonClick();
    void CancelButtonClick();
    void OpenRecentFile(const QString& path);
    // Asks about unsaved changes and saves them when wanted. False when the user backed out of
    // saving (the save dialog was cancelled or the file could not be written): the command that
    // asked is abandoned and the changes are kept.
    bool CheckSaveNeeded();
    // Every command that puts another design in place of the one on show (New, Open, a recent
    // file, closing the window) runs through here: `replace` runs only after the unsaved-changes
    // question was answered and any wanted save succeeded. False when the user backed out.
    bool ReplaceDesign(const std::function<void()>& replace);
    // Takes the path by value: callers pass the design's own name or an entry of the recent
    // files, both of which opening rewrites.
    void OpenLabelFile(QString path);
    // The files given on the command line, opened by the first activation in place of the most
    // recent file.
    void SetStartFiles(const QStringList& files) { startFiles_ = files; }
    // Files handed over by a second start: the first is opened as Open opens a file (after the
    // unsaved-changes question; a name without the label file extension is refused), the others
    // are named in a message. While a dialog is open they wait until it has closed.
    void OpenGivenFiles(const QStringList& files);
    // False when the file could not be written (the user has been told).
    bool SaveLabelFile(const QString& path);
    platform::TMRUFileList* RecentFiles() const { return recentFiles_; }

    // Preferences: the settings file into the window and the panel's font, and back.
    void LoadPreferences();
    void SavePreferences();
    const TPreferences& Preferences() const { return preferences_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    bool IsWhereKeyEventStarts(const QObject* watched) const;
    bool HandleZoomKey(const QKeyEvent* key);
    QWidget* BuildToolBar();
    QWidget* BuildDesignArea();
    QWidget* BuildButtonBar();
    void BuildMenus();
    void BuildWhatsThisMenu();
    void BuildUndoItems(QMenu* edit);
    void ShowChangedState();
    void ApplyLayout(const TLayoutWorkingCopy& layout);
    QPushButton* AddBarButton(QWidget* bar, const QString& name, const QString& caption, const QString& hint,
                              const QString& whatsThis);
    void SetPanelTool(int state);
    void ObjectDropped();
    bool HandlePreviewKey(QKeyEvent* event);
    void StepZoom(double step);
    void ResizeDesignHost();
    // The design shown at 100 % while the result lives; then at its zoom again, with the design
    // area sized to it.
    TFullSizeView FullSizeDesign();
    // The body of OpenLabelFile, run at 100 %.
    void ReadLabelFile(const QString& path);
    // Shows the stock art again after a layout change when it was shown before and still can be.
    void RestoreShowArt(bool wasPressed);
    // A new, unnamed design on the layout `getLayout` chooses; nothing happens when it is cancelled.
    void StartNewDesign(const std::function<bool()>& getLayout);
    // The current design on the layout `getLayout` chooses, its objects moved inside the label.
    void ChangeLayout(const std::function<bool()>& getLayout);
    // The label file a file dialog chose, or empty when cancelled or not a label file.
    QString ChooseLabelFile(const QString& title);
    // Opens the first of `files` through Open's checks and names the others.
    void OpenFirstGivenFile(const QStringList& files);
    void StoreRecentFiles();

    TGTessalyPanel32* labelPanel_ = nullptr;
    QScrollArea* designArea_ = nullptr;
    QWidget* designHost_ = nullptr;
    QPushButton* saveButton_ = nullptr;
    QPushButton* cancelButton_ = nullptr;
    QMenu* whatsThisMenu_ = nullptr;
    QAction* saveItem_ = nullptr;
    QAction* printItem_ = nullptr;
    QAction* fineTuningItem_ = nullptr;
    QAction* printerSetupItem_ = nullptr;
    QAction* defaultFontItem_ = nullptr;
    QAction* changeLayoutItem_ = nullptr;
    QAction* showHintsItem_ = nullptr;
    QAction* undoItem_ = nullptr;
    QAction* redoItem_ = nullptr;
    TMainToolBar* toolBar_ = nullptr;
    QWidget* buttonBar_ = nullptr;

    bool busy_ = true;
    bool showHints_ = true;
    bool changesMade_ = false;
    bool changedOutsideHistory_ = false;
    bool useMM_ = false;
    QString fileName_;
    QStringList startFiles_;
    QString shapeCode_;
    TLayoutWorkingCopy layout_;
    TPreferences preferences_;
    platform::TMRUFileList* recentFiles_ = nullptr;
    TAssistantPim* assistantPim_ = nullptr;
    TPrintCommands printCommands_{*this};
};
