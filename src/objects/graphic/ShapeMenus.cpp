#include "objects/graphic/ShapeMenus.h"

#include <QAction>
#include <QMenu>

#include "platform/PenBrush.h"

QList<QAction*> AddLineThicknessMenu(QMenu* menu, platform::TPen* pen, std::function<void()> changed)
{
    QMenu* thickness = menu->addMenu(QStringLiteral("Line Thickness"));
    QList<QAction*> items;
    for (int width = 1; width <= 10; ++width) {
        QAction* item = thickness->addAction(QString::number(width) + QStringLiteral(" Point"));
        item->setData(width);
        item->setCheckable(true);
        QObject::connect(item, &QAction::triggered, menu, [pen, width, changed] {
            pen->SetWidth(width);
            changed();
        });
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
