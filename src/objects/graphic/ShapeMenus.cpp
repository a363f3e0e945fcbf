/*
 * Builds a line-thickness submenu whose items carry their point size as data, keeps its check mark
 * in step with a pen width, and scales pen widths for zoom.
 */
#include "objects/graphic/ShapeMenus.h"

#include <QAction>
#include <QMenu>

#include "platform/PenBrush.h"
#include "surface/GGraphc.h"

QList<QAction*> AddLineThicknessMenu(TGGraphicControl& object, platform::TPen* pen, std::function<void()> changed)
{
    QMenu* thickness = object.AddSubmenu(QStringLiteral("Line Thickness"));
    QList<QAction*> items;
    for (int width = 1; width <= 10; ++width) {
        QAction* item = object.AddMenuItem(thickness, QString::number(width) + QStringLiteral(" Point"),
                                           [pen, width, changed] {
                                               pen->SetWidth(width);
                                               changed();
                                           });
        item->setData(width);
        item->setCheckable(true);
        items.append(item);
    }
    return items;
}

void CheckLineThickness(const QList<QAction*>& items, int penWidth)
{
    for (QAction* item : items)
        item->setChecked(item->data().toInt() == penWidth);
}

int ZoomedPenWidth(int penWidth, platform::Single zoom)
{
    if (zoom == 1.0f)
        return penWidth;
    return platform::Round(penWidth * static_cast<double>(zoom));
}
