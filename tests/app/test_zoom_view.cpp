/*
 * Checks that zoom changes only the view of a design. The fixture builds a main window that writes
 * into a temporary folder, places objects through the object registry, and zooms by sending keypad
 * key releases to the window, painting the panel after each step. A design zoomed and brought back
 * to 100 %, or saved while zoomed, must save the same bytes as one never zoomed. Edits made while
 * zoomed must land where the shown values divided by the zoom, and rounded, put them. BoundsRect
 * reads in shown pixels, so tests go back to 100 % before comparing design values.
 */
#include <QAction>
#include <QCoreApplication>
#include <QFile>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

#include "app/Main.h"
#include "objects/graphic/Gimage.h"
#include "objects/graphic/Glines.h"
#include "objects/graphic/Glshapes.h"
#include "objects/graphic/Gsshape.h"
#include "objects/text/Gpcirct.h"
#include "objects/text/Gpclabel.h"
#include "objects/text/Gplabel.h"
#include "objects/text/Gpmlabel.h"
#include "objects/text/Gpslabel.h"
#include "objects/text/gsstext.h"
#include "platform/ProgramFolder.h"
#include "support/RecordingPrompts.h"
#include "surface/GHandle.h"
#include "surface/Gqzpanel32.h"
#include "surface/ObjectRegistry.h"

using namespace platform;

namespace {

class ZoomViewTest : public ::testing::Test {
protected:
    // The writable folder is overridden before the window is built, so the window's setup and
    // every later save already use the temporary folder.
    ZoomViewTest()
    {
        setWritableFolderOverride(folder.path() + QLatin1Char('/'));
        window = std::make_unique<TQZMainScreen>();
        window->FirstActivation();
        panel = window->LabelPanel();
    }
    // The reverse of the constructor's order: the override is still in place while the window is
    // destroyed.
    ~ZoomViewTest() override
    {
        window.reset();
        setWritableFolderOverride(QString());
    }

    // The keypad's plus and minus, as the user zooms; the panel is painted after every step.
    void ZoomKeys(const QString& keys)
    {
        // A '+' sends Key_Plus and any other character sends Key_Minus, and only a release is
        // sent, with no press. The tests expect five '-' from 100 % to show 50 %, three to show 70
        // % and five '+' to show 150 %.
        for (const QChar key : keys) {
            QKeyEvent release(QEvent::KeyRelease, key == QLatin1Char('+') ? Qt::Key_Plus : Qt::Key_Minus,
                              Qt::KeypadModifier);
            QCoreApplication::sendEvent(window.get(), &release);
            panel->RenderImage();
        }
    }

    // The registry is asked for the type's own meta-object class name, so the cast back to T
    // matches what it built. Loaded runs before the object is added at `rect`, which is given as
    // left, top, right, bottom.
    template<typename T>
    T* Place(const TRect& rect)
    {
        const QString className = QString::fromLatin1(T::staticMetaObject.className());
        auto* object = static_cast<T*>(TObjectRegistry::Create(className, window.get()));
        object->Loaded();
        panel->AddObject(object, rect);
        return object;
    }

    // One object of every kind, as drawn at 100 %.
    void PlaceEveryKind()
    {
        // Drawn across, given its caption, then turned: 20 x 130.
        auto* rotated = Place<TGPLabel>({10, 5, 140, 25});
        rotated->SetCaption(QStringLiteral("Rotated zoom test"));
        rotated->SetAngle(90);
        // The first test asserts twelve objects and reads the rotated label as object 0, so any
        // new kind goes after it.
        auto* plain = Place<TGPLabel>({40, 5, 182, 25});
        plain->SetCaption(QStringLiteral("Plain label"));
        auto* shadowed = Place<TGPLabel>({40, 28, 150, 48});
        shadowed->SetCaption(QStringLiteral("Shadow"));
        shadowed->SetDirectionShadow(TGBaseLabel::sdDownRight);
        shadowed->SetDepthShadow(2);
        shadowed->SetBorderStyle(TGBaseLabel::bsSingle);
        Place<TGSymbolLabel>({190, 5, 220, 35});
        auto* counter = Place<TGCounterLabel>({40, 55, 140, 75});
        counter->SetLeadingZeros(4);
        Place<TGLabelShapes>({150, 40, 191, 71});
        auto* lines = Place<TGMultiLineLabel>({197, 40, 251, 93});
        lines->SetItems({QStringLiteral("First line"), QStringLiteral("Second"), QStringLiteral("Third one")});
        Place<TGPCircleText>({60, 20, 113, 73});
        Place<TGSuperText>({100, 60, 241, 95});
        Place<TSuperShape>({5, 61, 36, 92});
        Place<TGLineShape>({121, 3, 131, 57});
        Place<TGImage>({221, 61, 250, 89});
    }

    // Saves to `name` in the temporary folder and returns the file's bytes. A failed save or open
    // is recorded as a failure but still returns whatever could be read, so the comparison that
    // follows fails as well.
    QByteArray Saved(const QString& name)
    {
        const QString path = folder.filePath(name);
        EXPECT_TRUE(window->SaveLabelFile(path));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return file.readAll();
    }

    void Open(const QString& name)
    {
        window->OpenLabelFile(folder.filePath(name));
        panel->RenderImage();
    }

    TGGraphicControl* ObjectAt(int index) const { return panel->LabelObjects().at(index); }

    QTemporaryDir folder;
    RecordingPrompts prompts;
    std::unique_ptr<TQZMainScreen> window;
    TGTessalyPanel32* panel = nullptr;
};

} // namespace

TEST_F(ZoomViewTest, ADesignZoomedAndBackSavesAsTheNeverZoomedDesign)
{
    PlaceEveryKind();
    panel->RenderImage();
    Saved(QStringLiteral("drawn.QZ"));
    ASSERT_EQ(panel->LabelObjects().size(), 12);
    const QRect rotated = ObjectAt(0)->BoundsRect();
    ASSERT_EQ(rotated.size(), QSize(20, 130));

    // The reference bytes come from the saved design opened again, and each path below also starts
    // from that opened file.
    Open(QStringLiteral("drawn.QZ"));
    const QByteArray neverZoomed = Saved(QStringLiteral("never.QZ"));

    // Each path ends at 100 %, either with equal steps each way or with extra steps taken at 50 %
    // or 150 %, which the asserted caption shows have no effect.
    const QString paths[] = {
        QStringLiteral("-----+++++"),               // 50 % and back
        QStringLiteral("+++++-----"),               // 150 % and back
        QStringLiteral("------+++++"),              // stopped at 50 %
        QStringLiteral("-+--+++-+++++++-------++"), // wandering, stopped at 150 %
        QStringLiteral("+-+-+-+-+-+-+-+-+-+-"),
    };
    for (const QString& path : paths) {
        Open(QStringLiteral("drawn.QZ"));
        ZoomKeys(path);
        ASSERT_EQ(window->ZoomCaption(), QStringLiteral("100%")) << path.toStdString();
        EXPECT_FALSE(window->ChangesMade()) << path.toStdString();
        // 254 x 96 is a 2.65 by 1.0 inch label at 96 pixels per inch: 2.65 * 96 = 254.4, which
        // rounds to 254.
        EXPECT_EQ(panel->size(), QSize(254, 96)) << path.toStdString();
        EXPECT_EQ(ObjectAt(0)->BoundsRect(), rotated) << path.toStdString();
        EXPECT_EQ(static_cast<TGPLabel*>(ObjectAt(0))->Caption(), QStringLiteral("Rotated zoom test"));
        EXPECT_EQ(Saved(QStringLiteral("zoomed.QZ")), neverZoomed) << path.toStdString();
    }

    // Saved while zoomed, too: the file holds the design, not the view.
    Open(QStringLiteral("drawn.QZ"));
    ZoomKeys(QStringLiteral("---"));
    EXPECT_EQ(Saved(QStringLiteral("at70.QZ")), neverZoomed);
    ZoomKeys(QStringLiteral("+++++++"));
    EXPECT_EQ(Saved(QStringLiteral("at150.QZ")), neverZoomed);
}

TEST_F(ZoomViewTest, TheShownBoundsAreTheDesignTimesTheZoomRounded)
{
    auto* label = Place<TGLabelShapes>({11, 7, 48, 30}); // 37 x 23
    ZoomKeys(QStringLiteral("---"));
    ASSERT_EQ(window->ZoomCaption(), QStringLiteral("70%"));
    const double z = panel->Zoom();
    // Left, top, width and height are each scaled and rounded on their own, so the right edge is
    // left plus the rounded width. If z is 0.7, this gives left 8, top 5, width 26 and height 16.
    EXPECT_EQ(label->BoundsRect(), QRect(Round(11 * z), Round(7 * z), Round(37 * z), Round(23 * z)));
    // If z is 0.7, the width is 2.65 * 96 * 0.7 = 178.08, shown as 178, and the height is 96 * 0.7
    // = 67.2, shown as 67.
    EXPECT_EQ(panel->size(), QSize(Round(2.65 * 96 * z), Round(1.0 * 96 * z)));
}

TEST_F(ZoomViewTest, EditsAtAZoomStoreTheShownValuesDividedByTheZoom)
{
    ZoomKeys(QStringLiteral("+++++"));
    ASSERT_EQ(window->ZoomCaption(), QStringLiteral("150%"));
    const double z = panel->Zoom();

    // A rectangle drawn with the tool, by the mouse on the panel.
    panel->SetPanelState(TGTessalyPanel32::psRectangle);
    // Events go straight to the panel with the global point computed, so no window needs to be on
    // screen. `button` is the one that changed and `held` is the set of buttons down after it.
    const auto mouse = [this](QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held) {
        QMouseEvent event(type, QPointF(at), panel->mapToGlobal(QPointF(at)), button, held, Qt::NoModifier);
        QCoreApplication::sendEvent(panel, &event);
    };
    mouse(QEvent::MouseButtonPress, {30, 30}, Qt::LeftButton, Qt::LeftButton);
    mouse(QEvent::MouseMove, {90, 75}, Qt::NoButton, Qt::LeftButton);
    mouse(QEvent::MouseButtonRelease, {120, 90}, Qt::LeftButton, Qt::NoButton);
    ASSERT_EQ(panel->LabelObjects().size(), 1);
    TGGraphicControl* drawn = ObjectAt(0);
    const QRect drawnAt150 = drawn->BoundsRect();

    // Three steps to the right by the arrow keys, through the selection frame.
    TGHandle* frame = panel->Selection();
    frame->Clear();
    frame->Add(drawn);
    for (int i = 0; i < 3; ++i) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier);
        QCoreApplication::sendEvent(frame, &press);
    }
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Right, Qt::NoModifier);
    QCoreApplication::sendEvent(frame, &release);
    // Each press is expected to move the object one shown pixel.
    EXPECT_EQ(drawn->Left(), drawnAt150.left() + 3);

    // Copied and pasted: the paste lands 15 shown pixels further.
    panel->ObjectCommand(drawn, TGBasePanel::Command::Copy);
    panel->SelectionCommand(TGBasePanel::Command::Paste);
    ASSERT_EQ(panel->LabelObjects().size(), 2);
    TGGraphicControl* pasted = ObjectAt(1);
    EXPECT_EQ(pasted->BoundsRect(), drawn->BoundsRect().translated(15, 15));

    ZoomKeys(QStringLiteral("-----"));
    ASSERT_EQ(window->ZoomCaption(), QStringLiteral("100%"));
    // Turns a rect read at 150 % back into design pixels. Left plus `dx` arrow steps, top, width
    // and height are each divided by z and rounded; with z at 1.5, a shown left of 45 and dx 3
    // gives Round(48 / 1.5) = 32.
    const auto at100 = [z](const QRect& shown, int dx) {
        return QRect(Round((shown.left() + dx) / z), Round(shown.top() / z), Round(shown.width() / z),
                     Round(shown.height() / z));
    };
    EXPECT_EQ(drawn->BoundsRect(), at100(drawnAt150, 3));
    // The copy was taken after the arrow steps, so it carries the same dx of 3 on top of its 15
    // shown pixels.
    EXPECT_EQ(pasted->BoundsRect(), at100(drawnAt150.translated(15, 15), 3));
}

TEST_F(ZoomViewTest, WhatIsCopiedAtOneZoomPastesAtTheSameSizeAtAnother)
{
    auto* shape = Place<TGLabelShapes>({20, 10, 80, 50});
    ZoomKeys(QStringLiteral("+++++"));
    ASSERT_EQ(window->ZoomCaption(), QStringLiteral("150%"));
    panel->ObjectCommand(shape, TGBasePanel::Command::Copy);

    ZoomKeys(QStringLiteral("----------"));
    ASSERT_EQ(window->ZoomCaption(), QStringLiteral("50%"));
    panel->SelectionCommand(TGBasePanel::Command::Paste);
    ASSERT_EQ(panel->LabelObjects().size(), 2);

    ZoomKeys(QStringLiteral("+++++"));
    ASSERT_EQ(window->ZoomCaption(), QStringLiteral("100%"));
    // The paste keeps the original's design size of 60 x 40 from {20, 10, 80, 50}. Its offset of
    // 15 shown pixels at a zoom of 0.5 is 30 design pixels each way.
    EXPECT_EQ(ObjectAt(1)->BoundsRect().size(), QSize(60, 40));
    EXPECT_EQ(ObjectAt(1)->BoundsRect().topLeft(), QPoint(20 + 30, 10 + 30)); // 15 pixels at 50 %
}

TEST_F(ZoomViewTest, FittingToTheContentGivesTheSameDesignAtEveryZoom)
{
    // Each case is placed and fitted once at 100 % to give the reference bounds. It is then placed
    // and fitted again at 150 % and at 50 % and brought back, and its bounds must be equal to the
    // reference.
    const struct {
        const char* kind;
        std::function<TGGraphicControl*()> place;
        std::function<void(TGGraphicControl*)> fit;
    } cases[] = {
        {"text label",
         [this] {
             return Place<TGPLabel>({20, 10, 60, 30});
         },
         [](TGGraphicControl* object) {
             auto* label = static_cast<TGPLabel*>(object);
             label->SetCaption(QStringLiteral("A caption that needs room"));
             label->FitToText();
         }},
        {"multi-line label",
         [this] {
             return Place<TGMultiLineLabel>({20, 10, 60, 30});
         },
         [](TGGraphicControl* object) {
             auto* lines = static_cast<TGMultiLineLabel*>(object);
             lines->SetItems({QStringLiteral("The first of three lines"), QStringLiteral("Two"), QStringLiteral("3")});
             lines->FitToLines();
         }},
        {"super text",
         [this] {
             return Place<TGSuperText>({20, 10, 60, 30});
         },
         [](TGGraphicControl* object) {
             auto* text = static_cast<TGSuperText*>(object);
             text->SetCaption(QStringLiteral("Super"));
             text->FitToCaption();
         }},
    };
    // there[i] and back[i] are paired so that each round trip ends at 100 % before the comparison.
    // Earlier objects stay on the panel; each one is read only through its own pointer.
    const QStringList there = {QStringLiteral("+++++"), QStringLiteral("-----")};
    const QStringList back = {QStringLiteral("-----"), QStringLiteral("+++++")};
    for (const auto& c : cases) {
        TGGraphicControl* atFull = c.place();
        c.fit(atFull);
        const QRect fitted = atFull->BoundsRect();
        for (int i = 0; i < there.size(); ++i) {
            TGGraphicControl* zoomed = c.place();
            ZoomKeys(there[i]);
            c.fit(zoomed);
            ZoomKeys(back[i]);
            ASSERT_EQ(window->ZoomCaption(), QStringLiteral("100%"));
            EXPECT_EQ(zoomed->BoundsRect(), fitted) << c.kind << " fitted at " << there[i].toStdString();
        }
    }
}

TEST_F(ZoomViewTest, ACloneMadeAtAZoomHasTheOriginalsSize)
{
    auto* original = Place<TGLabelShapes>({11, 7, 48, 30}); // 37 x 23
    ZoomKeys(QStringLiteral("-----"));
    ASSERT_EQ(window->ZoomCaption(), QStringLiteral("50%"));
    const double z = panel->Zoom();
    QAction* clone = nullptr;
    for (QAction* item : original->ObjectMenu()->actions())
        if (item->text() == QLatin1String("Clone"))
            clone = item;
    ASSERT_NE(clone, nullptr);
    clone->trigger();
    ASSERT_EQ(panel->LabelObjects().size(), 2);
    TGGraphicControl* copy = ObjectAt(1);
    ZoomKeys(QStringLiteral("+++++"));
    ASSERT_EQ(window->ZoomCaption(), QStringLiteral("100%"));
    EXPECT_EQ(copy->BoundsRect().size(), QSize(37, 23));
    EXPECT_EQ(copy->Left(), 11);
    // The expected top is the original's shown top plus 25, divided by z and rounded. The offset
    // is fixed in shown pixels, so at 0.5 it is 50 design pixels.
    EXPECT_EQ(copy->Top(), Round((Round(7 * z) + 25) / z)) << "25 shown pixels below";
}
