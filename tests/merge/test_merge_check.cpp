/*
 * Checks, over a table of label texts and optional data bytes, that MergeProblem gives an empty
 * message exactly when a print may start. Otherwise its message must contain every expected
 * fragment. The bytes are parsed first, and the parsed data is handed over only when there are
 * bytes at all.
 */
#include <gtest/gtest.h>

#include "merge/MergeCheck.h"
#include "merge/MergeData.h"
#include "support/CaseName.h"

using namespace merge;

namespace {

struct CheckRow {
    std::string Description;
    QStringList Texts;
    QByteArray Data;   // empty: no data file
    QStringList Named; // what the message names; empty when the print may start
};

const CheckRow CheckRows[] = {
    {"no fields without data", {"Hello"}, {}, {}},
    {"label number without data", {"No. {{#}}"}, {}, {}},
    {"a field without data", {"{{#}} {{Name}}", "{{City}}"}, {}, {"{{Name}}, {{City}}", "no data file"}},
    {"known fields", {"{{Name}}", "{{City}} {{#}}"}, "Name,City\nAda,London\n", {}},
    {"unknown fields named with the columns",
     {"{{Name}} {{Street}}", "{{Zip}} {{Street}}"},
     "Name,City\nAda,London\n",
     {"{{Street}}, {{Zip}}", "Name, City"}},
    {"a data file without records", {"{{Name}}"}, "Name,City\n", {"no records", "Name, City"}},
    {"no records even without fields", {"Hello"}, "Name\n", {"no records"}},
};

class MergeCheckTable : public ::testing::TestWithParam<CheckRow> { };

} // namespace

TEST_P(MergeCheckTable, NamesWhatStopsThePrint)
{
    const CheckRow& row = GetParam();
    const TMergeDataResult read = ParseMergeData(row.Data);
    // Empty bytes mean no data file, so a null pointer is passed rather than the parsed empty
    // result. A header with no records, such as "Name\n", still passes data, which is how the "no
    // records" rows are reached.
    const QString problem = MergeProblem(row.Texts, row.Data.isEmpty() ? nullptr : &read.Data);
    // Emptiness is compared both ways, so a message where none is wanted fails, and so does a
    // silent result where one is wanted.
    EXPECT_EQ(problem.isEmpty(), row.Named.isEmpty()) << problem.toStdString();
    for (const QString& named : row.Named)
        EXPECT_TRUE(problem.contains(named)) << problem.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Cases, MergeCheckTable, ::testing::ValuesIn(CheckRows), NamedBy<&CheckRow::Description>());
