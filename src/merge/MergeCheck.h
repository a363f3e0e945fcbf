#pragma once

// The check a print runs before it starts: every placeholder of the design must name a column of
// the data file (or be the label number), and a data file must hold records. Without a data file
// only the label number may be used. Refused prints never show literal braces or blank labels.

#include <QString>
#include <QStringList>

namespace merge {

class TMergeData;

// The texts' placeholder names in order of first appearance, each once.
QStringList PlaceholderNames(const QStringList& texts);
// A message for the user naming what stops the print, or empty when it may start. `data` is null
// for a print without a data file.
QString MergeProblem(const QStringList& texts, const TMergeData* data);

} // namespace merge
