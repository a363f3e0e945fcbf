/*
 * Runs the same checks on the circle text and super text properties dialogs through their shared
 * TTextPropertiesDialog interface. Each dialog kind is one row that can create it, find its
 * preview's font and give the positions where its shared controls should sit. The tests loop over
 * both rows and check control geometry, the size-arrow steps and the Ok button's refusal of an
 * empty text.
 */
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

#include "objects/text/Gpcirct.h"
#include "objects/text/gpcirctprop.h"
#include "objects/text/gsstext.h"
#include "objects/text/gstprop.h"
#include "platform/FontObject.h"
#include "support/RecordingPrompts.h"

namespace {

// make creates a fresh dialog; previewFont reaches the font of that dialog's preview through its
// concrete type. The remaining fields are the expected geometry of the text box, the "Select Font"
// button and the "?" button.
struct DialogRow {
    const char* name;
    std::function<std::unique_ptr<TTextPropertiesDialog>()> make;
    std::function<platform::TFont*(TTextPropertiesDialog*)> previewFont;
    QRect textEdit;
    QPoint selectFont;
    QPoint mouseHelp;
};

const DialogRow& Row(int index)
{
    // Only indices 0 and 1 exist, and callers loop over exactly these two.
    static const DialogRow rows[] = {
        {"circle text",
         [] { return std::make_unique<TCircleTextProperties>(); },
         [](TTextPropertiesDialog* dialog) {
             // The cast relies on the dialog having come from the same row's make.
             return static_cast<TCircleTextProperties*>(dialog)->Preview()->FontObject();
         },
         {320, 26, 250, 22},
         {320, 308},
         {320, 388}},
        {"super text",
         [] { return std::make_unique<TSuperTextProperties>(); },
         [](TTextPropertiesDialog* dialog) {
             return static_cast<TSuperTextProperties*>(dialog)->Preview()->FontObject();
         },
         {8, 26, 170, 22},
         {190, 120},
         {318, 390}},
    };
    return rows[index];
}

// Each dialog places the shared controls where it had them (the super text's widens for its
// captions): the text box, "Select Font" with the
// size arrows right of it, and the "?" button with Ok, Cancel and Help after it.
TEST(TextPropertiesDialog, EachDialogPlacesTheSharedControls)
{
    for (int i = 0; i < 2; ++i) {
        const DialogRow& row = Row(i);
        const std::unique_ptr<TTextPropertiesDialog> dialog = row.make();
        EXPECT_EQ(dialog->height(), 423) << row.name;
        EXPECT_GE(dialog->width(), 582) << row.name;
        EXPECT_EQ(dialog->TextEdit()->geometry(), row.textEdit) << row.name;
        EXPECT_EQ(dialog->SelectFontButton()->geometry(), QRect(row.selectFont, QSize(90, 25))) << row.name;
        // The size arrows are stacked right of "Select Font", 13 and 12 pixels high, making up the
        // button's 25-pixel height.
        EXPECT_EQ(dialog->SizeUpButton()->geometry(), QRect(row.selectFont + QPoint(95, 0), QSize(18, 13))) << row.name;
        EXPECT_EQ(dialog->SizeDownButton()->geometry(), QRect(row.selectFont + QPoint(95, 13), QSize(18, 12)))
            << row.name;
        EXPECT_EQ(dialog->MouseHelpButton()->geometry(), QRect(row.mouseHelp, QSize(25, 25))) << row.name;
        EXPECT_EQ(dialog->OkButton()->geometry(), QRect(row.mouseHelp + QPoint(30, 0), QSize(70, 25))) << row.name;
        EXPECT_EQ(dialog->HelpButton()->geometry(), QRect(row.mouseHelp + QPoint(180, 0), QSize(70, 25))) << row.name;
        EXPECT_EQ(dialog->PreviewTimer()->interval(), TTextPropertiesDialog::PreviewInterval) << row.name;
    }
}

// The size arrows step by 5 points and stop at 150 and at 10.
TEST(TextPropertiesDialog, TheSizeArrowsStepWithinTheirLimits)
{
    struct Step {
        int from;
        bool up;
        int to;
    };
    // Each step sets the preview font's size and clicks one arrow. From 145 upwards the size
    // reaches 150 and stays there, and from 10 downwards it stays at 10. A step down from 12
    // reaches 7.
    const Step steps[] = {{20, true, 25},  {145, true, 150}, {150, true, 150},
                          {20, false, 15}, {10, false, 10},  {12, false, 7}};
    for (int i = 0; i < 2; ++i) {
        const DialogRow& row = Row(i);
        const std::unique_ptr<TTextPropertiesDialog> dialog = row.make();
        platform::TFont* font = row.previewFont(dialog.get());
        for (const Step& step : steps) {
            font->SetSize(step.from);
            (step.up ? dialog->SizeUpButton() : dialog->SizeDownButton())->click();
            EXPECT_EQ(font->Size(), step.to) << row.name << " from " << step.from << (step.up ? " up" : " down");
        }
    }
}

// Ok refuses an empty text and keeps the dialog open; with a text it accepts.
TEST(TextPropertiesDialog, OkWantsAText)
{
    for (int i = 0; i < 2; ++i) {
        const DialogRow& row = Row(i);
        // RecordingPrompts collects information messages instead of showing them, so the refusal
        // can be checked.
        RecordingPrompts prompts;
        const std::unique_ptr<TTextPropertiesDialog> dialog = row.make();
        dialog->show();
        dialog->TextEdit()->clear();
        dialog->OkButton()->click();
        EXPECT_EQ(prompts.informations, QStringList{"Please enter some text"}) << row.name;
        EXPECT_TRUE(dialog->isVisible()) << row.name;
        dialog->TextEdit()->setText(QStringLiteral("Words"));
        dialog->OkButton()->click();
        EXPECT_EQ(dialog->result(), QDialog::Accepted) << row.name;
        // Accepting also stops the preview timer.
        EXPECT_FALSE(dialog->PreviewTimer()->isActive()) << row.name;
    }
}

} // namespace
