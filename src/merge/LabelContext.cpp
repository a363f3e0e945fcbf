/*
 * Finds a record's values either in a data file's store or in paired lists of columns and values,
 * and turns the problems noted during a print into sentences for the user. Note counts a label
 * once as long as it is noted again straight away, and keeps only the first RememberedLabels
 * numbers. Describe builds one sentence per kind of problem, with the count, "label" or "record"
 * by number, and the kept numbers.
 */
#include "merge/LabelContext.h"

#include "merge/MergeData.h"

namespace merge {

QString TMergeRecord::Value(const QString& column) const
{
    // A column the data file lacks gives index -1, which Value answers with an empty string.
    if (data_)
        return data_->Value(index_, data_->Columns.indexOf(column));
    if (IsNull())
        return {};
    const qsizetype index = columns_->indexOf(column);
    // The bound on values_ covers a row with fewer values than columns.
    return index >= 0 && index < values_->size() ? values_->at(index) : QString();
}

QString TMergeRecord::Folder() const { return data_ ? data_->Folder : QString(); }

void TMergeProblems::Labels::Note(int labelNumber)
{
    // Count > 0 keeps a first label numbered 0 from matching the initial Last of 0.
    if (Count > 0 && labelNumber == Last)
        return;
    ++Count;
    Last = labelNumber;
    if (First.size() < RememberedLabels)
        First.append(labelNumber);
}

namespace {

QString NumberList(const QList<int>& numbers, int count)
{
    QStringList texts;
    for (const int number : numbers)
        texts.append(QString::number(number));
    QString list = texts.join(QStringLiteral(", "));
    // For example, numbers 3, 4, 5, 6, 7 with a count of 9 give "3, 4, 5, 6, 7, ...".
    if (count > numbers.size())
        list += QStringLiteral(", ...");
    return list;
}

QString LabelCount(int count)
{
    return count == 1 ? QStringLiteral("1 label") : QStringLiteral("%1 labels").arg(count);
}

// "record 3" for one, "records 3, 4" for more.
QString Numbered(bool recordsNamed, int count)
{
    if (recordsNamed)
        return count == 1 ? QStringLiteral("record") : QStringLiteral("records");
    return count == 1 ? QStringLiteral("label") : QStringLiteral("labels");
}

} // namespace

QStringList TMergeProblems::Describe(bool recordsNamed) const
{
    QStringList sentences;
    if (textDoesNotFit_.Count > 0)
        sentences.append(QStringLiteral("%1 had merged text that does not fit its object and was clipped (%2 %3); "
                                        "widen the object to show it whole.")
                             .arg(LabelCount(textDoesNotFit_.Count), Numbered(recordsNamed, textDoesNotFit_.Count),
                                  NumberList(textDoesNotFit_.First, textDoesNotFit_.Count)));
    if (invalidData_.Count > 0)
        sentences.append(QStringLiteral("%1 had merged data an object cannot show (%2 %3).")
                             .arg(LabelCount(invalidData_.Count), Numbered(recordsNamed, invalidData_.Count),
                                  NumberList(invalidData_.First, invalidData_.Count)));
    return sentences;
}

} // namespace merge
