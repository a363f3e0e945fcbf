#pragma once

// The command-line tool: works on label files without a window.
//   info FILE.QZ          the layout and every object with its stored properties, as JSON
//   resave IN.QZ OUT.QZ   reads a label file and writes it back as the program saves it
//   print FILE.QZ --pdf OUT.pdf [--sheets N] [--positions LIST]
//                         the print run of the print dialog into a PDF file, with the printer
//                         nudges of the settings file; LIST like "1,4-6" (default: every
//                         position); one summary line on `out`
//   print FILE.QZ --printer NAME [--sheets N] [--positions LIST]
//                         the same run sent to the CUPS queue NAME (an unknown name gives the
//                         queues on `err` and 1); the summary line names the queue and the job id
//   print FILE.QZ (--pdf OUT.pdf | --printer NAME) --merge DATA.csv [--separator SEP]
//                 [--positions LIST]
//                         a mail merge: each selected position takes the next record of the CSV
//                         file (SEP comma, semicolon or tab; detected when not given) and as
//                         many sheets print as the records need; the summary line
//                         gives the records and sheets, and labels whose merged text did not fit
//                         are reported on `err`
//   preview FILE.QZ --png DIR [--dpi N] [--merge DATA.csv [--separator SEP]]
//                         records one sheet as the print preview does (every position selected,
//                         no printer nudges) and writes its pages as DIR/page-1.png, ... at N
//                         pixels per inch (default 96), naming each file on `out`; with a data
//                         file the sheet shows its first records, and a last line says which
// Placeholders of the design are checked before anything is written: unknown fields, a data file
// without records, and fields without a data file give a line naming them on `err` and 1.
//   --help, --version     the commands and options, or the version, on `out` and 0
// Returns the process exit status; a file that cannot be read or written, or a print that fails,
// gives one line on `err` and 1; a wrong command line gives the usage on `err` and 2.

#include <QStringList>

class QTextStream;

int RunBatchTool(const QStringList& arguments, QTextStream& out, QTextStream& err);
