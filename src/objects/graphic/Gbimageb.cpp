#include "objects/graphic/Gbimageb.h"

#include <QListWidget>
#include <QScrollArea>
#include <QShowEvent>

#include "objects/graphic/Gsshape.h"
#include "objects/graphic/Gssprop.h"
#include "objects/graphic/StoredBitmap.h"
#include "objects/graphic/Textures.h"

QStringList TGBrushImageBrowser::FileMask()
{
    return QStringLiteral("*.BMP;*.DIB;*.JPG;*.JIF;*.PCX;*.RLE;*.TGA;*.ICO").split(QLatin1Char(';'));
}

TGBrushImageBrowser::TGBrushImageBrowser(QWidget* parent)
    : TPictureFileBrowser({QStringLiteral("Load Texture Image"), QSize(596, 286), HelpTopic, FileMask(), 160,
                           QRect(347, 8, 239, 215), true},
                          parent)
{
    auto* exampleArea = new TShapeSampleArea;
    ScrollBox()->setWidget(exampleArea);
    example_ = new TSuperShape(this);
    example_->setObjectName(QStringLiteral("ExampleSuperShape"));
    example_->SetParent(exampleArea);
    example_->SetBounds(10, 10, 96, 96);
}

// The example has taken the edited sample's size by now.
void TGBrushImageBrowser::showEvent(QShowEvent* event)
{
    FitSampleArea(ScrollBox(), *example_);
    TPictureFileBrowser::showEvent(event);
}

// A file that cannot be read leaves the example without a texture; only an unreadable bitmap is
// reported, the outside decoder's formats fail silently.
void TGBrushImageBrowser::FileChosen(const QString& name)
{
    TStoredBitmap texture;
    texture.SetImage(LoadChosenTextureFile(name));
    example_->SetImage(&texture);
    if (FileListBox()->isEnabled() && isVisible())
        FileListBox()->setFocus();
}
