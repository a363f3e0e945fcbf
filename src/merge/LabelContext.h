#pragma once

// What one printed label knows about itself: its running number in the print run, the data
// record it takes (none without a data file) and where problems found while printing it are
// noted. The print loop builds one per label and hands it to every object's print routine, so
// objects substitute their placeholders for that label without changing their own texts.

#include <QList>
#include <QString>
#include <QStringList>

namespace merge {

class TMergeData;

// One record of a data file: its values looked up by column name. A record holds pointers into
// the data it came from, which outlives the print run; a default record is the null record of a
// print without a data file.
class TMergeRecord {
public:
    TMergeRecord() = default;
    // A record of values under the columns of the same index.
    TMergeRecord(const QStringList* columns, const QStringList* values)
        : columns_(columns)
        , values_(values)
    {
    }
    // Record `index` of a data file's data.
    TMergeRecord(const TMergeData* data, int index)
        : data_(data)
        , index_(index)
    {
    }

    bool IsNull() const { return data_ == nullptr && (columns_ == nullptr || values_ == nullptr); }
    // The value under `column`; empty for an unknown column or a record with fewer fields.
    QString Value(const QString& column) const;
    // The folder file names in the record are relative to: its data file's.
    QString Folder() const;

private:
    const QStringList* columns_ = nullptr;
    const QStringList* values_ = nullptr;
    const TMergeData* data_ = nullptr;
    int index_ = 0;
};

// Labels whose merged content did not come out whole, gathered over a print run and reported at
// its end: how many labels, and the numbers of the first few so the user can find them.
class TMergeProblems {
public:
    static constexpr int RememberedLabels = 5;

    // Merged text that does not fit its object's rectangle (it is clipped).
    void NoteTextDoesNotFit(int labelNumber) { textDoesNotFit_.Note(labelNumber); }
    // Merged data an object cannot show at all (a barcode the data is invalid for).
    void NoteInvalidData(int labelNumber) { invalidData_.Note(labelNumber); }

    int LabelsWithTextNotFitting() const { return textDoesNotFit_.Count; }
    QList<int> FirstLabelsWithTextNotFitting() const { return textDoesNotFit_.First; }
    int LabelsWithInvalidData() const { return invalidData_.Count; }
    QList<int> FirstLabelsWithInvalidData() const { return invalidData_.First; }
    bool Empty() const { return textDoesNotFit_.Count == 0 && invalidData_.Count == 0; }

    // Sentences for the user, one per kind of problem, naming the count and the first labels;
    // empty when nothing was noted. `recordsNamed` says the numbers are record numbers.
    QStringList Describe(bool recordsNamed) const;

private:
    // Several objects of one label may note it; labels are printed in rising order, so a label
    // equal to the last one noted is the same label again.
    struct Labels {
        int Count = 0;
        int Last = 0;
        QList<int> First;
        void Note(int labelNumber);
    };
    Labels textDoesNotFit_;
    Labels invalidData_;
};

struct TLabelContext {
    // 1 for the first printed label of the run, counting across sheets; with a data file it is
    // the record number.
    int LabelNumber = 1;
    TMergeRecord Record;
    // Where problems are noted; may be null (nothing is reported then).
    TMergeProblems* Problems = nullptr;

    void NoteTextDoesNotFit() const
    {
        if (Problems)
            Problems->NoteTextDoesNotFit(LabelNumber);
    }
    void NoteInvalidData() const
    {
        if (Problems)
            Problems->NoteInvalidData(LabelNumber);
    }
};

} // namespace merge
