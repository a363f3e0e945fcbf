/*
 * Builds a tool button whose instant-popup menu puts merge placeholders into a line edit or a
 * plain text edit. The two public constructors wrap the box's own insert call in a function and
 * hand it to the private constructor. That constructor builds the menu and fills it with
 * SetColumns({}), so the label number is offered from the start. SetColumns rebuilds the whole
 * menu. Each item made by AddField keeps its placeholder, inserts it when triggered and gives the
 * focus back to the box.
 */
#include "objects/text/InsertFieldButton.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>

#include "merge/MergeFields.h"
#include "platform/WhatsThis.h"

using namespace platform;

namespace {

// A menu caption shows an ampersand as such, and a long name shortened.
QString MenuCaption(const QString& placeholder)
{
    QString caption = placeholder;
    // Example with the limit of 60: a 75-character name keeps its first 59 characters plus an
    // ellipsis, 60 in all.
    if (caption.size() > TInsertFieldButton::MaxShownNameLength)
        caption = caption.left(TInsertFieldButton::MaxShownNameLength - 1) + QChar(0x2026);
    // Qt reads a single ampersand in an action text as a mnemonic marker, and doubling it shows it
    // as typed. This is done after shortening, so the cut can never split a doubled pair.
    return caption.replace(QLatin1Char('&'), QStringLiteral("&&"));
}

} // namespace

TInsertFieldButton::TInsertFieldButton(QLineEdit* box, QWidget* parent)
    : TInsertFieldButton([box](const QString& placeholder) { box->insert(placeholder); }, box, parent)
{
}

TInsertFieldButton::TInsertFieldButton(QPlainTextEdit* box, QWidget* parent)
    : TInsertFieldButton([box](const QString& placeholder) { box->insertPlainText(placeholder); }, box, parent)
{
}

TInsertFieldButton::TInsertFieldButton(std::function<void(const QString&)> insert, QWidget* box, QWidget* parent)
    : QToolButton(parent)
    , insert_(std::move(insert))
    , box_(box)
    , menu_(new QMenu(this))
{
    setObjectName(QStringLiteral("InsertFieldButton"));
    setText(QStringLiteral("Insert field"));
    setMenu(menu_);
    setPopupMode(QToolButton::InstantPopup);
    // The box keeps the focus and its cursor while the menu is chosen from.
    setFocusPolicy(Qt::NoFocus);
    Describe(this,
             "Click here to insert a column of the data file chosen for this design in the print dialog, as "
             "{{Column}}, or the label number {{#}}, at the cursor");
    // With an empty list the menu holds the disabled "no data file" note, a separator and the
    // label number, so it is never empty.
    SetColumns({});
}

void TInsertFieldButton::SetColumns(const QStringList& columns)
{
    // Every call replaces the previous items rather than appending to them.
    menu_->clear();
    if (columns.isEmpty())
        menu_->addAction(QStringLiteral("No data file chosen for this design (see File, Print)"))->setEnabled(false);
    int offered = 0;
    for (const QString& column : columns) {
        const QString placeholder = merge::PlaceholderFor(column);
        // A column for which PlaceholderFor gives an empty string is skipped and does not count
        // toward the limit.
        if (placeholder.isEmpty())
            continue;
        // The check comes before adding, so the note appears only when a 101st usable column
        // exists; exactly 100 usable columns give no note.
        if (offered == MaxOfferedColumns) {
            menu_->addAction(QStringLiteral("More columns: type them as {{Column}}"))->setEnabled(false);
            break;
        }
        AddField(MenuCaption(placeholder), placeholder);
        ++offered;
    }
    menu_->addSeparator();
    const QString labelNumber = merge::PlaceholderFor(merge::LabelNumberField);
    AddField(labelNumber + QStringLiteral("  label number"), labelNumber);
}

void TInsertFieldButton::AddField(const QString& caption, const QString& placeholder)
{
    QAction* item = menu_->addAction(caption);
    item->setData(placeholder);
    // The placeholder is captured by value. The focus goes back to the box because the button
    // itself never takes it.
    connect(item, &QAction::triggered, this, [this, placeholder] {
        insert_(placeholder);
        box_->setFocus();
    });
}
