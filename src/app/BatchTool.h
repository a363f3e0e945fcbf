#pragma once

// The command-line tool: works on label files without a window.
//   info FILE.QZ          the layout and every object with its stored properties, as JSON
//   resave IN.QZ OUT.QZ   reads a label file and writes it back
// Returns the process exit status; a file that cannot be read gives one line on `err` and 1.

#include <QStringList>

class QTextStream;

int RunBatchTool(const QStringList& arguments, QTextStream& out, QTextStream& err);
