/*
 * Runs one merge test for each kind of text object. A row makes a loaded object of its kind with a
 * text holding placeholders; the test prints it for label 7 of a one-column record and looks in a
 * TextReport for the merged strings and for any leftover placeholder. A second print, of a long
 * value into a shrunken object, must note a not-fitting label only for kinds whose row says they
 * overflow. Neither print may resize the object or change its text.
 */
#include <QPicture>
#include <QTextCursor>
#include <QTextDocument>
#include <functional>
#include <gtest/gtest.h>

#include "merge/MergeData.h"
#include "objects/text/Gpcirct.h"
#include "objects/text/Gpclabel.h"
#include "objects/text/Gplabel.h"
#include "objects/text/Gpmlabel.h"
#include "objects/text/Gprich.h"
#include "objects/text/gsstext.h"
#include "platform/RichTextEngine.h"
#include "support/CaseName.h"
#include "support/PanelFixture.h"
#include "support/RecordingReport.h"

using namespace platform;

namespace {

// What an object printed as text: the strings of its pictures (recorded as UTF-16) and of its
// text paths.
class TextReport : public RecordingReport {
public:
    // The base records the call first; the picture's serialized bytes are kept for Shows to
    // search.
    void ScreenDrawing(const QRect& r, const QPicture& drawn) override
    {
        RecordingReport::ScreenDrawing(r, drawn);
        pictures.append(QByteArray(drawn.data(), drawn.size()));
    }
    void Print(const QString& text) override
    {
        RecordingReport::Print(text);
        printed.append(text);
    }
    // A printed string must equal `text`, but in a picture it may be any part of the data. The
    // search bytes put each character's high byte first, so "Ad" becomes 00 41 00 64.
    bool Shows(const QString& text) const
    {
        if (printed.contains(text))
            return true;
        QByteArray utf16;
        for (const QChar c : text) {
            utf16 += char(c.unicode() >> 8);
            utf16 += char(c.unicode() & 0xFF);
        }
        for (const QByteArray& picture : pictures)
            if (picture.contains(utf16))
                return true;
        return false;
    }

    QList<QByteArray> pictures;
    QStringList printed;
};

// Kind also names each instantiated test through NamedBy.
struct KindRow {
    std::string Kind;
    // Makes the object on `owner` with `text` as the text it shows, and gives its 100 % bounds.
    std::function<TGGraphicControl*(QObject& owner, const QString& text)> Make;
    // What the object shows of "Ada" for label 7 when its text is "{{Name}} {{#}}", letter by
    // letter for the circle text, which draws each letter on its own.
    QStringList Shown;
    // Whether a long value overflows a small object. The circle text spaces its letters over its
    // arc however many there are, so it shows every one.
    bool Overflows = true;
};

// The object is parented to `owner`, and Loaded runs before the row sets any text.
template<typename T>
T* Loaded(QObject& owner)
{
    auto* object = new T(&owner);
    object->Loaded();
    return object;
}

// The counter appends " No. " and the multi-line text puts a "Dear" line first, which is why their
// Shown lists hold those parts.
const KindRow KindRows[] = {
    {"text label",
     [](QObject& owner, const QString& text) {
         auto* label = Loaded<TGPLabel>(owner);
         label->SetCaption(text);
         return label;
     },
     {"Ada 7"}},
    {"counter texts",
     [](QObject& owner, const QString& text) {
         auto* counter = Loaded<TGCounterLabel>(owner);
         counter->SetTextBefore(text + QStringLiteral(" No. "));
         return counter;
     },
     {"Ada 7 No. "}},
    {"multi line text",
     [](QObject& owner, const QString& text) {
         auto* lines = Loaded<TGMultiLineLabel>(owner);
         lines->SetItems({QStringLiteral("Dear"), text});
         return lines;
     },
     {"Dear", "Ada 7"}},
    {"circle text",
     [](QObject& owner, const QString& text) {
         auto* circle = Loaded<TGPCircleText>(owner);
         circle->SetCaption(text);
         return circle;
     },
     {"A", "d", "a", "7"},
     false},
    {"super text",
     [](QObject& owner, const QString& text) {
         auto* super = Loaded<TGSuperText>(owner);
         super->SetCaption(text);
         return super;
     },
     {"Ada 7"}},
    {"rich text",
     [](QObject& owner, const QString& text) {
         auto* rich = Loaded<TGPRichBaseLabel>(owner);
         QTextDocument document;
         QTextCursor cursor(&document);
         // The text is a bold run after a plain "To ", so Shown lists the two runs apart.
         QTextCharFormat bold;
         bold.setFontWeight(QFont::Bold);
         cursor.insertText(QStringLiteral("To "));
         cursor.insertText(text, bold);
         rich->RTFText()->Assign(document);
         return rich;
     },
     {"To ", "Ada 7"}},
};

class MergedTextKinds : public PanelTest, public ::testing::WithParamInterface<KindRow> {
protected:
    MergedTextKinds() { AddMasterRichText(&owner); }

    // The bounds go to the panel and to the object itself, so BoundsRect reads back `bounds` for
    // every kind.
    TGGraphicControl* Add(const QString& text, const QRect& bounds)
    {
        TGGraphicControl* object = GetParam().Make(owner, text);
        panel->AddObject(object, TRect::FromQRect(bounds));
        object->SetBounds(bounds.x(), bounds.y(), bounds.width(), bounds.height());
        return object;
    }

    // TMergeRecord is built from the addresses of these members, which live as long as the test.
    const QStringList columns = {QStringLiteral("Name")};
    const QStringList ada = {QStringLiteral("Ada")};
    const QStringList longName = {QStringLiteral("Ada Augusta King, Countess of Lovelace, née Byron, of London")};
};

} // namespace

TEST_P(MergedTextKinds, FillTheirPlaceholdersPerLabelWithoutChangingTheirTextAndNoteWhatDoesNotFit)
{
    // {{Name}} takes the record's value and {{#}} the label number, so label 7 of "Ada" shows "Ada
    // 7".
    const QString text = QStringLiteral("{{Name}} {{#}}");
    TGGraphicControl* object = Add(text, QRect(4, 4, 240, 80));
    // Joined with '|', the object's texts must hold the unmerged text exactly once.
    EXPECT_EQ(object->MergeTexts().join(QLatin1Char('|')).count(text), 1) << "the texts checked before a print";
    const QRect bounds = object->BoundsRect();

    merge::TMergeProblems problems;
    merge::TLabelContext label;
    label.LabelNumber = 7;
    label.Record = merge::TMergeRecord(&columns, &ada);
    // Both prints share this list, so a problem from the first print would also show in the count
    // after the second.
    label.Problems = &problems;
    TextReport report;
    object->PrintObject(report, 0, 0, label);
    for (const QString& shown : GetParam().Shown)
        EXPECT_TRUE(report.Shows(shown)) << shown.toStdString();
    EXPECT_FALSE(report.Shows(QStringLiteral("{{"))) << "no placeholder prints as it stands";
    EXPECT_FALSE(report.Shows(QStringLiteral("Name"))) << "nor its name";
    EXPECT_TRUE(problems.Empty());
    EXPECT_EQ(object->BoundsRect(), bounds) << "printing never resizes the object";
    EXPECT_EQ(object->MergeTexts().join(QLatin1Char('|')).count(text), 1) << "nor changes its text";

    object->SetBounds(4, 4, 60, 20); // as small as the kind's own sizing lets it be
    const QRect small = object->BoundsRect();
    label.LabelNumber = 8;
    label.Record = merge::TMergeRecord(&columns, &longName);
    TextReport narrow;
    object->PrintObject(narrow, 0, 0, label);
    EXPECT_EQ(object->BoundsRect(), small);
    // Expect one label, number 8, for kinds that overflow and none for the circle text.
    EXPECT_EQ(problems.LabelsWithTextNotFitting(), GetParam().Overflows ? 1 : 0);
    if (GetParam().Overflows) {
        EXPECT_EQ(problems.FirstLabelsWithTextNotFitting(), QList<int>({8}));
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, MergedTextKinds, ::testing::ValuesIn(KindRows), NamedBy<&KindRow::Kind>());
