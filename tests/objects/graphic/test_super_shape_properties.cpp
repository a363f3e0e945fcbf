/*
 * Tests the super shape properties dialog and its texture browser by driving their Qt widgets,
 * which are found by object name. The fixture places a TSuperShape on the test panel. Edit
 * registers an answer for the modal dialog and then triggers the shape's "Properties" menu item,
 * so the answer works the dialog while it is open and closes it with Ok or Cancel. The tests check
 * several things: Ok stores the values the spin boxes clamp to, Ok takes every changed setting,
 * and Cancel leaves both the stored properties and the `changes` count untouched. They also check
 * that sub-panels follow the chosen shape and surface, and that the browser loads textures and
 * reports unreadable bitmaps.
 */
#include <QComboBox>
#include <QFile>
#include <QFrame>
#include <QImage>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <gtest/gtest.h>

#include "objects/graphic/ColDrop.h"
#include "objects/graphic/Gbimageb.h"
#include "objects/graphic/Gsshape.h"
#include "objects/graphic/Gssprop.h"
#include "support/AnswerModal.h"
#include "support/MenuItems.h"
#include "support/PanelFixture.h"
#include "support/RecordingPrompts.h"
#include "support/WrittenFile.h"
#include "surface/LabelObjectFiler.h"

using namespace platform;

namespace {

// Looks a child widget up by object name. A missing control is reported as a non-fatal failure
// that carries the name, and the null pointer is still returned to the caller.
template<typename T>
T* Control(QWidget* dialog, const char* name)
{
    T* control = dialog->findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(control, nullptr) << name;
    return control;
}

// Whether the sub-panel holding `control` is shown within its group.
bool Shown(QWidget* control) { return control->parentWidget()->isVisibleTo(control->window()); }

// A 4×3 RGB32 image of one colour. The fixed size and format make two calls with the same colour
// compare equal, which lets tests compare loaded textures against it.
QImage Filled(QColor color)
{
    QImage image(4, 3, QImage::Format_RGB32);
    image.fill(color);
    return image;
}

class SuperShapePropertiesTest : public PanelTest {
protected:
    // Creates a shape owned by `owner` with a name that is unique on the panel. It is placed at
    // (10, 10) with the given size, and Loaded() runs after all the setup.
    TSuperShape* Place(int width, int height)
    {
        auto* shape = new TSuperShape(&owner);
        shape->setObjectName(panel->UniqueName(QStringLiteral("SuperShape")));
        shape->SetParent(panel.get());
        shape->SetBounds(10, 10, width, height);
        shape->Loaded();
        return shape;
    }

    // Runs the shape's "Properties" item, letting `edit` work the dialog before it is closed with
    // Ok (true) or Cancel.
    void Edit(TSuperShape* shape, std::function<bool(TSuperShapeProperties*)> edit)
    {
        // The answer is registered before the menu item is triggered, because the dialog opens
        // inside trigger() and only returns once it is closed.
        AnswerModal<TSuperShapeProperties>([edit](TSuperShapeProperties* dialog) {
            // Ok goes through the dialog's own button so its handler copies the settings to the
            // shape. Cancel uses reject(), which copies nothing.
            if (edit(dialog))
                Control<QPushButton>(dialog, "OKButton")->click();
            else
                dialog->reject();
        });
        FindItem(shape->ObjectMenu(), QStringLiteral("Properties"))->trigger();
    }

    // Test files are written into the fixture's folder under the given name.
    QString WriteFile(const QString& name, const QByteArray& bytes) { return WriteTestFile(folder, name, bytes); }
};

// Values outside the ranges of the spin boxes come back clamped after Ok, as far as the shape's
// own rules let them: the star's points only move when the box shows another number, and a small
// shape keeps a deep shadow.
struct ClampCase {
    // Name of the Qt property set on the shape before the dialog opens.
    const char* property;
    // Value written to the property, outside the spin box's range in most rows.
    int stored;
    // Width and height of the placed square shape.
    int size;
    // Value the property must hold after Ok.
    int afterOk;
};

class ClampTest : public SuperShapePropertiesTest, public ::testing::WithParamInterface<ClampCase> { };

// The ASSERT proves the shape accepts the out-of-range value by itself. Any change after Ok
// therefore comes from the dialog's spin boxes.
TEST_P(ClampTest, OkStoresTheValueTheSpinBoxShows)
{
    const ClampCase& row = GetParam();
    TSuperShape* shape = Place(row.size, row.size);
    shape->setProperty(row.property, row.stored);
    ASSERT_EQ(shape->property(row.property).toInt(), row.stored);
    Edit(shape, [](TSuperShapeProperties*) { return true; });
    EXPECT_EQ(shape->property(row.property).toInt(), row.afterOk);
    // Ok copies settings, not the geometry, so the bounds from Place stay as they were.
    EXPECT_EQ(shape->BoundsRect(), QRect(10, 10, row.size, row.size)) << "the size is not copied back";
}

// For example, Vectors 50 returns as 40 while 6 stays 6. ShadowDepth 15 becomes 10 on a 30-wide
// shape but stays 15 on a 20-wide one.
INSTANTIATE_TEST_SUITE_P(SpinBoxes, ClampTest,
                         ::testing::Values(ClampCase{"Vectors", 6, 60, 6}, ClampCase{"Vectors", 50, 60, 40},
                                           ClampCase{"InVectorPercent", 100, 60, 90},
                                           ClampCase{"RoundPerc", 95, 60, 90}, ClampCase{"OutlineWidth", 12, 60, 10},
                                           ClampCase{"ShadowDepth", 15, 30, 10}, ClampCase{"ShadowDepth", 15, 20, 15}),
                         [](const ::testing::TestParamInfo<ClampCase>& info) {
                             const ClampCase& row = info.param;
                             // Builds names such as "ShadowDepth_15_on_30". The size is part of
                             // the name so the two ShadowDepth rows get distinct test names.
                             return std::string(row.property) + "_" + std::to_string(row.stored) + "_on_"
                                 + std::to_string(row.size);
                         });

TEST_F(SuperShapePropertiesTest, CancelLeavesTheShapeAsItWasAndOkTakesTheSample)
{
    TSuperShape* shape = Place(80, 60);
    // Resets the counter after Place, so only the edits below are counted.
    changes = 0;
    // Snapshot of everything the filer would store, compared after Cancel.
    const auto before = TGLabelObjectFiler::StoredProperties(shape);
    auto changeEverything = [](TSuperShapeProperties* dialog) {
        auto* shapes = Control<QComboBox>(dialog, "ShapeCombo");
        shapes->setCurrentIndex(TSuperShape::gstTriangleUp);
        // setCurrentIndex does not emit activated(), which Qt sends only for user choices, so the
        // signal is emitted by hand to run the dialog's handler.
        emit shapes->activated(TSuperShape::gstTriangleUp);
        auto* surfaces = Control<QComboBox>(dialog, "SurfaceTypeCombo");
        surfaces->setCurrentIndex(TSuperShape::stBrushPattern);
        emit surfaces->activated(TSuperShape::stBrushPattern);
        auto* background = Control<TColorDrop>(dialog, "BackGroundColorCombo");
        background->SetSelectedColor(clYellow);
        // OnChange is likewise emitted by hand; the second colour drop is then expected to mirror
        // the first.
        emit background->OnChange();
        EXPECT_EQ(Control<TColorDrop>(dialog, "BackGroundColorCombo2")->SelectedColor(), clYellow);
        Control<QSpinBox>(dialog, "OutLineWidthSpinner")->setValue(4);
        Control<QSpinBox>(dialog, "ShadowDepthSpinner")->setValue(7);
    };
    Edit(shape, [&](TSuperShapeProperties* dialog) {
        changeEverything(dialog);
        return false;
    });
    // Cancel must leave every stored property and the change count exactly as before.
    EXPECT_EQ(TGLabelObjectFiler::StoredProperties(shape), before);
    EXPECT_EQ(changes, 0);

    Edit(shape, [&](TSuperShapeProperties* dialog) {
        changeEverything(dialog);
        return true;
    });
    EXPECT_EQ(shape->Shape(), TSuperShape::gstTriangleUp);
    EXPECT_EQ(shape->SurfaceType(), TSuperShape::stBrushPattern);
    EXPECT_EQ(shape->BackColor(), clYellow);
    EXPECT_EQ(shape->OutlineWidth(), 4);
    EXPECT_EQ(shape->ShadowDepth(), 7);
    // Five settings changed in one Ok session still count as a single change.
    EXPECT_EQ(changes, 1);
}

// Only the settings of the chosen shape and surface are shown; a polygon has no list entry.
TEST_F(SuperShapePropertiesTest, SubPanelsFollowTheShapeAndTheSurface)
{
    // For each shape and surface, the expected combo index and which of the five sub-panels is
    // shown.
    struct Row {
        TSuperShape::TGPShapeType shape;
        TSuperShape::TSurfaceType surface;
        int shapeIndex;
        bool star, round, solid, gradient, texture;
    };
    // The polygon row expects index -1 because the shape list has no entry for it.
    const Row rows[] = {
        {TSuperShape::gstStar, TSuperShape::stGradientFill, 4, true, false, false, true, false},
        {TSuperShape::gstRoundRect, TSuperShape::stBrushPattern, 1, false, true, true, false, false},
        {TSuperShape::gstPolyGon, TSuperShape::stBrushImage, -1, false, false, false, false, true},
        {TSuperShape::gstDiamond, TSuperShape::stBrushTransparent, 3, false, false, false, false, false},
    };
    for (const Row& row : rows) {
        // A fresh shape per row, so rows do not influence one another.
        TSuperShape* shape = Place(60, 60);
        shape->SetShape(row.shape);
        shape->SetSurfaceType(row.surface);
        Edit(shape, [&](TSuperShapeProperties* dialog) {
            EXPECT_EQ(Control<QComboBox>(dialog, "ShapeCombo")->currentIndex(), row.shapeIndex);
            EXPECT_EQ(Shown(Control<QSpinBox>(dialog, "PointsOnStar")), row.star);
            EXPECT_EQ(Shown(Control<QSpinBox>(dialog, "RoundPercent")), row.round);
            EXPECT_EQ(Shown(Control<TColorDrop>(dialog, "BackGroundColorCombo")), row.solid);
            EXPECT_EQ(Shown(Control<QComboBox>(dialog, "FillDirectionCombo")), row.gradient);
            EXPECT_EQ(Shown(Control<QPushButton>(dialog, "LoadTextureButton")), row.texture);
            return true;
        });
        // With the combo at -1, Ok must not replace the polygon.
        EXPECT_EQ(shape->Shape(), row.shape) << "Ok without a choice keeps the shape";
    }
}

TEST_F(SuperShapePropertiesTest, TheTextureComesBackAfterAnotherSurface)
{
    TSuperShape* shape = Place(60, 60);
    shape->SetSurfaceType(TSuperShape::stBrushImage);
    shape->Image()->SetImage(Filled(Qt::green));
    Edit(shape, [](TSuperShapeProperties* dialog) {
        auto* surfaces = Control<QComboBox>(dialog, "SurfaceTypeCombo");
        // Switches away to a pattern and back to the image within one dialog session. The image
        // set before must survive the round trip.
        for (int surface : {TSuperShape::stBrushPattern, TSuperShape::stBrushImage}) {
            surfaces->setCurrentIndex(surface);
            emit surfaces->activated(surface);
        }
        return true;
    });
    EXPECT_EQ(shape->SurfaceType(), TSuperShape::stBrushImage);
    EXPECT_EQ(shape->Image()->Image(), Filled(Qt::green));
}

// "Load Texture" opens the browser at the remembered file; its Ok gives the sample the texture
// and the dialog the file, which the shape keeps after Ok.
TEST_F(SuperShapePropertiesTest, LoadTextureTakesTheBrowsersFile)
{
    ASSERT_TRUE(Filled(Qt::blue).save(folder.filePath(QStringLiteral("old.bmp"))));
    ASSERT_TRUE(Filled(Qt::red).save(folder.filePath(QStringLiteral("new.bmp"))));
    TSuperShape* shape = Place(60, 60);
    shape->SetSurfaceType(TSuperShape::stBrushImage);
    // The remembered path is where the browser is expected to open.
    shape->SetLastBitmapFileNameandPath(folder.filePath(QStringLiteral("old.bmp")));
    QString openedAt;
    Edit(shape, [&](TSuperShapeProperties* dialog) {
        // Registered before Load Texture is clicked, since the browser opens modally inside the
        // click.
        AnswerModal<TGBrushImageBrowser>([&](TGBrushImageBrowser* browser) {
            openedAt = browser->FileName();
            // Selects new.bmp by exact name; first() relies on the listing containing it.
            browser->FileListBox()->setCurrentItem(
                browser->FileListBox()->findItems("new.bmp", Qt::MatchExactly).first());
            browser->OkButton()->click();
        });
        Control<QPushButton>(dialog, "LoadTextureButton")->click();
        return true;
    });
    EXPECT_EQ(openedAt, folder.filePath(QStringLiteral("old.bmp")));
    // Converted to RGB32 so the comparison depends on the pixels, not on the format the loaded
    // file gets.
    EXPECT_EQ(shape->Image()->Image().convertToFormat(QImage::Format_RGB32), Filled(Qt::red));
    EXPECT_EQ(shape->LastBitmapFileNameandPath(), folder.filePath(QStringLiteral("new.bmp")));
}

// A file that cannot be read leaves the example without a texture; only a bitmap is reported.
TEST_F(SuperShapePropertiesTest, TheBrowserReportsOnlyAnUnreadableBitmap)
{
    // For each file, its name, its contents, whether the example shape should end up textured, and
    // the error prompts expected.
    struct Row {
        const char* name;
        QByteArray bytes;
        bool textured;
        QStringList errors;
    };
    QByteArray bmp;
    {
        // A real bitmap is saved and read back so the first row writes valid bitmap bytes.
        ASSERT_TRUE(Filled(Qt::red).save(folder.filePath(QStringLiteral("good.bmp"))));
        QFile file(folder.filePath(QStringLiteral("good.bmp")));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        bmp = file.readAll();
    }
    // A genuine bitmap loads silently. A corrupt .bmp leaves no texture and raises "Error loading
    // file!". A corrupt .pcx leaves no texture but raises no prompt.
    const Row rows[] = {
        {"good.bmp", bmp, true, {}},
        {"broken.bmp", "BM broken", false, {"Error loading file!"}},
        {"broken.pcx", "not a pcx", false, {}},
    };
    for (const Row& row : rows) {
        // A new recorder per row, so each row sees only its own prompts.
        RecordingPrompts prompts;
        WriteFile(QString::fromLatin1(row.name), row.bytes);
        TGBrushImageBrowser browser;
        // The example shape is switched to an image surface so a loaded file shows as its texture.
        browser.ExampleSuperShape()->SetSurfaceType(TSuperShape::stBrushImage);
        browser.SelectPath(folder.filePath(QString::fromLatin1(row.name)));
        EXPECT_EQ(!browser.ExampleSuperShape()->Image()->IsEmpty(), row.textured) << row.name;
        EXPECT_EQ(prompts.errors, row.errors) << row.name;
    }
}

} // namespace
