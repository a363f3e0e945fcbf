#pragma once

// Menu pieces the plain shape objects share.

#include <QList>
#include <functional>

#include "platform/Arith.h"

class QAction;
class TGGraphicControl;

namespace platform {
class TPen;
}

// Appends the "Line Thickness" submenu (1 to 10 " Point", tags 1 to 10) to the object's menu; a
// click sets the pen width to the tag and then calls `changed`. Returns the ten items.
QList<QAction*> AddLineThicknessMenu(TGGraphicControl& object, platform::TPen* pen, std::function<void()> changed);
// Checks the item whose tag equals the pen width; a width outside 1 to 10 checks none.
void CheckLineThickness(const QList<QAction*>& items, int penWidth);

// The pen width on screen at `zoom`: the stored width at 100 %, otherwise rounded (halves to
// even).
int ZoomedPenWidth(int penWidth, platform::Single zoom);
