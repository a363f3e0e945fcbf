/*
 * Tests TMergeFields, which finds {{name}} placeholders in label text and then either fills them
 * from a TLabelContext or samples them. A context carries a label number and a record; filling
 * puts in the record's values and the label number, while sampling puts each placeholder's name in
 * its place. Names lists the distinct names in order of first appearance. Further tests cover
 * PlaceholderFor, filling with no record, and how TMergeProblems counts labels and describes them.
 */
#include <gtest/gtest.h>

#include <QStringList>

#include "merge/MergeFields.h"
#include "support/CaseName.h"

using namespace merge;

namespace {

// One record: Name = "Ada", City = "Zürich", Empty = "" (and no value for Missing at all).
const QStringList Columns = {QStringLiteral("Name"), QStringLiteral("City"), QStringLiteral("Empty"),
                             QStringLiteral("Missing")};
const QStringList Values = {QStringLiteral("Ada"), QStringLiteral("Zürich"), QString()};

// One parse case: the label text, the names found, and the filled and sampled forms.
struct FieldsRow {
    std::string Description;
    QString Text;
    QStringList Names;
    QString Filled; // for label 7 with the record above
    // The text with each placeholder replaced by its name, braces and surrounding blanks dropped,
    // e.g. "{{#:4}}" becomes "#:4".
    QString Sample;
};

// "{{#:n}}" pads the label number with zeros to width n and never cuts it: width 1 still gives
// "7". Widths 0 and 21, and a non-number, make the whole text an ordinary column name. In
// "{{{Name}}}" the first brace is left as text, giving "{Ada}".
const FieldsRow FieldsRows[] = {
    {"plain text", "Dear friend", {}, "Dear friend", "Dear friend"},
    {"one field", "Dear {{Name}},", {"Name"}, "Dear Ada,", "Dear Name,"},
    {"blanks inside the braces", "{{ City }}", {"City"}, "Zürich", "City"},
    {"label number", "No. {{#}}", {"#"}, "No. 7", "No. #"},
    {"label number with zeros in front", "No. {{#:4}}", {"#"}, "No. 0007", "No. #:4"},
    {"a longer number is not cut", "{{ #:1 }}{{#}}", {"#"}, "77", "#:1#"},
    {"a width out of range is a column's name", "{{#:0}}{{#:21}}{{#:x}}", {"#:0", "#:21", "#:x"}, "", "#:0#:21#:x"},
    {"fields in order of first appearance",
     "{{City}} {{Name}} {{City}}",
     {"City", "Name"},
     "Zürich Ada Zürich",
     "City Name City"},
    {"empty value and short record", "[{{Empty}}|{{Missing}}]", {"Empty", "Missing"}, "[|]", "[Empty|Missing]"},
    {"unknown name fills empty", "{{Street}}!", {"Street"}, "!", "Street!"},
    {"no closing stays literal", "{{Name", {}, "{{Name", "{{Name"},
    {"empty name stays literal", "{{}} and {{  }}", {}, "{{}} and {{  }}", "{{}} and {{  }}"},
    {"single braces stay literal", "{Name} }}{{", {}, "{Name} }}{{", "{Name} }}{{"},
    {"third brace is literal", "{{{Name}}}", {"Name"}, "{Ada}", "{Name}"},
    {"line break in name stays literal", "{{Na\nme}} {{Name}}", {"Name"}, "{{Na\nme}} Ada", "{{Na\nme}} Name"},
    {"stray closing inside name", "{{a}b}} {{#}}", {"#"}, "{{a}b}} 7", "{{a}b}} #"},
    {"backslashes are no escapes", "C:\\temp\\{{Name}}", {"Name"}, "C:\\temp\\Ada", "C:\\temp\\Name"},
};

class MergeFieldsTable : public ::testing::TestWithParam<FieldsRow> { };

} // namespace

TEST_P(MergeFieldsTable, ParsesFillsAndSamples)
{
    const FieldsRow& row = GetParam();
    const TMergeFields fields = TMergeFields::Parse(row.Text);
    // Every row fills label number 7 with the one record above.
    TLabelContext label;
    label.LabelNumber = 7;
    // The record refers to the namespace-scope Columns and Values, which outlive the label.
    label.Record = TMergeRecord(&Columns, &Values);
    // HasFields is true exactly when at least one name was found.
    EXPECT_EQ(fields.HasFields(), !row.Names.isEmpty());
    EXPECT_EQ(fields.Names(), row.Names);
    EXPECT_EQ(fields.Fill(label), row.Filled);
    EXPECT_EQ(fields.Sample(), row.Sample);
}

INSTANTIATE_TEST_SUITE_P(Cases, MergeFieldsTable, ::testing::ValuesIn(FieldsRows), NamedBy<&FieldsRow::Description>());

// The insert-field menus offer a column only as a placeholder that parses back to its name.
TEST(MergeFields, APlaceholderIsOfferedOnlyForANameItGivesBack)
{
    // A name containing blanks and "&" is accepted as it stands.
    EXPECT_EQ(PlaceholderFor(QStringLiteral("City")), QStringLiteral("{{City}}"));
    EXPECT_EQ(PlaceholderFor(QStringLiteral("Post code & town")), QStringLiteral("{{Post code & town}}"));
    EXPECT_EQ(PlaceholderFor(LabelNumberField), QStringLiteral("{{#}}"));
    // Each of these would not parse back to itself: an empty name, a leading blank that parsing
    // trims, a brace, a line break, or "#:6", which parses as the padded label number.
    for (const QString& name : {QString(), QStringLiteral(" City"), QStringLiteral("a}b"), QStringLiteral("{a"),
                                QStringLiteral("a\nb"), QStringLiteral("#:6")})
        EXPECT_EQ(PlaceholderFor(name), QString()) << name.toStdString();
}

TEST(MergeFields, WithoutARecordOnlyTheLabelNumberFills)
{
    const TMergeFields fields = TMergeFields::Parse(QStringLiteral("{{#}}: {{Name}}"));
    // A default context has a null record and label number 1, so the number fills and Name fills
    // empty.
    TLabelContext label;
    EXPECT_TRUE(label.Record.IsNull());
    EXPECT_EQ(fields.Fill(label), QStringLiteral("1: "));
}

TEST(MergeProblems, CountsEachLabelOnceAndKeepsTheFirstNumbers)
{
    TMergeProblems problems;
    TLabelContext label;
    label.Problems = &problems;
    // Labels 3 to 12, ten labels, each noted twice.
    for (int number = 3; number <= 12; ++number) {
        label.LabelNumber = number;
        label.NoteTextDoesNotFit();
        label.NoteTextDoesNotFit(); // a second object of the same label
    }
    label.LabelNumber = 4;
    label.NoteInvalidData();
    // Each label is counted once, however many of its objects report.
    EXPECT_EQ(problems.LabelsWithTextNotFitting(), 10);
    // Only the first five label numbers are kept, in the order they were noted.
    EXPECT_EQ(problems.FirstLabelsWithTextNotFitting(), QList<int>({3, 4, 5, 6, 7}));
    EXPECT_EQ(problems.LabelsWithInvalidData(), 1);
    const QStringList sentences = problems.Describe(true);
    ASSERT_EQ(sentences.size(), 2);
    EXPECT_TRUE(sentences[0].startsWith(QStringLiteral("10 labels had merged text that does not fit")))
        << sentences[0].toStdString();
    // The "..." shows there were more labels than the five listed.
    EXPECT_TRUE(sentences[0].contains(QStringLiteral("records 3, 4, 5, 6, 7, ..."))) << sentences[0].toStdString();
    EXPECT_TRUE(sentences[1].contains(QStringLiteral("1 label had merged data"))) << sentences[1].toStdString();
    // Nothing noted gives no sentences.
    EXPECT_TRUE(TMergeProblems().Describe(false).isEmpty());
    TLabelContext unreported; // no collector: noting is harmless
    unreported.NoteTextDoesNotFit();
}
