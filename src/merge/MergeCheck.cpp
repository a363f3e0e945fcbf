/*
 * Gathers the placeholder names of a design's texts and decides whether a print may start.
 * MergeProblem always allows the label number. Without data, any other name stops the print. With
 * data, an empty file stops it first, then any names that have no column.
 */
#include "merge/MergeCheck.h"

#include "merge/MergeData.h"
#include "merge/MergeFields.h"

namespace merge {

namespace {

QString Braced(const QStringList& names)
{
    QStringList braced;
    for (const QString& name : names)
        braced.append(QStringLiteral("{{%1}}").arg(name));
    return braced.join(QStringLiteral(", "));
}

} // namespace

QStringList PlaceholderNames(const QStringList& texts)
{
    QStringList names;
    for (const QString& text : texts)
        for (const QString& name : TMergeFields::Parse(text).Names())
            if (!names.contains(name))
                names.append(name);
    return names;
}

QString MergeProblem(const QStringList& texts, const TMergeData* data)
{
    QStringList unknown = PlaceholderNames(texts);
    // The label number needs no column, so it is never reported.
    unknown.removeAll(LabelNumberField);
    if (data == nullptr) {
        if (unknown.isEmpty())
            return {};
        return QStringLiteral("The design uses the fields %1, but no data file is chosen. Choose one with "
                              "\"Merge data\", or take the fields out of the design.")
            .arg(Braced(unknown));
    }
    // This is checked before the names, so a file without records stops the print even when the
    // design uses no placeholder.
    if (data->RecordCount() == 0)
        return QStringLiteral("The data file has no records: below its header row (%1) there is nothing to print.")
            .arg(data->Columns.join(QStringLiteral(", ")));
    // For example, {{Name}} and {{City}} against the single column Name leave {{City}} to report.
    unknown.removeIf([data](const QString& name) { return data->Columns.contains(name); });
    if (unknown.isEmpty())
        return {};
    return QStringLiteral("The design uses fields the data file has no column for: %1. The data file's columns "
                          "are: %2.")
        .arg(Braced(unknown), data->Columns.join(QStringLiteral(", ")));
}

} // namespace merge
