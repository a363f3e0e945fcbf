#pragma once

// The template catalogue without its dialog: reading QZTPL.dat, the three filters of the list,
// the presets taken from the current layout, the type-ahead search and the description lines.
//
// The catalogue file is one list of stored layout records in the label file value encoding; it
// has no count of its own. Every record takes at least 36 bytes, so the number of records read
// is bounded by the size of the file, which is itself refused beyond MaxCatalogueBytes.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <vector>

#include "layout/LabelLayout.h"

inline const QString CatalogueFileName = QStringLiteral("QZTPL.dat");

// Far more than any stock list needs (a record takes about 170 bytes); a bigger file is no
// catalogue and is not read into memory.
constexpr qint64 MaxCatalogueBytes = 4 * 1024 * 1024;

// The records of a catalogue held in memory, in file order. A record that breaks the layout
// limits is left out, with a line saying why in `notes`. Throws EReadError.
std::vector<TLabelLayout> ReadTemplateCatalogue(const QByteArray& bytes, QStringList* notes = nullptr);

struct TemplateCatalogue {
    std::vector<TLabelLayout> Templates;
    // Why the file could not be read; empty when it was read or does not exist.
    QString Error;
    // One line for each record that was left out.
    QStringList Notes;
};

// The catalogue file at `path`. A missing file gives no templates and no error; a file that
// cannot be read as a catalogue gives no templates and a message naming it.
TemplateCatalogue LoadTemplateCatalogue(const QString& path);

// What the user is told about the records of the catalogue `path` that were left out: how many,
// and the reasons of the first few.
QString LeftOutTemplatesText(const QString& path, const QStringList& notes);

// The chosen items of the three radio groups.
struct TemplateFilter {
    // 0 Address, 1 Card, 2 Diskette, 3 File Folder, 4 Index, 5 Miscellaneous, 6 All.
    int ProductItem = 0;
    // 0 Laserjet, 1 Inkjet/Deskjet, 2 All.
    int PrinterItem = 0;
    // 0 United States, 1 European, 2 All.
    int RegionItem = 0;
    bool operator==(const TemplateFilter&) const = default;
};

bool PassesFilter(const TLabelLayout& layout, const TemplateFilter& filter);

// One line of the template list: the name without its leading "Avery " and the index of the
// template it shows.
struct TemplateListItem {
    QString Text;
    int Index = 0;
    bool operator==(const TemplateListItem&) const = default;
};

// The named templates that pass the filter, sorted by their text (ignoring case).
std::vector<TemplateListItem> FilteredTemplates(const std::vector<TLabelLayout>& templates,
                                                const TemplateFilter& filter);

// What the main window tells the dialog about its current layout.
struct TCurrentLayoutFields {
    QString Name;
    QString PrinterType;
    QString ProductType;
    QString PaperSize;
    bool NewDesign = false;
};

// A change of layout starts from the current layout's filters and name; a new design and a
// layout entered by hand start from the dialog's own choice.
bool PresetsFromCurrent(const TCurrentLayoutFields& current);
TemplateFilter PresetFilter(const TCurrentLayoutFields& current);
QString PresetTypeAhead(const QString& currentName);

// The list's select-string search: the first item beginning with `text` (ignoring case), looking
// from the second item on and wrapping round to the first. -1 when no item matches.
int TypeAheadMatch(const QStringList& items, const QString& text);

// The shortest general decimal form of a number, up to 15 significant digits.
QString GeneralNumber(double value);

// The lines of the description box for a template.
QStringList DescriptionLines(const TLabelLayout& layout);
