/*
 * Tests the catalogue layer without widgets: reading a byte stream of layout records, loading a
 * file together with its error and notes, filtering by product, printer and region, presets taken
 * from the current layout, type-ahead matching and description text. Stock builds records on top
 * of DefaultLayout, and Catalogue frames records the way the file stores them, as a list tag, the
 * records, then a null tag. Sample mixes letter cases in product and printer fields and includes
 * one nameless record. Listed runs FilteredTemplates over Sample and returns the display texts.
 */
#include <QFile>
#include <QTemporaryDir>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>

#include "layout/LayoutStream.h"
#include "layout/TemplateCatalogue.h"
#include "platform/ValueStream.h"

namespace {

// Only the four identifying fields change; sizes, counts and margins keep the default layout's
// values.
TLabelLayout Stock(const QString& name, const QString& printer, const QString& paper, const QString& product)
{
    TLabelLayout layout = DefaultLayout();
    layout.Name = name;
    layout.PrinterType = printer;
    layout.PaperSize = paper;
    layout.ProductType = product;
    return layout;
}

// Uses the same framing as the shipped file, so the result can go straight to
// ReadTemplateCatalogue or into a file.
QByteArray Catalogue(const std::vector<TLabelLayout>& templates)
{
    ValueWriter writer;
    writer.WriteTag(ValueTag::vaList);
    for (const TLabelLayout& layout : templates)
        WriteLayoutRecord(writer, layout);
    writer.WriteTag(ValueTag::vaNull);
    return writer.Bytes();
}

// A small catalogue covering every filter word, printer kind and region.
std::vector<TLabelLayout> Sample()
{
    // The lowercase "index cards" and "ij" exercise case-insensitive matching. The nameless last
    // record is read but never listed.
    return {
        Stock("Avery 5160 Address", "LJ", "LTR", "ADDRESS/SHIPPING LABELS"),
        Stock("Avery 8160 Address", "IJ", "LTR", "ADDRESS/SHIPPING LABELS"),
        Stock("Avery 5371 Business Cards", "LJ", "LTR", "BUSINESS CARDS"),
        Stock("Avery 5196 Diskette", "LJ", "LTR", "DISKETTE LABELS"),
        Stock("Avery 5066 File Folder", "LJ", "LTR", "FILE FOLDER LABELS"),
        Stock("Avery 5388 Index Cards", "LJ", "LTR", "index cards"),
        Stock("Avery L7160 Mailing", "LJ", "A4", "ADDRESS/SHIPPING LABELS"),
        Stock("Avery J8160 Mailing", "IJ", "A4L", "ADDRESS/SHIPPING LABELS"),
        Stock("Avery 3274 Round", "ij", "A5", "MISC: ROUND LABELS"),
        Stock("", "LJ", "LTR", "ADDRESS/SHIPPING LABELS"),
    };
}

// Filtering always starts from a fresh Sample, so the cases don't depend on each other.
QStringList Listed(const TemplateFilter& filter)
{
    QStringList texts;
    for (const TemplateListItem& item : FilteredTemplates(Sample(), filter))
        texts.append(item.Text);
    return texts;
}

} // namespace

// Changed gutter and art fields must come back unchanged. An empty list reads as an empty vector
// rather than an error.
TEST(TemplateCatalogue, RecordsComeBackAsWritten)
{
    std::vector<TLabelLayout> templates = Sample();
    templates[0].HorizontalGutter = 0.25;
    templates[0].ArtName = QStringLiteral("AV5160.BMP");
    EXPECT_EQ(ReadTemplateCatalogue(Catalogue(templates)), templates);
    EXPECT_TRUE(ReadTemplateCatalogue(Catalogue({})).empty());
}

// The record is written field by field: a 300-character name, integer sizes and counts, eight
// 32-bit integers where floats are expected, then five strings that are each too long.
TEST(TemplateCatalogue, FloatsTakeIntegersAndStringsAreCutToTheirFields)
{
    ValueWriter writer;
    writer.WriteTag(ValueTag::vaList);
    writer.WriteString(QString(300, QLatin1Char('N')));
    writer.WriteInteger(1);   // label height as an integer
    writer.WriteInteger(300); // label width as a 16-bit integer
    writer.WriteInteger(3);
    writer.WriteInteger(10);
    for (int i = 0; i < 8; ++i)
        writer.WriteInteger(70000); // 32-bit integers where floats are expected
    for (const char* text : {"LJX", "LTRLXX", "RRX", "ADDRESS/SHIPPING LABELS AND MORE", "AV5196.BMP-LONG"})
        writer.WriteString(QString::fromLatin1(text));
    writer.WriteTag(ValueTag::vaNull);

    // The record itself reads; its 300-inch label keeps it out of the catalogue.
    EXPECT_TRUE(ReadTemplateCatalogue(writer.Bytes()).empty());
    ValueReader reader(writer.Bytes());
    // ReadLayoutRecord expects the list tag to be consumed already, as the catalogue reader does
    // before each record.
    reader.ExpectTag(ValueTag::vaList);
    const TLabelLayout layout = ReadLayoutRecord(reader);
    // The cut lengths are 60 for the name, 2 for the printer, 5 for the paper, 2 for the shape, 25
    // for the product and 12 for the art name. For example, "ADDRESS/SHIPPING LABELS A" is the
    // first 25 characters.
    EXPECT_EQ(layout.Name, QString(60, QLatin1Char('N')));
    EXPECT_EQ(layout.LabelHeight, 1.0);
    EXPECT_EQ(layout.LabelWidth, 300.0);
    EXPECT_EQ(layout.VerticalGutter, 70000.0);
    EXPECT_EQ(layout.PrinterType, QStringLiteral("LJ"));
    EXPECT_EQ(layout.PaperSize, QStringLiteral("LTRLX"));
    EXPECT_EQ(layout.LabelShape, QStringLiteral("RR"));
    EXPECT_EQ(layout.ProductType, QStringLiteral("ADDRESS/SHIPPING LABELS A"));
    EXPECT_EQ(layout.ArtName, QStringLiteral("AV5196.BMP-L"));
}

// Every prefix shorter than the whole must throw, from zero bytes up to a catalogue that only
// lacks its closing tag.
TEST(TemplateCatalogue, EveryTruncationIsAReadError)
{
    const QByteArray whole = Catalogue({Sample()[0], Sample()[7]});
    for (qsizetype length = 0; length < whole.size(); ++length)
        EXPECT_THROW(ReadTemplateCatalogue(whole.left(length)), EReadError) << length << " bytes";
}

// Each case changes a copy of one valid record at a known offset, and the case names say what the
// change stands for.
TEST(TemplateCatalogue, WrongTagsAndHostileLengthsAreReadErrors)
{
    struct Case {
        const char* what;
        QByteArray bytes;
    };
    // mid(1) drops the leading list tag so that each case can put it back in front itself.
    const QByteArray record = Catalogue({Sample()[0]}).mid(1);
    // Offsets in a record of the default layout: the name "Avery 5160 Address" takes 20 bytes,
    // the two floats 11 each, then NumberAcross.
    const qsizetype across = 20 + 11 + 11;
    QByteArray floatForInteger = record;
    // Replaces the NumberAcross value with an extended float of zero bytes, where an integer is
    // expected.
    floatForInteger.replace(across, 2, QByteArray(1, char(ValueTag::vaExtended)) + QByteArray(10, '\0'));
    QByteArray integerForName = record;
    integerForName.replace(0, 20, QByteArrayLiteral("\x02\x05"));
    QByteArray hugeName = record;
    hugeName.replace(0, 2, QByteArrayLiteral("\x0C\xFF\xFF\xFF\x7F"));
    QByteArray negativeName = record;
    negativeName.replace(0, 2, QByteArrayLiteral("\x0C\xFF\xFF\xFF\xFF"));
    const Case cases[] = {
        {"no list", QByteArrayLiteral("\x00")},
        {"empty file", QByteArray()},
        {"an extended number for an integer", QByteArrayLiteral("\x01") + floatForInteger},
        {"an integer for a string", QByteArrayLiteral("\x01") + integerForName},
        {"a long string longer than the file", QByteArrayLiteral("\x01") + hugeName},
        {"a negative long string length", QByteArrayLiteral("\x01") + negativeName},
        {"an unknown tag", QByteArrayLiteral("\x01\x63")},
        {"an identifier for a string",
         QByteArrayLiteral("\x01\x07\x03"
                           "abc")},
    };
    // Each damaged input must throw EReadError; none may yield a partial result.
    for (const Case& c : cases)
        EXPECT_THROW(ReadTemplateCatalogue(c.bytes), EReadError) << c.what;
}

// A missing file counts as an empty catalogue with no error. Damage or a file over the size limit
// leaves no templates but sets an error.
TEST(TemplateCatalogue, LoadingAFileReportsDamageAndNeverKeepsPartOfIt)
{
    QTemporaryDir folder;
    const QString missing = folder.filePath(QStringLiteral("missing.dat"));
    const TemplateCatalogue none = LoadTemplateCatalogue(missing);
    EXPECT_TRUE(none.Templates.empty());
    EXPECT_TRUE(none.Error.isEmpty());

    const QString damaged = folder.filePath(QStringLiteral("QZTPL.dat"));
    QFile file(damaged);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    const QByteArray whole = Catalogue(Sample());
    // Dropping the last three bytes cuts into the final record or its closing tag.
    file.write(whole.left(whole.size() - 3));
    file.close();
    const TemplateCatalogue broken = LoadTemplateCatalogue(damaged);
    EXPECT_TRUE(broken.Templates.empty());
    EXPECT_TRUE(broken.Error.startsWith(QStringLiteral("Unable to read the template catalogue ") + damaged));

    // Reopening WriteOnly truncates the file before the oversized content is written.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(MaxCatalogueBytes + 1, '\x01'));
    file.close();
    const TemplateCatalogue huge = LoadTemplateCatalogue(damaged);
    EXPECT_TRUE(huge.Templates.empty());
    EXPECT_FALSE(huge.Error.isEmpty());
}

// Zero is inserted at index 1, which makes it template 2 in the 1-based numbering of the notes;
// Huge and NaN go at the end.
TEST(TemplateCatalogue, RecordsBreakingTheLayoutLimitsAreLeftOutWithANote)
{
    std::vector<TLabelLayout> records = Sample();
    const auto broken = [](const char* name, const std::function<void(TLabelLayout&)>& change) {
        TLabelLayout layout = Stock(QString::fromLatin1(name), "LJ", "LTR", "ADDRESS/SHIPPING LABELS");
        change(layout);
        return layout;
    };
    records.insert(records.begin() + 1, broken("Avery Zero", [](TLabelLayout& l) { l.LabelWidth = 0; }));
    records.push_back(broken("Avery Huge", [](TLabelLayout& l) { l.PageHeight = 1e300; }));
    records.push_back(broken("Avery NaN", [](TLabelLayout& l) { l.TopMargin = std::nan(""); }));

    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("QZTPL.dat"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(Catalogue(records));
    file.close();
    const TemplateCatalogue catalogue = LoadTemplateCatalogue(path);
    EXPECT_TRUE(catalogue.Error.isEmpty());
    // Loading keeps the valid records in file order without raising an error, and writes one note
    // per rejected record, naming its number, name and field.
    EXPECT_EQ(catalogue.Templates, Sample());
    ASSERT_EQ(catalogue.Notes.size(), 3);
    EXPECT_TRUE(catalogue.Notes[0].startsWith(QStringLiteral("Template 2 (\"Avery Zero\") left out: Label Width")))
        << catalogue.Notes[0].toStdString();
    EXPECT_TRUE(catalogue.Notes[2].contains(QStringLiteral("Top Margin")));
}

// TESSALY_DATA_DIR is a compile definition that points at the shipped data. This file must load
// without errors or notes and hold more than 300 stocks.
TEST(TemplateCatalogue, TheShippedCatalogueListsAveryStocks)
{
    const TemplateCatalogue catalogue = LoadTemplateCatalogue(QStringLiteral(TESSALY_DATA_DIR)
                                                              + QStringLiteral("/QZTPL.dat"));
    ASSERT_TRUE(catalogue.Error.isEmpty()) << catalogue.Error.toStdString();
    EXPECT_TRUE(catalogue.Notes.isEmpty()) << catalogue.Notes.join(QLatin1Char('\n')).toStdString();
    EXPECT_GT(catalogue.Templates.size(), 300u);
    const auto avery5160 = std::find_if(
        catalogue.Templates.begin(), catalogue.Templates.end(),
        [](const TLabelLayout& t) { return t.Name == QLatin1String("Avery 5160 Address"); });
    ASSERT_NE(avery5160, catalogue.Templates.end());
    EXPECT_EQ(avery5160->LabelHeight, 1.0);
    EXPECT_EQ(avery5160->LabelWidth, 2.625);
    EXPECT_EQ(avery5160->NumberAcross, 3);
    EXPECT_EQ(avery5160->NumberDown, 10);
    EXPECT_EQ(avery5160->PrinterType, QStringLiteral("LJ"));
    EXPECT_EQ(avery5160->PaperSize, QStringLiteral("LTR"));
    EXPECT_EQ(avery5160->LabelShape, QStringLiteral("RR"));
    for (const TLabelLayout& stock : catalogue.Templates) {
        EXPECT_TRUE(stock.Name.startsWith(QLatin1String("Avery "))) << stock.Name.toStdString();
        EXPECT_TRUE(stock.PrinterType == QLatin1String("LJ") || stock.PrinterType == QLatin1String("IJ"));
        EXPECT_LE(stock.NumberAcross * stock.NumberDown, 501) << stock.Name.toStdString();
        // Every stock is found under one of the product filters.
        bool categorised = false;
        // Printer item 2 and region item 2 pass every record, and item 6 lets every product
        // through. Only items 0 to 5 are tried, so each stock must fall under a specific product
        // word.
        for (int productItem = 0; productItem < 6; ++productItem)
            categorised = categorised || PassesFilter(stock, {productItem, 2, 2});
        EXPECT_TRUE(categorised) << stock.Name.toStdString();
    }
}

// Items are listed in alphabetical order of their text, which is the name without its first word.
// Region item 1 here covers A4, A4L and A5, and product item 1 takes both business cards and index
// cards. The lowercase "ij" and "index cards" records match, and the nameless record never
// appears.
TEST(TemplateCatalogue, FiltersTestProductPrinterAndRegion)
{
    struct Case {
        TemplateFilter filter;
        QStringList listed;
    };
    const Case cases[] = {
        {{0, 0, 0}, {"5160 Address"}},
        {{6, 1, 2}, {"3274 Round", "8160 Address", "J8160 Mailing"}},
        {{6, 2, 1}, {"3274 Round", "J8160 Mailing", "L7160 Mailing"}},
        {{0, 2, 0}, {"5160 Address", "8160 Address"}},
        {{1, 2, 2}, {"5371 Business Cards", "5388 Index Cards"}},
        {{2, 2, 2}, {"5196 Diskette"}},
        {{3, 2, 2}, {"5066 File Folder"}},
        {{4, 2, 2}, {"5388 Index Cards"}},
        {{5, 2, 2}, {"3274 Round"}},
        {{5, 0, 0}, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Listed(c.filter), c.listed)
            << c.filter.ProductItem << "/" << c.filter.PrinterItem << "/" << c.filter.RegionItem;
    // All ten samples pass {6, 2, 2}; the nameless one is the only record left out.
    EXPECT_EQ(Listed({6, 2, 2}).size(), 9) << "every named template, the nameless one left out";
}

// Product words match in any case, and an unknown word gives item 6. Printer "lj" in lowercase
// maps to item 2, but paper "a5" in lowercase still gives region 1. A name of "USER DEFINED", or a
// true final field, turns presets off.
TEST(TemplateCatalogue, PresetsFollowTheCurrentLayout)
{
    struct Case {
        TCurrentLayoutFields current;
        bool presets;
        TemplateFilter filter;
    };
    const Case cases[] = {
        {{"Avery 5160 Address", "LJ", "ADDRESS/SHIPPING LABELS", "LTR", false}, true, {0, 0, 0}},
        {{"Avery 5066 File Folder", "IJ", "File Folder Labels", "A4L", false}, true, {3, 1, 1}},
        {{"Avery 5388 Index Cards", "lj", "INDEX CARDS", "a5", false}, true, {1, 2, 1}},
        {{"Custom", "", "STICKERS", "B5", false}, true, {6, 2, 2}},
        {{"Avery 5160 Address", "LJ", "ADDRESS", "ltrl", false}, true, {0, 0, 0}},
        {{"USER DEFINED", "", "", "A4", false}, false, {}},
        {{"Avery 8160 Address", "IJ", "ADDRESS", "LTR", true}, false, {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PresetsFromCurrent(c.current), c.presets) << c.current.Name.toStdString();
        if (c.presets) {
            EXPECT_EQ(PresetFilter(c.current), c.filter) << c.current.Name.toStdString();
        }
    }
    // The leading stock-name word is removed in any letter case; names with another first word
    // stay whole.
    EXPECT_EQ(PresetTypeAhead(QStringLiteral("Avery 5160 Address")), QStringLiteral("5160 Address"));
    EXPECT_EQ(PresetTypeAhead(QStringLiteral("avery L7160")), QStringLiteral("L7160"));
    EXPECT_EQ(PresetTypeAhead(QStringLiteral("Sheet 12")), QStringLiteral("Sheet 12"));
}

// The search starts at index 1 and wraps to 0, so "516" finds index 1 and "5160" only matches
// index 0 after wrapping. Empty text matches index 1 and a single item gives 0. With duplicates,
// index 1 wins, and no match or an empty list gives -1.
TEST(TemplateCatalogue, TypeAheadLooksFromTheSecondItemAndWraps)
{
    const QStringList items = {"5160 Address", "5161 Address", "5162 Address", "8160 Address"};
    struct Case {
        QStringList items;
        const char* typed;
        int selected;
    };
    const Case cases[] = {
        {items, "516", 1}, {items, "5160", 0},         {items, "5162", 2},
        {items, "8", 3},   {items, "5160 ADD", 0},     {items, "9", -1},
        {items, "", 1},    {{"5160 Address"}, "5", 0}, {{"5160 Address", "5160 Address"}, "5160", 1},
        {{}, "5", -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TypeAheadMatch(c.items, QString::fromLatin1(c.typed)), c.selected) << c.typed;
}

TEST(TemplateCatalogue, DescriptionWritesNumbersInTheirShortestForm)
{
    struct Case {
        double value;
        const char* text;
    };
    const Case cases[] = {
        {1.0, "1"},
        {2.625, "2.625"},
        {0.15625, "0.15625"},
        {8.26772, "8.26772"},
        {0.0, "0"},
        {1.0 / 3.0, "0.333333333333333"},
        {2.65f, "2.65000009536743"},
        {-0.5, "-0.5"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GeneralNumber(c.value), QString::fromLatin1(c.text)) << c.value;

    TLabelLayout layout = DefaultLayout();
    layout.LabelWidth = 2.625;
    layout.PaperSize = QStringLiteral("A4L");
    // A4L is spelled out as "A4 Landscape". An unknown paper code drops the last line, which
    // leaves ten.
    EXPECT_EQ(DescriptionLines(layout),
              QStringList({"Label Height: 1", "Label Width: 2.625", "# Across: 3", "# Down: 10", "Top Margin: 0.5",
                           "Left Margin: 0.188", "Horizontal Pitch: 2.765", "Vertical Pitch: 1.01", "Page Width: 8.5",
                           "Page Height: 11", "Paper Size: A4 Landscape"}));
    layout.PaperSize = QStringLiteral("B5");
    EXPECT_EQ(DescriptionLines(layout).size(), 10) << "an unknown paper code adds no line";
}
