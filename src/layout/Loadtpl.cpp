/*
 * Builds and runs the template dialog. The constructor lays out three radio groups, a type-ahead
 * box, the template list and a read-only description, and connects their signals. Loading waits
 * for the first show, so a caller can still set the current layout and the catalogue path after
 * construction. The first show loads the catalogue into templates_, may preset the filters and
 * type-ahead from the current layout, and fills the list. After that, each radio click refilters,
 * each keystroke moves the selection, and each selection change refreshes the description. Ok or a
 * double-click copies the selected template into chosenLayout_ and accepts.
 */
#include "layout/Loadtpl.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QToolButton>
#include <QVBoxLayout>

#include "platform/Help.h"
#include "platform/ProgramFolder.h"
#include "platform/Prompts.h"
#include "platform/WhatsThis.h"

namespace {

// The list item's data role holding the index of the template it shows.
constexpr int TemplateIndexRole = Qt::UserRole;
constexpr int TypeAheadLength = 255;

// A captioned group of radio buttons in `columns` columns, the first one checked.
QGroupBox* RadioGroup(QWidget* parent, const QString& caption, const QStringList& items, int columns,
                      QButtonGroup* group)
{
    auto* box = new QGroupBox(caption, parent);
    auto* grid = new QGridLayout(box);
    // Rows per column are rounded up, and the buttons fill column by column. Seven product items
    // in two columns give four rows: items 0–3 go in the first column and 4–6 in the second.
    const int rows = int((items.size() + columns - 1) / columns);
    for (int i = 0; i < int(items.size()); ++i) {
        auto* button = new QRadioButton(items.at(i), box);
        // The button id is the item's position, so checkedId() gives the item number that
        // TemplateFilter and PresetFilter use.
        group->addButton(button, i);
        grid->addWidget(button, i % rows, i / rows);
    }
    // Each group starts with its first item checked, and an exclusive group keeps one checked, so
    // checkedId() is not -1 when FilterTemplates reads it.
    group->button(0)->setChecked(true);
    return box;
}

} // namespace

TSelectTemplate::TSelectTemplate(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , cataloguePath_(platform::DataFilePath(CatalogueFileName))
{
    QFont dialogFont(QStringLiteral("Arial"));
    dialogFont.setPointSize(8);
    setFont(dialogFont);
    setWindowTitle(QStringLiteral("Select Template"));
    resize(506, 330);

    rProductType = new QButtonGroup(this);
    QGroupBox* productBox = RadioGroup(this, QStringLiteral("Product Type"),
                                       {QStringLiteral("Address Labels"), QStringLiteral("Card Products"),
                                        QStringLiteral("Diskette Labels"), QStringLiteral("File Folder Labels"),
                                        QStringLiteral("Index Products"), QStringLiteral("Miscellaneous"),
                                        QStringLiteral("All")},
                                       2, rProductType);
    productBox->setObjectName(QStringLiteral("rProductType"));
    platform::Describe(productBox, "Click here to select the product category your labels belong in");
    rPrintertype = new QButtonGroup(this);
    QGroupBox* printerBox = RadioGroup(
        this, QStringLiteral("Printer Type"),
        {QStringLiteral("Laserjet"), QStringLiteral("Inkjet/Deskjet"), QStringLiteral("All")}, 1, rPrintertype);
    printerBox->setObjectName(QStringLiteral("rPrintertype"));
    platform::Describe(printerBox, "Click here to select the type of printer your labels are intended for");
    rRegion = new QButtonGroup(this);
    QGroupBox* regionBox = RadioGroup(
        this, QStringLiteral("Region"),
        {QStringLiteral("United States"), QStringLiteral("European"), QStringLiteral("All")}, 1, rRegion);
    regionBox->setObjectName(QStringLiteral("rRegion"));
    platform::Describe(regionBox,
                       "Click here to select the region your label paper size corresponds to (Letter = US, "
                       "A4,A5=European)");
    // Clicks only: the presets of the first activation set the groups without filtering.
    for (QButtonGroup* group : {rProductType, rPrintertype, rRegion})
        connect(group, &QButtonGroup::idClicked, this, &TSelectTemplate::FilterTemplates);

    TypeAhead = new QLineEdit(this);
    TypeAhead->setObjectName(QStringLiteral("TypeAhead"));
    TypeAhead->setMaxLength(TypeAheadLength);
    platform::Describe(TypeAhead,
                       "Type in the number of the label here to search (i..e for Avery 5160 labels type in 5160)");
    connect(TypeAhead, &QLineEdit::textChanged, this, &TSelectTemplate::TypeAheadChange);

    TemplateListBox = new QListWidget(this);
    TemplateListBox->setObjectName(QStringLiteral("TemplateListBox"));
    TemplateListBox->setSelectionMode(QAbstractItemView::SingleSelection);
    platform::Describe(TemplateListBox, "Click here to select the label template you wish to use");
    connect(TemplateListBox, &QListWidget::itemSelectionChanged, this, &TSelectTemplate::ShowDescript);
    connect(TemplateListBox, &QListWidget::itemDoubleClicked, this, &TSelectTemplate::OKButtonClick);

    auto* descriptionBox = new QGroupBox(QStringLiteral("Description"), this);
    LabelDesc = new QPlainTextEdit(descriptionBox);
    LabelDesc->setObjectName(QStringLiteral("LabelDesc"));
    LabelDesc->setReadOnly(true);
    LabelDesc->setFrameShape(QFrame::NoFrame);
    // The read-only text takes the button face colour as its background instead of the edit base
    // colour.
    QPalette buttonFace = LabelDesc->palette();
    buttonFace.setColor(QPalette::Base, buttonFace.color(QPalette::Button));
    LabelDesc->setPalette(buttonFace);
    auto* descriptionColumn = new QVBoxLayout(descriptionBox);
    descriptionColumn->addWidget(LabelDesc);

    const platform::DialogButtons standard = platform::MakeDialogButtons(
        this, HelpTopic, "Click to accept the template selection", "Click to cancel selection");
    connect(standard.Ok, &QPushButton::clicked, this, &TSelectTemplate::OKButtonClick);

    auto* filters = new QVBoxLayout();
    filters->addWidget(productBox);
    auto* smallGroups = new QHBoxLayout();
    smallGroups->addWidget(printerBox);
    smallGroups->addWidget(regionBox);
    filters->addLayout(smallGroups);
    filters->addWidget(descriptionBox, 1);
    auto* finder = new QVBoxLayout();
    finder->addWidget(TypeAhead);
    finder->addWidget(TemplateListBox, 1);
    auto* panes = new QHBoxLayout();
    // The description box takes the spare height of the left column, and the left and right panes
    // share the width 3 to 2.
    panes->addLayout(filters, 3);
    panes->addLayout(finder, 2);
    auto* buttons = new QHBoxLayout();
    buttons->addStretch(1);
    for (QWidget* button :
         std::initializer_list<QWidget*>{standard.Ok, standard.Cancel, standard.Help, standard.MouseHelp})
        buttons->addWidget(button);
    auto* column = new QVBoxLayout(this);
    column->addLayout(panes, 1);
    column->addLayout(buttons);
    TypeAhead->setFocus();
}

void TSelectTemplate::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // The catalogue is loaded only on the first show; showing the same dialog again keeps its list
    // and filters.
    if (firstActivation_)
        FormActivate();
}

void TSelectTemplate::FormActivate()
{
    // The flag is cleared before anything else, so a failed load is not retried at a later show
    // either.
    firstActivation_ = false;
    const bool presets = PresetsFromCurrent(current_);
    // A damaged catalogue ends the set-up here: the list stays empty.
    if (!FillArray(cataloguePath_))
        return;
    if (presets) {
        // Checking buttons from code emits no idClicked, so nothing is filtered here.
        // FilterTemplates below runs once, with the final choice.
        const TemplateFilter filter = PresetFilter(current_);
        rProductType->button(filter.ProductItem)->setChecked(true);
        rPrintertype->button(filter.PrinterItem)->setChecked(true);
        rRegion->button(filter.RegionItem)->setChecked(true);
    }
    // This also runs without presets, filling the list from the first-item defaults. It must come
    // before the type-ahead text, because the search only looks at rows already in the list.
    FilterTemplates();
    if (presets)
        TypeAhead->setText(PresetTypeAhead(current_.Name));
}

// Records of a damaged catalogue that were left out are told once per catalogue file and run of the
// program, not at every opening of the dialog.
void TSelectTemplate::TellLeftOutTemplates(const QString& fileName, const QStringList& notes)
{
    // One set serves the whole process and every dialog, keyed by the catalogue path exactly as
    // given.
    static QSet<QString> told;
    if (notes.isEmpty() || told.contains(fileName))
        return;
    told.insert(fileName);
    platform::Prompts::Current().Information(LeftOutTemplatesText(fileName, notes));
}

bool TSelectTemplate::FillArray(const QString& fileName)
{
    TemplateCatalogue catalogue = LoadTemplateCatalogue(fileName);
    // The list is replaced even when the load fails; in that case templates_ becomes empty.
    templates_ = std::move(catalogue.Templates);
    // Left-out notes are shown before any error message, including notes gathered before a read
    // error stopped the catalogue.
    TellLeftOutTemplates(fileName, catalogue.Notes);
    if (catalogue.Error.isEmpty())
        return true;
    platform::Prompts::Current().Information(catalogue.Error);
    return false;
}

void TSelectTemplate::FilterTemplates()
{
    const TemplateFilter filter{rProductType->checkedId(), rPrintertype->checkedId(), rRegion->checkedId()};
    // Clearing the list drops the selection; the first row, if there is one, is selected again
    // below.
    TemplateListBox->clear();
    for (const TemplateListItem& entry : FilteredTemplates(templates_, filter)) {
        auto* item = new QListWidgetItem(entry.Text, TemplateListBox);
        // The rows are filtered and sorted, so a row number is not a template index. The index
        // travels with each item under TemplateIndexRole.
        item->setData(TemplateIndexRole, entry.Index);
    }
    if (TemplateListBox->count() > 0)
        TemplateListBox->setCurrentRow(0);
    ShowDescript();
}

void TSelectTemplate::TypeAheadChange()
{
    QStringList texts;
    for (int row = 0; row < TemplateListBox->count(); ++row)
        texts.append(TemplateListBox->item(row)->text());
    const int match = TypeAheadMatch(texts, TypeAhead->text());
    // When no row matches, the selection is cleared, so Ok does nothing until the text matches
    // again or a row is clicked.
    if (match < 0) {
        TemplateListBox->clearSelection();
        TemplateListBox->setCurrentItem(nullptr);
    } else {
        TemplateListBox->setCurrentRow(match);
    }
    ShowDescript();
}

int TSelectTemplate::SelectedTemplate() const
{
    const QList<QListWidgetItem*> selected = TemplateListBox->selectedItems();
    // With SingleSelection at most one item is selected, and its stored index points into
    // templates_.
    return selected.isEmpty() ? -1 : selected.first()->data(TemplateIndexRole).toInt();
}

void TSelectTemplate::ShowDescript()
{
    const int index = SelectedTemplate();
    // With nothing selected, the description keeps the text it last showed.
    if (index < 0)
        return;
    LabelDesc->setPlainText(DescriptionLines(templates_[std::size_t(index)]).join(QLatin1Char('\n')));
}

void TSelectTemplate::OKButtonClick()
{
    const int index = SelectedTemplate();
    // With nothing selected, Ok and double-click leave the dialog open.
    if (index < 0)
        return;
    // The stored copy is cut to the field lengths, so the caller gets strings that fit the layout
    // fields.
    chosenLayout_ = CutToFieldLengths(templates_[std::size_t(index)]);
    accept();
}
