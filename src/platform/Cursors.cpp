#include "platform/Cursors.h"

#include <QGuiApplication>
#include <QHash>

namespace platform {

namespace {

QHash<int, QCursor>& Table()
{
    static QHash<int, QCursor> table = {
        {crArrow, QCursor(Qt::ArrowCursor)},       {crCross, QCursor(Qt::CrossCursor)},
        {crIBeam, QCursor(Qt::IBeamCursor)},       {crSizeNESW, QCursor(Qt::SizeBDiagCursor)},
        {crSizeNS, QCursor(Qt::SizeVerCursor)},    {crSizeNWSE, QCursor(Qt::SizeFDiagCursor)},
        {crSizeWE, QCursor(Qt::SizeHorCursor)},    {crUpArrow, QCursor(Qt::UpArrowCursor)},
        {crHourGlass, QCursor(Qt::WaitCursor)},    {crDrag, QCursor(Qt::DragCopyCursor)},
        {crNoDrop, QCursor(Qt::ForbiddenCursor)},  {crHandPoint, QCursor(Qt::PointingHandCursor)},
    };
    return table;
}

int current = crDefault;

} // namespace

void Cursors::Install(int number, const QCursor& cursor) { Table().insert(number, cursor); }

QCursor Cursors::ForNumber(int number)
{
    return Table().value(number, QCursor(Qt::ArrowCursor));
}

void Cursors::SetScreenCursor(int number)
{
    if (number == current)
        return;
    current = number;
    while (QGuiApplication::overrideCursor())
        QGuiApplication::restoreOverrideCursor();
    if (number != crDefault)
        QGuiApplication::setOverrideCursor(ForNumber(number));
}

int Cursors::ScreenCursor() { return current; }

} // namespace platform
