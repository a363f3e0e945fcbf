#pragma once

// The screen cursor: one cursor for the whole application that overrides every widget's own,
// chosen by number from a cursor table. The built-in numbers follow the classic stock cursors;
// the program installs its own pictures under further numbers (or over a stock one).

#include <QCursor>
#include <QString>
#include <optional>

namespace platform {

enum CursorNumber {
    crDefault = 0,
    crArrow = -2,
    crCross = -3,
    crIBeam = -4,
    crSizeNESW = -6,
    crSizeNS = -7,
    crSizeNWSE = -8,
    crSizeWE = -9,
    crUpArrow = -10,
    crHourGlass = -11,
    crDrag = -12,
    crNoDrop = -13,
    crHandPoint = -21,
};

// The names under which label files store cursor numbers (crDefault 0 down to crHelp -20).
std::optional<QString> CursorToIdent(int number);
std::optional<int> IdentToCursor(const QString& name);

class Cursors {
public:
    // Replaces (or adds) the cursor drawn for `number`.
    static void Install(int number, const QCursor& cursor);
    static QCursor ForNumber(int number);
    // The screen cursor; crDefault lets every widget show its own cursor again.
    static void SetScreenCursor(int number);
    static int ScreenCursor();
};

} // namespace platform
