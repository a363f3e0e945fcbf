/*
 * Adds a Text item and the rotation submenu to the base label's menu, and resizes the label to its
 * caption after the text dialog or the font dialog.
 */
#include "objects/text/Gplabel.h"

#include <QAction>
#include <QLineEdit>

#include "objects/text/Ggettext.h"
#include "objects/text/InsertFieldButton.h"
#include "platform/Prompts.h"

TGPLabel::TGPLabel(QObject* owner)
    : TGBaseLabel(owner)
{
}

void TGPLabel::BuildMenu()
{
    TGBaseLabel::BuildMenu();
    AddMenuSeparator();
    QAction* text = AddMenuItem(QStringLiteral("Text"), [this] { EditText(); });
    text->setData(1000);
    AddRotationMenu();
}

void TGPLabel::ChooseFont()
{
    TGBaseLabel::ChooseFont();
    FitToText();
}

void TGPLabel::EditText()
{
    TGetLabelText dialog(platform::Prompts::DialogParent());
    dialog.LabelText()->setText(Caption());
    dialog.InsertFieldButton()->SetColumns(MergeColumns());
    // On cancel the caption, size and drawing stay as they were.
    if (dialog.exec() != QDialog::Accepted)
        return;
    SetCaption(dialog.LabelText()->text());
    FitToText();
    Invalidate();
}

void TGPLabel::StartEdit() { EditText(); }
