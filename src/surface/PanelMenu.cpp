/*
 * Builds the panel's context menu. Each item first releases the panel's mouse captures, then runs
 * its action inside a `TDesignChange` named by its caption, with the scope it was given. Items
 * added through `AddSelectionItem` are kept in `selectionItems_`. `Update`, connected to
 * `aboutToShow`, enables those only while something is selected, enables Cut and Copy only when
 * the clipboard has streams as well, and enables the lock items only when the panel has objects.
 */
#include "surface/PanelMenu.h"

#include <QAction>
#include <QMenu>

#include "surface/GHandle.h"
#include "surface/Gbasepnl.h"

using Command = TGBasePanel::Command;
using Edge = TGBasePanel::Edge;

TPanelMenu::TPanelMenu(TGBasePanel& panel)
    : panel_(panel)
    , menu_(std::make_unique<QMenu>())
{
    // The panel is the context object, so the connection ends when the panel is destroyed.
    QObject::connect(menu_.get(), &QMenu::aboutToShow, &panel_, [this] { Update(); });
    // The lambdas below hold this reference to the panel's selection, taken once when the menu is
    // built.
    TGHandle& selection = *panel_.Selection();
    AddSelectionItem(QStringLiteral("Bring To Front"), [this, &selection] {
        // On an empty selection nothing moves and no label change is notified.
        if (selection.Count() == 0)
            return;
        selection.BringSelectionToFront();
        panel_.NotifyLabelChanged();
    });
    AddSelectionItem(QStringLiteral("Send To Back"), [this, &selection] {
        if (selection.Count() == 0)
            return;
        selection.SendSelectionToBack();
        // Unlike Bring To Front, this leaves nothing selected afterwards.
        selection.Clear();
        panel_.NotifyLabelChanged();
    });
    menu_->addSeparator();
    cutItem_ = AddItem(QStringLiteral("Cut"), [this] { panel_.SelectionCommand(Command::Cut); });
    copyItem_ = AddItem(QStringLiteral("Copy"), [this] { panel_.SelectionCommand(Command::Copy); });
    pasteItem_ = AddItem(QStringLiteral("Paste"), [this] { panel_.SelectionCommand(Command::Paste); });
    menu_->addSeparator();
    AddSelectionItem(QStringLiteral("Delete"), [this] { panel_.SelectionCommand(Command::Delete); });
    menu_->addSeparator();
    AddSelectionItem(QStringLiteral("Align Left"), [this] { panel_.AlignSelection(Edge::Left); });
    AddSelectionItem(QStringLiteral("Align Right"), [this] { panel_.AlignSelection(Edge::Right); });
    AddSelectionItem(QStringLiteral("Align Tops"), [this] { panel_.AlignSelection(Edge::Top); });
    AddSelectionItem(QStringLiteral("Align Bottoms"), [this] { panel_.AlignSelection(Edge::Bottom); });
    menu_->addSeparator();
    AddSelectionItem(QStringLiteral("Center Vertically"), [this] { panel_.CenterSelection(Qt::Vertical); });
    AddSelectionItem(QStringLiteral("Center Horizontally"), [this] { panel_.CenterSelection(Qt::Horizontal); });
    menu_->addSeparator();
    // Lock and mark items record their change with scope All. The other items use `AddItem`'s
    // default scope.
    const auto all = TDesignHistory::Scope::All;
    lockAllItem_ = AddItem(
        QStringLiteral("Lock All"), [this] { panel_.LockAll(true); }, all);
    unlockAllItem_ = AddItem(
        QStringLiteral("Unlock All"), [this] { panel_.LockAll(false); }, all);
    menu_->addSeparator();
    AddItem(
        QStringLiteral("Mark All Selectable"), [this] { panel_.MarkAllSelectable(true); }, all);
    AddItem(
        QStringLiteral("Mark All Unselectable"), [this] { panel_.MarkAllSelectable(false); }, all);
    // Select All is not a selection item, so it is always enabled.
    AddItem(QStringLiteral("Select All"), [this] { panel_.SelectAll(); });
    menu_->addSeparator();
    AddSelectionItem(QStringLiteral("Font"), [this] { panel_.FontCommand(); });
}

TPanelMenu::~TPanelMenu() = default;

QAction* TPanelMenu::AddItem(const QString& caption, std::function<void()> action, TDesignHistory::Scope scope)
{
    QAction* item = menu_->addAction(caption);
    // The caption and scope are captured by value and the action is moved in, so the item keeps
    // working after this call returns.
    QObject::connect(item, &QAction::triggered, &panel_, [this, caption, scope, action = std::move(action)] {
        panel_.ReleaseMouseCaptures();
        // The change is built before the action and lives until the lambda ends, so it brackets
        // everything the action does.
        const TDesignChange change(&panel_, caption, scope);
        action();
    });
    return item;
}

QAction* TPanelMenu::AddSelectionItem(const QString& caption, std::function<void()> action)
{
    QAction* item = AddItem(caption, std::move(action));
    // Kept so that `Update` can enable or disable these items together.
    selectionItems_.append(item);
    return item;
}

void TPanelMenu::Update()
{
    const bool selected = panel_.Selection()->Count() > 0;
    for (QAction* item : selectionItems_)
        item->setEnabled(selected);
    // The clipboard goes through the label file streams; without them there is nothing to keep.
    TPanelClipboard& clipboard = panel_.Clipboard();
    // Cut and Copy need a selection and also clipboard streams. Paste depends only on the
    // clipboard.
    cutItem_->setEnabled(selected && clipboard.CanCopy());
    copyItem_->setEnabled(selected && clipboard.CanCopy());
    pasteItem_->setEnabled(clipboard.CanPaste());
    // Lock All and Unlock All are enabled only when the panel has at least one control.
    const bool hasObjects = panel_.ControlCount() > 0;
    lockAllItem_->setEnabled(hasObjects);
    unlockAllItem_->setEnabled(hasObjects);
}
