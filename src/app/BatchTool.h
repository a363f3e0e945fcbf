#pragma once

// The command-line tool: works on label files without a window.
//   info FILE.QZ          the layout and every object with its stored properties, as JSON
//   resave IN.QZ OUT.QZ   reads a label file and writes it back
//   preview FILE.QZ --png DIR [--dpi N]
//                         records one sheet as the print preview does (every position selected,
//                         no printer nudges) and writes its pages as DIR/page-1.png, ... at N
//                         pixels per inch (default 96), naming each file on `out`
// Returns the process exit status; a file that cannot be read or written gives one line on `err`
// and 1; wrong arguments give the usage on `err` and 2.

#include <QStringList>

class QTextStream;

int RunBatchTool(const QStringList& arguments, QTextStream& out, QTextStream& err);
