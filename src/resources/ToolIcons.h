#pragma once

// The program's own icons and hand cursors, drawn in code so that no image files ship with it.
// Tool icons are drawn at 24 and 48 pixels so they stay sharp on high-density screens.

#include <QCursor>
#include <QIcon>
#include <QString>

// The icon for a tool button or toolbar action by its control name (e.g. "Pointerbutton",
// "DrawEllipseButton", "PrintButton"); an empty icon for a name without a picture.
QIcon ToolIcon(const QString& name);

// The program's window icon: a sheet of labels.
QIcon ApplicationIcon();

// A closed hand, shown while something is being dragged; hot spot in the palm.
QCursor HandGrabCursor();

// A hand pointing upwards; hot spot at the fingertip.
QCursor HandPointCursor();

// A magnifying glass; hot spot in the middle of the lens.
QCursor MagnifierCursor();
