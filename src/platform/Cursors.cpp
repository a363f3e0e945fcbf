/*
 * Keeps one process-wide table from cursor numbers to Qt cursors and drives Qt's application
 * override cursor from it. It also maps cursor numbers to and from the names label files store.
 * ScreenCursor reports the number last passed to SetScreenCursor.
 */
#include "platform/Cursors.h"

#include <QGuiApplication>
#include <QHash>

namespace platform {

namespace {

QHash<int, QCursor>& Table()
{
    // Built on first use. Install adds or replaces entries here, and ForNumber falls back to the
    // arrow for any number not in the table.
    static QHash<int, QCursor> table = {
        {crArrow, QCursor(Qt::ArrowCursor)},      {crCross, QCursor(Qt::CrossCursor)},
        {crIBeam, QCursor(Qt::IBeamCursor)},      {crSizeNESW, QCursor(Qt::SizeBDiagCursor)},
        {crSizeNS, QCursor(Qt::SizeVerCursor)},   {crSizeNWSE, QCursor(Qt::SizeFDiagCursor)},
        {crSizeWE, QCursor(Qt::SizeHorCursor)},   {crUpArrow, QCursor(Qt::UpArrowCursor)},
        {crHourGlass, QCursor(Qt::WaitCursor)},   {crDrag, QCursor(Qt::DragCopyCursor)},
        {crNoDrop, QCursor(Qt::ForbiddenCursor)}, {crHandPoint, QCursor(Qt::PointingHandCursor)},
    };
    return table;
}

// Starts at crDefault, so no override cursor is set until a different number is asked for.
int current = crDefault;

} // namespace

void Cursors::Install(int number, const QCursor& cursor) { Table().insert(number, cursor); }

QCursor Cursors::ForNumber(int number) { return Table().value(number, QCursor(Qt::ArrowCursor)); }

void Cursors::SetScreenCursor(int number)
{
    if (number == current)
        return;
    current = number;
    // Qt stacks override cursors, so all of them are popped first; at most the one set next
    // remains.
    while (QGuiApplication::overrideCursor())
        QGuiApplication::restoreOverrideCursor();
    if (number != crDefault)
        QGuiApplication::setOverrideCursor(ForNumber(number));
}

int Cursors::ScreenCursor() { return current; }

namespace {

constexpr const char* CursorNames[] = {
    "crDefault", nullptr,      "crArrow",     "crCross",   "crIBeam",     "crSize",     "crSizeNESW",
    "crSizeNS",  "crSizeNWSE", "crSizeWE",    "crUpArrow", "crHourGlass", "crDrag",     "crNoDrop",
    "crHSplit",  "crVSplit",   "crMultiDrag", "crSQLWait", "crNo",        "crAppStart", "crHelp",
};

} // namespace

// The table is indexed by minus the cursor number; -1 has no name.
std::optional<QString> CursorToIdent(int number)
{
    // Positive numbers and numbers below -20 have no name: 5 gives nothing, and so does
    // crHandPoint (-21), since 21 is not below the table's 21 entries.
    if (number > 0 || -number >= int(std::size(CursorNames)) || !CursorNames[-number])
        return std::nullopt;
    return QString::fromLatin1(CursorNames[-number]);
}

std::optional<int> IdentToCursor(const QString& name)
{
    // Names match case-insensitively. The null slot is skipped, so no name ever yields -1.
    for (int i = 0; i < int(std::size(CursorNames)); ++i)
        if (CursorNames[i] && name.compare(QLatin1String(CursorNames[i]), Qt::CaseInsensitive) == 0)
            return -i;
    return std::nullopt;
}

} // namespace platform
