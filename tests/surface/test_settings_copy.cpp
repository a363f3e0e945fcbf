/*
 * Tests the lists that say which published properties a label object kind copies when its settings
 * are taken over. The first test checks that each list splits the kind's Qt properties exactly
 * into copied and left-alone names. The second copies one barcode's settings into another: the
 * values arrive, the target keeps its own font object and size, and an unknown name throws.
 */
#include <QMetaObject>
#include <QMetaProperty>
#include <QSet>
#include <gtest/gtest.h>
#include <stdexcept>

#include "objects/barcode/Gbarcode.h"
#include "objects/graphic/Gsshape.h"
#include "objects/text/Gpcirct.h"
#include "objects/text/gsstext.h"
#include "surface/SettingsCopy.h"

namespace {

// Duplicates collapse in the set, so a name listed twice in one list goes unnoticed here.
QSet<QString> Names(const std::vector<const char*>& names)
{
    QSet<QString> set;
    for (const char* name : names)
        set.insert(QString::fromLatin1(name));
    return set;
}

// propertyCount includes inherited properties, so names from base classes, among them QObject's
// objectName, must also appear in a list.
QSet<QString> PublishedProperties(const QMetaObject& meta)
{
    QSet<QString> names;
    for (int i = 0; i < meta.propertyCount(); ++i)
        names.insert(QString::fromLatin1(meta.property(i).name()));
    return names;
}

} // namespace

// A property added to a kind later must be placed in its copy list or named as left alone, so that
// a properties dialog's Ok never drops it silently.
TEST(SettingsCopyTest, EveryPublishedPropertyIsCopiedOrNamedAsLeftAlone)
{
    struct Case {
        const char* list;
        const QMetaObject& meta;
        const TSettingsCopy& copy;
    };
    const Case cases[] = {
        {"barcode", TGBarcode::staticMetaObject, TGBarcode::SettingsCopy},
        {"super shape", TSuperShape::staticMetaObject, TSuperShape::SettingsCopy},
        {"circle text", TGPCircleText::staticMetaObject, TGPCircleText::SettingsCopy},
        {"super text", TGSuperText::staticMetaObject, TGSuperText::SettingsCopy},
        {"super text on Ok", TGSuperText::staticMetaObject, TGSuperText::DialogOkCopy},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.list);
        const QSet<QString> copied = Names(c.copy.Copied);
        const QSet<QString> left = Names(c.copy.NotCopied);
        const QSet<QString> published = PublishedProperties(c.meta);
        // With published {a, b, c}, copied {a} and left {b}, the difference is {c}, and the test
        // fails.
        EXPECT_EQ(published - copied - left, QSet<QString>()) << "neither copied nor named as left alone";
        EXPECT_EQ((copied | left) - published, QSet<QString>()) << "named but not published";
        EXPECT_EQ(copied & left, QSet<QString>()) << "both copied and left alone";
    }
}

TEST(SettingsCopyTest, CopiesInOrderThroughTheSettersAndRefusesAnUnknownName)
{
    TGBarcode source(nullptr);
    TGBarcode target(nullptr);
    source.SetSymbology(barcode::bcQRCode);
    source.SetData(QStringLiteral("copied"));
    source.SetBorderStyle(TGBarcode::bsSingle);
    source.FontObject()->SetSize(14);
    source.SetBounds(5, 6, 70, 70);
    target.AssignSettings(source);
    EXPECT_EQ(target.Symbology(), barcode::bcQRCode);
    EXPECT_EQ(target.Data(), QStringLiteral("copied"));
    EXPECT_EQ(target.BorderStyle(), TGBarcode::bsSingle);
    EXPECT_EQ(target.FontObject()->Size(), 14);
    EXPECT_NE(target.FontObject(), source.FontObject()) << "the font is taken over, not shared";
    // The source's bounds of 70 by 70 do not reach the target, whose width stays at its default.
    EXPECT_EQ(target.Width(), TGBarcode::DefaultWidth) << "the size is the object's own";

    // Colour is not a published property of the barcode, so Apply is expected to throw.
    const TSettingsCopy misspelt{{"Symbology", "Colour"}, {}};
    EXPECT_THROW(misspelt.Apply(target, source), std::logic_error);
}
