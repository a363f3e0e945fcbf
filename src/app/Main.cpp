/*
 * Builds and runs the program's main window: a tool bar, a scrolling white design area holding the
 * label panel, a bar of command buttons, and the File, Edit and Help menus. The constructor builds
 * these in an order where each part finds what it uses already made. The real start-up (placement,
 * first file, layout, printer) waits for FirstActivation after the window is first shown, while
 * busy_ keeps the panel's change events from counting. Unsaved changes combine a flag for changes
 * made outside the undo history with the history's clean state, and the Save and Cancel buttons
 * follow the result. An application-wide event filter handles scroll and zoom keys where a key
 * event starts, and swallows tool tips when hints are off.
 */
#include "app/Main.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QToolTip>
#include <QUrl>
#include <QVBoxLayout>
#include <QWhatsThis>

#include "app/AsstPim.h"
#include "app/ConfigInfo.h"
#include "app/Graphp.h"
#include "app/MainToolBar.h"
#include "app/Preferences.h"
#include "app/Spdpop.h"
#include "app/Splash.h"
#include "layout/Edittpl.h"
#include "layout/Loadtpl.h"
#include "objects/text/Gprich.h"
#include "platform/Arith.h"
#include "platform/Cursors.h"
#include "platform/Fonts.h"
#include "platform/Help.h"
#include "platform/IniFile.h"
#include "platform/MruFileList.h"
#include "platform/Prompts.h"
#include "platform/Screen.h"
#include "print/Printft.h"
#include "resources/StockArt.h"
#include "resources/ToolIcons.h"
#include "surface/GHandle.h"
#include "surface/Gqzpanel32.h"

using namespace platform;

namespace {

// Height of the two decorative strips above and below the design area.
constexpr int StripHeight = 9;
constexpr int ButtonBarHeight = 51;
// Gap between the design host's edge and the label panel. ResizeDesignHost adds the same gap on
// the right and bottom, so the panel has white space all round when scrolled to its end.
constexpr int PanelMarginLeft = 21;
constexpr int PanelMarginTop = 20;

// Help topics of the window's entry points.
constexpr int HelpTopicMainWindow = 1073;
constexpr int HelpTopicTechnicalSupport = 1015;
constexpr int HelpTopicFaq = 911;

// Opened with the desktop's default handler by the Help menu's website item.
const char* const WebsiteAddress = "https://tessaly.example.org/";

} // namespace

TQZMainScreen::TQZMainScreen(QWidget* parent)
    : QMainWindow(parent)
{
    setWindowIcon(ApplicationIcon());
    setWindowTitle(QStringLiteral("Tessaly"));
    QFont windowFont(QStringLiteral("Arial"));
    windowFont.setPointSize(8);
    setFont(windowFont);
    // Prompts' dialogs get this window as their parent; the destructor resets this only if it
    // still points here.
    Prompts::SetDialogParent(this);
    // Rich text labels of the design draw through it.
    AddMasterRichText(this);

    // The build order matters because later steps use earlier ones. BuildToolBar makes
    // whatsThisMenu_, which the bar buttons' context menus and BuildWhatsThisMenu use.
    // BuildDesignArea makes labelPanel_, which BuildMenus needs for the undo items. recentFiles_
    // must exist before BuildMenus attaches it to the File menu.
    auto* central = new QWidget(this);
    auto* column = new QVBoxLayout(central);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(BuildToolBar());
    auto* upperStrip = new TGraphicPanel(central);
    upperStrip->setFixedHeight(StripHeight);
    column->addWidget(upperStrip);
    column->addWidget(BuildDesignArea(), 1);
    auto* lowerStrip = new TGraphicPanel(central);
    lowerStrip->setFixedHeight(StripHeight);
    column->addWidget(lowerStrip);
    column->addWidget(BuildButtonBar());
    setCentralWidget(central);
    BuildWhatsThisMenu();
    recentFiles_ = new TMRUFileList(this);
    connect(recentFiles_, &TMRUFileList::FileChosen, this, &TQZMainScreen::OpenRecentFile);
    BuildMenus();
    LoadPreferences();
    recentFiles_->Load(IniFile(PreferencesFileName()), QStringLiteral("MRU"));
    // The menu bar's height is added so that the area below it keeps the same height whatever the
    // style's menu bar needs.
    resize(602, 410 + menuBar()->sizeHint().height());

    // The window sees key presses before its controls.
    qApp->installEventFilter(this);

    // With no remembered shape, the first SetLabelSizeFromInches always counts the shape as
    // changed and sets it on the panel.
    shapeCode_.clear();
    // Needs defaultFontItem_, which BuildMenus makes.
    SetDefaultFontCaption();
    // Only stored here; FirstActivation applies it through UseLayout once the window is shown.
    layout_ = ToWorkingCopy(DefaultLayout());
}

TQZMainScreen::~TQZMainScreen()
{
    qApp->removeEventFilter(this);
    // The history empties itself when the panel goes, after this window's own members.
    disconnect(&labelPanel_->History().Stack(), nullptr, this, nullptr);
    if (Prompts::DialogParent() == this)
        Prompts::SetDialogParent(nullptr);
}

// ---- Building the window --------------------------------------------------------------------

QToolButton* TQZMainScreen::ShowArtButton() const { return toolBar_->ShowArtToggle(); }

// The callbacks reach labelPanel_, which BuildDesignArea makes after this, so they work only once
// construction has finished.
QWidget* TQZMainScreen::BuildToolBar()
{
    whatsThisMenu_ = new QMenu(this);
    toolBar_ = new TMainToolBar(whatsThisMenu_, this);
    // Watched so that eventFilter can reset the screen cursor when the mouse moves over the tool
    // bar.
    toolBar_->installEventFilter(this);
    toolBar_->OnToolChosen = [this](int state) { SetPanelTool(state); };
    toolBar_->OnZoomIn = [this] { ZoomIn(); };
    toolBar_->OnZoomOut = [this] { ZoomOut(); };
    toolBar_->OnShowGrid = [this](bool on) { labelPanel_->SetShowGrid(on); };
    toolBar_->OnSnapToGrid = [this](bool on) { labelPanel_->SetSnapToGrid(on); };
    toolBar_->OnShowArt = [this] { DoDrawArt(); };
    return toolBar_;
}

QWidget* TQZMainScreen::BuildDesignArea()
{
    designArea_ = new QScrollArea(this);
    designArea_->setObjectName(QStringLiteral("DesignArea"));
    designArea_->setFrameShape(QFrame::NoFrame);
    designArea_->setStyleSheet(QStringLiteral("QScrollArea { background: white; }"));
    // Host widget inside the scroll area. The panel sits on it at a margin, and its size, set by
    // ResizeDesignHost, is the extent the scroll area scrolls over.
    designHost_ = new QWidget();
    designHost_->setAutoFillBackground(true);
    QPalette white = designHost_->palette();
    white.setColor(QPalette::Window, Qt::white);
    designHost_->setPalette(white);
    designArea_->viewport()->setPalette(white);
    labelPanel_ = new TGTessalyPanel32(this, designHost_);
    labelPanel_->setObjectName(QStringLiteral("LabelPanel"));
    labelPanel_->SetOwnsClipboardFiles(true);
    labelPanel_->move(PanelMarginLeft, PanelMarginTop);
    labelPanel_->SetPointing(true);
    labelPanel_->SetDrawOutline(true);
    labelPanel_->SetPrinting(false);
    labelPanel_->SetGridSize(TGBasePanel::gs4x4);
    // After an object is dropped, ObjectDropped returns the panel to the pointing tool.
    labelPanel_->DroppedObjectEvent = [this](const TRect&) { ObjectDropped(); };
    labelPanel_->installEventFilter(this);
    designArea_->setWidget(designHost_);
    ResizeDesignHost();
    return designArea_;
}

// bar must already have its layout. A right click stores the button in the What's This menu's
// popupControl property before popping the menu up, which is how the menu's single item knows
// which control to explain.
QPushButton* TQZMainScreen::AddBarButton(QWidget* bar, const QString& name, const QString& caption, const QString& hint,
                                         const QString& whatsThis)
{
    auto* button = new QPushButton(caption, bar);
    button->setObjectName(name);
    button->setIcon(ToolIcon(name));
    button->setToolTip(hint);
    button->setWhatsThis(whatsThis);
    button->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(button, &QWidget::customContextMenuRequested, this, [this, button](const QPoint& pos) {
        whatsThisMenu_->setProperty("popupControl", QVariant::fromValue<QObject*>(button));
        whatsThisMenu_->popup(button->mapToGlobal(pos));
    });
    bar->layout()->addWidget(button);
    return button;
}

QWidget* TQZMainScreen::BuildButtonBar()
{
    buttonBar_ = new QWidget(this);
    buttonBar_->setFixedHeight(ButtonBarHeight);
    buttonBar_->setMouseTracking(true);
    buttonBar_->installEventFilter(this);
    // Created before any AddBarButton call, since that adds to bar->layout().
    auto* row = new QHBoxLayout(buttonBar_);
    row->setContentsMargins(8, 8, 8, 8);
    QPushButton* print = AddBarButton(buttonBar_, QStringLiteral("PrintButton"), QStringLiteral("&Print/Preview"),
                                      QString(), QString());
    connect(print, &QPushButton::clicked, this, &TQZMainScreen::PrintOrPreview);
    QPushButton* assist = AddBarButton(buttonBar_, QStringLiteral("Assistbutton"), QStringLiteral("Quick tips"),
                                       QStringLiteral("Show the Quick Tips Assistant"),
                                       QStringLiteral("Open the Quick Tips Assistant Window for help with common "
                                                      "questions"));
    assistantPim_ = new TAssistantPim(this);
    assistantPim_->setObjectName(QStringLiteral("AssistantPim1"));
    // Each quick tip's question and answer are read as Latin-1 C strings.
    for (const TQuickTip& tip : MainWindowQuickTips())
        assistantPim_->AddTopic(QString::fromLatin1(tip.Question), QString::fromLatin1(tip.Answer));
    connect(assist, &QPushButton::clicked, assistantPim_, &TAssistantPim::Show);
    saveButton_ = AddBarButton(buttonBar_, QStringLiteral("SaveButton"), QStringLiteral("&Save"),
                               QStringLiteral("Click to save changes"),
                               QStringLiteral("Click here to save changes to this label"));
    // Save is the default button but stays hidden until ShowChangedState finds changes, as Cancel
    // does.
    saveButton_->setDefault(true);
    saveButton_->hide();
    connect(saveButton_, &QPushButton::clicked, this, &TQZMainScreen::SaveButtonClick);
    cancelButton_ = AddBarButton(buttonBar_, QStringLiteral("CancelButton"), QStringLiteral("&Cancel"),
                                 QStringLiteral("Click to cancel changes"),
                                 QStringLiteral("Click here to cancel changes to this label"));
    cancelButton_->hide();
    connect(cancelButton_, &QPushButton::clicked, this, &TQZMainScreen::CancelButtonClick);
    // The stretch pushes Help, What's This and Exit to the right end of the bar.
    row->addStretch(1);
    QPushButton* help = AddBarButton(buttonBar_, QStringLiteral("Helpbutton"), QStringLiteral("Help"),
                                     QStringLiteral("Click for Windows help"),
                                     QStringLiteral("Click to bring up Windows Help for the program"));
    connect(help, &QPushButton::clicked, this, [] { Help::ShowTopic(HelpTopicMainWindow); });
    QPushButton* whatsThis = AddBarButton(buttonBar_, QStringLiteral("WhatsThisButton"), QString(),
                                          QStringLiteral("Click for mouse help on individual items"), QString());
    whatsThis->setFixedWidth(32);
    connect(whatsThis, &QPushButton::clicked, this, [] { QWhatsThis::enterWhatsThisMode(); });
    QPushButton* exit = AddBarButton(buttonBar_, QStringLiteral("CloseButton"), QStringLiteral("E&xit"),
                                     QStringLiteral("Click to exit"), QStringLiteral("Click here to exit Tessaly"));
    connect(exit, &QPushButton::clicked, this, &QWidget::close);
    return buttonBar_;
}

// "Undo <step>" and "Redo <step>", disabled when there is nothing to take back or do again.
void TQZMainScreen::BuildUndoItems(QMenu* edit)
{
    // The stack belongs to the panel's history, so the actions' texts and enabled states follow
    // what the history records.
    QUndoStack& stack = labelPanel_->History().Stack();
    undoItem_ = stack.createUndoAction(this, QStringLiteral("Undo"));
    undoItem_->setShortcut(QKeySequence::Undo);
    redoItem_ = stack.createRedoAction(this, QStringLiteral("Redo"));
    redoItem_->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
    // The items keep the stack's texts and enabled states, but run through the history, which
    // holds undo and redo back while a gesture is in progress.
    disconnect(undoItem_, &QAction::triggered, &stack, &QUndoStack::undo);
    disconnect(redoItem_, &QAction::triggered, &stack, &QUndoStack::redo);
    connect(undoItem_, &QAction::triggered, this, [this] { labelPanel_->History().Undo(); });
    connect(redoItem_, &QAction::triggered, this, [this] { labelPanel_->History().Redo(); });
    edit->addAction(undoItem_);
    edit->addAction(redoItem_);
    edit->addSeparator();
    // When undo or redo reaches or leaves the saved step, the Save and Cancel buttons are shown or
    // hidden again. For example, one edit followed by Undo leaves the stack clean, and the buttons
    // hide unless changedOutsideHistory_ is set.
    connect(&stack, &QUndoStack::cleanChanged, this, [this] { ShowChangedState(); });
}

void TQZMainScreen::BuildWhatsThisMenu()
{
    QAction* item = whatsThisMenu_->addAction(QStringLiteral("What's this?"));
    connect(item, &QAction::triggered, this, [this] {
        // Set by the right click in AddBarButton. Nothing is shown when no control was stored or
        // the control has no What's This text.
        auto* control = qobject_cast<QWidget*>(whatsThisMenu_->property("popupControl").value<QObject*>());
        if (control && !control->whatsThis().isEmpty())
            QWhatsThis::showText(control->mapToGlobal(control->rect().center()), control->whatsThis(), control);
    });
}

void TQZMainScreen::BuildMenus()
{
    // Commands whose dialogs are not part of the program yet are present but disabled.
    auto disabled = [](QAction* action) {
        action->setEnabled(false);
        return action;
    };
    QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
    QMenu* fileNew = file->addMenu(QStringLiteral("&New"));
    connect(fileNew->addAction(QStringLiteral("From Template")), &QAction::triggered, this,
            &TQZMainScreen::NewFromTemplate);
    connect(fileNew->addAction(QStringLiteral("User Defined Layout")), &QAction::triggered, this,
            &TQZMainScreen::NewUserDefinedLayout);
    connect(file->addAction(QStringLiteral("&Open")), &QAction::triggered, this, &TQZMainScreen::OpenCommand);
    connect(file->addAction(QStringLiteral("&Delete")), &QAction::triggered, this, &TQZMainScreen::DeleteCommand);
    file->addSeparator();
    saveItem_ = file->addAction(QStringLiteral("Save"));
    saveItem_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    connect(saveItem_, &QAction::triggered, this, &TQZMainScreen::SaveCommand);
    connect(file->addAction(QStringLiteral("Save &As...")), &QAction::triggered, this, &TQZMainScreen::SaveAsCommand);
    file->addSeparator();
    // SetButtons enables these three items once printCommands_ reports that printing is available.
    printItem_ = disabled(file->addAction(QStringLiteral("&Print or Preview")));
    connect(printItem_, &QAction::triggered, this, &TQZMainScreen::PrintOrPreview);
    fineTuningItem_ = disabled(file->addAction(QStringLiteral("Printer Fine &Tuning")));
    connect(fineTuningItem_, &QAction::triggered, this, &TQZMainScreen::PrinterFineTuning);
    printerSetupItem_ = disabled(file->addAction(QStringLiteral("Printer &Setup")));
    connect(printerSetupItem_, &QAction::triggered, this, &TQZMainScreen::PrinterSetup);
    file->addSeparator();
    connect(file->addAction(QStringLiteral("E&xit")), &QAction::triggered, this, &QWidget::close);
    // Gives the recent-files list the File menu to show its items in; choosing one reaches
    // OpenRecentFile through FileChosen.
    recentFiles_->AttachTo(file);

    QMenu* edit = menuBar()->addMenu(QStringLiteral("&Edit"));
    BuildUndoItems(edit);
    defaultFontItem_ = edit->addAction(QStringLiteral("&Default Font - "));
    connect(defaultFontItem_, &QAction::triggered, this, &TQZMainScreen::DefaultFontCommand);
    QMenu* changeLayout = edit->addMenu(QStringLiteral("Change Label Layout"));
    // Kept so that SetTemplateCaption can write the current layout's name into the submenu's
    // title.
    changeLayoutItem_ = changeLayout->menuAction();
    connect(changeLayout->addAction(QStringLiteral("From Template")), &QAction::triggered, this,
            &TQZMainScreen::ChangeLayoutFromTemplate);
    connect(changeLayout->addAction(QStringLiteral("User Defined Layout")), &QAction::triggered, this,
            &TQZMainScreen::ChangeToUserDefinedLayout);

    QMenu* help = menuBar()->addMenu(QStringLiteral("&Help"));
    connect(help->addAction(QStringLiteral("&Contents")), &QAction::triggered, this, [] { Help::ShowContents(); });
    connect(help->addAction(QStringLiteral("&About")), &QAction::triggered, this, [this] {
        TSplashform about(QString::fromLatin1(VersionText), this);
        about.exec();
    });
    connect(help->addAction(QStringLiteral("Frequently Asked Questions")), &QAction::triggered, this,
            [] { Help::ShowTopic(HelpTopicFaq); });
    help->addSeparator();
    showHintsItem_ = help->addAction(QStringLiteral("Show Hints"));
    showHintsItem_->setCheckable(true);
    showHintsItem_->setChecked(true);
    // toggled keeps showHints_, which eventFilter reads, in step with the check mark. triggered is
    // emitted only when the user picks the item, not on setChecked, and saves the preferences.
    connect(showHintsItem_, &QAction::toggled, this, [this](bool on) { showHints_ = on; });
    connect(showHintsItem_, &QAction::triggered, this, &TQZMainScreen::SavePreferences);
    connect(help->addAction(QStringLiteral("Configuration Information")), &QAction::triggered, this,
            &TQZMainScreen::ConfigurationInformation);
    connect(help->addAction(QStringLiteral("Technical Support")), &QAction::triggered, this,
            [] { Help::ShowTopic(HelpTopicTechnicalSupport); });
    help->addSeparator();
    connect(help->addAction(QStringLiteral("Visit Our Internet Website")), &QAction::triggered, this,
            [] { QDesktopServices::openUrl(QUrl(QString::fromLatin1(WebsiteAddress))); });
}

void TQZMainScreen::ResizeDesignHost()
{
    // Example: a panel at x 21 and 400 pixels wide makes the host 442 wide; the height is worked
    // out the same way from y and the top margin.
    designHost_->resize(labelPanel_->x() + labelPanel_->width() + PanelMarginLeft,
                        labelPanel_->y() + labelPanel_->height() + PanelMarginTop);
}

TFullSizeView TQZMainScreen::FullSizeDesign()
{
    // The view gets a callback that resizes the host, so the scroll area follows the panel's size.
    return TFullSizeView(*labelPanel_, [this] { ResizeDesignHost(); });
}

TPSpeedButton* TQZMainScreen::ToolButton(const QString& name) const { return findChild<TPSpeedButton*>(name); }

// ---- Start-up -------------------------------------------------------------------------------

void TQZMainScreen::showEvent(QShowEvent* event)
{
    // The start-up runs from the event loop just after the show, not inside it. A show after busy_
    // is cleared schedules nothing, and a queued call that finds busy_ already cleared returns at
    // once.
    QMainWindow::showEvent(event);
    if (busy_)
        QTimer::singleShot(0, this, &TQZMainScreen::FirstActivation);
}

void TQZMainScreen::FirstActivation()
{
    if (!busy_)
        return;
    RestorePlacement(this);
    QCoreApplication::processEvents();
    labelPanel_->hide();
    // The unchanged state is set again after each step that may report a change (processing
    // events, opening a file, applying the layout), so the window starts with no unsaved changes.
    SetChangesMade(false);
    // The history counts the changes it records; a change that reaches the panel outside any
    // marked change still counts, so that it is never lost without a question.
    labelPanel_->LabelChangedEvent = [this](QObject*) {
        if (!busy_ && !labelPanel_->History().Recording())
            SetChangesMade(true);
    };
    SetChangesMade(false);
    QCoreApplication::processEvents();
    saveButton_->hide();
    // Files given at start-up take precedence; otherwise the most recent file opens, but only if
    // it still exists.
    if (!startFiles_.isEmpty())
        OpenFirstGivenFile(startFiles_);
    else if (!recentFiles_->Items().isEmpty() && QFile::exists(recentFiles_->Items().first()))
        OpenLabelFile(recentFiles_->Items().first());
    UseLayout(layout_);
    SetChangesMade(false);
    Cursors::SetScreenCursor(crDefault);
    labelPanel_->show();
    QCoreApplication::processEvents();
    SetChangesMade(false);
    // Looked up before SetButtons, which enables the print items from the result.
    printCommands_.FindPrinter();
    SetButtons();
    // Cleared last, so that only changes made after start-up count.
    busy_ = false;
}

// Closing by any means asks about unsaved changes, as Exit does, so that closing from the title
// bar cannot lose them; backing out of the save keeps the window open.
void TQZMainScreen::closeEvent(QCloseEvent* event)
{
    // Whether the close goes ahead is what ReplaceDesign returns. The work of closing (saving
    // preferences and placement, then hiding) is handed to it as the lambda.
    const bool closing = ReplaceDesign([this] {
        SavePreferences();
        SavePlacement(this);
        hide();
    });
    event->setAccepted(closing);
}

void TQZMainScreen::BringToFront()
{
    // A minimized window is restored first, because raising and activating alone would leave it
    // minimized.
    if (isMinimized())
        showNormal();
    show();
    raise();
    activateWindow();
}

// ---- Tools ----------------------------------------------------------------------------------

void TQZMainScreen::SetPanelTool(int state)
{
    // The tool bar's integer must be one of the panel's TLPanelState values; it is cast without a
    // check.
    labelPanel_->SetPanelState(static_cast<TGTessalyPanel32::TLPanelState>(state));
}

void TQZMainScreen::ObjectDropped()
{
    // The tool bar is updated too, so its buttons show the pointing tool the panel has returned
    // to.
    labelPanel_->SetPanelState(TGTessalyPanel32::psPointing);
    toolBar_->ShowToolChosen(TGTessalyPanel32::psPointing);
}

// ---- Zoom -----------------------------------------------------------------------------------

void TQZMainScreen::StepZoom(double step)
{
    // busy_ keeps the label-changed events caused by rezooming from counting as unsaved changes.
    // The selection is cleared before the zoom changes.
    busy_ = true;
    labelPanel_->Selection()->Clear();
    const Single zoom = labelPanel_->Zoom();
    // Zooming out needs a zoom of 0.5 or more, and zooming in needs 1.5 or less, so 0.5 can still
    // go to 0.4 and 1.5 to 1.6. A step outside those limits leaves the zoom as it is, but the
    // caption and host are still refreshed.
    if (step < 0 ? zoom >= 0.5f : !(zoom > 1.5f))
        labelPanel_->SetZoom(ToSingle(static_cast<double>(zoom) + step));
    toolBar_->SetZoomCaption(ZoomCaption());
    // The panel's size changes with the zoom, so the host and the scroll range follow it.
    ResizeDesignHost();
    QCoreApplication::processEvents();
    busy_ = false;
}

void TQZMainScreen::ZoomIn() { StepZoom(0.1); }

void TQZMainScreen::ZoomOut() { StepZoom(-0.1); }

QString TQZMainScreen::ZoomCaption() const
{
    // Example: a zoom of 1.1 shows as 110%; Round removes the small error of the float.
    return QString::number(Round(static_cast<double>(labelPanel_->Zoom()) * 100)) + QLatin1Char('%');
}

// ---- Layout and art -------------------------------------------------------------------------

void TQZMainScreen::UseLayout(const TLayoutWorkingCopy& layout)
{
    layout_ = layout;
    SetLabelSizeFromInches(layout_.LabelShape, layout_.LabelHeight, layout_.LabelWidth);
    SetTemplateCaption();
    SetArtButton();
    // The Show Art toggle is checked exactly when the layout has art, so a layout with art always
    // starts with its art shown.
    toolBar_->ShowArtToggle()->setChecked(toolBar_->ShowArtToggle()->isEnabled());
    DoDrawArt();
}

// The panel keeps the label's unrounded size in pixels and shows it at the zoom.
void TQZMainScreen::SetLabelSizeFromInches(const QString& shape, double height, double width)
{
    // Example at 96 pixels per inch: a label 2.5 inches high and 4 inches wide is 240 by 384
    // pixels.
    const int P = Screen::PixelsPerInch();
    const double h = P * height;
    const double w = P * width;
    // Sizes are compared after rounding to whole pixels, so a difference below half a pixel with
    // the same shape code is no change.
    const bool changed = Round(h) != Round(labelPanel_->LabelHeight()) || Round(w) != Round(labelPanel_->LabelWidth())
        || shape != shapeCode_;
    if (changed) {
        // Shape codes other than RR, SR and EL leave the panel's shape as it was.
        if (shape == QLatin1String("RR"))
            labelPanel_->SetShape(TGBasePanel::lsRoundRect);
        else if (shape == QLatin1String("SR"))
            labelPanel_->SetShape(TGBasePanel::lsRectangle);
        else if (shape == QLatin1String("EL"))
            labelPanel_->SetShape(TGBasePanel::lsEllipse);
    }
    labelPanel_->SetLabelSize(w, h);
    // The panel is told of a change only when size or shape really changed, so reapplying the same
    // layout raises no change event.
    if (changed)
        labelPanel_->NotifyLabelChanged();
    // Remembered for the next comparison.
    shapeCode_ = shape;
    ResizeDesignHost();
    labelPanel_->update();
}

void TQZMainScreen::SetArtButton() { toolBar_->ShowArtToggle()->setEnabled(!layout_.ArtName.isEmpty()); }

void TQZMainScreen::DoDrawArt()
{
    if (toolBar_->ShowArtToggle()->isChecked() && !layout_.ArtName.isEmpty()) {
        // The panel's size divided by the zoom is the label's unzoomed size: a panel 300 pixels
        // high at zoom 1.5 gives art 200 pixels high.
        const int h = Trunc(labelPanel_->height() / static_cast<double>(labelPanel_->Zoom()));
        const int w = Trunc(labelPanel_->width() / static_cast<double>(labelPanel_->Zoom()));
        labelPanel_->SetPicture(SilverArt(LoadStockArt(ArtResourceName(layout_.ArtName)), w, h));
    } else {
        // An empty image removes the art when the toggle is off or the layout has none.
        labelPanel_->SetPicture(QImage());
    }
    labelPanel_->update();
}

void TQZMainScreen::SetTemplateCaption()
{
    // The user-defined layout's internal name is shown as User Defined.
    const QString name = layout_.Name == UserDefinedLayoutName ? QStringLiteral("User Defined") : layout_.Name;
    changeLayoutItem_->setText(QStringLiteral("Change Label Layout    (") + name + QLatin1Char(')'));
}

QImage SilverArt(const QImage& art, int width, int height)
{
    // Everything of the picture that is not white becomes silver, inside the label's area.
    QImage result = art.convertToFormat(QImage::Format_RGB32);
    const QRgb white = qRgb(255, 255, 255);
    const QRgb silver = qRgb(192, 192, 192);
    // Only the part that fits both the given size and the picture is recoloured; pixels outside it
    // keep their colours.
    const int w = std::min(width, result.width());
    const int h = std::min(height, result.height());
    for (int y = 0; y < h; ++y) {
        auto* line = reinterpret_cast<QRgb*>(result.scanLine(y));
        for (int x = 0; x < w; ++x)
            line[x] = (line[x] & 0xFFFFFF) == (white & 0xFFFFFF) ? white : silver;
    }
    return result;
}

// ---- Layout commands ------------------------------------------------------------------------

void TQZMainScreen::NewFromTemplate()
{
    // true tells the template dialog that a new design is being started.
    StartNewDesign([this] { return GetLayoutFromTemplate(true); });
}

void TQZMainScreen::NewUserDefinedLayout()
{
    StartNewDesign([this] { return GetUserDefinedLayout(); });
}

void TQZMainScreen::ChangeLayoutFromTemplate()
{
    ChangeLayout([this] { return GetLayoutFromTemplate(false); });
}

void TQZMainScreen::ChangeToUserDefinedLayout()
{
    ChangeLayout([this] { return GetUserDefinedLayout(); });
}

// The unsaved-changes question comes before the layout dialog, as Open asks before its file dialog.
void TQZMainScreen::StartNewDesign(const std::function<bool()>& getLayout)
{
    ReplaceDesign([this, getLayout] {
        // Read before the dialog, because taking a layout resets the toggle to match the layout's
        // art.
        const bool artWasShown = toolBar_->ShowArtToggle()->isChecked();
        if (!getLayout())
            return;
        // The objects, history, merge columns and file name are cleared only after a layout is
        // accepted; a cancel leaves the design untouched.
        labelPanel_->ClearObjects();
        labelPanel_->History().Clear();
        labelPanel_->SetMergeColumns({});
        fileName_.clear();
        RestoreShowArt(artWasShown);
        SetTemplateCaption();
        // A new design counts as changed outside the history, because the history was just emptied
        // and is clean.
        SetChangesMade(true);
        SetButtons();
    });
}

// The new layout and the objects it moved are one change.
void TQZMainScreen::ChangeLayout(const std::function<bool()>& getLayout)
{
    // before is taken ahead of the dialog, because getLayout overwrites layout_.
    const bool artWasShown = toolBar_->ShowArtToggle()->isChecked();
    const TLayoutWorkingCopy before = layout_;
    // Created before the dialog and kept until the function returns, so its lifetime covers
    // KeepObjectsInside and AddLayoutChange.
    const TDesignChange change(labelPanel_, QStringLiteral("Change Layout"), TDesignHistory::Scope::All);
    if (!getLayout())
        return;
    labelPanel_->KeepObjectsInside();
    RestoreShowArt(artWasShown);
    SetTemplateCaption();
    SetButtons();
    const TLayoutWorkingCopy after = layout_;
    // Only a real difference is recorded. Undo and redo reapply the copies captured here, not
    // whatever layout_ holds at that time.
    if (after != before)
        labelPanel_->History().AddLayoutChange([this, before] { ApplyLayout(before); },
                                               [this, after] { ApplyLayout(after); });
}

// A layout that undo or redo brings back: the panel's size and shape, the caption, the stock art.
void TQZMainScreen::ApplyLayout(const TLayoutWorkingCopy& layout)
{
    // Undo and redo keep the art toggle as it was, provided the restored layout has art.
    const bool artWasShown = toolBar_->ShowArtToggle()->isChecked();
    layout_ = layout;
    SetLabelSizeFromInches(layout_.LabelShape, layout_.LabelHeight, layout_.LabelWidth);
    RestoreShowArt(artWasShown);
    SetTemplateCaption();
    ResizeDesignHost();
}

void TQZMainScreen::RestoreShowArt(bool wasPressed)
{
    SetArtButton();
    // When the layout has no art, the toggle stays as SetArtButton and the dialog left it, which
    // is disabled.
    if (wasPressed && toolBar_->ShowArtToggle()->isEnabled()) {
        toolBar_->ShowArtToggle()->setChecked(true);
        DoDrawArt();
    }
}

bool TQZMainScreen::GetLayoutFromTemplate(bool newDesign)
{
    TSelectTemplate dialog(this);
    // The dialog is given the current layout's name, printer type, product type and paper size,
    // and whether a new design is being started.
    dialog.SetCurrentLayout({layout_.Name, layout_.PrinterType, layout_.ProductType, layout_.PaperSize, newDesign});
    // A cancel returns false and leaves layout_ unchanged.
    if (dialog.exec() != QDialog::Accepted)
        return false;
    layout_ = ToWorkingCopy(dialog.ChosenLayout());
    SetLabelSizeFromInches(layout_.LabelShape, layout_.LabelHeight, layout_.LabelWidth);
    SetArtButton();
    toolBar_->ShowArtToggle()->setChecked(toolBar_->ShowArtToggle()->isEnabled());
    DoDrawArt();
    return true;
}

bool TQZMainScreen::GetUserDefinedLayout()
{
    // The preferences are reloaded before the dialog reads useMM_.
    LoadPreferences();
    TUserEditLabelLayout dialog(this);
    if (useMM_)
        dialog.CheckMillimetres();
    dialog.setWindowTitle(QStringLiteral("User Defined Label Layout"));
    dialog.SetLayout(layout_);
    const bool accepted = dialog.exec() == QDialog::Accepted;
    if (accepted) {
        // The record the dialog validated, so that what is saved also opens again.
        TLabelLayout entered = LayoutOfValues(dialog.Members());
        entered.Name = UserDefinedLayoutName;
        layout_ = ToWorkingCopy(entered);
        SetLabelSizeFromInches(layout_.LabelShape, layout_.LabelHeight, layout_.LabelWidth);
        SetArtButton();
        // A user-defined layout always starts with its art hidden.
        toolBar_->ShowArtToggle()->setChecked(false);
        DoDrawArt();
    }
    // The unit choice is kept and saved whether the dialog was accepted or cancelled.
    useMM_ = dialog.MillimetresChecked();
    SavePreferences();
    return accepted;
}

// ---- Default font ---------------------------------------------------------------------------

void TQZMainScreen::SetDefaultFontCaption()
{
    const CanvasFont& font = labelPanel_->ContainerFont();
    // Example: a 10 pt bold font gives "Default Font: <name>, 10 pt , bold".
    QString caption = QStringLiteral("Default Font: ") + font.Name + QStringLiteral(", ") + QString::number(font.Size)
        + QStringLiteral(" pt ");
    if (font.Bold)
        caption += QStringLiteral(", bold");
    if (font.Italic)
        caption += QStringLiteral(", italic");
    defaultFontItem_->setText(caption);
}

void TQZMainScreen::DefaultFontCommand()
{
    const CanvasFont current = labelPanel_->ContainerFont();
    // A cancelled font dialog leaves the font unchanged; the caption, the saved preferences and
    // the note follow in either case.
    if (const std::optional<CanvasFont> chosen = ChooseCanvasFont(current))
        labelPanel_->SetContainerFont(*chosen);
    SetDefaultFontCaption();
    SavePreferences();
    Prompts::Current().Information(QStringLiteral(
        "Note: the default font is used for NEW objects only.\rTo change the font of an existing object, "
        "click it\rwith the RIGHT MOUSE BUTTON and select FONT"));
}

// ---- Changed state --------------------------------------------------------------------------

// Changed outside the history (a new design) or, without that, not at the history's clean
// step; clearing the changed state makes the present step the clean one.
void TQZMainScreen::SetChangesMade(bool value)
{
    changedOutsideHistory_ = value;
    if (!value)
        labelPanel_->History().Stack().setClean();
    ShowChangedState();
}

void TQZMainScreen::ShowChangedState()
{
    // Example: after a save (clean step, flag cleared), one edit makes the stack unclean and shows
    // Save and Cancel; undoing that edit hides them again.
    changesMade_ = changedOutsideHistory_ || !labelPanel_->History().Stack().isClean();
    cancelButton_->setVisible(changesMade_);
    // Without a file name the Save button saves as a new file, and the Save menu item is disabled.
    saveButton_->setText(fileName_.isEmpty() ? QStringLiteral("&Save As") : QStringLiteral("&Save"));
    saveItem_->setEnabled(!fileName_.isEmpty());
    saveButton_->setVisible(changesMade_);
}

void TQZMainScreen::SetButtons()
{
    saveItem_->setEnabled(!fileName_.isEmpty());
    // The title shows the file name without its folder.
    setWindowTitle(fileName_.isEmpty() ? QStringLiteral("Tessaly")
                                       : QStringLiteral("Tessaly - ") + QFileInfo(fileName_).fileName());
    printItem_->setEnabled(printCommands_.Available());
    fineTuningItem_->setEnabled(printCommands_.Available());
    printerSetupItem_->setEnabled(printCommands_.Available());
}

// ---- Printing -------------------------------------------------------------------------------

void TQZMainScreen::PrintOrPreview()
{
    // Printing uses the printer nudges stored in the preferences.
    printCommands_.PrintOrPreview(*labelPanel_, layout_, NudgesOf(preferences_), fileName_);
}

void TQZMainScreen::PrinterFineTuning()
{
    // The preferences change and are saved only when fine-tuning returns new nudges.
    if (const std::optional<TPrinterNudges> nudges = printCommands_.FineTuning(NudgesOf(preferences_))) {
        SetNudges(preferences_, *nudges);
        SavePreferences();
    }
}

void TQZMainScreen::PrinterSetup() { printCommands_.Setup(); }

// ---- Help -----------------------------------------------------------------------------------

void TQZMainScreen::ConfigurationInformation()
{
    TConfigurationInfo dialog(this);
    // The facts are gathered each time the dialog opens, so the report shows the present
    // preferences and system.
    dialog.AddLines(ConfigurationReport(GatherProgramFacts(preferences_), GatherEnvironment()));
    CentreForm(&dialog);
    dialog.exec();
}

// ---- Keyboard and cursor --------------------------------------------------------------------

bool TQZMainScreen::HandlePreviewKey(QKeyEvent* event)
{
    QScrollBar* bar = designArea_->verticalScrollBar();
    // The scroll keys are consumed here: PageUp and PageDown move the scroll bar a single step,
    // and Home and End move it to its ends.
    switch (event->key()) {
    case Qt::Key_PageUp: bar->triggerAction(QAbstractSlider::SliderSingleStepSub); return true;
    case Qt::Key_PageDown: bar->triggerAction(QAbstractSlider::SliderSingleStepAdd); return true;
    case Qt::Key_Home: bar->triggerAction(QAbstractSlider::SliderToMinimum); return true;
    case Qt::Key_End: bar->triggerAction(QAbstractSlider::SliderToMaximum); return true;
    default: break;
    }
    // Other keys go to the panel and then return false, so they still reach the focused widget.
    labelPanel_->PanelKeyDown(event);
    return false;
}

// A key event travels up from the focus widget, passing this application-wide filter once per
// widget; it is handled once, where it starts.
bool TQZMainScreen::IsWhereKeyEventStarts(const QObject* watched) const
{
    const QWidget* focus = QApplication::focusWidget();
    // Without a focus widget, the key event goes to the window itself.
    return focus ? watched == focus : watched == this;
}

// The keypad's plus and minus zoom in and out one step when released.
bool TQZMainScreen::HandleZoomKey(const QKeyEvent* key)
{
    // Only the keypad's plus and minus zoom; the main keyboard's keys pass on unchanged.
    if (!(key->modifiers() & Qt::KeypadModifier))
        return false;
    if (key->key() == Qt::Key_Plus)
        ZoomIn();
    else if (key->key() == Qt::Key_Minus)
        ZoomOut();
    else
        return false;
    return true;
}

bool TQZMainScreen::eventFilter(QObject* watched, QEvent* event)
{
    auto* widget = qobject_cast<QWidget*>(watched);
    // The filter sees events for every widget in the application, so key and tool-tip handling is
    // limited to widgets in this window, leaving dialogs alone.
    const bool inThisWindow = widget && widget->window() == this;
    switch (event->type()) {
    case QEvent::KeyPress:
        if (inThisWindow && IsWhereKeyEventStarts(watched))
            return HandlePreviewKey(static_cast<QKeyEvent*>(event));
        break;
    case QEvent::KeyRelease:
        if (inThisWindow && IsWhereKeyEventStarts(watched) && HandleZoomKey(static_cast<QKeyEvent*>(event)))
            return true; // handled: it travels no further up
        break;
    case QEvent::MouseMove:
        // Over the tool bar and the button bar, the screen cursor is put back to the default.
        if (watched == toolBar_ || watched == buttonBar_)
            Cursors::SetScreenCursor(crDefault);
        break;
    case QEvent::ToolTip:
        // Tool tips are the hints: with Show Hints off none is shown.
        if (inThisWindow && !showHints_)
            return true;
        break;
    default: break;
    }
    return QMainWindow::eventFilter(watched, event);
}
