#pragma once

// The "Alignment" submenu of the text objects: "Left", "Center" and "Right" with a check mark
// on the object's alignment. The values are those the text objects publish: left 0, right 1,
// centre 2.

#include <functional>

class QAction;
class TGGraphicControl;

struct TAlignmentMenuItems {
    QAction* Left = nullptr;
    QAction* Center = nullptr;
    QAction* Right = nullptr;
    // Checks the item of `alignment` only.
    void UpdateChecks(int alignment) const;
};

// Appends the submenu to `object`'s menu. An item sets the alignment through `align` and marks
// the design as changed.
TAlignmentMenuItems AddAlignmentMenu(TGGraphicControl& object, const std::function<void(int)>& align);

template<typename Alignment>
TAlignmentMenuItems AddAlignmentMenu(TGGraphicControl& object, const std::function<void(Alignment)>& align)
{
    return AddAlignmentMenu(object, std::function<void(int)>([align](int value) { align(Alignment(value)); }));
}
