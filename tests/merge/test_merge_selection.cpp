/*
 * Tests TMergeLabels, which turns parsed data and a TMergeSelection into a count of labels and the
 * record each label prints. A selection gives a record range, a copy count and an optional column
 * that holds per-record copies. An unsound selection yields a problem sentence and zero labels.
 */
#include <gtest/gtest.h>

#include "merge/MergeData.h"
#include "merge/MergeSelection.h"

namespace {

// Parses test CSV. EXPECT rather than ASSERT is used, as a helper that returns a value cannot
// ASSERT; a failure is recorded and the data returned anyway.
merge::TMergeData Data(const QByteArray& csv)
{
    merge::TMergeDataResult read = merge::ParseMergeData(csv);
    EXPECT_TRUE(read.Ok()) << read.Error.toStdString();
    return read.Data;
}

} // namespace

// The labels of a selection in print order, as the record each one takes (from 1).
TEST(MergeSelection, RangesAndCopiesGiveEachRecordItsLabelsInOrder)
{
    const merge::TMergeData data = Data("Name,Qty\nA,2\nB,0\nC,1\nD,3\n");
    // The selections are listed in the order the rows use: first record, last record (0 for up to
    // the end), copies, copies column.
    const struct {
        const char* Description;
        merge::TMergeSelection Selection;
        QList<int> Records;
    } cases[] = {
        {"every record once", {}, {1, 2, 3, 4}},
        {"a range", {2, 3, 1, {}}, {2, 3}},
        {"to the last record", {3, 0, 1, {}}, {3, 4}},
        {"two copies each", {1, 2, 2, {}}, {1, 1, 2, 2}},
        {"copies from a column, a record of 0 left out", {1, 0, 1, "Qty"}, {1, 1, 3, 4, 4, 4}},
        {"a column over a range", {2, 3, 1, "Qty"}, {3}},
    };
    // With the Qty column holding 2, 0, 1 and 3, records A to D give 1, 1, 3, 4, 4, 4, and B is
    // left out by its 0.
    for (const auto& c : cases) {
        const merge::TMergeLabels labels(data, c.Selection);
        ASSERT_TRUE(labels.Problem().isEmpty()) << c.Description << ": " << labels.Problem().toStdString();
        QList<int> records;
        for (qint64 label = 0; label < labels.Count(); ++label)
            records.append(labels.RecordIndexOf(label) + 1);
        EXPECT_EQ(records, c.Records) << c.Description;
    }
}

TEST(MergeSelection, AnUnsoundSelectionIsNamedAndGivesNoLabels)
{
    // B's "lots" is no number and C asks for 0 copies; the failing cases lean on these two
    // records.
    const merge::TMergeData data = Data("Name,Qty\nA,2\nB,lots\nC,0\n");
    const struct {
        merge::TMergeSelection Selection;
        const char* Problem;
    } cases[] = {
        {{0, 0, 1, {}}, "The records to print must lie from 1 to 3"},
        {{2, 4, 1, {}}, "The records to print must lie from 1 to 3"},
        {{3, 2, 1, {}}, "The records to print run backwards, from 3 to 2."},
        {{1, 0, 1000, {}}, "The copies of each record must be a number from 1 to 999."},
        {{1, 0, 1, "Count"},
         "The data file has no column \"Count\" to take the copies from; its columns are: Name, Qty."},
        {{1, 0, 1, "Qty"}, "Record 2 holds \"lots\" in the copies column \"Qty\""},
        {{3, 3, 1, "Qty"}, "Every record from 3 to 3 asks for 0 copies: there are no labels to print."},
    };
    // With "Qty", the range 3 to 3 holds only C, whose 0 copies leave nothing to print. The full
    // range hits B's "lots" first.
    for (const auto& c : cases) {
        const merge::TMergeLabels labels(data, c.Selection);
        EXPECT_TRUE(labels.Problem().startsWith(QString::fromUtf8(c.Problem))) << labels.Problem().toStdString();
        // Every problem also leaves the count at zero, so nothing prints.
        EXPECT_EQ(labels.Count(), 0) << c.Problem;
    }
}
