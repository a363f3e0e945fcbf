/*
 * Checks the rules behind the user layout dialog without any widgets: millimetres to rounded
 * inches, the inch round trip, which broken rule ValidLabelMessage reports first, and the paper
 * and shape code tables with their sheet sizes. Valid gives a baseline that breaks no rule, and
 * each rule case changes it in one way.
 */
#include <QStringList>
#include <gtest/gtest.h>

#include "layout/UserLayoutRules.h"

namespace {

// A layout that breaks no rule: 2 across and 2 down, pitches a little above the label size.
TUserLayoutValues Valid()
{
    // The vertical pitch equals the label height exactly, so "at least equal" also accepts
    // equality.
    TUserLayoutValues layout;
    layout.LabelHeight = 1.0f;
    layout.LabelWidth = 2.625f;
    layout.NumberAcross = 2;
    layout.NumberDown = 2;
    layout.HorizontalPitch = 2.75f;
    layout.VerticalPitch = 1.0f;
    layout.PageWidth = 8.5f;
    layout.PageHeight = 11.0f;
    return layout;
}

} // namespace

TEST(UserLayoutRules, MillimetresBecomeInchesRoundedToThreeDecimals)
{
    struct Case {
        double millimetres;
        double inches;
    };
    const Case cases[] = {
        {25.4, 1.0},
        {7.0, 0.276},
        {13.0, 0.512},
        {0.0, 0.0},
        {67.31, 2.65},
        {4.7752, 0.188},
        {215.9, 8.5},
        {296.926, 11.69},
        // From 10000 inches on, 3 decimals would hold more than 7 significant digits.
        {313580.24406, 12345.68},
        {254012725.4, 10000500.0},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(RoundedInchesFromMillimetres(c.millimetres), c.inches) << c.millimetres << " mm";
}

// Compared as floats because the dialog stores its values as floats; each inch value must come
// back within a few float ulps.
TEST(UserLayoutRules, InchesSurviveARoundTripThroughMillimetres)
{
    for (const float inches : {1.0f, 2.65f, 0.188f, 2.765f, 1.01f, 8.27f, 11.69f, 0.3f}) {
        const double millimetres = InchesToMillimetres(inches);
        EXPECT_FLOAT_EQ(float(RoundedInchesFromMillimetres(millimetres)), inches) << inches;
    }
}

// Each case starts from a copy of Valid, so any message comes from that case's change alone.
TEST(UserLayoutRules, ValidLabelReportsTheFirstBrokenRule)
{
    struct Case {
        const char* what;
        void (*change)(TUserLayoutValues&);
        const char* message;
    };
    const Case cases[] = {
        {"valid", [](TUserLayoutValues&) {}, ""},
        {"low label", [](TUserLayoutValues& l) { l.LabelHeight = 0.29f; },
         "Label Height must be at least .3 inches (or 7mm)"},
        {"height of exactly 0.3", [](TUserLayoutValues& l) { l.LabelHeight = 0.3f; }, ""},
        {"7 mm high", [](TUserLayoutValues& l) { l.LabelHeight = float(RoundedInchesFromMillimetres(7)); },
         "Label Height must be at least .3 inches (or 7mm)"},
        {"narrow label", [](TUserLayoutValues& l) { l.LabelWidth = 0.49f; },
         "Label Width must be at least .5 inch (or 13mm)"},
        {"height before width",
         [](TUserLayoutValues& l) {
             // Both are too small, but the height rule is checked before the width rule.
             l.LabelHeight = 0.1f;
             l.LabelWidth = 0.1f;
         },
         "Label Height must be at least .3 inches (or 7mm)"},
        {"short horizontal pitch", [](TUserLayoutValues& l) { l.HorizontalPitch = 2.5f; },
         "Horizontal Pitch must be at least = Label Width"},
        {"one across ignores the horizontal pitch",
         [](TUserLayoutValues& l) {
             // With one label across, the horizontal pitch is not compared with the width.
             l.NumberAcross = 1;
             l.HorizontalPitch = 0.5f;
         },
         ""},
        {"short vertical pitch", [](TUserLayoutValues& l) { l.VerticalPitch = 0.9f; },
         "Vertical Pitch must be at least = Label Height"},
        {"one down ignores the vertical pitch",
         [](TUserLayoutValues& l) {
             l.NumberDown = 1;
             l.VerticalPitch = 0.5f;
         },
         ""},
        {"a pitch of 0 is no pitch even for one label",
         [](TUserLayoutValues& l) {
             // A zero pitch still fails the range check even though the pitch-versus-height rule
             // is skipped for a single label down.
             l.NumberDown = 1;
             l.VerticalPitch = 0;
         },
         "Vertical Pitch must be above 0 and at most 100 inches (2540mm)"},
        {"label of 101.6 inches",
         [](TUserLayoutValues& l) {
             // The pitch is raised along with the label so that only the 100-inch limit is broken.
             l.LabelWidth = 101.6f;
             l.HorizontalPitch = 101.6f;
         },
         "Label Width must be above 0 and at most 100 inches (2540mm)"},
        {"label of 999999 inches",
         [](TUserLayoutValues& l) {
             l.LabelHeight = 999999;
             l.VerticalPitch = 999999;
         },
         "Label Height must be above 0 and at most 100 inches (2540mm)"},
        {"everything at 100 inches",
         [](TUserLayoutValues& l) {
             // The limits include both ends: 100 and -100 pass.
             l.LabelWidth = l.LabelHeight = l.HorizontalPitch = l.VerticalPitch = 100;
             l.PageWidth = l.PageHeight = l.LeftMargin = 100;
             l.TopMargin = -100;
         },
         ""},
        {"margin far off the page", [](TUserLayoutValues& l) { l.LeftMargin = -100.5f; },
         "Left Margin must lie between -100 and 100 inches (-2540mm and 2540mm)"},
        {"horizontal before vertical pitch",
         [](TUserLayoutValues& l) {
             // With two labels across, a zero horizontal pitch fails the pitch-versus-width rule
             // before any range rule on either pitch.
             l.HorizontalPitch = 0;
             l.VerticalPitch = 0;
         },
         "Horizontal Pitch must be at least = Label Width"},
        {"narrow page", [](TUserLayoutValues& l) { l.PageWidth = 0.2f; }, "Page Width must be at least .3 inch"},
        {"low page", [](TUserLayoutValues& l) { l.PageHeight = 0.2f; }, "Page Height must be at least .3 inches"},
        {"pitch before page",
         [](TUserLayoutValues& l) {
             // The vertical pitch rule is reported before the page width rule.
             l.VerticalPitch = 0;
             l.PageWidth = 0;
         },
         "Vertical Pitch must be at least = Label Height"},
    };
    for (const Case& c : cases) {
        TUserLayoutValues layout = Valid();
        c.change(layout);
        EXPECT_EQ(ValidLabelMessage(layout), QString::fromLatin1(c.message)) << c.what;
    }
}

// Codes and indexes map both ways for all five papers. An unknown or empty paper code gives index
// 0, and any unknown shape code gives index 2, which is "EL".
TEST(UserLayoutRules, PaperAndShapeLists)
{
    const QStringList papers = {"LTR", "LTRL", "A4", "A4L", "A5"};
    for (int i = 0; i < int(papers.size()); ++i) {
        EXPECT_EQ(PaperCodeForIndex(i), papers.at(i));
        EXPECT_EQ(PaperIndexForCode(papers.at(i)), i);
    }
    EXPECT_EQ(PaperIndexForCode(QStringLiteral("B5")), 0);
    EXPECT_EQ(PaperIndexForCode(QString()), 0);
    EXPECT_EQ(ShapeIndexForCode(QStringLiteral("RR")), 0);
    EXPECT_EQ(ShapeIndexForCode(QStringLiteral("SR")), 1);
    EXPECT_EQ(ShapeIndexForCode(QStringLiteral("EL")), 2);
    EXPECT_EQ(ShapeIndexForCode(QStringLiteral("XX")), 2);
    EXPECT_EQ(ShapeCodeForIndex(2), QStringLiteral("EL"));

    // The millimetre sheet is the inch sheet times 25.4: 8.27 × 25.4 = 210.058, and for A5, 5.82 ×
    // 25.4 = 147.828.
    EXPECT_EQ(PaperSheetSize(2, false), (TSheetSize{8.27, 11.69}));
    EXPECT_EQ(PaperSheetSize(2, true), (TSheetSize{210.058, 296.926}));
    EXPECT_EQ(PaperSheetSize(4, true), (TSheetSize{147.828, 210.058}));
}
