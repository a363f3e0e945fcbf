/*
 * Extends the base label's menu with the text editor and a checkable word-wrap toggle; edited
 * lines replace Items, which rewraps them while word wrap is on.
 */
#include "objects/text/Gpmlabel.h"

#include <QAction>

#include "objects/text/Gmlted.h"
#include "objects/text/InsertFieldButton.h"
#include "platform/Prompts.h"

TGMultiLineLabel::TGMultiLineLabel(QObject* owner)
    : TGMultiLineBaseLabel(owner)
{
}

void TGMultiLineLabel::BuildMenu()
{
    TGMultiLineBaseLabel::BuildMenu();
    AddMenuSeparator();
    AddMenuItem(QStringLiteral("Text"), [this] { EditLines(); });
    wordWrapItem_ = AddMenuItem(QStringLiteral("Word Wrap"), [this] {
        SetWordWrap(!WordWrap());
        // The check is set from the stored setting after the toggle rather than flipped with the
        // click.
        wordWrapItem_->setChecked(WordWrap());
    });
    wordWrapItem_->setCheckable(true);
    wordWrapItem_->setChecked(WordWrap());
}

void TGMultiLineLabel::EditLines()
{
    TMultiLineTextEditor editor(platform::Prompts::DialogParent());
    editor.SetMemoFont(Font());
    editor.SetLines(Items());
    editor.InsertFieldButton()->SetColumns(MergeColumns());
    if (editor.exec() != QDialog::Accepted)
        return;
    SetItems(editor.Lines());
    // SetItems only rewraps and redraws, so the change is reported to the panel here.
    NotifyChanged();
}
