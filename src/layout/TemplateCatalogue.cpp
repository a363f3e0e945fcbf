/*
 * Reads the template catalogue and turns it into what the dialog shows. ReadTemplateCatalogue
 * walks the list of stored records, keeping those LayoutRangeProblem accepts and noting the rest.
 * LoadTemplateCatalogue adds the file checks and turns each failure into a message.
 * FilteredTemplates applies the three radio filters through PassesFilter and sorts the result.
 * PresetFilter and PresetTypeAhead derive the dialog's first state from the current layout, while
 * TypeAheadMatch and DescriptionLines serve the search box and the description box. Every function
 * works only on its arguments and keeps no state.
 */
#include "layout/TemplateCatalogue.h"

#include <QFileInfo>
#include <algorithm>
#include <array>

#include "layout/LayoutStream.h"
#include "platform/FileRead.h"
#include "platform/ValueStream.h"

namespace {

// Words of the product filter, by item; the preset looks for "FOLDER" where the filter tests
// "FILE", so that a current layout of file folder labels presets that item.
const std::array<const char*, 6> ProductWords = {"ADDRESS", "CARD", "DISK", "FILE", "INDEX", "MISC"};
const std::array<const char*, 6> PresetProductWords = {"ADDRESS", "CARD", "DISK", "FOLDER", "INDEX", "MISC"};
// These item numbers mean no restriction in each group; any product item outside 0–5 also lets
// everything pass.
constexpr int AllProducts = 6;
constexpr int AllPrinters = 2;
constexpr int AllRegions = 2;
constexpr int UnitedStates = 0;
constexpr int European = 1;

// Catalogue names begin with the maker and a blank ("Avery "), which the list leaves out.
constexpr int MakerPrefixLength = 6;
constexpr int ListTextLength = 100;
constexpr int TypeAheadNameLength = 60;

bool IsEuropeanPaper(const QString& paperSize)
{
    // This is a case-sensitive substring test, so "A4L" counts as European. PresetFilter
    // upper-cases the paper code first, but PassesFilter passes it as stored.
    return paperSize.contains(QLatin1String("A4")) || paperSize.contains(QLatin1String("A5"));
}

bool ContainsWord(const QString& text, const char* word) { return text.toUpper().contains(QLatin1String(word)); }

} // namespace

std::vector<TLabelLayout> ReadTemplateCatalogue(const QByteArray& bytes, QStringList* notes)
{
    ValueReader reader(bytes);
    reader.ExpectTag(ValueTag::vaList);
    std::vector<TLabelLayout> templates;
    // record counts every record read, kept or not, so a note's number is the record's position in
    // the file. If only the third record is left out, it is noted as Template 3.
    for (int record = 1; reader.PeekTag() != ValueTag::vaNull; ++record) {
        TLabelLayout layout = ReadLayoutRecord(reader);
        const QString problem = LayoutRangeProblem(layout);
        if (problem.isEmpty())
            templates.push_back(std::move(layout));
        else if (notes)
            notes->append(QStringLiteral("Template %1 (\"%2\") left out: %3").arg(record).arg(layout.Name, problem));
    }
    reader.ReadTag();
    return templates;
}

TemplateCatalogue LoadTemplateCatalogue(const QString& path)
{
    TemplateCatalogue catalogue;
    if (!QFileInfo::exists(path))
        return catalogue;
    const QString unreadable = QStringLiteral("Unable to read the template catalogue ") + path + QStringLiteral(".\r");
    const platform::WholeFile file = platform::ReadWholeFile(path, MaxCatalogueBytes);
    // A file over MaxCatalogueBytes gets its own reason instead of the reader's error text.
    if (file.Result == platform::WholeFile::Outcome::TooLarge) {
        catalogue.Error = unreadable + QStringLiteral("The file is too large to be a template catalogue.");
        return catalogue;
    }
    if (!file.Ok()) {
        catalogue.Error = unreadable + file.Error;
        return catalogue;
    }
    // On a read error Templates stays empty, because the assignment never happens. Any notes
    // appended before the throw remain in Notes.
    try {
        catalogue.Templates = ReadTemplateCatalogue(file.Bytes, &catalogue.Notes);
    } catch (const EReadError& error) {
        catalogue.Error = unreadable + error.Message();
    }
    return catalogue;
}

QString LeftOutTemplatesText(const QString& path, const QStringList& notes)
{
    constexpr int NamedNotes = 5;
    // The text has singular and plural forms. Eight notes give the count line, the first five
    // reasons and "... and 3 more."
    QString text = notes.size() == 1
        ? QStringLiteral("1 template of the catalogue %1 was left out:").arg(path)
        : QStringLiteral("%1 templates of the catalogue %2 were left out:").arg(notes.size()).arg(path);
    for (const QString& note : notes.mid(0, NamedNotes))
        text += QStringLiteral("\r") + note;
    if (notes.size() > NamedNotes)
        text += QStringLiteral("\r... and %1 more.").arg(notes.size() - NamedNotes);
    return text;
}

bool PassesFilter(const TLabelLayout& layout, const TemplateFilter& filter)
{
    const bool european = IsEuropeanPaper(layout.PaperSize);
    // Region 0 keeps only non-European paper, 1 keeps only European paper, and any other item
    // keeps all. A paper code without A4 or A5 counts as United States.
    const bool regionPasses = filter.RegionItem == UnitedStates ? !european
        : filter.RegionItem == European                         ? european
                                                                : true;
    // ProductWords is indexed only after the range check, so the All item 6 never reads past the
    // array.
    const bool productPasses = filter.ProductItem < 0 || filter.ProductItem >= AllProducts
        || ContainsWord(layout.ProductType, ProductWords[std::size_t(filter.ProductItem)]);
    const bool printerPasses = filter.PrinterItem == 0 ? ContainsWord(layout.PrinterType, "LJ")
        : filter.PrinterItem == 1                      ? ContainsWord(layout.PrinterType, "IJ")
                                                       : true;
    return regionPasses && productPasses && printerPasses;
}

std::vector<TemplateListItem> FilteredTemplates(const std::vector<TLabelLayout>& templates,
                                                const TemplateFilter& filter)
{
    std::vector<TemplateListItem> items;
    for (int k = 0; k < int(templates.size()); ++k) {
        const TLabelLayout& layout = templates[std::size_t(k)];
        // Records without a name are never listed. mid(6, 100) drops the maker prefix, so "Avery
        // 5160" shows as "5160".
        if (!layout.Name.isEmpty() && PassesFilter(layout, filter))
            items.push_back({layout.Name.mid(MakerPrefixLength, ListTextLength), k});
    }
    // The sort is stable, so names that are equal ignoring case keep their file order.
    std::stable_sort(items.begin(), items.end(), [](const TemplateListItem& a, const TemplateListItem& b) {
        return a.Text.compare(b.Text, Qt::CaseInsensitive) < 0;
    });
    return items;
}

bool PresetsFromCurrent(const TCurrentLayoutFields& current)
{
    // A name containing USER, in any case, is treated as entered by hand and presets nothing.
    return !current.NewDesign && !ContainsWord(current.Name, "USER");
}

TemplateFilter PresetFilter(const TCurrentLayoutFields& current)
{
    TemplateFilter filter{AllProducts, AllPrinters, AllRegions};
    for (int item = 0; item < int(PresetProductWords.size()); ++item)
        if (ContainsWord(current.ProductType, PresetProductWords[std::size_t(item)])) {
            filter.ProductItem = item;
            break;
        }
    // Printer codes are compared exactly and case-sensitively here, unlike the substring test
    // PassesFilter uses.
    if (current.PrinterType == QLatin1String("LJ"))
        filter.PrinterItem = 0;
    else if (current.PrinterType == QLatin1String("IJ"))
        filter.PrinterItem = 1;
    const QString paper = current.PaperSize.toUpper();
    // European paper is tested first. "A4L" therefore never reaches the LTR test, while "LTRL"
    // falls through to it and presets United States.
    if (IsEuropeanPaper(paper))
        filter.RegionItem = European;
    else if (paper.contains(QLatin1String("LTR")))
        filter.RegionItem = UnitedStates;
    return filter;
}

QString PresetTypeAhead(const QString& currentName)
{
    // Only names that mention AVERY lose their first six characters, which matches the list's
    // text. Other names are searched in full.
    return ContainsWord(currentName, "AVERY") ? currentName.mid(MakerPrefixLength, TypeAheadNameLength) : currentName;
}

int TypeAheadMatch(const QStringList& items, const QString& text)
{
    const int count = int(items.size());
    // The search starts at item 1 and ends at item 0; with three items the order is 1, 2, 0. An
    // empty list returns -1 at once, and an empty text matches the first item tried.
    for (int step = 1; step <= count; ++step) {
        const int i = step % count;
        if (items.at(i).startsWith(text, Qt::CaseInsensitive))
            return i;
    }
    return -1;
}

// The 'g' format drops trailing zeros, so 0.5 shows as "0.5" and 2.0 as "2".
QString GeneralNumber(double value) { return QString::number(value, 'g', 15); }

QStringList DescriptionLines(const TLabelLayout& layout)
{
    QStringList lines = {
        QStringLiteral("Label Height: ") + GeneralNumber(layout.LabelHeight),
        QStringLiteral("Label Width: ") + GeneralNumber(layout.LabelWidth),
        QStringLiteral("# Across: ") + QString::number(layout.NumberAcross),
        QStringLiteral("# Down: ") + QString::number(layout.NumberDown),
        QStringLiteral("Top Margin: ") + GeneralNumber(layout.TopMargin),
        QStringLiteral("Left Margin: ") + GeneralNumber(layout.LeftMargin),
        QStringLiteral("Horizontal Pitch: ") + GeneralNumber(layout.HorizontalPitch),
        QStringLiteral("Vertical Pitch: ") + GeneralNumber(layout.VerticalPitch),
        QStringLiteral("Page Width: ") + GeneralNumber(layout.PageWidth),
        QStringLiteral("Page Height: ") + GeneralNumber(layout.PageHeight),
    };
    static const std::array<std::pair<const char*, const char*>, 5> PaperLines = {{
        {"LTR", "Paper Size: Letter"},
        {"LTRL", "Paper Size: Letter Landscape"},
        {"A4", "Paper Size: A4"},
        {"A4L", "Paper Size: A4 Landscape"},
        {"A5", "Paper Size: A5"},
    }};
    // Codes are matched exactly and case-sensitively. The codes all differ, so at most one paper
    // line is added, and an unknown code adds none.
    for (const auto& [code, line] : PaperLines)
        if (layout.PaperSize == QLatin1String(code))
            lines.append(QString::fromLatin1(line));
    return lines;
}
