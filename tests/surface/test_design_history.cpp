/*
 * Checks that design edits on a panel become undo steps whose undo and redo give back exactly the
 * label-file bytes from before and after. The fixture places registered objects by class name and
 * encodes the design for comparison. It also walks each stored property by its dotted name,
 * writing a differing value inside a TDesignChange scope. Further tests drive drags, keys, object
 * and panel menu commands, removal and pasting, picture sharing and the step limit, each reading
 * the panel's undo stack.
 */
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMetaProperty>
#include <QMouseEvent>
#include <QTextDocument>
#include <cstring>
#include <gtest/gtest.h>
#include <optional>

#include "objects/graphic/Gimage.h"
#include "objects/graphic/Picture.h"
#include "objects/graphic/StoredBitmap.h"
#include "objects/text/Gplabel.h"
#include "objects/text/Gprich.h"
#include "support/MenuItems.h"
#include "support/PanelFixture.h"
#include "surface/DesignHistory.h"
#include "surface/GHandle.h"
#include "surface/LabelObjectFiler.h"
#include "surface/ObjectRegistry.h"

using namespace platform;

namespace {

class DesignHistoryTest : public PanelTest {
protected:
    DesignHistoryTest() { AddMasterRichText(&owner); }

    // This is the undo stack of the panel's history; every step count, undo text, undo and redo
    // below goes through it.
    QUndoStack& Stack() { return panel->History().Stack(); }

    // The design as a label file holds it.
    QByteArray DesignBytes()
    {
        // The bytes are taken while a TFullSizeView of the panel is in scope, and several tests
        // compare them at zoom 1.5 or 2.
        const TFullSizeView fullSize(*panel);
        return TGLabelObjectFiler::EncodeObjects(panel->LabelObjects());
    }

    // Creation goes through the registry, so any name from TObjectRegistry::ClassNames can be
    // placed; as in PlaceTestObject, Loaded is called before the object is added.
    TGGraphicControl* Place(const QString& className, int left)
    {
        TGGraphicControl* object = TObjectRegistry::Create(className, &owner);
        object->Loaded();
        panel->AddObject(object, {left, 10, left + 60, 40});
        return object;
    }

    // Undo gives back the bytes before the step, redo those after it.
    void ExpectUndoAndRedo(const QByteArray& before, const QByteArray& after, const std::string& what)
    {
        // Undo followed by redo leaves the stack where it was, so the calling test can keep
        // stepping after this check.
        Stack().undo();
        EXPECT_EQ(DesignBytes(), before) << what << ": undo";
        Stack().redo();
        EXPECT_EQ(DesignBytes(), after) << what << ": redo";
    }
};

// The object and property a dotted name of the property walk leads to.
std::pair<QObject*, QMetaProperty> Resolve(QObject* object, const QString& dottedName)
{
    // For "Pen.Width" the parts are Pen and Width. Each part but the last is read as a
    // QObject-valued property to step into a sub-object, and the last is looked up on that
    // object's meta-object; an unknown last name gives index -1 and so an invalid QMetaProperty.
    const QStringList parts = dottedName.split(QLatin1Char('.'));
    for (qsizetype i = 0; i + 1 < parts.size(); ++i)
        object = object->property(parts[i].toLatin1().constData()).value<QObject*>();
    const QMetaObject* meta = object->metaObject();
    return {object, meta->property(meta->indexOfProperty(parts.last().toLatin1().constData()))};
}

// A value of the same kind that differs from `value`: another enumeration value or set member,
// the boolean negated, a number moved, text with characters outside any single-byte code page.
std::optional<QVariant> OtherValue(const QMetaProperty& property, const QVariant& value)
{
    // For a set, the bit of the last declared flag is toggled, so a set that holds it loses it and
    // one without it gains it.
    if (property.isFlagType()) {
        const QMetaEnum flags = property.enumerator();
        QVariant changed = value;
        changed.setValue(value.toInt() ^ flags.value(flags.keyCount() - 1));
        return changed;
    }
    // Finds the index of the current value and takes the next key, wrapping around: with three
    // keys and the value at index 2, the result is the key at index 0. With no match, index equals
    // keyCount and wraps to the key at index 1.
    if (property.isEnumType()) {
        const QMetaEnum enumeration = property.enumerator();
        int index = 0;
        while (index < enumeration.keyCount() && enumeration.value(index) != value.toInt())
            ++index;
        // The variant is built with the property's own meta-type and the int is copied into its
        // storage, so write() receives the enumeration type rather than a plain int.
        QVariant changed(property.metaType());
        const int next = enumeration.value((index + 1) % enumeration.keyCount());
        std::memcpy(changed.data(), &next, sizeof next);
        return changed;
    }
    // Other kinds change by a fixed amount; an unlisted type gives nullopt, the caller writes
    // nothing, and that property makes no step.
    switch (value.metaType().id()) {
    case QMetaType::Bool: return !value.toBool();
    case QMetaType::Int: return value.toInt() + 90; // a quarter turn for an angle
    case QMetaType::Double: return value.toDouble() + 0.375;
    case QMetaType::Float: return QVariant(value.toFloat() + 0.375f);
    case QMetaType::QString: return value.toString() + QStringLiteral("Ünï ✓ 漢字");
    case QMetaType::QStringList: return value.toStringList() << QStringLiteral("Zeile ✓");
    default: return std::nullopt;
    }
}

// A 7 x 5 solid picture with one differing pixel at (3,2), so content set from it differs from a
// default picture in its pixels.
QImage SmallPicture()
{
    QImage image(7, 5, QImage::Format_RGB32);
    image.fill(qRgb(200, 30, 90));
    image.setPixel(3, 2, qRgb(0, 255, 0));
    return image;
}

// New content for a sub-object that carries binary content: a picture, a stored bitmap or a rich
// text document.
bool ChangeContent(QObject* target)
{
    // Returns true only when one of the three kinds matched and was given new content; the caller
    // adds the result to its picture count.
    if (auto* picture = qobject_cast<TPicture*>(target)) {
        picture->SetBitmap(SmallPicture());
        return true;
    }
    if (auto* bitmap = qobject_cast<TStoredBitmap*>(target)) {
        bitmap->SetImage(SmallPicture());
        return true;
    }
    if (auto* richText = qobject_cast<TRichTextStorage*>(target)) {
        // The document exists only for this call and is handed to Assign.
        QTextDocument document;
        document.setPlainText(QStringLiteral("Zweite Zeile ✓\nund mehr"));
        richText->Assign(document);
        return true;
    }
    return false;
}

} // namespace

// Every registered kind, every property the label file writer walks (pictures included): each
// change is a step, undo gives back the bytes and the full snapshot before it, redo those after.
TEST_F(DesignHistoryTest, EveryPropertyOfEveryObjectKindUndoesAndRedoesExactly)
{
    // The whole walk runs at zoom 1.5, so the byte and snapshot checks hold away from 100 %.
    panel->SetZoom(1.5f);
    // Each registered class is placed and selected in turn; history and objects are cleared at the
    // end of each pass, so the next class starts with an empty stack.
    for (const QString& className : TObjectRegistry::ClassNames()) {
        TGGraphicControl* object = Place(className, 20);
        panel->Selection()->Add(object);
        int steps = 0;
        int pictures = 0;
        // Every property the filer walks, with its current value, is changed inside its own
        // TDesignChange scope named after the dotted property name.
        for (const auto& [name, value] : TGLabelObjectFiler::AllProperties(object)) {
            const std::string what = (className + QLatin1Char('.') + name).toStdString();
            const QByteArray before = DesignBytes();
            const TObjectSnapshot snapshotBefore = TakeSnapshot(*object);
            const int count = Stack().count();
            {
                // The change object's scope closes at the brace below, and the stack count is read
                // only after that.
                const TDesignChange change(panel.get(), name);
                // Names ending in .Data stand for binary content of a sub-object: the owning
                // sub-object is resolved and given new content, instead of a written value.
                if (name.endsWith(QLatin1String(".Data"))) {
                    pictures += ChangeContent(Resolve(object, name).first);
                } else {
                    const auto [target, property] = Resolve(object, name);
                    if (const std::optional<QVariant> other = OtherValue(property, value))
                        property.write(target, *other);
                }
            }
            // No new entry means nothing was recorded: either OtherValue gave nothing, the content
            // kind was not one ChangeContent knows, or the setter kept its value.
            if (Stack().count() == count)
                continue; // the setter refused the value
            ++steps;
            // The step carries the dotted property name that was passed to TDesignChange.
            EXPECT_EQ(Stack().undoText(), name) << what;
            const QByteArray after = DesignBytes();
            // Both the encoded bytes and a snapshot of the object are compared after undo and
            // again after redo.
            const TObjectSnapshot snapshotAfter = TakeSnapshot(*object);
            Stack().undo();
            EXPECT_EQ(DesignBytes(), before) << what << ": undo";
            EXPECT_TRUE(SameSnapshot(TakeSnapshot(*object), snapshotBefore)) << what << ": undo";
            Stack().redo();
            EXPECT_EQ(DesignBytes(), after) << what << ": redo";
            EXPECT_TRUE(SameSnapshot(TakeSnapshot(*object), snapshotAfter)) << what << ": redo";
        }
        // More than five accepted changes are required per class, so a class where most writes
        // make no step fails here.
        EXPECT_GT(steps, 5) << className.toStdString();
        // Exactly these four classes must have had one binary content changed; every other class
        // must have had none.
        const bool hasPicture = className == QLatin1String("TGImage") || className == QLatin1String("TSuperShape")
            || className == QLatin1String("TGSuperText") || className == QLatin1String("TGPRichBaseLabel");
        EXPECT_EQ(pictures, hasPicture ? 1 : 0) << className.toStdString();
        panel->History().Clear();
        panel->ClearObjects();
    }
}

// A drag of the selection frame is one step, undone to the unrounded 100 % bounds at any zoom.
TEST_F(DesignHistoryTest, ADragIsOneStepAndUndoRestoresTheUnroundedBounds)
{
    // A test clock that the code below advances by 100 before each move and before the release.
    std::uint32_t now = 1000;
    Clock::setSourceForTesting([&now] { return now; });
    panel->SetZoom(1.5f);
    TGGraphicControl* object = Place(QStringLiteral("TGLabelShapes"), 20);
    // Fractional design bounds: after the drag at zoom 1.5, undo must give back these exact
    // values, not rounded ones.
    object->SetDesignBounds({13.3, 7.7, 41.1, 22.9});
    const TDesignBounds before = object->Design();
    const QByteArray bytesBefore = DesignBytes();
    TGHandle* frame = panel->Selection();
    frame->Add(object);
    // Sends a synthetic mouse event straight to the selection frame at a frame-local point, with
    // the global position computed from the frame.
    const auto mouse = [frame](QEvent::Type type, QPoint local, Qt::MouseButton button, Qt::MouseButtons held) {
        QMouseEvent event(type, QPointF(local), frame->mapToGlobal(QPointF(local)), button, held, Qt::NoModifier);
        QCoreApplication::sendEvent(frame, &event);
    };
    const QPoint middle = frame->rect().center();
    // A press in the centre, four moves of (5,3) each reaching (20,12) off, then a release there:
    // six events that must make a single Move step.
    mouse(QEvent::MouseButtonPress, middle, Qt::LeftButton, Qt::LeftButton);
    for (int step = 1; step <= 4; ++step) {
        now += 100;
        mouse(QEvent::MouseMove, middle + QPoint(5 * step, 3 * step), Qt::NoButton, Qt::LeftButton);
    }
    now += 100;
    mouse(QEvent::MouseButtonRelease, middle + QPoint(20, 12), Qt::LeftButton, Qt::NoButton);
    ASSERT_EQ(Stack().count(), 1);
    EXPECT_EQ(Stack().undoText(), QStringLiteral("Move"));
    const QByteArray bytesAfter = DesignBytes();
    ASSERT_NE(bytesAfter, bytesBefore);

    // The selection is cleared before undo, so the check after undo shows that undo itself selects
    // the moved object again.
    frame->Clear();
    Stack().undo();
    EXPECT_EQ(object->Design(), before);
    EXPECT_EQ(DesignBytes(), bytesBefore);
    EXPECT_EQ(frame->Objects(), QList<TGGraphicControl*>({object})) << "the moved object is selected";
    Stack().redo();
    EXPECT_EQ(DesignBytes(), bytesAfter);
}

// Arrow keys from the first press to the release are one step.
TEST_F(DesignHistoryTest, AKeyMoveFromPressToReleaseIsOneStep)
{
    TGGraphicControl* object = Place(QStringLiteral("TGLineShape"), 20);
    TGHandle* frame = panel->Selection();
    frame->Add(object);
    const QByteArray before = DesignBytes();
    // Four Shift+Right presses and one release make a single step named Resize, so Shift with an
    // arrow resizes here rather than moves.
    for (int i = 0; i < 4; ++i) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Right, Qt::ShiftModifier);
        QCoreApplication::sendEvent(frame, &press);
    }
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Right, Qt::ShiftModifier);
    QCoreApplication::sendEvent(frame, &release);
    ASSERT_EQ(Stack().count(), 1);
    EXPECT_EQ(Stack().undoText(), QStringLiteral("Resize"));
    ExpectUndoAndRedo(before, DesignBytes(), "key resize");
}

// Popup commands of the object menu, submenus included, are steps named by their item; a turn
// undone does not swap width and height back a second time.
TEST_F(DesignHistoryTest, ObjectMenuCommandsAreStepsNamedByTheirItem)
{
    // The caption gives the label content before it is turned.
    auto* label = static_cast<TGPLabel*>(Place(QStringLiteral("TGPLabel"), 20));
    label->SetCaption(QStringLiteral("Turn me"));
    panel->Selection()->Add(label);
    const struct {
        const char* item;
        const char* step;
    } cases[] = {{"90 Degrees", "Rotation"},
                 {"Transparent", "Transparent"},
                 {"Right", "Alignment"},
                 {"Bring To Front", "Bring To Front"},
                 {"Locked", "Locked"}};
    // This object is placed after the label, so it lies in front and Bring To Front has something
    // to move past, which makes a real step.
    Place(QStringLiteral("TGLabelShapes"), 30); // in front of the label
    // The items run on the same label in sequence; each case's before bytes are those left by the
    // previous case's undo and redo.
    for (const auto& c : cases) {
        const QByteArray before = DesignBytes();
        QAction* item = FindItem(label->ObjectMenu(), QString::fromLatin1(c.item));
        ASSERT_NE(item, nullptr) << c.item;
        item->trigger();
        EXPECT_EQ(Stack().undoText(), QString::fromLatin1(c.step)) << c.item;
        ExpectUndoAndRedo(before, DesignBytes(), c.item);
    }
    // Five items give five steps, because ExpectUndoAndRedo leaves every step on the stack.
    EXPECT_EQ(Stack().count(), 5);
    // Copy and an item that changes nothing make no step.
    FindItem(label->ObjectMenu(), QStringLiteral("Copy"))->trigger();
    // The stack count is unchanged after Copy.
    EXPECT_EQ(Stack().count(), 5);
}

// Delete, cut, paste and clone: the objects come back with their names at their place in the
// order, selected.
TEST_F(DesignHistoryTest, RemovedObjectsComeBackWithTheirNamesInTheirPlace)
{
    TGGraphicControl* back = Place(QStringLiteral("TGLabelShapes"), 10);
    TGGraphicControl* middle = Place(QStringLiteral("TGPLabel"), 30);
    Place(QStringLiteral("TGLineShape"), 50);
    // Names are kept so the selection after undo can be compared by name; both lists are sorted
    // because the selection order is not checked.
    const QStringList names = {back->objectName(), middle->objectName()};
    const auto order = [this] {
        QStringList list;
        for (const TGGraphicControl* object : panel->LabelObjects())
            list << object->objectName();
        return list;
    };
    const QStringList orderBefore = order();
    const QByteArray before = DesignBytes();
    panel->Selection()->Add(back);
    panel->Selection()->Add(middle);
    // Delete is sent as a key press to the selection frame; both selected objects go, and only the
    // line is left.
    QKeyEvent del(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
    QCoreApplication::sendEvent(panel->Selection(), &del);
    ASSERT_EQ(panel->LabelObjects().size(), 1);
    EXPECT_EQ(Stack().undoText(), QStringLiteral("Delete"));
    const QByteArray afterDelete = DesignBytes();
    Stack().undo();
    EXPECT_EQ(order(), orderBefore);
    EXPECT_EQ(DesignBytes(), before);
    QStringList selected;
    for (const TGGraphicControl* object : panel->Selection()->Objects())
        selected << object->objectName();
    selected.sort();
    QStringList expected = names;
    expected.sort();
    EXPECT_EQ(selected, expected);
    Stack().redo();
    EXPECT_EQ(DesignBytes(), afterDelete);
    // Undoing again brings the design back to all three objects before the cut.
    Stack().undo();

    // Cut from the object's own menu, then paste, then clone.
    TGGraphicControl* line = panel->LabelObjects().last();
    panel->Selection()->Clear();
    FindItem(line->ObjectMenu(), QStringLiteral("Cut"))->trigger();
    // Queued events are run before the stack is read.
    QCoreApplication::processEvents();
    EXPECT_EQ(Stack().undoText(), QStringLiteral("Cut"));
    ExpectUndoAndRedo(before, DesignBytes(), "cut");
    const QByteArray afterCut = DesignBytes();
    // Paste adds what the cut took, so its before bytes are those after the cut.
    panel->SelectionCommand(TGBasePanel::Command::Paste);
    EXPECT_EQ(Stack().undoText(), QStringLiteral("Paste"));
    ExpectUndoAndRedo(afterCut, DesignBytes(), "paste");
    const QByteArray afterPaste = DesignBytes();
    // Clone is taken from the first object's own menu, and its undo and redo are checked against
    // the state after paste.
    FindItem(panel->LabelObjects().first()->ObjectMenu(), QStringLiteral("Clone"))->trigger();
    EXPECT_EQ(Stack().undoText(), QStringLiteral("Clone"));
    ExpectUndoAndRedo(afterPaste, DesignBytes(), "clone");
}

// Undoing an unrelated change keeps the picture's bytes and pixels as they are: nothing is
// copied or decoded again.
TEST_F(DesignHistoryTest, UndoKeepsPicturesSharedAndDecodesNothing)
{
    auto* image = static_cast<TGImage*>(Place(QStringLiteral("TGImage"), 20));
    image->Picture()->SetBitmap(SmallPicture());
    // The raw data pointer and the image cache key identify the stored bytes and the decoded
    // pixels; if both are equal after undo and redo, neither was replaced.
    const char* bytes = image->Picture()->FileBytes().constData();
    const qint64 pixels = image->Picture()->Image().cacheKey();
    panel->Selection()->Add(image);
    // Border toggles a property that has nothing to do with the picture.
    FindItem(image->ObjectMenu(), QStringLiteral("Border"))->trigger();
    ASSERT_EQ(Stack().count(), 1);
    Stack().undo();
    Stack().redo();
    EXPECT_EQ(image->Picture()->FileBytes().constData(), bytes);
    EXPECT_EQ(image->Picture()->Image().cacheKey(), pixels);
}

TEST_F(DesignHistoryTest, TheHistoryKeepsTheLastTwoHundredSteps)
{
    TGGraphicControl* object = Place(QStringLiteral("TGLabelShapes"), 20);
    panel->Selection()->Add(object);
    // This makes StepLimit + 5 tagged changes with tags 1 to 205. Only 200 steps are kept (steps 6
    // to 205), so undoing all of them stops at the state after step 5, which has tag 5.
    for (int i = 0; i < TDesignHistory::StepLimit + 5; ++i) {
        const TDesignChange change(panel.get(), QStringLiteral("Tag"));
        object->SetTag(i + 1);
    }
    EXPECT_EQ(Stack().count(), 200);
    while (Stack().canUndo())
        Stack().undo();
    EXPECT_EQ(object->Tag(), 5);
}

// The panel menu's commands on the selection or on every object are steps named by their item.
TEST_F(DesignHistoryTest, PanelMenuCommandsAreStepsNamedByTheirItem)
{
    TGGraphicControl* first = Place(QStringLiteral("TGLabelShapes"), 10);
    // The second object is moved down to top 40 so the bottoms differ and Align Bottoms has
    // something to change.
    TGGraphicControl* second = Place(QStringLiteral("TGPCircleText"), 90);
    second->SetTop(40);
    for (const char* caption :
         {"Align Left", "Align Bottoms", "Center Horizontally", "Send To Back", "Lock All", "Mark All Unselectable"}) {
        // Both objects are selected again before each command, because Mark All Unselectable
        // leaves none selected.
        panel->Selection()->Clear();
        panel->Selection()->Add(first);
        panel->Selection()->Add(second);
        const QByteArray before = DesignBytes();
        const int count = Stack().count();
        // The popup menu is rebuilt before each search, so its items match the current selection.
        panel->UpdatePopupMenu();
        FindItem(panel->PopupMenu(), QString::fromLatin1(caption))->trigger();
        ASSERT_EQ(Stack().count(), count + 1) << caption;
        EXPECT_EQ(Stack().undoText(), QString::fromLatin1(caption));
        ExpectUndoAndRedo(before, DesignBytes(), caption);
        EXPECT_EQ(panel->Selection()->Count(), caption == std::string("Mark All Unselectable") ? 0 : 2) << caption;
    }
    // Selecting and zooming change nothing in the design.
    const int count = Stack().count();
    // After the loop, Select All and a zoom of 2 must add no entry to the stack.
    FindItem(panel->PopupMenu(), QStringLiteral("Select All"))->trigger();
    panel->SetZoom(2.0f);
    EXPECT_EQ(Stack().count(), count);
}
