/*
 * Tests the label-file filer: exact bytes for a known rectangle, round trips of a sample design
 * onto a fresh panel, file writing and reading, paste and clone placement, refusal of damaged
 * input, the opening-bytes check, and string-list and binary sub-object properties. The fixture
 * builds objects on its own panel, reads files back through a filer whose names go to a separate
 * owner, and drives a test clock.
 */
#include <QAction>
#include <QFile>
#include <QMenu>
#include <gtest/gtest.h>

#include "objects/graphic/Glines.h"
#include "objects/graphic/Glshapes.h"
#include "objects/text/Gplabel.h"
#include "support/PanelFixture.h"
#include "support/RecordingPrompts.h"
#include "support/StreamedTestObject.h"
#include "surface/GHandle.h"
#include "surface/LabelObjectFiler.h"

using namespace platform;

namespace {

class FilerTest : public PanelTest {
protected:
    FilerTest()
    {
        // The clock reads now_, which the paste test advances by 2000 before each paste.
        Clock::setSourceForTesting([this] { return now_; });
    }

    TGLabelShapes* Rectangle(int left, int top, int width, int height, const QString& name = QString())
    {
        auto* shape = new TGLabelShapes(&owner);
        // Without a given name, the panel picks a unique one from the Special stem.
        shape->setObjectName(name.isEmpty() ? panel->UniqueName(QStringLiteral("Special")) : name);
        shape->SetParent(panel.get());
        shape->SetBounds(left, top, width, height);
        shape->Loaded();
        return shape;
    }

    // A design with something non-default in every kind of property.
    QByteArray SampleFile()
    {
        // The sample covers enumerations, a percentage, booleans, named and RGB colours, pen width
        // and style, a negative left, a tag above 65535, a 300-character caption, shadow, a font,
        // and a layout with a fractional gutter and an art name.
        TGLabelShapes* shape = Rectangle(10, 20, 200, 30);
        shape->SetShape(TGLabelShapes::stRoundRect);
        shape->SetRoundPerc(40);
        shape->SetTransparent(true);
        shape->Pen()->SetColor(clRed);
        shape->Pen()->SetWidth(3);
        shape->Brush()->SetColor(RGBColor(1, 2, 3));
        shape->SetLocked(true);
        auto* line = new TGLineShape(&owner);
        line->setObjectName(QStringLiteral("Line1"));
        line->SetParent(panel.get());
        line->SetBounds(-5, 40, 60, 10);
        line->SetLineStyle(TGLineShape::stAngleSlopingUp);
        line->Pen()->SetStyle(PenStyle::psDash);
        line->SetTag(70000);
        auto* text = new TGPLabel(&owner);
        text->setObjectName(QStringLiteral("Text1"));
        text->SetParent(panel.get());
        text->SetCaption(QString(300, QLatin1Char('c')));
        text->SetDepthShadow(3);
        text->SetColorShadow(clRed);
        text->SetBackColor(RGBColor(10, 20, 30));
        CanvasFont font{QStringLiteral("Times New Roman"), 14, true, true};
        text->SetObjectFont(font);
        text->SetBounds(20, 5, 120, 40);
        TLabelLayout layout = DefaultLayout();
        layout.HorizontalGutter = 0.125;
        layout.ArtName = QStringLiteral("AV5196.BMP");
        // The layout is turned into a working copy and back into a record before encoding, the
        // same round the round-trip test applies to its expected layout.
        return TGLabelObjectFiler::EncodeLabelFile(panel->LabelObjects(), ToRecord(ToWorkingCopy(layout)));
    }

    // Reads `bytes` as a label file onto a fresh panel of the fixture's owner.
    TLabelLayout ReadBack(const QByteArray& bytes, TGBasePanel& target)
    {
        // NameOwner points at readOwner, which gives the read objects their names; the round-trip
        // test expects these to come out as Component0 onward.
        TGLabelObjectFiler filer;
        filer.NameOwner = &readOwner;
        ValueReader reader(bytes);
        filer.ReadObjects(reader, &readOwner, &target);
        // The layout is read from the same reader after the objects, so in the file it follows
        // them.
        return TGLabelObjectFiler::ReadLayout(reader);
    }

    QObject readOwner;
    std::uint32_t now_ = 1000;
};

// Lists each object's class, then name=value for every stored property; the round-trip test
// compares two panels this way even though their object names differ.
QStringList PropertyDump(const TGBasePanel& panel)
{
    QStringList dump;
    for (const TGGraphicControl* object : panel.LabelObjects()) {
        dump << QString::fromLatin1(object->metaObject()->className());
        for (const auto& [name, value] : TGLabelObjectFiler::StoredProperties(object))
            dump << name + QLatin1Char('=') + value.toString();
    }
    return dump;
}

} // namespace

TEST_F(FilerTest, TheRectangleExampleIsWrittenByteForByte)
{
    // The name is fixed here, so the stored name is known; the bytes are compared as hex, so a
    // mismatch prints the differing bytes.
    Rectangle(10, 20, 50, 30, QStringLiteral("Special1"));
    const QByteArray expected = QByteArray::fromHex("01"
                                                    "54504630"
                                                    "0d54474c6162656c536861706573"
                                                    "085370656369616c31"
                                                    "044c65667402"
                                                    "0a"
                                                    "03546f700214"
                                                    "05576964746802"
                                                    "32"
                                                    "0648656967687402"
                                                    "1e"
                                                    "064c6f636b656408"
                                                    "0c556e73656c65637461626c6508"
                                                    "0b5472616e73706172656e7408"
                                                    "0000"
                                                    "00");
    // The size check guards the expected literal itself against an accidental edit.
    ASSERT_EQ(expected.size(), 96);
    EXPECT_EQ(TGLabelObjectFiler::EncodeObjects(panel->LabelObjects()).toHex(), expected.toHex());
    // A file with no objects and the default layout is still encoded and has a fixed opening.
    EXPECT_TRUE(TGLabelObjectFiler::EncodeLabelFile({}, DefaultLayout()).startsWith(QByteArray::fromHex("010001")));
}

TEST_F(FilerTest, ADesignRoundTripsWithEqualPropertiesAndFreshNames)
{
    const QByteArray bytes = SampleFile();
    EXPECT_TRUE(bytes.contains("\x05"
                               "clRed"))
        << "named colours are stored as identifiers";
    EXPECT_TRUE(bytes.contains("\x04Left\x02\xfb")) << "-5 as vaInt8";
    EXPECT_TRUE(bytes.contains("\x07"
                               "Caption\x0c\x2c\x01\x00\x00"))
        << "300 characters as vaLString";
    EXPECT_TRUE(bytes.contains("\x0b"
                               "colorShadow\x07\x05"
                               "clRed"));
    EXPECT_TRUE(bytes.contains("\x0a"
                               "Font.Style\x0b\x06"
                               "fsBold\x08"
                               "fsItalic\x00"));

    // The target panel belongs to readOwner, apart from the written design and its owner.
    TGTessalyPanel32 target(&readOwner, nullptr);
    const TLabelLayout layout = ReadBack(bytes, target);
    EXPECT_EQ(PropertyDump(target), PropertyDump(*panel));
    ASSERT_EQ(target.LabelObjects().size(), 3);
    // Read objects get fresh names counting from Component0 in file order, not the stored ones.
    EXPECT_EQ(target.LabelObjects()[0]->objectName(), QStringLiteral("Component0"));
    EXPECT_EQ(target.LabelObjects()[2]->objectName(), QStringLiteral("Component2"));
    EXPECT_EQ(layout, ToRecord(ToWorkingCopy([] {
                  TLabelLayout l = DefaultLayout();
                  l.HorizontalGutter = 0.125;
                  l.ArtName = QStringLiteral("AV5196.BMP");
                  return l;
              }())));
    // Written again, only the names differ.
    QByteArray renamed = bytes;
    // Each stored name, together with its length byte, is swapped for the fresh name, so
    // re-encoding the read design must match the original bytes in everything else.
    renamed
        .replace("\x08Special1",
                 "\x0a"
                 "Component0")
        .replace("\x05Line1",
                 "\x0a"
                 "Component1");
    renamed.replace("\x05Text1",
                    "\x0a"
                    "Component2");
    EXPECT_EQ(TGLabelObjectFiler::EncodeLabelFile(target.LabelObjects(), layout).toHex(), renamed.toHex());
}

TEST_F(FilerTest, LabelFilesAreReplacedOnlyWhenWrittenCompletely)
{
    Rectangle(10, 20, 50, 30);
    const QString fileName = folder.filePath(QStringLiteral("design.QZ"));
    // Writes into the fixture's temporary folder, then reads the file into a new panel; the layout
    // comes back with the default layout's name.
    TGLabelObjectFiler().WriteLabelFile(panel.get(), fileName, DefaultLayout());
    TLabelLayout layout;
    TGTessalyPanel32 target(&readOwner, nullptr);
    TGLabelObjectFiler().ReadLabelFile(&readOwner, &target, layout, fileName);
    EXPECT_EQ(target.LabelObjects().size(), 1);
    EXPECT_EQ(layout.Name, QStringLiteral("Avery 5160 Address"));

    TGLabelObjectFiler().ReadLabelFile(&readOwner, &target, layout, folder.filePath(QStringLiteral("none.QZ")));
    EXPECT_EQ(target.LabelObjects().size(), 1) << "a missing file reads nothing";

    // A path inside a folder that does not exist cannot be written, and writing it throws
    // EWriteError.
    const QString blocked = folder.filePath(QStringLiteral("nowhere/design.QZ"));
    EXPECT_THROW(TGLabelObjectFiler().WriteLabelFile(panel.get(), blocked, DefaultLayout()), EWriteError);
}

TEST_F(FilerTest, PastedObjectsLandFifteenPixelsOffEveryTime)
{
    TGLabelShapes* original = Rectangle(10, 20, 50, 30);
    panel->Selection()->Add(original);
    panel->SelectionCommand(TGBasePanel::Command::Copy);
    // Copy goes through a clipboard file, which must exist before any paste.
    ASSERT_TRUE(QFile::exists(panel->ClipboardFile()));
    // Two pastes, each 2000 later on the clock, both land at 25,35, which is 15 right of and 15
    // below 10,20; they do not stack further each time.
    for (int paste = 0; paste < 2; ++paste) {
        now_ += 2000;
        panel->SelectionCommand(TGBasePanel::Command::Paste);
        EXPECT_EQ(panel->LabelObjects().last()->BoundsRect(), QRect(25, 35, 50, 30));
    }
    EXPECT_EQ(panel->LabelObjects().size(), 3);
}

TEST_F(FilerTest, CloneCopiesTheObjectBelowIt)
{
    TGLabelShapes* original = Rectangle(10, 20, 50, 30);
    // The pen width is changed first, so the clone can be seen to carry a non-default property.
    original->Pen()->SetWidth(4);
    for (QAction* item : original->ObjectMenu()->actions())
        if (item->text() == QLatin1String("Clone"))
            item->trigger();
    ASSERT_EQ(panel->LabelObjects().size(), 2);
    auto* copy = qobject_cast<TGLabelShapes*>(panel->LabelObjects().last());
    ASSERT_NE(copy, nullptr);
    // The copy keeps left, size and pen width, and lands lower at top 45 under a new name.
    EXPECT_EQ(copy->BoundsRect(), QRect(10, 45, 50, 30));
    EXPECT_EQ(copy->Pen()->Width(), 4);
    EXPECT_NE(copy->objectName(), original->objectName());
}

TEST_F(FilerTest, DamagedFilesFailCleanlyAndLeaveNothingBehind)
{
    const QByteArray good = SampleFile();
    // Builds a file with no objects and the default layout changed in one field; the layout
    // refusals below use it.
    const auto layoutWith = [](const std::function<void(TLabelLayout&)>& change) {
        TLabelLayout layout = DefaultLayout();
        change(layout);
        return TGLabelObjectFiler::EncodeLabelFile({}, layout);
    };
    // Each entry breaks one thing: the file cut short, a renamed class, property or value, a wrong
    // value kind, a wrong signature, an oversized width, or a layout field outside its range.
    QList<std::pair<const char*, QByteArray>> damaged = {
        {"no layout", good.left(good.indexOf(QByteArray("\x00\x00\x00\x01", 4)) + 3)},
        {"unknown class", QByteArray(good).replace("TGLabelShapes", "TGLabelShapez")},
        {"unknown property", QByteArray(good).replace("RoundPerc", "RoundPerx")},
        {"unknown sub-property", QByteArray(good).replace("Pen.Width", "Pen.Widtx")},
        {"wrong value kind", QByteArray(good).replace("\x06Locked\x09", "\x06Locked\x02\x01")},
        {"unknown enumeration value", QByteArray(good).replace("stRoundRect", "stRoundRex")},
        {"bad signature", QByteArray(good).replace("TPF0", "TPF1")},
        {"width in the millions",
         QByteArray(good).replace(QByteArray("\x05Width\x03\xc8\x00", 9),
                                  QByteArray("\x05Width\x04\x40\x4b\x4c\x00", 10))},
        {"no labels across", layoutWith([](TLabelLayout& l) { l.NumberAcross = 0; })},
        {"too many positions", layoutWith([](TLabelLayout& l) { l.NumberDown = 200; })},
        {"label wider than any sheet", layoutWith([](TLabelLayout& l) { l.LabelWidth = 1e9; })},
        {"not a number", layoutWith([](TLabelLayout& l) { l.TopMargin = std::nan(""); })},
    };
    // Every proper prefix of the good file, from empty to one byte short, must be refused as well.
    for (qsizetype length = 0; length < good.size(); ++length)
        damaged.append({"truncated", good.left(length)});
    // Each case reads onto its own fresh panel and must throw EReadError.
    for (const auto& [what, bytes] : damaged) {
        TGTessalyPanel32 target(&readOwner, nullptr);
        EXPECT_THROW(ReadBack(bytes, target), EReadError) << what << " (" << bytes.size() << " bytes)";
    }
    // The first damaged entry, the file cut before its layout, is written to disk. Reading it
    // through ReadLabelFile must throw and leave the target empty, so objects read before the
    // failure are removed.
    TGTessalyPanel32 target(&readOwner, nullptr);
    TLabelLayout layout;
    const QString fileName = folder.filePath(QStringLiteral("short.QZ"));
    QFile file(fileName);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(damaged.front().second);
    file.close();
    EXPECT_THROW(TGLabelObjectFiler().ReadLabelFile(&readOwner, &target, layout, fileName), EReadError);
    EXPECT_TRUE(target.LabelObjects().isEmpty()) << "objects of a failed file are removed again";
}

// A file is refused after its opening bytes only where the full reader refuses it as well, with
// the same message; whatever the writer makes passes.
TEST_F(FilerTest, TheOpeningCheckRefusesOnlyWhatTheReaderRefusesWithItsMessage)
{
    const QByteArray good = SampleFile();
    // The first 16 bytes of a written file, with or without objects, raise no problem.
    EXPECT_EQ(StreamOpeningProblem(good.left(16)), QString());
    EXPECT_EQ(StreamOpeningProblem(TGLabelObjectFiler::EncodeLabelFile({}, DefaultLayout()).left(16)), QString());
    const struct {
        QByteArray opening;
        const char* problem;
    } cases[] = {
        {QByteArray(16, '\0'), "Invalid stream format (at byte 1)"},
        {QByteArrayLiteral("\x02TPF0"), "Invalid stream format (at byte 1)"},
        {QByteArrayLiteral("\x01TPF1"), "Invalid stream format: missing object signature (at byte 5)"},
        {QByteArrayLiteral("\x01TP"), ""},
        {QByteArray(), ""},
    };
    // An opening too short to judge, including an empty one, gives an empty message and so is not
    // refused.
    for (const auto& c : cases) {
        const QString problem = StreamOpeningProblem(c.opening);
        EXPECT_EQ(problem, QString::fromLatin1(c.problem)) << c.opening.toHex().constData();
        // Only refused openings go to the full reader. The rest of the good file is appended, so
        // the opening is the only damage, and the reader must throw the same message.
        if (problem.isEmpty())
            continue;
        TGTessalyPanel32 target(&readOwner, nullptr);
        try {
            ReadBack(c.opening + good.mid(c.opening.size()), target);
            ADD_FAILURE() << "the reader took " << c.opening.toHex().constData();
        } catch (const EReadError& error) {
            EXPECT_EQ(error.Message(), problem);
        }
    }
}

TEST_F(FilerTest, StringListsAndBinaryContentFollowTheirPropertyNames)
{
    // The test class is registered so that the reader can create it by name.
    TListObject::Register();
    auto* object = new TListObject(&owner);
    object->setObjectName(QStringLiteral("List1"));
    object->SetParent(panel.get());
    object->SetBounds(1, 2, 30, 40);
    object->SetItems({QStringLiteral("first"), QString(300, QLatin1Char('y'))});
    object->Picture()->SetScale(3);
    // The content starts with PIC, which TestContent requires.
    object->Picture()->SetStreamData("PIC\x01\x02");
    const QByteArray bytes = TGLabelObjectFiler::EncodeLabelFile(panel->LabelObjects(), DefaultLayout());
    // The list is stored under Items.Strings, and the sub-object's fields under Picture.Scale and
    // Picture.Data.
    EXPECT_TRUE(bytes.contains("\x0dItems.Strings\x01\x06\x05"
                               "first\x0c\x2c\x01\x00\x00"));
    EXPECT_TRUE(bytes.contains("\x0dPicture.Scale\x02\x03\x0cPicture.Data\x0a\x05\x00\x00\x00PIC"));

    TGTessalyPanel32 target(&readOwner, nullptr);
    ReadBack(bytes, target);
    auto* copy = qobject_cast<TListObject*>(target.LabelObjects().first());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->Items(), object->Items());
    EXPECT_EQ(copy->Picture()->StreamData(), QByteArray("PIC\x01\x02"));

    TGTessalyPanel32 other(&readOwner, nullptr);
    // Content that does not start with PIC is refused while reading.
    EXPECT_THROW(ReadBack(QByteArray(bytes).replace("PIC", "BAD"), other), EReadError);
    // After the list is emptied, the encoded objects hold no Items entry at all.
    object->SetItems({});
    object->Picture()->SetStreamData("PIC");
    EXPECT_FALSE(TGLabelObjectFiler::EncodeObjects(panel->LabelObjects()).contains("Items"));
}
