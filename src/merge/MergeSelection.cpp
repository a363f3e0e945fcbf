/*
 * Works out which records a print takes and how many labels each gets, and maps a label's place in
 * the run back to its record. The constructor checks the range first, then keeps one copy count
 * for every record, or reads each record's count from a column into running totals. Any problem
 * leaves an empty range. Count and RecordIndexOf use the totals when they exist, and otherwise
 * multiply or divide by the single count.
 */
#include "merge/MergeSelection.h"

#include <QStringList>
#include <algorithm>

#include "merge/MergeData.h"

namespace merge {

namespace {

QString RangeProblem(const TMergeSelection& selection, int records)
{
    // LastRecord 0 stands for the last record: with 10 records the range ends at 10. With 0
    // records every range fails the next test.
    const int last = selection.LastRecord == 0 ? records : selection.LastRecord;
    if (selection.FirstRecord < 1 || selection.FirstRecord > records || last < 1 || last > records)
        return QStringLiteral("The records to print must lie from 1 to %1, the records of the data file.").arg(records);
    if (last < selection.FirstRecord)
        return QStringLiteral("The records to print run backwards, from %1 to %2.")
            .arg(selection.FirstRecord)
            .arg(last);
    // Copies is checked only without a column; a column's values are checked record by record as
    // they are read.
    if (selection.CopiesColumn.isEmpty() && (selection.Copies < 1 || selection.Copies > MaxCopiesPerRecord))
        return QStringLiteral("The copies of each record must be a number from 1 to %1.").arg(MaxCopiesPerRecord);
    return {};
}

} // namespace

// One copy of every record; with no records last_ is -1 and nothing is printed.
TMergeLabels::TMergeLabels(const TMergeData& data)
    : last_(data.RecordCount() - 1)
{
}

TMergeLabels::TMergeLabels(const TMergeData& data, const TMergeSelection& selection)
{
    problem_ = RangeProblem(selection, data.RecordCount());
    if (!problem_.isEmpty())
        return;
    // The 1-based range becomes 0-based indexes.
    first_ = selection.FirstRecord - 1;
    last_ = (selection.LastRecord == 0 ? data.RecordCount() : selection.LastRecord) - 1;
    copies_ = selection.Copies;
    if (!selection.CopiesColumn.isEmpty())
        TakeCopiesColumn(data, selection.CopiesColumn);
    // With a copies column every value may be 0, so a valid range can still give no labels.
    if (problem_.isEmpty() && Count() == 0)
        problem_ = QStringLiteral("Every record from %1 to %2 asks for 0 copies: there are no labels to print.")
                       .arg(first_ + 1)
                       .arg(last_ + 1);
    // Setting last_ below first_ makes RecordCount and Count 0. Clearing the totals keeps
    // RecordIndexOf from reading half-built ones.
    if (!problem_.isEmpty()) {
        last_ = first_ - 1;
        labelsThrough_.clear();
    }
}

void TMergeLabels::TakeCopiesColumn(const TMergeData& data, const QString& column)
{
    const qsizetype columnIndex = data.Columns.indexOf(column);
    if (columnIndex < 0) {
        problem_ = QStringLiteral("The data file has no column \"%1\" to take the copies from; its columns are: %2.")
                       .arg(column, data.Columns.join(QStringLiteral(", ")));
        return;
    }
    labelsThrough_.reserve(std::size_t(RecordCount()));
    qint64 labels = 0;
    for (int record = first_; record <= last_; ++record) {
        const QString value = data.Value(record, columnIndex).trimmed();
        bool ok = false;
        const int copies = value.toInt(&ok);
        if (!ok || copies < 0 || copies > MaxCopiesPerRecord) {
            problem_ = QStringLiteral("Record %1 holds \"%2\" in the copies column \"%3\": the copies must be a number "
                                      "from 0 to %4.")
                           .arg(record + 1)
                           .arg(value.left(40), column)
                           .arg(MaxCopiesPerRecord);
            return;
        }
        // Running totals: copies 2, 0 and 3 give 2, 2 and 5.
        labels += copies;
        labelsThrough_.push_back(labels);
    }
}

qint64 TMergeLabels::Count() const
{
    if (RecordCount() <= 0)
        return 0;
    if (!labelsThrough_.empty())
        return labelsThrough_.back();
    return qint64(RecordCount()) * copies_;
}

int TMergeLabels::RecordIndexOf(qint64 label) const
{
    // With 3 copies and first_ 4, label 7 belongs to record 4 + 7 / 3 = 6.
    if (labelsThrough_.empty())
        return first_ + int(label / copies_);
    // The first total above the label marks its record. With totals 2, 2 and 5, labels 0 and 1
    // fall on the first record and label 2 on the third. A record with 0 copies repeats the total
    // before it, so it is never chosen.
    const auto through = std::upper_bound(labelsThrough_.cbegin(), labelsThrough_.cend(), label);
    return first_ + int(through - labelsThrough_.cbegin());
}

} // namespace merge
