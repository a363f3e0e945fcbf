/*
 * Drives the two layout dialogs through their real widgets, which are found by object name, and
 * checks what they show, accept and report. Control, Shown, Type and Click look up a child widget
 * and then read its text, replace its content by keystrokes, or click it. OpenUserDialog builds
 * the user-defined dialog on the default layout and waits until the window is active, so focus
 * moves fire the dialog's on-leave rules. TemplateDialogTest writes a small catalogue file into a
 * temporary folder before each test, then points a TSelectTemplate at it. RecordingPrompts
 * collects the information messages that either dialog raises.
 */
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <cmath>
#include <gtest/gtest.h>

#include "layout/Edittpl.h"
#include "layout/LayoutStream.h"
#include "layout/Loadtpl.h"
#include "platform/NumEdit.h"
#include "support/RecordingPrompts.h"

using platform::TNumEdit;

namespace {

// Finds a child of any widget type by object name. A missing widget records a failure that names
// it, but the test goes on and the helper returns null.
template<typename T>
T* Control(QWidget& dialog, const char* name)
{
    T* control = dialog.findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(control, nullptr) << name;
    return control;
}

// Compares against the exact text the TNumEdit shows, so formatting counts: after a unit round
// trip a depth of 11 can read "11.0" rather than "11".
QString Shown(QWidget& dialog, const char* edit) { return Control<TNumEdit>(dialog, edit)->text(); }

// Focus comes first so that a later focus move runs this edit's on-leave rule. selectAll makes
// keyClicks replace the whole content instead of appending to it.
void Type(QWidget& dialog, const char* edit, const QString& text)
{
    auto* control = Control<TNumEdit>(dialog, edit);
    control->setFocus();
    control->selectAll();
    QTest::keyClicks(control, text);
}

// Goes through QAbstractButton so one helper clicks both push buttons and radio buttons.
void Click(QWidget& dialog, const char* button) { Control<QAbstractButton>(dialog, button)->click(); }

// The user-defined dialog, opened on the default layout and active so that focus moves count.
struct OpenUserDialog {
    // Millimetres are switched on before SetLayout, so the layout is first shown in millimetres.
    // Activation matters because focus changes, and the rules they trigger, need an active window.
    explicit OpenUserDialog(bool millimetres = false)
    {
        if (millimetres)
            dialog.CheckMillimetres();
        dialog.SetLayout(ToWorkingCopy(DefaultLayout()));
        dialog.show();
        dialog.activateWindow();
        // If the window never becomes active, this records a failure here rather than letting
        // later focus checks fail without a clear cause.
        EXPECT_TRUE(QTest::qWaitForWindowActive(&dialog));
    }
    TUserEditLabelLayout dialog;
};

} // namespace

// The default layout shows a label width of 2.65 inches and a left margin of 0.188. In millimetres
// these become 2.65 × 25.4 = 67.31 and 0.188 × 25.4 = 4.7752, which is shown as 4.775, and the
// letter sheet width becomes 8.5 × 25.4 = 215.9.
TEST(UserLayoutDialog, OpensWithTheLayoutInInchesAndSwitchesUnits)
{
    OpenUserDialog open;
    QWidget& d = open.dialog;
    EXPECT_EQ(Shown(d, "elblwidth"), QStringLiteral("2.65"));
    EXPECT_EQ(Shown(d, "eleftmarg"), QStringLiteral("0.188"));
    EXPECT_EQ(Shown(d, "esheetdepth"), QStringLiteral("11"));
    EXPECT_EQ(Control<QSpinBox>(d, "enbrdown")->value(), 10);
    EXPECT_EQ(Control<QComboBox>(d, "eLabelShape")->currentIndex(), 0);

    Click(d, "MMButton");
    EXPECT_EQ(Shown(d, "elblwidth"), QStringLiteral("67.31"));
    EXPECT_EQ(Shown(d, "eleftmarg"), QStringLiteral("4.775"));
    EXPECT_EQ(Shown(d, "esheetwidth"), QStringLiteral("215.9"));

    // After switching back, the depth reads "11.0" where the first fill read "11". The text after
    // a unit switch is therefore formatted differently from the text of the initial load.
    Click(d, "Inchesbutton");
    EXPECT_EQ(Shown(d, "elblwidth"), QStringLiteral("2.65"));
    EXPECT_EQ(Shown(d, "esheetdepth"), QStringLiteral("11.0"));
}

// Paper index 2 is A4, whose sheet in millimetres is 8.27 × 25.4 = 210.058 by 11.69 × 25.4 =
// 296.926.
TEST(UserLayoutDialog, PaperChoiceShowsTheSheetInTheCurrentUnit)
{
    OpenUserDialog open(true);
    QWidget& d = open.dialog;
    EXPECT_EQ(Shown(d, "esheetwidth"), QStringLiteral("215.9"));
    auto* paper = Control<QComboBox>(d, "epapersize");
    paper->setCurrentIndex(2);
    // setCurrentIndex alone does not emit activated, which fires only on a user choice, so the
    // test emits it to run the dialog's paper handler.
    emit paper->activated(2);
    EXPECT_EQ(Shown(d, "esheetwidth"), QStringLiteral("210.058"));
    EXPECT_EQ(Shown(d, "esheetdepth"), QStringLiteral("296.926"));
}

// The widths are typed one after the other. When focus leaves the width edit, the new width of 3
// exceeds the pitch of 2.75, so the horizontal pitch is raised to 3.
TEST(UserLayoutDialog, PitchFollowsALargerLabelSizeOnLeavingTheEdit)
{
    OpenUserDialog open;
    QWidget& d = open.dialog;
    Type(d, "eHorizPitch", QStringLiteral("2.75"));
    Type(d, "elblwidth", QStringLiteral("3"));
    // Moving focus away is what triggers the width edit's on-leave rule.
    Control<QWidget>(d, "elblHeight")->setFocus();
    EXPECT_EQ(Shown(d, "eHorizPitch"), QStringLiteral("3"));

    // A smaller height leaves the vertical pitch alone.
    Type(d, "elblHeight", QStringLiteral("0.9"));
    // The height of 0.9 is below the vertical pitch of 1.01, so leaving the height edit keeps
    // 1.01.
    Control<QWidget>(d, "elblwidth")->setFocus();
    EXPECT_EQ(Shown(d, "eVertPitch"), QStringLiteral("1.01"));

    // Ok runs the rule of the edit that still has the focus.
    Type(d, "elblHeight", QStringLiteral("1.5"));
    // click() does not take focus away from the height edit. The dialog itself applies that edit's
    // rule on Ok, which turns the vertical pitch into 1.5 before the values are stored.
    Click(d, "OKButton");
    EXPECT_EQ(open.dialog.result(), QDialog::Accepted);
    EXPECT_EQ(open.dialog.Members().VerticalPitch, 1.5f);
    EXPECT_EQ(open.dialog.Members().HorizontalPitch, 3.0f);
}

TEST(UserLayoutDialog, OkTakesMillimetresAsRoundedInches)
{
    // Created before the dialog so it is in place for every message the Ok clicks raise.
    RecordingPrompts prompts;
    OpenUserDialog open(true);
    QWidget& d = open.dialog;
    Type(d, "elblwidth", QStringLiteral("25.4"));
    Type(d, "eHorizPitch", QStringLiteral("30"));
    Type(d, "elblHeight", QStringLiteral("7"));
    Control<QComboBox>(d, "eLabelShape")->setCurrentIndex(2);
    Click(d, "OKButton");
    EXPECT_EQ(prompts.informations, QStringList({"Label Height must be at least .3 inches (or 7mm)"}));
    EXPECT_NE(open.dialog.result(), QDialog::Accepted);
    EXPECT_EQ(open.dialog.Members().LabelHeight, 0.276f);
    EXPECT_EQ(open.dialog.Members().LabelWidth, 1.0f);

    // 20 / 25.4 = 0.7874 rounds to 0.787. The left margin, shown as 4.775 mm, converts back to
    // 0.188, and shape index 2 is stored as "EL".
    Type(d, "elblHeight", QStringLiteral("20"));
    Click(d, "OKButton");
    EXPECT_EQ(open.dialog.result(), QDialog::Accepted);
    const TUserLayoutValues& entered = open.dialog.Members();
    EXPECT_EQ(entered.LabelHeight, 0.787f);
    EXPECT_EQ(entered.HorizontalPitch, 1.181f);
    EXPECT_EQ(entered.LeftMargin, 0.188f);
    EXPECT_EQ(entered.PaperSize, QStringLiteral("LTR"));
    EXPECT_EQ(entered.LabelShape, QStringLiteral("EL"));
    EXPECT_TRUE(open.dialog.MillimetresChecked());
}

// 2580.64 mm is 101.6 inches, so the millimetre case breaks the same 100-inch limit as the inch
// cases. The top margin of 150 lies outside the range of -100 to 100.
TEST(UserLayoutDialog, ValuesBeyondTheLayoutLimitsGetTheInformationMessage)
{
    const struct {
        bool millimetres;
        const char* edit;
        const char* typed;
        const char* message;
    } cases[] = {
        {false, "elblwidth", "101.6", "Label Width must be above 0 and at most 100 inches (2540mm)"},
        {false, "elblHeight", "999999", "Label Height must be above 0 and at most 100 inches (2540mm)"},
        {true, "elblwidth", "2580.64", "Label Width must be above 0 and at most 100 inches (2540mm)"},
        {false, "eHorizPitch", "100.5", "Horizontal Pitch must be above 0 and at most 100 inches (2540mm)"},
        {false, "etopmarg", "150", "Top Margin must lie between -100 and 100 inches (-2540mm and 2540mm)"},
    };
    // Each case gets its own recorder and a fresh dialog, so exactly one message is expected per
    // case.
    for (const auto& c : cases) {
        RecordingPrompts prompts;
        OpenUserDialog open(c.millimetres);
        QWidget& d = open.dialog;
        Type(d, c.edit, QString::fromLatin1(c.typed));
        Click(d, "OKButton");
        EXPECT_EQ(prompts.informations, QStringList({QString::fromLatin1(c.message)})) << c.typed;
        EXPECT_NE(open.dialog.result(), QDialog::Accepted) << c.typed;
    }

    // Ok first runs the width edit's rule, which pushes the pitch up to 101 before the limit check
    // refuses the layout. The second Ok, at exactly 100 for both, is accepted and adds no message,
    // so only one message is recorded.
    RecordingPrompts prompts;
    OpenUserDialog open;
    QWidget& d = open.dialog;
    Type(d, "elblwidth", QStringLiteral("101"));
    Click(d, "OKButton");
    EXPECT_NE(open.dialog.result(), QDialog::Accepted);
    EXPECT_EQ(Shown(d, "eHorizPitch"), QStringLiteral("101")) << "the pitch followed the label";
    Type(d, "elblwidth", QStringLiteral("100"));
    Type(d, "eHorizPitch", QStringLiteral("100"));
    Click(d, "OKButton");
    EXPECT_EQ(open.dialog.result(), QDialog::Accepted) << "100 inches is the largest label";
    EXPECT_EQ(open.dialog.Members().LabelWidth, 100.0f);
    EXPECT_EQ(prompts.informations.size(), 1);
}

namespace {

// Four stock records that differ in printer, paper and width. Every other field comes from
// DefaultLayout, which gives the label height of 1 seen in the descriptions.
std::vector<TLabelLayout> SampleTemplates()
{
    auto stock = [](const char* name, const char* printer, const char* paper, const char* product, double width) {
        TLabelLayout layout = DefaultLayout();
        layout.Name = QString::fromLatin1(name);
        layout.PrinterType = QString::fromLatin1(printer);
        layout.PaperSize = QString::fromLatin1(paper);
        layout.ProductType = QString::fromLatin1(product);
        layout.LabelWidth = width;
        return layout;
    };
    return {stock("Avery 5161 Address", "LJ", "LTR", "ADDRESS/SHIPPING LABELS", 4),
            stock("Avery 5160 Address", "LJ", "LTR", "ADDRESS/SHIPPING LABELS", 2.625),
            stock("Avery 8160 Address", "IJ", "LTR", "ADDRESS/SHIPPING LABELS", 2.625),
            stock("Avery L7160 Mailing", "LJ", "A4", "ADDRESS/SHIPPING LABELS", 2.5)};
}

// The constructor writes the catalogue as a list tag, one record per template, then a closing null
// tag. Members are destroyed in reverse order, so the dialog goes before the folder and the
// recorder.
class TemplateDialogTest : public ::testing::Test {
protected:
    TemplateDialogTest()
    {
        path = folder.filePath(QStringLiteral("QZTPL.dat"));
        ValueWriter writer;
        writer.WriteTag(ValueTag::vaList);
        for (const TLabelLayout& layout : SampleTemplates())
            WriteLayoutRecord(writer, layout);
        writer.WriteTag(ValueTag::vaNull);
        Write(writer.Bytes());
    }

    // Overwrites the catalogue file. ASSERT_TRUE inside a void helper only returns from Write; it
    // does not end the test.
    void Write(const QByteArray& bytes)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    // Any message about a damaged or partly rejected catalogue is raised while the dialog is being
    // opened here.
    void Open(const TCurrentLayoutFields& current)
    {
        dialog.SetCataloguePath(path);
        dialog.SetCurrentLayout(current);
        dialog.show();
    }

    QStringList Items()
    {
        QStringList texts;
        auto* list = Control<QListWidget>(dialog, "TemplateListBox");
        for (int row = 0; row < list->count(); ++row)
            texts.append(list->item(row)->text());
        return texts;
    }

    QString Selected()
    {
        const QList<QListWidgetItem*> selected = Control<QListWidget>(dialog, "TemplateListBox")->selectedItems();
        return selected.isEmpty() ? QString() : selected.first()->text();
    }

    // Picks the item-th radio button found under the named group box.
    QRadioButton* Radio(const char* group, int item)
    {
        return Control<QGroupBox>(dialog, group)->findChildren<QRadioButton*>().at(item);
    }

    QString Description() { return Control<QPlainTextEdit>(dialog, "LabelDesc")->toPlainText(); }

    RecordingPrompts prompts;
    QTemporaryDir folder;
    QString path;
    TSelectTemplate dialog;
};

} // namespace

// The current layout presets printer item 1 for "IJ", so only the one matching stock is listed.
// The list and the type-ahead show the name without its first word.
TEST_F(TemplateDialogTest, AChangeOfLayoutStartsFromTheCurrentOne)
{
    Open({"Avery 8160 Address", "IJ", "ADDRESS/SHIPPING LABELS", "LTR", false});
    EXPECT_TRUE(Radio("rPrintertype", 1)->isChecked());
    EXPECT_EQ(Items(), QStringList({"8160 Address"}));
    EXPECT_EQ(Control<QLineEdit>(dialog, "TypeAhead")->text(), QStringLiteral("8160 Address"));
    EXPECT_EQ(Selected(), QStringLiteral("8160 Address"));
    EXPECT_TRUE(Description().startsWith(QStringLiteral("Label Height: 1\nLabel Width: 2.625\n")));
}

// A user-defined layout gets no presets, so every group starts at item 0. That lists only the two
// "LJ" letter address stocks: the "IJ" stock and the A4 stock are left out.
TEST_F(TemplateDialogTest, AUserLayoutStartsFromTheDialogsOwnChoice)
{
    Open({"USER DEFINED", "", "", "A4", false});
    EXPECT_TRUE(Radio("rProductType", 0)->isChecked());
    EXPECT_TRUE(Radio("rPrintertype", 0)->isChecked());
    EXPECT_TRUE(Radio("rRegion", 0)->isChecked());
    EXPECT_TRUE(Control<QLineEdit>(dialog, "TypeAhead")->text().isEmpty());
    EXPECT_EQ(Items(), QStringList({"5160 Address", "5161 Address"}));
    EXPECT_EQ(Selected(), QStringLiteral("5160 Address"));
}

// The final true in the current-layout fields turns presets off, so filtering starts from the
// dialog's own choice. "516" selects "5161 Address" because the search starts from the second
// item.
TEST_F(TemplateDialogTest, TypeAheadAndFiltersKeepTheLastDescription)
{
    Open({"Avery 5160 Address", "", "", "", true});
    QTest::keyClicks(Control<QLineEdit>(dialog, "TypeAhead"), QStringLiteral("516"));
    EXPECT_EQ(Selected(), QStringLiteral("5161 Address"));
    EXPECT_TRUE(Description().contains(QStringLiteral("Label Width: 4\n")));

    // An empty list keeps the last description shown, and Ok with nothing listed doesn't accept
    // the dialog.
    Radio("rProductType", 5)->click();
    EXPECT_TRUE(Items().isEmpty());
    EXPECT_TRUE(Description().contains(QStringLiteral("Label Width: 4\n")));

    Click(dialog, "OKButton");
    EXPECT_NE(dialog.result(), QDialog::Accepted);

    // Product item 6, printer item 2 and region item 2 let every sample through. A double click
    // accepts the dialog with the fourth sample record.
    Radio("rProductType", 6)->click();
    Radio("rPrintertype", 2)->click();
    Radio("rRegion", 2)->click();
    EXPECT_EQ(Items(), QStringList({"5160 Address", "5161 Address", "8160 Address", "L7160 Mailing"}));
    auto* list = Control<QListWidget>(dialog, "TemplateListBox");
    list->setCurrentRow(3);
    emit list->itemDoubleClicked(list->item(3));
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.ChosenLayout(), SampleTemplates()[3]);
}

// The widths 0, 1e300 and NaN read without error but break the layout limits. The three records
// are appended after the four samples, so they are templates 5 to 7.
TEST_F(TemplateDialogTest, RecordsOutsideTheLayoutLimitsAreNeverOffered)
{
    std::vector<TLabelLayout> records = SampleTemplates();
    for (const double width : {0.0, 1e300, std::nan("")}) {
        TLabelLayout bad = records.front();
        bad.Name = QStringLiteral("Avery 9999 Bad %1").arg(width);
        bad.LabelWidth = width;
        records.push_back(bad);
    }
    ValueWriter writer;
    writer.WriteTag(ValueTag::vaList);
    for (const TLabelLayout& layout : records)
        WriteLayoutRecord(writer, layout);
    writer.WriteTag(ValueTag::vaNull);
    Write(writer.Bytes());
    Open({"Avery 5160 Address", "", "", "", true});
    // Region item 2 with the starting printer and product items keeps the "LJ" address stocks and
    // leaves out the "IJ" one.
    Radio("rRegion", 2)->click();
    EXPECT_EQ(Items(), QStringList({"5160 Address", "5161 Address", "L7160 Mailing"}));
    QTest::keyClicks(Control<QLineEdit>(dialog, "TypeAhead"), QStringLiteral("9999"));
    EXPECT_FALSE(Selected().startsWith(QStringLiteral("9999")));

    // The user is told once how many were left out and why, not at every opening.
    ASSERT_EQ(prompts.informations.size(), 1);
    // The message holds a header plus one line per rejected record, joined by carriage returns,
    // which makes four lines.
    const QStringList lines = prompts.informations.first().split(QLatin1Char('\r'));
    ASSERT_EQ(lines.size(), 4);
    EXPECT_EQ(lines[0], QStringLiteral("3 templates of the catalogue %1 were left out:").arg(path));
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral("Template 5 (\"Avery 9999 Bad 0\") left out: ")))
        << lines[1].toStdString();
    // A second, separate dialog on the same path adds no message, so the once-only notice does not
    // depend on a single dialog instance.
    TSelectTemplate again;
    again.SetCataloguePath(path);
    again.show();
    EXPECT_EQ(prompts.informations.size(), 1);
}

// Seven notes produce five listed reasons and "... and 2 more.". A single note switches the header
// to the singular "template ... was".
TEST(TemplateCatalogueText, NamesTheFirstFewReasonsAndCountsTheRest)
{
    QStringList notes;
    for (int i = 1; i <= 7; ++i)
        notes.append(QStringLiteral("reason %1").arg(i));
    EXPECT_EQ(LeftOutTemplatesText(QStringLiteral("/x/QZTPL.dat"), notes),
              QStringLiteral("7 templates of the catalogue /x/QZTPL.dat were left out:\rreason 1\rreason 2\r"
                             "reason 3\rreason 4\rreason 5\r... and 2 more."));
    EXPECT_EQ(LeftOutTemplatesText(QStringLiteral("c.dat"), {QStringLiteral("why")}),
              QStringLiteral("1 template of the catalogue c.dat was left out:\rwhy"));
}

// The bytes written here don't form a complete catalogue. The read error is reported once, and
// nothing is listed even after the region filter is widened to item 2.
TEST_F(TemplateDialogTest, ADamagedCatalogueIsReportedAndListsNothing)
{
    Write(QByteArrayLiteral("\x01\x06\x05"
                            "Avery\x02\x01"));
    Open({"Avery 5160 Address", "LJ", "ADDRESS/SHIPPING LABELS", "LTR", false});
    ASSERT_EQ(prompts.informations.size(), 1);
    EXPECT_TRUE(prompts.informations.first().startsWith(QStringLiteral("Unable to read the template catalogue ")));
    EXPECT_TRUE(Items().isEmpty());
    Radio("rRegion", 2)->click();
    EXPECT_TRUE(Items().isEmpty());
}
