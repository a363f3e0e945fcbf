#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextCursor>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <type_traits>

#include "app/Main.h"
#include "app/Preferences.h"
#include "objects/barcode/BarcodeProperties.h"
#include "objects/barcode/Gbarcode.h"
#include "objects/text/Ggettext.h"
#include "objects/text/Gmlted.h"
#include "objects/text/Gplabel.h"
#include "objects/text/Gpmlabel.h"
#include "objects/text/InsertFieldButton.h"
#include "objects/text/gsstext.h"
#include "objects/text/gstprop.h"
#include "platform/ProgramFolder.h"
#include "print/Prelpr.h"
#include "support/AnswerModal.h"
#include "support/CaseName.h"
#include "support/MenuItems.h"
#include "support/RecordingPrompts.h"
#include "support/WrittenFile.h"
#include "surface/Gqzpanel32.h"

using namespace platform;

namespace {

// The placeholders an insert-field menu offers, in its order.
QStringList Offered(const TInsertFieldButton* button)
{
    QStringList placeholders;
    for (const QAction* item : button->FieldMenu()->actions())
        if (item->isEnabled() && !item->data().toString().isEmpty())
            placeholders.append(item->data().toString());
    return placeholders;
}

void PlaceCursor(QLineEdit* box, int position) { box->setCursorPosition(position); }

void PlaceCursor(QPlainTextEdit* box, int position)
{
    QTextCursor cursor = box->textCursor();
    cursor.setPosition(position);
    box->setTextCursor(cursor);
}

// What the user sees of one object's text dialog: its insert-field menu, and "{{City}}" chosen
// from it with the cursor at `cursor` in the text box, then Ok.
struct DialogSeen {
    QStringList Offered;
    QString BoxText;
};

template<typename Dialog, typename Box>
void InsertCityThroughTheMenu(Box* (Dialog::*box)() const, int cursor, DialogSeen& seen)
{
    AnswerModal<Dialog>([box, cursor, &seen](Dialog* dialog) {
        seen.Offered = Offered(dialog->InsertFieldButton());
        PlaceCursor((dialog->*box)(), cursor);
        for (QAction* item : dialog->InsertFieldButton()->FieldMenu()->actions())
            if (item->data().toString() == QStringLiteral("{{City}}"))
                item->trigger();
        if constexpr (std::is_same_v<Box, QLineEdit>)
            seen.BoxText = (dialog->*box)()->text();
        else
            seen.BoxText = (dialog->*box)()->toPlainText();
        dialog->OkButton()->click();
    });
}

// One object kind with a text dialog: the object with the text "To  now" (the multi-line text
// with a line before it), the menu item that opens the dialog, the answer to the dialog and the
// object's text as the label file keeps it.
struct InsertRow {
    std::string Kind;
    std::function<TGGraphicControl*(QObject* owner)> Make;
    QString MenuItem;
    std::function<void(DialogSeen&)> Answer;
    std::function<QStringList(const TGGraphicControl*)> Text;
    QStringList Expected;
};

const InsertRow InsertRows[] = {
    {"text label",
     [](QObject* owner) {
         auto* label = new TGPLabel(owner);
         label->SetCaption(QStringLiteral("To  now"));
         return label;
     },
     QStringLiteral("Text"),
     [](DialogSeen& seen) { InsertCityThroughTheMenu(&TGetLabelText::LabelText, 3, seen); },
     [](const TGGraphicControl* object) { return QStringList{static_cast<const TGPLabel*>(object)->Caption()}; },
     {QStringLiteral("To {{City}} now")}},
    {"multi-line text",
     [](QObject* owner) {
         auto* text = new TGMultiLineLabel(owner);
         text->SetItems({QStringLiteral("Dear"), QStringLiteral("To  now")});
         return text;
     },
     QStringLiteral("Text"),
     [](DialogSeen& seen) { InsertCityThroughTheMenu(&TMultiLineTextEditor::Memo, 8, seen); },
     [](const TGGraphicControl* object) { return static_cast<const TGMultiLineLabel*>(object)->Items(); },
     {QStringLiteral("Dear"), QStringLiteral("To {{City}} now")}},
    {"super text",
     [](QObject* owner) {
         auto* text = new TGSuperText(owner);
         text->SetCaption(QStringLiteral("To  now"));
         return text;
     },
     QStringLiteral("Properties"),
     [](DialogSeen& seen) {
         InsertCityThroughTheMenu<TSuperTextProperties, QLineEdit>(&TSuperTextProperties::TextEdit, 3, seen);
     },
     [](const TGGraphicControl* object) { return QStringList{static_cast<const TGSuperText*>(object)->Caption()}; },
     {QStringLiteral("To {{City}} now")}},
    {"barcode",
     [](QObject* owner) {
         auto* barcode = new TGBarcode(owner);
         barcode->SetData(QStringLiteral("To  now"));
         return barcode;
     },
     QStringLiteral("Properties"),
     [](DialogSeen& seen) { InsertCityThroughTheMenu(&TBarcodeProperties::DataEdit, 3, seen); },
     [](const TGGraphicControl* object) { return QStringList{static_cast<const TGBarcode*>(object)->Data()}; },
     {QStringLiteral("To {{City}} now")}},
};

void PrintTo(const InsertRow& row, std::ostream* os) { *os << row.Kind; }

// The main window with one object of the row's kind on its panel.
class InsertFieldTest : public ::testing::TestWithParam<InsertRow> {
protected:
    InsertFieldTest()
    {
        SetPrinterAvailableForTesting(true);
        setWritableFolderOverride(folder.path() + QLatin1Char('/'));
        window = std::make_unique<TQZMainScreen>();
        window->FirstActivation();
        object = GetParam().Make(window.get());
        object->Loaded();
        window->LabelPanel()->AddObject(object, TRect::Bounds(10, 10, 200, 60));
    }
    ~InsertFieldTest() override
    {
        window.reset();
        setWritableFolderOverride(QString());
        SetPrinterAvailableForTesting(std::nullopt);
    }

    // "Merge data..." in the print dialog opened from the main window, then the dialog closed.
    void ChooseDataInThePrintDialog()
    {
        prompts.openAnswer = WriteTestFile(folder, QStringLiteral("people.csv"), "Name,City\nAda,London\n");
        AnswerModal<TLabelPrintPrep>([](TLabelPrintPrep* dialog) {
            dialog->MergeDataButton()->click();
            dialog->reject();
        });
        window->PrintOrPreview();
    }

    DialogSeen EditThroughTheMenu()
    {
        DialogSeen seen;
        GetParam().Answer(seen);
        QAction* item = FindItem(object->ObjectMenu(), GetParam().MenuItem);
        EXPECT_NE(item, nullptr);
        if (item)
            item->trigger();
        return seen;
    }

    QTemporaryDir folder;
    RecordingPrompts prompts;
    std::unique_ptr<TQZMainScreen> window;
    TGGraphicControl* object = nullptr;
};

} // namespace

TEST_P(InsertFieldTest, TheColumnsOfTheChosenDataAreInsertedAtTheCursorAndSaved)
{
    const InsertRow& row = GetParam();
    ChooseDataInThePrintDialog();
    const DialogSeen seen = EditThroughTheMenu();
    EXPECT_EQ(seen.Offered, QStringList({"{{Name}}", "{{City}}", "{{#}}"}));
    EXPECT_EQ(seen.BoxText, row.Expected.join(QLatin1Char('\n')));
    EXPECT_EQ(row.Text(object), row.Expected);

    prompts.saveAnswer = folder.filePath(QStringLiteral("letters.QZ"));
    window->SaveAsCommand();
    window->OpenLabelFile(prompts.saveAnswer);
    ASSERT_EQ(window->LabelPanel()->LabelObjects().size(), 1);
    EXPECT_EQ(row.Text(window->LabelPanel()->LabelObjects().first()), row.Expected);
    EXPECT_TRUE(prompts.errors.isEmpty()) << prompts.errors.join(QLatin1Char('|')).toStdString();
}

INSTANTIATE_TEST_SUITE_P(TextDialogs, InsertFieldTest, ::testing::ValuesIn(InsertRows), NamedBy<&InsertRow::Kind>());

namespace {

// What reaches every kind's dialog through the panel, shown with one kind.
class KnownColumnsTest : public InsertFieldTest { };

} // namespace

// Before any data file is known only the label number is offered; a design opened again offers
// the columns of the data file remembered for it without the print dialog.
TEST_P(KnownColumnsTest, TheLabelNumberAloneUntilADataFileIsKnownAndTheRememberedColumnsOnOpening)
{
    EXPECT_EQ(EditThroughTheMenu().Offered, QStringList{"{{#}}"});

    prompts.saveAnswer = folder.filePath(QStringLiteral("letters.QZ"));
    window->SaveAsCommand();
    ChooseDataInThePrintDialog();
    window->OpenLabelFile(prompts.saveAnswer);
    object = window->LabelPanel()->LabelObjects().first();
    EXPECT_EQ(EditThroughTheMenu().Offered, QStringList({"{{Name}}", "{{City}}", "{{#}}"}));
}

INSTANTIATE_TEST_SUITE_P(TextDialogs, KnownColumnsTest, ::testing::Values(InsertRows[0]), NamedBy<&InsertRow::Kind>());
