#pragma once

// Which records of a data file a merged print takes and how many labels each gets: a range of
// records and a number of copies for every record, or a column holding each record's number. The
// labels of one record follow each other; every copy of a record is the same label (its label
// number is the record's number).

#include <QString>
#include <vector>

namespace merge {

class TMergeData;

struct TMergeSelection {
    // The first and last record printed, counted from 1 as the file's rows below the header;
    // LastRecord 0 means the file's last record.
    int FirstRecord = 1;
    int LastRecord = 0;
    // The labels each record gets, unless CopiesColumn names the column that says it per record.
    int Copies = 1;
    QString CopiesColumn;
    bool operator==(const TMergeSelection&) const = default;
};

// The most labels one record may ask for.
constexpr int MaxCopiesPerRecord = 999;

// The labels a selection makes of its data, in print order.
class TMergeLabels {
public:
    // The labels of every record, one each.
    explicit TMergeLabels(const TMergeData& data);
    // The labels `selection` asks of `data`; Problem() names what is wrong with it (a range outside
    // the records, an unknown copies column, a copies value that is no number from 0 to
    // MaxCopiesPerRecord, with its record), and then there are none.
    TMergeLabels(const TMergeData& data, const TMergeSelection& selection);

    QString Problem() const { return problem_; }
    // The labels printed.
    qint64 Count() const;
    // The records taken, as indexes from 0: first to last, inclusive (none when last < first).
    int FirstRecordIndex() const { return first_; }
    int LastRecordIndex() const { return last_; }
    int RecordCount() const { return last_ - first_ + 1; }
    // The record index (from 0) of label `label` (from 0, below Count()).
    int RecordIndexOf(qint64 label) const;

private:
    void TakeCopiesColumn(const TMergeData& data, const QString& column);

    QString problem_;
    int first_ = 0;
    int last_ = -1;
    int copies_ = 1;
    // With a copies column: for each record taken, the number of labels up to and including it.
    std::vector<qint64> labelsThrough_;
};

} // namespace merge
