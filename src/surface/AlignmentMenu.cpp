/*
 * Builds the three checkable alignment items of an object's menu. Each item passes its fixed value
 * to the caller's setter and then notifies the object of the change. UpdateChecks afterwards sets
 * the check marks so that only the item matching a given alignment is checked.
 */
#include "surface/AlignmentMenu.h"

#include <QAction>
#include <QMenu>

#include "surface/GGraphc.h"

namespace {

constexpr int AlignLeft = 0;
constexpr int AlignRight = 1;
constexpr int AlignCenter = 2;

} // namespace

void TAlignmentMenuItems::UpdateChecks(int alignment) const
{
    // All three pointers are set together by AddAlignmentMenu, so a null Left means the items were
    // never created.
    if (!Left)
        return;
    Left->setChecked(alignment == AlignLeft);
    Right->setChecked(alignment == AlignRight);
    Center->setChecked(alignment == AlignCenter);
}

TAlignmentMenuItems AddAlignmentMenu(TGGraphicControl& object, const std::function<void(int)>& align)
{
    QMenu* menu = object.AddSubmenu(QStringLiteral("Alignment"));
    // align is captured by reference only while the items are being built. Each item's command
    // holds its own copy of align, but keeps only a reference to object, so the object must
    // outlive the menu.
    const auto addItem = [&object, menu, &align](const QString& caption, int alignment) {
        QAction* item = object.AddMenuItem(menu, caption, [&object, align, alignment] {
            align(alignment);
            object.NotifyChanged();
        });
        item->setCheckable(true);
        return item;
    };
    TAlignmentMenuItems items;
    items.Left = addItem(QStringLiteral("Left"), AlignLeft);
    // The items appear in the order Left, Center, Right, while their values are 0, 2 and 1.
    items.Center = addItem(QStringLiteral("Center"), AlignCenter);
    items.Right = addItem(QStringLiteral("Right"), AlignRight);
    return items;
}
