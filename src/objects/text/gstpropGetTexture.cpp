#include "objects/text/gstpropGetTexture.h"

#include <QListWidget>
#include <QScrollArea>
#include <QShowEvent>

#include "objects/graphic/Gbimageb.h"
#include "objects/graphic/Gssprop.h"
#include "objects/graphic/StoredBitmap.h"
#include "objects/graphic/Textures.h"
#include "objects/text/gsstext.h"

TSuperTextBrushImageBrowser::TSuperTextBrushImageBrowser(QWidget* parent)
    : TPictureFileBrowser({QStringLiteral("Load Texture Image"), QSize(596, 285), HelpTopic,
                           TGBrushImageBrowser::FileMask(), 160, QRect(347, 8, 239, 215), true},
                          parent)
{
    auto* exampleArea = new TShapeSampleArea;
    ScrollBox()->setWidget(exampleArea);
    // Like the dialog's preview, the example has no popup menu.
    example_ = new TGSuperText(this);
    example_->setObjectName(QStringLiteral("ExampleSuperText"));
    example_->SetParent(exampleArea);
    example_->SetBounds(10, 10, 100, 100);
}

// The example has taken the preview's size by now.
void TSuperTextBrushImageBrowser::showEvent(QShowEvent* event)
{
    FitSampleArea(ScrollBox(), *example_);
    TPictureFileBrowser::showEvent(event);
}

// A file that cannot be read leaves the example's letters unfilled.
void TSuperTextBrushImageBrowser::FileChosen(const QString& path)
{
    TStoredBitmap texture;
    texture.SetImage(LoadChosenTextureFile(path));
    example_->SetImage(&texture);
    if (FileListBox()->isEnabled() && isVisible())
        FileListBox()->setFocus();
}
